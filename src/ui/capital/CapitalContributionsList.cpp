/*
 * Lays out, measures and paints the contribution rows, in table columns or compactly. New records
 * reset the model, whose shapes keep the distinct texts once and let rows refer to them by index,
 * so the delegate measures each distinct text and not each row. Heights come from those measures,
 * and layout() asks for the heights first, so painting and the check for cut texts find fonts and
 * sizes ready. The list widget joins model and delegate, keeps the pressed row for painting, and
 * takes its own height from the delegate's total.
 */
#include "capital/CapitalContributionsList.h"

#include "capital/CapitalRowText.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/ShellFonts.h"
#include "foundation/SymbolIcon.h"
#include "foundation/TransactionColors.h"
#include "shared/CapitalComponents.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

using CapitalTextStyle::Role;

// The row's margins above and below its content, and its least height: in the table, compactly.
constexpr int kTableMargin = 4;
// Counts the margins in: content up to 40 high gives 48, since 40 + 2 * 4 = 48, and taller content
// makes the row grow.
constexpr int kTableLeast = 48;
constexpr int kCompactMargin = 6;
// Counts the margins in as well: content up to 56 high gives 68, since 56 + 2 * 6 = 68.
constexpr int kCompactLeast = 68;
// Between the symbol and the participant, the participant and its marks, the participant and the
// line under it, the participant and the amount beside it or (stacked) under it.
constexpr int kSymbolSpacing = 8;
constexpr int kMarkSpacing = 3;
constexpr int kLineSpacing = 5;
constexpr int kPairSpacing = 12;
constexpr int kPairStackSpacing = 6;
constexpr qreal kRingRadius = 6;

// The symbol grows with the text scale and is rounded to whole units: 15 at a scale of 1, 18 at
// 1.2. Measured widths include it, so they hold for one scale only.
int symbolSide()
{
    return qRound(15 * CapitalTextStyle::scale());
}

} // namespace

// ---- model ------------------------------------------------------------------------------

CapitalContributionModel::CapitalContributionModel(const LedgerStore &store, QObject *parent)
    : CapitalRecordModel(parent), m_store(store)
{
}

// The callback reads the model's own records through this->records(): the parameter hides that
// method's name and has been handed on by std::move.
void CapitalContributionModel::setRecords(QList<CapitalContribution> records, const QString &locale)
{
    reset(std::move(records), locale,
          [&] { m_shapes = CapitalContributionShapes::of(m_store, this->records(), locale); });
}

// The shapes are looked up by the same index as the record, so they must have been made from the
// very records the model now holds.
CapitalContributionRow CapitalContributionModel::makeRow(int index) const
{
    return CapitalContributionRow::of(record(index), m_shapes, index, locale());
}

// ---- delegate ---------------------------------------------------------------------------

// The texts of a row's parts in their fonts, and what is measured of the list's few distinct
// texts: once per list, text size and form, and (for the wrapped heights) once per width.
struct CapitalContributionDelegate::Measures
{
    CapitalRowText participant;
    CapitalRowText caption;
    CapitalRowText account;
    CapitalRowText amount; // compact
    CapitalRowText tableAmount;

    // Of which list, text size and form the sizes below are.
    int generation = -1;
    double scale = 0;
    bool table = false;
    // One line each.
    std::vector<QSize> identities; // the symbol with the participant and its marks
    // Filled for compact rows only. In the table it stays empty and must not be indexed.
    std::vector<QSize> lines; // the compact line under the participant
    // Amounts do not wrap, so this one size serves every width, in the table and compactly.
    std::vector<QSize> amounts;
    // Laid out at `width`; -1 until asked for.
    int width = -1;
    // These four lists run parallel to the lists of the shapes and are indexed by the numbers a
    // row of the shapes holds, so rows with the same text share one result.
    std::vector<int> identitiesAt;
    std::vector<int> linesAt;
    std::vector<int> daysAt;
    std::vector<int> accountsAt;

    // Must run before prepare(), which measures with these fonts.
    void setFonts(double tableFontSize)
    {
        participant.setFont(CapitalTextStyle::font(Role::subheadline, QFont::Medium));
        caption.setFont(CapitalTextStyle::font(Role::caption));
        account.setFont(CapitalTextStyle::font(Role::subheadline));
        // Amounts stand one under another, so their digits are of one width.
        amount.setFont(LedgerTextSize::monospacedDigits(
            CapitalTextStyle::font(Role::subheadline, QFont::Medium)));
        tableAmount.setFont(LedgerTextSize::monospacedDigits(
            ShellFonts::sized(QApplication::font(), tableFontSize, QFont::Medium)));
    }

    // What is measured of `shapes` once per list, text size and form.
    void prepare(const CapitalContributionShapes &shapes, int listGeneration, bool inTable)
    {
        // The amounts' font size and the column widths are not part of this key. A change of
        // either has to come through setColumns(), which resets the generation.
        const double now = CapitalTextStyle::scale();
        if (generation == listGeneration && scale == now && table == inTable)
            return;
        generation = listGeneration;
        scale = now;
        table = inTable;
        // Makes widthFor() start afresh even at the same width, since the wrapped heights belong
        // to the shapes measured before.
        width = -1;
        identities.clear();
        for (const CapitalContributionShapes::Identity &identity : shapes.identities) {
            // The block is as wide as its widest line and as tall as all lines with the gaps
            // between them: a participant of 80 by 17 with one mark of 60 by 13 gives 80 by 17 + 3
            // + 13 = 33.
            QSize names = participant.line(identity.participant);
            for (const QString &mark : identity.marks) {
                const QSize line = caption.line(mark);
                names = QSize(std::max(names.width(), line.width()),
                              names.height() + kMarkSpacing + line.height());
            }
            // The symbol and its gap add to the width. In height the block is never less than the
            // symbol, so a single low line does not cut it.
            identities.push_back(QSize(symbolSide() + kSymbolSpacing + names.width(),
                                       std::max(symbolSide(), names.height())));
        }
        lines.clear();
        if (!table) {
            for (int line = 0; line < shapes.lines.size(); ++line)
                lines.push_back(caption.shapeLine(shapes.lineText(line)));
        }
        amounts.clear();
        for (const QString &text : shapes.amounts)
            amounts.push_back((table ? tableAmount : amount).shapeLine(text));
    }

    // Ready for heights at `at`: what was laid out at another width is let go.
    void widthFor(const CapitalContributionShapes &shapes, int at)
    {
        // The key is the width of the whole row, though in the table each column is laid out at
        // its own width. That holds because new columns reset the generation, and prepare() then
        // resets this width.
        if (width == at)
            return;
        width = at;
        // Every entry starts as -1, not yet laid out, and is filled by the first row that asks for
        // it.
        identitiesAt.assign(size_t(shapes.identities.size()), -1);
        linesAt.assign(size_t(shapes.lines.size()), -1);
        daysAt.assign(size_t(shapes.days.size()), -1);
        accountsAt.assign(size_t(shapes.accounts.size()), -1);
    }

    // The participant with its marks `width` wide beside the symbol, one height per line.
    QList<int> identityLines(const CapitalContributionShapes::Identity &identity, int namesWidth)
    {
        // The participant comes first and the marks follow in their order. The layout places its
        // boxes in this order, and painting and the check for cut texts read them by it.
        QList<int> heights{ participant.heightAt(identity.participant, namesWidth) };
        for (const QString &mark : identity.marks)
            heights.append(caption.heightAt(mark, namesWidth));
        return heights;
    }
    static int stacked(const QList<int> &heights, int spacing)
    {
        // Starting one gap below zero leaves gaps only between lines: heights 17 and 13 with a
        // spacing of 3 give -3 + 20 + 16 = 33. For no lines the sum would be -3, so it is held at
        // 0.
        int total = -spacing;
        for (const int height : heights)
            total += height + spacing;
        return std::max(total, 0);
    }
    int identityAt(const CapitalContributionShapes &shapes, int index, int at)
    {
        // A reference into the cache, so assigning to it below keeps the height for the next row
        // with the same identity.
        int &known = identitiesAt[size_t(index)];
        if (known < 0) {
            // Here `at` spans the symbol too: at 200 and a scale of 1 the names get 200 - 15 - 8 =
            // 177. A width smaller than the symbol and its gap still leaves them 1, never zero or
            // less.
            const int names = std::max(at - symbolSide() - kSymbolSpacing, 1);
            known = std::max(
                symbolSide(),
                stacked(identityLines(shapes.identities.at(index), names), kMarkSpacing));
        }
        return known;
    }
    int lineAt(const CapitalContributionShapes &shapes, int index, int at)
    {
        int &known = linesAt[size_t(index)];
        if (known < 0) {
            // The size on one line is known already, so wrapping is worked out only for a text
            // wider than `at`. It is read from `lines`, which makes this a method for compact
            // rows.
            const QSize one = lines[size_t(index)];
            known = one.width() <= at
                ? one.height()
                : caption.heightAt(caption.widened(shapes.lineText(index)), at);
        }
        return known;
    }
    int dayAt(const CapitalContributionShapes &shapes, int index, int at)
    {
        // The table keeps no one-line size for days, so each distinct day is laid out at the
        // column's width even when it fits on one line.
        int &known = daysAt[size_t(index)];
        if (known < 0)
            known = caption.heightAt(caption.widened(shapes.days.at(index)), at);
        return known;
    }
    int accountAt(const CapitalContributionShapes &shapes, int index, int at)
    {
        int &known = accountsAt[size_t(index)];
        if (known < 0)
            known = account.heightAt(shapes.accounts.at(index), at);
        return known;
    }
};

CapitalContributionDelegate::CapitalContributionDelegate(const LedgerStore &store,
                                                         const CapitalContributionModel *model,
                                                         QObject *parent)
    : QStyledItemDelegate(parent), m_store(store), m_model(model),
      m_measures(std::make_unique<Measures>())
{
}

// Defined here because Measures is complete only in this file, and the unique_ptr needs the
// complete type to delete it.
CapitalContributionDelegate::~CapitalContributionDelegate() = default;

void CapitalContributionDelegate::setColumns(
    const std::optional<CapitalContributionColumns> &columns, double tableFontSize)
{
    // Called on every build of the page, so equal values must keep what has been measured.
    if (columns == m_columns && tableFontSize == m_tableFontSize)
        return;
    m_columns = columns;
    m_tableFontSize = tableFontSize;
    // Forces the next prepare() to measure again even if list, scale and form are unchanged: a new
    // font size alters the amounts, and new column widths alter the wrapped heights.
    m_measures->generation = -1;
    m_heights.forget();
}

// Works out all rows at once and keeps the result for this width, list generation and text scale.
// The reference is to the kept object, so a later call at another width changes what it shows.
const CapitalRowHeights &CapitalContributionDelegate::heights(int width) const
{
    const double scale = CapitalTextStyle::scale();
    if (m_heights.holds(width, m_model->generation(), scale))
        return m_heights;
    Measures &m = *m_measures;
    const CapitalContributionShapes &shapes = m_model->shapes();
    // Fonts first, then the one-line sizes, then the slots for this width: each step uses what the
    // one before has set.
    m.setFonts(m_tableFontSize);
    m.prepare(shapes, m_model->generation(), m_columns.has_value());
    std::vector<int> heights;
    heights.reserve(shapes.rows.size());
    if (m_columns) {
        const CapitalContributionColumns &c = *m_columns;
        m.widthFor(shapes, width);
        for (const CapitalContributionShapes::Row &row : shapes.rows) {
            // The tallest of the four cells decides. Cells of 17, 33, 17 and 18 give 33 + 8 = 41,
            // raised to 48; one wrapped to 45 gives 53.
            const int content = std::max({ m.dayAt(shapes, row.day, int(c.date)),
                                           m.identityAt(shapes, row.identity, int(c.person)),
                                           m.accountAt(shapes, row.account, int(c.account)),
                                           m.amounts[size_t(row.amount)].height() });
            heights.push_back(std::max(kTableLeast, content + 2 * kTableMargin));
        }
    } else {
        m.widthFor(shapes, width);
        for (const CapitalContributionShapes::Row &row : shapes.rows) {
            const QSize identity = m.identities[size_t(row.identity)];
            const QSize line = m.lines[size_t(row.line)];
            const QSize amount = m.amounts[size_t(row.amount)];
            // Participant and amount share a line only while the wider of the two leading texts,
            // the gap and the amount fit. With 180 and 90 that takes 180 + 12 + 90 = 282: beside
            // each other at 300, stacked at 280. layout() repeats this test and must stay the
            // same, or the parts would not fit the height given here.
            const int leading = std::max(identity.width(), line.width());
            const int content = leading + kPairSpacing + amount.width() <= width
                ? std::max(identity.height() + kLineSpacing + line.height(), amount.height())
                : m.identityAt(shapes, row.identity, width) + kLineSpacing
                    + m.lineAt(shapes, row.line, width) + kPairStackSpacing + amount.height();
            heights.push_back(std::max(kCompactLeast, content + 2 * kCompactMargin));
        }
    }
    m_heights.keep(width, m_model->generation(), scale, std::move(heights));
    return m_heights;
}

CapitalContributionRowLayout CapitalContributionDelegate::layout(int row, int width) const
{
    // Called before anything is read from the measures, as it is what fills them when the kept
    // heights do not apply.
    const CapitalRowHeights &all = heights(width);
    Measures &m = *m_measures;
    const CapitalContributionShapes &shapes = m_model->shapes();
    const CapitalContributionShapes::Row &shape = shapes.rows.at(size_t(row));
    const CapitalContributionShapes::Identity &identity = shapes.identities.at(shape.identity);
    const int side = symbolSide();
    CapitalContributionRowLayout p;
    p.height = all.height(row);
    p.table = m_columns.has_value();

    // The symbol beside the participant and its marks, the block's lines at `names` wide, its top
    // at `top`.
    const auto placeIdentity = [&](int left, int top, int blockHeight, int names) {
        // Centred on the block: a side of 15 in a block 33 high starts (33 - 15) / 2 = 9 below its
        // top.
        p.symbol = QRect(left, top + (blockHeight - side) / 2, side, side);
        // The cache holds only the height of the whole block, so the single lines are laid out
        // again here, at the width the caller gives.
        const QList<int> lines = m.identityLines(identity, names);
        int y = top + (blockHeight - Measures::stacked(lines, kMarkSpacing)) / 2;
        for (const int line : lines) {
            p.identity.append(QRect(left + side + kSymbolSpacing, y, names, line));
            y += line + kMarkSpacing;
        }
    };

    if (m_columns) {
        // Every cell in the middle of the row, in its column.
        const CapitalContributionColumns &c = *m_columns;
        // Spacing and widths are cut to whole numbers one by one, just as the page does for the
        // header cells, so that rows and header line up.
        const int spacing = int(c.spacing);
        const int top = kTableMargin;
        const int cells = p.height - 2 * kTableMargin;
        int x = 0;
        p.day = QRect(x, top, int(c.date), cells);
        x += int(c.date) + spacing;
        // The same width for the names that identityAt() used for the height, so the lines wrap as
        // they were measured.
        placeIdentity(x, top, cells, std::max(int(c.person) - side - kSymbolSpacing, 1));
        x += int(c.person) + spacing;
        p.account = QRect(x, top, int(c.account), cells);
        x += int(c.account) + spacing;
        p.amount = QRect(x, top, int(c.amount), cells);
        return p;
    }

    const QSize identityOne = m.identities[size_t(shape.identity)];
    const QSize lineOne = m.lines[size_t(shape.line)];
    const QSize amount = m.amounts[size_t(shape.amount)];
    const int leading = std::max(identityOne.width(), lineOne.width());
    // The same test as in heights(), on the same sizes.
    p.sideBySide = leading + kPairSpacing + amount.width() <= width;
    if (p.sideBySide) {
        // The participant over its line at their natural size, the amount at the trailing edge,
        // the pair in the middle of the row.
        const int content
            = std::max(identityOne.height() + kLineSpacing + lineOne.height(), amount.height());
        // The spare height of a row held at its least is shared above and below: content 50 high
        // in a row of 68 starts at 9.
        const int top = (p.height - content) / 2;
        placeIdentity(0, top, identityOne.height(), identityOne.width() - side - kSymbolSpacing);
        // The box is as wide as the wider of the two leading texts, so the line under the
        // participant is not held to the participant's width.
        p.account = QRect(0, top + identityOne.height() + kLineSpacing, leading, lineOne.height());
        p.amount = QRect(width - amount.width(), top, amount.width(), amount.height());
        return p;
    }
    // The participant and its line across the row, the amount under them.
    const int identityHeight = m.identityAt(shapes, shape.identity, width);
    const int lineHeight = m.lineAt(shapes, shape.line, width);
    const int content
        = identityHeight + kLineSpacing + lineHeight + kPairStackSpacing + amount.height();
    const int top = (p.height - content) / 2;
    placeIdentity(0, top, identityHeight, std::max(width - side - kSymbolSpacing, 1));
    p.account = QRect(0, top + identityHeight + kLineSpacing, width, lineHeight);
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, so 1 is added before
    // the spacing.
    p.amount = QRect(0, p.account.bottom() + 1 + kPairStackSpacing, width, amount.height());
    return p;
}

void CapitalContributionDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    // A paint for a row the model no longer holds draws nothing.
    if (index.row() >= m_model->rowCount())
        return;
    const CapitalContributionRow &row = m_model->row(index.row());
    // Comes before any drawing because it sets the fonts used below, and it has to see the width
    // the row is painted at.
    const CapitalContributionRowLayout p = layout(index.row(), option.rect.width());
    const Measures &m = *m_measures;
    const QPoint origin = option.rect.topLeft();
    // Takes its height from the layout rather than from the option, so shade and focus ring leave
    // out the space of the divider.
    const QRect rowRect(origin, QSize(option.rect.width(), p.height));
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(option.palette);
    const QColor text = option.palette.color(QPalette::WindowText);
    const QColor muted = option.palette.color(QPalette::PlaceholderText);
    const QColor sign = entryKindColor(m_store, row.amountKind(), scheme);
    // Under any other widget the cast gives null, and no row counts as pressed.
    const auto *list = qobject_cast<const CapitalContributionsList *>(option.widget);
    const bool pressed = list && list->pressedRow() == index.row();

    painter->save();
    // Under the pointer, pressed or on the keyboard's row, the row is shaded.
    if (pressed || option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus)) {
        // The full shade marks a press. Under the pointer or with the keyboard it has half the
        // opacity, such as 0.2 where the theme gives 0.4.
        QColor shade = LedgerTheme::selected(scheme);
        if (!pressed)
            shade.setAlphaF(shade.alphaF() * 0.5f);
        painter->fillRect(rowRect, shade);
    }
    const auto draw = [&](const CapitalRowText &style, const QRect &box, const QColor &colour,
                          Qt::Alignment alignment, const QString &value) {
        painter->setPen(colour);
        style.draw(*painter, box.translated(origin), value, alignment);
    };
    const Qt::Alignment leading = Qt::AlignLeft | Qt::AlignVCenter;
    if (p.table)
        draw(m.caption, p.day, muted, leading, row.day);
    // Made for the device's pixel ratio, so the symbol stays sharp on a dense screen.
    painter->drawPixmap(p.symbol.translated(origin).topLeft(),
                        SymbolIcon::pixmap(row.symbol(), p.symbol.size(), sign,
                                           painter->device()->devicePixelRatioF()));
    draw(m.participant, p.identity.value(0), text, leading, row.participant);
    for (qsizetype i = 0; i < row.marks.size(); ++i)
        draw(m.caption, p.identity.value(i + 1), muted, leading, row.marks[i]);
    if (p.table)
        draw(m.account, p.account, text, leading, row.account);
    else
        draw(m.caption, p.account, muted, leading, row.dayAndAccount());
    // Stacked, the amount's box spans the whole row, so the text has to keep left to stand under
    // the participant.
    const bool trailing = p.table || p.sideBySide;
    draw(p.table ? m.tableAmount : m.amount, p.amount, sign,
         (trailing ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, row.amount);
    if (index.row() + 1 < m_model->rowCount()) {
        // The line lies below the row's own height, in the space kept for the divider.
        const int y = origin.y() + p.height + CapitalRowHeights::kDivider / 2;
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.left(), y, option.rect.right(), y);
    }
    // The keyboard's row, ringed as each row was when it was a control of its own.
    if (LedgerStyle::showsFocusRing(option))
        LedgerStyle::drawFocusRing(painter, QRectF(rowRect), kRingRadius, option.palette);
    painter->restore();
}

QSize CapitalContributionDelegate::sizeHint(const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    const int width = CapitalRowHeights::listWidth(option);
    return heights(width).rowSize(index.row(), width);
}

// Gives back the texts that do not fit the boxes paint() would draw them in. The index must be a
// row of the model.
QStringList CapitalContributionDelegate::cutTexts(const QStyleOptionViewItem &option,
                                                  const QModelIndex &index) const
{
    const CapitalContributionRow &row = m_model->row(index.row());
    const CapitalContributionRowLayout p = layout(index.row(), option.rect.width());
    const Measures &m = *m_measures;
    QStringList cut;
    // Texts wrap within their boxes, which are as tall as they need; only the amount keeps to
    // one line and is cut when its box is narrower.
    const auto check = [&](const CapitalRowText &style, const QRect &box, const QString &value) {
        // Lays the text out at the width of its box, and a result taller than the box means that
        // some of it is lost.
        if (style.heightAt(value, box.width()) > box.height())
            cut.append(value);
    };
    if (p.table) {
        check(m.caption, p.day, row.day);
        check(m.account, p.account, row.account);
    } else {
        check(m.caption, p.account, row.dayAndAccount());
    }
    check(m.participant, p.identity.value(0), row.participant);
    for (qsizetype i = 0; i < row.marks.size(); ++i)
        check(m.caption, p.identity.value(i + 1), row.marks[i]);
    if (!(p.table ? m.tableAmount : m.amount).fits(row.amount, p.amount.width()))
        cut.append(row.amount);
    return cut;
}

// ---- list -------------------------------------------------------------------------------

CapitalContributionsList::CapitalContributionsList(const LedgerStore &store, QWidget *parent)
    : CapitalRecordList(parent), m_model(new CapitalContributionModel(store, this)),
      m_delegate(new CapitalContributionDelegate(store, m_model, this))
{
    setObjectName(QStringLiteral("contributionList"));
    setModel(m_model);
    setItemDelegate(m_delegate);
    // Without tracking, moves of the pointer are reported only while a button is held. With it and
    // the hover attribute the shade follows the pointer.
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
}

void CapitalContributionsList::setRecords(QList<CapitalContribution> records, const QString &locale,
                                          const std::optional<CapitalContributionColumns> &columns,
                                          double tableFontSize)
{
    // Both changes happen inside one reset, the columns first, so that heights asked for once the
    // records are in already follow the new form.
    resetKeepingCurrent([&] {
        m_delegate->setColumns(columns, tableFontSize);
        m_model->setRecords(std::move(records), locale);
    });
}

void CapitalContributionsList::setColumns(const std::optional<CapitalContributionColumns> &columns,
                                          double tableFontSize)
{
    // The model is left alone, so its rows and their order stay. Only after the delegate knows the
    // columns are the rows laid out again and the list's height fitted.
    m_delegate->setColumns(columns, tableFontSize);
    scheduleDelayedItemsLayout();
    fitHeight();
}

int CapitalContributionsList::contentHeight(int width) const
{
    return m_delegate->heights(width).total();
}

void CapitalContributionsList::setPressed(int row)
{
    if (row == m_pressed)
        return;
    // The whole viewport is repainted, which covers both the row that was pressed and the one that
    // is now.
    m_pressed = row;
    viewport()->update();
}

void CapitalContributionsList::mousePressEvent(QMouseEvent *event)
{
    CapitalRecordList::mousePressEvent(event);
    // A press beside the rows gives an invalid index, whose row is -1, and so clears the mark.
    if (event->button() == Qt::LeftButton)
        setPressed(indexAt(event->position().toPoint()).row());
}

void CapitalContributionsList::mouseReleaseEvent(QMouseEvent *event)
{
    // Cleared whichever button is let go, and before the base class handles the release, so
    // whatever that sets off finds no row pressed.
    setPressed(-1);
    CapitalRecordList::mouseReleaseEvent(event);
}
