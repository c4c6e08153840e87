/*
 * Shows the records as painted rows, each as tall as its own texts need. The model groups the
 * days, amounts and kinds into a few shapes, and the delegate measures those shapes instead of the
 * texts of each row. heights() is the base of it all: sizeHint(), contentHeight() and layout() go
 * through it, and paint() and cutTexts() take their rectangles from layout(), so measuring and
 * drawing agree. What is measured is kept until the model's generation, the text scale or the
 * width changes.
 */
#include "capital/CapitalPersonRecordList.h"

#include "capital/CapitalContributionAmount.h"
#include "capital/CapitalRowText.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "foundation/TransactionColors.h"
#include "shared/CapitalComponents.h"

#include <QPainter>

#include <algorithm>

namespace {

using CapitalTextStyle::Role;

constexpr int kPadding = 12; // above and below a row's content
constexpr int kLeastRowHeight = 48;
constexpr int kPairSpacing = 8;
constexpr int kPairStackSpacing = 6;
constexpr int kLineSpacing = 5; // between the date and amount and the kind line
constexpr int kKindSpacing = 6;
constexpr int kSymbolPoints = 13;
constexpr int kChevronPoints = 10;
constexpr qreal kRingRadius = 6;

} // namespace

// ---- model ------------------------------------------------------------------------------

void CapitalPersonRecordModel::setRecords(QList<CapitalContribution> records, const QString &locale)
{
    // The callback reads the model's own list through `this->records()`, because the parameter of
    // the same name is given up by the move in this very call.
    reset(std::move(records), locale, [&] {
        m_words = CapitalPersonRecords::KindWords::forLocale(locale);
        m_days = CapitalPersonRecords::dayShapes(this->records(), locale);
        m_amounts = CapitalPersonRecords::amountShapes(
            this->records(), [&](const CapitalContribution &record) {
                return CapitalContributionAmount::text(record, locale);
            });
        m_kinds.clear();
        // One entry per record, in the same order as the `of` lists of the shapes, so one row
        // number serves for all three.
        m_kinds.reserve(size_t(this->records().size()));
        for (const CapitalContribution &record : this->records())
            m_kinds.push_back(CapitalPersonRecords::kindOf(record));
    });
}

CapitalPersonRecords::RowTexts CapitalPersonRecordModel::makeRow(int index) const
{
    // Only the kind words are shared by the list; the day and the amount are formatted here for
    // this row alone.
    return CapitalPersonRecords::texts(record(index), m_words, locale());
}

// ---- delegate ---------------------------------------------------------------------------

// The texts of a row's parts in their fonts, and what is measured of the list's few distinct
// texts: once per list and text size, and (for the kind lines) once per width.
struct CapitalPersonRecordDelegate::Measures
{
    CapitalRowText date;
    CapitalRowText amount;
    CapitalRowText kind;

    int generation = -1;
    double scale = 0;
    QStringList dateTexts;
    // Indexed by shape, not by row: dates[i] is the size of dateTexts[i], and amounts follows the
    // model's amount shapes in the same way.
    std::vector<QSize> dates;
    std::vector<QSize> amounts;
    QStringList kinds;
    // The row width that kindsAt was measured for. The -1 matches no width, so the next kindLine()
    // starts it afresh.
    int width = -1;
    std::vector<int> kindsAt;

    // Has to run before pair() and kindLine(), which index the vectors filled here. heights() sees
    // to that.
    void prepare(const CapitalPersonRecordModel &model)
    {
        const double now = CapitalTextStyle::scale();
        if (generation == model.generation() && scale == now)
            return;
        // The fonts come before the measuring below, since the sizes of the shapes depend on them.
        date.setFont(CapitalTextStyle::font(Role::caption));
        amount.setFont(LedgerTextSize::monospacedDigits(
            CapitalTextStyle::font(Role::subheadline, QFont::Medium)));
        kind.setFont(CapitalTextStyle::font(Role::caption));
        generation = model.generation();
        scale = now;
        // Drops the heights of the kind lines even if the list stays as wide as before, because
        // the words or the font may have changed.
        width = -1;
        dateTexts = model.dayShapes().texts;
        dates.clear();
        for (const QString &text : std::as_const(dateTexts))
            dates.push_back(date.shapeLine(text));
        amounts.clear();
        for (const QString &text : model.amountShapes().texts)
            amounts.push_back(amount.shapeLine(text));
        kinds = model.kindWords().all();
    }

    int symbolSide() const { return int(kSymbolPoints * scale); }
    int chevronSide() const { return int(kChevronPoints * scale); }
    // What the symbol, the chevron and the two gaps leave to the words: at scale 1 a row of 300
    // gives 300 - 13 - 12 - 10 = 265. The floor of 1 keeps the width positive in a row narrower
    // than its icons.
    int kindWidth(int rowWidth) const
    {
        return std::max(1, rowWidth - symbolSide() - 2 * kKindSpacing - chevronSide());
    }
    // The kind line `rowWidth` wide: as tall as its symbol, its words and its chevron.
    int kindLine(int index, int rowWidth)
    {
        // Only one width is remembered, so another one empties all entries, and each kind is
        // measured again when a row first asks for it.
        if (width != rowWidth) {
            width = rowWidth;
            kindsAt.assign(size_t(kinds.size()), -1);
        }
        int &known = kindsAt[size_t(index)];
        if (known < 0)
            known = std::max({ symbolSide(), kind.heightAt(kinds.at(index), kindWidth(rowWidth)),
                               chevronSide() });
        return known;
    }

    struct Pair
    {
        bool sideBySide = true;
        int height = 0;
        QSize date;
        QSize amount;
    };
    // The date and amount side by side while they fit together, else one above the other; a
    // date wider than the row wraps.
    Pair pair(int dateShape, int amountShape, int rowWidth) const
    {
        Pair p{ true, 0, dates[size_t(dateShape)], amounts[size_t(amountShape)] };
        // A date of 90 and an amount of 120 need 90 + 8 + 120 = 218, so they share a line at a row
        // width of 218 and are stacked at 217.
        p.sideBySide = p.date.width() + kPairSpacing + p.amount.width() <= rowWidth;
        if (p.sideBySide) {
            p.height = std::max(p.date.height(), p.amount.height());
        } else {
            // One shape stands for many days with different digits, so the wrapped height is taken
            // from the text with its digits widened. The amount keeps its one-line height.
            p.date.setHeight(date.heightAt(date.widened(dateTexts.at(dateShape)), rowWidth));
            p.height = p.date.height() + kPairStackSpacing + p.amount.height();
        }
        return p;
    }
};

// The store and the model are only referred to, so both have to outlive the delegate.
CapitalPersonRecordDelegate::CapitalPersonRecordDelegate(const LedgerStore &store,
                                                         const CapitalPersonRecordModel *model,
                                                         QObject *parent)
    : QStyledItemDelegate(parent), m_store(store), m_model(model),
      m_measures(std::make_unique<Measures>())
{
}

// Defined here, where Measures is a complete type, because the unique_ptr can't delete a type that
// is only declared.
CapitalPersonRecordDelegate::~CapitalPersonRecordDelegate() = default;

// Returns a reference to the one cached set, so a call with another width replaces what an earlier
// caller still refers to.
const CapitalRowHeights &CapitalPersonRecordDelegate::heights(int width) const
{
    const double scale = CapitalTextStyle::scale();
    if (m_heights.holds(width, m_model->generation(), scale))
        return m_heights;
    Measures &m = *m_measures;
    m.prepare(*m_model);
    const std::vector<int> &days = m_model->dayShapes().of;
    const std::vector<int> &amounts = m_model->amountShapes().of;
    const std::vector<int> &kinds = m_model->kinds();
    std::vector<int> heights;
    heights.reserve(days.size());
    // Rows are put together from the measured shapes, without formatting their texts, so a long
    // list doesn't need a RowTexts for every row.
    for (size_t row = 0; row < days.size(); ++row) {
        const int content = m.pair(days[row], amounts[row], width).height + kLineSpacing
            + m.kindLine(kinds[row], width);
        // Content of 41 gives a row of 41 + 24 = 65, while content of 20 would give 44 and is
        // raised to 48.
        heights.push_back(std::max(kLeastRowHeight, content + 2 * kPadding));
    }
    m_heights.keep(width, m_model->generation(), scale, std::move(heights));
    return m_heights;
}

CapitalPersonRecordLayout CapitalPersonRecordDelegate::layout(int row, int width) const
{
    // Comes first for more than the heights: it also brings Measures up to date, which the lines
    // below rely on.
    const CapitalRowHeights &all = heights(width);
    Measures &m = *m_measures;
    const Measures::Pair pair = m.pair(m_model->dayShapes().of.at(size_t(row)),
                                       m_model->amountShapes().of.at(size_t(row)), width);
    const int kindLine = m.kindLine(m_model->kinds().at(size_t(row)), width);
    CapitalPersonRecordLayout p;
    // A row raised to the least height has room to spare, which is split evenly: 48 with content
    // of 20 puts the top at 14.
    p.height = all.height(row);
    p.sideBySide = pair.sideBySide;
    // The content in the middle of the row.
    const int top = (p.height - (pair.height + kLineSpacing + kindLine)) / 2;
    if (pair.sideBySide) {
        p.date = QRect(0, top, pair.date.width(), pair.date.height());
        p.amount
            = QRect(width - pair.amount.width(), top, pair.amount.width(), pair.amount.height());
    } else {
        // Both parts get the full width when stacked, the same width the date's wrapped height was
        // measured for.
        p.date = QRect(0, top, width, pair.date.height());
        p.amount
            = QRect(0, top + pair.date.height() + kPairStackSpacing, width, pair.amount.height());
    }
    const int line = top + pair.height + kLineSpacing;
    const int symbol = m.symbolSide();
    const int chevron = m.chevronSide();
    p.symbol = QRect(0, line + (kindLine - symbol) / 2, symbol, symbol);
    // At scale 1 in a row of 300 the words run from 19 to 284, which leaves the gap of 6 before
    // the chevron at 290.
    p.kind = QRect(symbol + kKindSpacing, line, m.kindWidth(width), kindLine);
    p.chevron = QRect(width - chevron, line + (kindLine - chevron) / 2, chevron, chevron);
    return p;
}

void CapitalPersonRecordDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    // A row past the model's end is left unpainted, before its texts and shapes are looked up.
    if (index.row() >= m_model->rowCount())
        return;
    const CapitalPersonRecords::RowTexts &texts = m_model->texts(index.row());
    // Needed before the fonts in Measures are used, as layout() is what gets them prepared.
    const CapitalPersonRecordLayout p = layout(index.row(), option.rect.width());
    const Measures &m = *m_measures;
    const QPoint origin = option.rect.topLeft();
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(option.palette);
    const QColor muted = option.palette.color(QPalette::PlaceholderText);
    // The icons are made for the device's pixel ratio, so they stay sharp on a high-density
    // screen.
    const qreal ratio = painter->device()->devicePixelRatioF();

    // The view passes the same painter from row to row, so the pen set here must not carry over.
    painter->save();
    painter->setPen(muted);
    m.date.draw(*painter, p.date.translated(origin), texts.date, Qt::AlignLeft | Qt::AlignTop);
    painter->setPen(entryKindColor(m_store, texts.amountKind(), scheme));
    // Beside the date the amount ends at the row's right edge; stacked, it starts at the left
    // under the date.
    m.amount.draw(*painter, p.amount.translated(origin), texts.amount,
                  (p.sideBySide ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    painter->drawPixmap(p.symbol.translated(origin).topLeft(),
                        SymbolIcon::pixmap(texts.symbol(), p.symbol.size(), muted, ratio));
    painter->setPen(muted);
    m.kind.draw(*painter, p.kind.translated(origin), texts.kind, Qt::AlignLeft | Qt::AlignVCenter);
    painter->drawPixmap(
        p.chevron.translated(origin).topLeft(),
        SymbolIcon::pixmap(QStringLiteral("chevron.right"), p.chevron.size(), muted, ratio));
    if (index.row() + 1 < m_model->rowCount()) {
        // Measured from the row's own height, so the line falls below the content and not across
        // it.
        const int y = origin.y() + p.height + CapitalRowHeights::kDivider / 2;
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.left(), y, option.rect.right(), y);
    }
    // The keyboard's row, ringed as each row was when it was a control of its own.
    if (LedgerStyle::showsFocusRing(option))
        LedgerStyle::drawFocusRing(painter, QRectF(origin, QSizeF(option.rect.width(), p.height)),
                                   kRingRadius, option.palette);
    painter->restore();
}

QSize CapitalPersonRecordDelegate::sizeHint(const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    // paint() lays the row out at the width of its rectangle, so this width has to agree with that
    // one, or rows would be drawn to other heights than were reserved.
    const int width = CapitalRowHeights::listWidth(option);
    return heights(width).rowSize(index.row(), width);
}

// Holds the row's real texts against the rectangles that were derived from shapes, so it reports a
// text that its shape did not represent well. An empty list means that everything fits. The amount
// is tested by width because it stays on one line.
QStringList CapitalPersonRecordDelegate::cutTexts(const QStyleOptionViewItem &option,
                                                  const QModelIndex &index) const
{
    const CapitalPersonRecords::RowTexts &texts = m_model->texts(index.row());
    const CapitalPersonRecordLayout p = layout(index.row(), option.rect.width());
    const Measures &m = *m_measures;
    QStringList cut;
    if (m.date.heightAt(texts.date, p.date.width()) > p.date.height())
        cut.append(texts.date);
    if (!m.amount.fits(texts.amount, p.amount.width()))
        cut.append(texts.amount);
    if (m.kind.heightAt(texts.kind, p.kind.width()) > p.kind.height())
        cut.append(texts.kind);
    return cut;
}

// The delegate is given m_model, so the model has to be created first; the order in which the
// class declares the two members ensures it.
CapitalPersonRecordList::CapitalPersonRecordList(const LedgerStore &store, QWidget *parent)
    : CapitalRecordList(parent), m_model(new CapitalPersonRecordModel(this)),
      m_delegate(new CapitalPersonRecordDelegate(store, m_model, this))
{
    setObjectName(QStringLiteral("personRecordList"));
    setModel(m_model);
    setItemDelegate(m_delegate);
}

void CapitalPersonRecordList::setRecords(QList<CapitalContribution> records, const QString &locale)
{
    // A model reset makes the view lose its current row, so the change runs inside a helper that
    // restores it.
    resetKeepingCurrent([&] { m_model->setRecords(std::move(records), locale); });
}

int CapitalPersonRecordList::contentHeight(int width) const
{
    // Uses the same cached heights as sizeHint(), so the list's height and the sum of its rows
    // can't drift apart.
    return m_delegate->heights(width).total();
}
