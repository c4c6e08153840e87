#include "capital/CapitalContributionsList.h"

#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTheme.h"
#include "foundation/ShellFonts.h"
#include "foundation/SymbolIcon.h"
#include "foundation/TransactionColors.h"
#include "shared/CapitalComponents.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

using CapitalTextStyle::Role;

// The row's margins above and below its content, and its least height: in the table, compactly.
constexpr int kTableMargin = 4;
constexpr int kTableLeast = 48;
constexpr int kCompactMargin = 6;
constexpr int kCompactLeast = 68;
// Between the symbol and the participant, the participant and its marks, the participant and the
// line under it, the participant and the amount beside it or (stacked) under it.
constexpr int kSymbolSpacing = 8;
constexpr int kMarkSpacing = 3;
constexpr int kLineSpacing = 5;
constexpr int kPairSpacing = 12;
constexpr int kPairStackSpacing = 6;
constexpr qreal kRingRadius = 6;
// A glyph may reach past its box: it is drawn whole, never clipped to it.
constexpr int kDrawWhole = Qt::TextDontClip;

int symbolSide()
{
    return qRound(15 * CapitalTextStyle::scale());
}

int viewWidth(const QStyleOptionViewItem &option)
{
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        return view->viewport()->width();
    return option.rect.width();
}

// Boxes for lines of `heights` stacked `spacing` apart in a column from `top`, sharing what
// `total` leaves over equally, as a box layout shares it among its labels.
QList<QRect> stackedBoxes(int left, int width, int top, int total, const QList<int> &heights,
                          int spacing)
{
    int used = spacing * std::max<int>(int(heights.size()) - 1, 0);
    for (const int height : heights)
        used += height;
    const int count = std::max<int>(int(heights.size()), 1);
    const int extra = std::max(total - used, 0);
    QList<QRect> boxes;
    int y = top;
    for (qsizetype i = 0; i < heights.size(); ++i) {
        // What does not divide evenly goes to the last lines, as the layout gives it.
        const int share = extra / count + (i >= count - extra % count ? 1 : 0);
        boxes.append(QRect(left, y, width, heights[i] + share));
        y += heights[i] + share + spacing;
    }
    return boxes;
}

} // namespace

// ---- model ------------------------------------------------------------------------------

CapitalContributionModel::CapitalContributionModel(const LedgerStore &store, QObject *parent)
    : CapitalRecordModel(parent), m_store(store)
{
}

void CapitalContributionModel::setRecords(QList<CapitalContribution> records, const QString &locale)
{
    reset(std::move(records), locale,
          [&] { m_standIns = CapitalContributionStandIns::of(m_store, this->records(), locale); });
}

CapitalContributionRow CapitalContributionModel::makeRow(const CapitalContribution &record) const
{
    return CapitalContributionRow::of(m_store, record, locale());
}

// ---- delegate ---------------------------------------------------------------------------

// Labels of each text a row shows, never shown themselves: they answer the sizes a label of a
// text takes (wrapping ones included), so the drawn rows keep the measures of the labels the
// rows were once made of.
struct CapitalContributionDelegate::Metrics
{
    QLabel participant;
    QLabel caption;
    QLabel account;
    QLabel amount;
    QLabel tableAmount;

    Metrics()
    {
        for (QLabel *label : { &participant, &caption, &account })
            label->setWordWrap(true);
        for (QLabel *label : { &participant, &caption, &account, &amount, &tableAmount })
            label->setTextFormat(Qt::PlainText);
    }

    void setFonts(double tableFontSize)
    {
        participant.setFont(CapitalTextStyle::font(Role::subheadline, QFont::Medium));
        caption.setFont(CapitalTextStyle::font(Role::caption));
        account.setFont(CapitalTextStyle::font(Role::subheadline));
        amount.setFont(CapitalTextStyle::font(Role::subheadline, QFont::Medium));
        tableAmount.setFont(ShellFonts::sized(QApplication::font(), tableFontSize, QFont::Medium));
    }

    static QSize hint(QLabel &label, const QString &text)
    {
        label.setText(text);
        return label.sizeHint();
    }
    static int heightAt(QLabel &label, const QString &text, int width)
    {
        label.setText(text);
        return label.heightForWidth(std::max(width, 1));
    }
    // The participant and its marks at `width`, one height per line.
    QList<int> identityLines(const QString &name, const QStringList &marks, int width)
    {
        QList<int> lines{ heightAt(participant, name, width) };
        for (const QString &mark : marks)
            lines.append(heightAt(caption, mark, width));
        return lines;
    }
    // The participant with its symbol and marks at its natural size.
    QSize identityHint(const QString &name, const QStringList &marks)
    {
        QSize names = hint(participant, name);
        for (const QString &mark : marks) {
            const QSize line = hint(caption, mark);
            names = QSize(std::max(names.width(), line.width()),
                          names.height() + kMarkSpacing + line.height());
        }
        return QSize(symbolSide() + kSymbolSpacing + names.width(),
                     std::max(symbolSide(), names.height()));
    }
    // The participant with its symbol and marks laid out at `width`.
    int identityHeightAt(const QString &name, const QStringList &marks, int width)
    {
        int names = -kMarkSpacing;
        for (const int line : identityLines(name, marks, width - symbolSide() - kSymbolSpacing))
            names += line + kMarkSpacing;
        return std::max(symbolSide(), names);
    }
};

// Where the parts of one row go, relative to the row's top-left corner.
struct CapitalContributionDelegate::Parts
{
    QRect day; // table only
    QRect symbol;
    QList<QRect> identity; // the participant, then each mark
    QRect account; // the table's column, or the compact line under the participant
    QRect amount;
    int amountAlignment = Qt::AlignLeft;
};

CapitalContributionDelegate::CapitalContributionDelegate(const LedgerStore &store,
                                                         const CapitalContributionModel *model,
                                                         QObject *parent)
    : QStyledItemDelegate(parent), m_store(store), m_model(model),
      m_metrics(std::make_unique<Metrics>())
{
}

CapitalContributionDelegate::~CapitalContributionDelegate() = default;

void CapitalContributionDelegate::setColumns(
    const std::optional<CapitalContributionColumns> &columns, double tableFontSize)
{
    m_columns = columns;
    m_tableFontSize = tableFontSize;
    m_geometry.reset();
}

CapitalContributionGeometry CapitalContributionDelegate::geometry(int width) const
{
    const double scale = CapitalTextStyle::scale();
    if (!m_geometry || m_geometry->width != width || m_measuredGeneration != m_model->generation()
        || m_measuredScale != scale) {
        m_geometry = measure(width);
        m_measuredGeneration = m_model->generation();
        m_measuredScale = scale;
    }
    return *m_geometry;
}

CapitalContributionGeometry CapitalContributionDelegate::measure(int width) const
{
    Metrics &m = *m_metrics;
    m.setFonts(m_tableFontSize);
    const CapitalContributionStandIns &standIns = m_model->standIns();
    const auto tallestIdentity = [&](const auto &height) {
        int tallest = 0;
        for (const CapitalContributionStandIns::Identity &identity : standIns.identities)
            tallest = std::max(tallest, height(identity.participant, identity.marks));
        return tallest;
    };
    int amountWidth = 0;
    int amountHeight = 0;
    QLabel &amount = m_columns ? m.tableAmount : m.amount;
    for (const QString &text : standIns.amounts) {
        const QSize size = Metrics::hint(amount, text);
        amountWidth = std::max(amountWidth, size.width());
        amountHeight = std::max(amountHeight, size.height());
    }

    CapitalContributionGeometry g;
    g.width = width;
    g.columns = m_columns;
    if (m_columns) {
        const CapitalContributionColumns &c = *m_columns;
        int tallest = amountHeight;
        for (const QString &day : standIns.days)
            tallest = std::max(tallest, Metrics::heightAt(m.caption, day, int(c.date)));
        for (const QString &account : standIns.accounts)
            tallest = std::max(tallest, Metrics::heightAt(m.account, account, int(c.account)));
        tallest
            = std::max(tallest, tallestIdentity([&](const QString &name, const QStringList &marks) {
                           return m.identityHeightAt(name, marks, int(c.person));
                       }));
        g.rowHeight = std::max(kTableLeast, tallest + 2 * kTableMargin);
        return g;
    }

    // Compactly: the participant over its day and account, the amount beside them while the
    // widest of each fit together.
    int lineWidth = 0;
    int lineHeight = 0;
    for (const QString &line : standIns.daysAndAccounts()) {
        const QSize size = Metrics::hint(m.caption, line);
        lineWidth = std::max(lineWidth, size.width());
        lineHeight = std::max(lineHeight, size.height());
    }
    int identityWidth = 0;
    const int identityHeight = tallestIdentity([&](const QString &name, const QStringList &marks) {
        const QSize size = m.identityHint(name, marks);
        identityWidth = std::max(identityWidth, size.width());
        return size.height();
    });
    const int leadingWidth = std::max(identityWidth, lineWidth);
    g.sideBySide = leadingWidth + kPairSpacing + amountWidth <= width;
    int pair = 0;
    if (g.sideBySide) {
        pair = std::max(identityHeight + kLineSpacing + lineHeight, amountHeight);
    } else {
        int stackedLine = 0;
        for (const QString &line : standIns.daysAndAccounts())
            stackedLine = std::max(stackedLine, Metrics::heightAt(m.caption, line, width));
        const int stackedIdentity
            = tallestIdentity([&](const QString &name, const QStringList &marks) {
                  return m.identityHeightAt(name, marks, width);
              });
        pair = stackedIdentity + kLineSpacing + stackedLine + kPairStackSpacing + amountHeight;
    }
    g.rowHeight = std::max(kCompactLeast, pair + 2 * kCompactMargin);
    return g;
}

CapitalContributionDelegate::Parts
CapitalContributionDelegate::parts(const CapitalContributionRow &row,
                                   const CapitalContributionGeometry &g) const
{
    Metrics &m = *m_metrics;
    m.setFonts(m_tableFontSize);
    const int side = symbolSide();
    Parts p;
    if (g.columns) {
        // Every cell as tall as the row's content, its text in the middle, as the row's
        // labels stood in a line of fixed widths.
        const CapitalContributionColumns &c = *g.columns;
        const int top = kTableMargin;
        const int height = g.rowHeight - 2 * kTableMargin;
        const int spacing = int(c.spacing);
        int x = 0;
        p.day = QRect(x, top, int(c.date), height);
        x += int(c.date) + spacing;
        p.symbol = QRect(x, top + (height - side) / 2, side, side);
        const int namesLeft = x + side + kSymbolSpacing;
        const int namesWidth = int(c.person) - side - kSymbolSpacing;
        p.identity
            = stackedBoxes(namesLeft, namesWidth, top, height,
                           m.identityLines(row.participant, row.marks, namesWidth), kMarkSpacing);
        x += int(c.person) + spacing;
        p.account = QRect(x, top, int(c.account), height);
        x += int(c.account) + spacing;
        p.amount = QRect(x, top, int(c.amount), height);
        p.amountAlignment = Qt::AlignRight;
        return p;
    }

    const int top = kCompactMargin;
    const QSize amount = Metrics::hint(m.amount, row.amount);
    int leadingWidth = g.width;
    int leadingHeight = 0;
    if (g.sideBySide) {
        // The participant and its line at their natural size, the amount at the trailing edge.
        const QSize identity = m.identityHint(row.participant, row.marks);
        const QSize line = Metrics::hint(m.caption, row.dayAndAccount());
        leadingWidth = std::max(identity.width(), line.width());
        leadingHeight = identity.height() + kLineSpacing + line.height();
        p.amount = QRect(g.width - amount.width(), top, amount.width(), amount.height());
    }
    const int identityHeight = m.identityHeightAt(row.participant, row.marks, leadingWidth);
    const int lineHeight = Metrics::heightAt(m.caption, row.dayAndAccount(), leadingWidth);
    const QList<QRect> leading = stackedBoxes(
        0, leadingWidth, top, std::max(leadingHeight, identityHeight + kLineSpacing + lineHeight),
        { identityHeight, lineHeight }, kLineSpacing);
    const QRect identity = leading.value(0);
    p.symbol = QRect(0, identity.top() + (identity.height() - side) / 2, side, side);
    const int namesWidth = leadingWidth - side - kSymbolSpacing;
    p.identity
        = stackedBoxes(side + kSymbolSpacing, namesWidth, identity.top(), identity.height(),
                       m.identityLines(row.participant, row.marks, namesWidth), kMarkSpacing);
    p.account = leading.value(1);
    if (!g.sideBySide)
        p.amount = QRect(0, p.account.bottom() + 1 + kPairStackSpacing, g.width, amount.height());
    return p;
}

void CapitalContributionDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    if (index.row() >= m_model->rowCount())
        return;
    const CapitalContributionRow &row = m_model->row(index.row());
    const CapitalContributionGeometry g = geometry(option.rect.width());
    const Parts p = parts(row, g);
    const QPoint origin = option.rect.topLeft();
    const QRect rowRect(origin, QSize(option.rect.width(), g.rowHeight));
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(option.palette);
    const QColor text = option.palette.color(QPalette::WindowText);
    const QColor muted = option.palette.color(QPalette::PlaceholderText);
    const QColor sign = entryKindColor(m_store, row.amountKind(), scheme);
    const auto *list = qobject_cast<const CapitalContributionsList *>(option.widget);
    const bool pressed = list && list->pressedRow() == index.row();

    painter->save();
    // Under the pointer, pressed or on the keyboard's row, the row is shaded.
    if (pressed || option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus)) {
        QColor shade = LedgerTheme::selected(scheme);
        if (!pressed)
            shade.setAlphaF(shade.alphaF() * 0.5f);
        painter->fillRect(rowRect, shade);
    }
    const auto draw = [&](const QRect &box, const QFont &font, const QColor &colour, int flags,
                          const QString &value) {
        painter->setFont(font);
        painter->setPen(colour);
        painter->drawText(box.translated(origin), flags | kDrawWhole, value);
    };
    const int wrapped = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    const QFont caption = CapitalTextStyle::font(Role::caption);
    if (g.columns)
        draw(p.day, caption, muted, wrapped, row.day);
    painter->drawPixmap(p.symbol.translated(origin).topLeft(),
                        SymbolIcon::pixmap(row.symbol(), p.symbol.size(), sign,
                                           painter->device()->devicePixelRatioF()));
    draw(p.identity.value(0), CapitalTextStyle::font(Role::subheadline, QFont::Medium), text,
         wrapped, row.participant);
    for (qsizetype i = 0; i < row.marks.size(); ++i)
        draw(p.identity.value(i + 1), caption, muted, wrapped, row.marks[i]);
    if (g.columns)
        draw(p.account, CapitalTextStyle::font(Role::subheadline), text, wrapped, row.account);
    else
        draw(p.account, caption, muted, wrapped, row.dayAndAccount());
    draw(p.amount,
         g.columns ? ShellFonts::sized(QApplication::font(), m_tableFontSize, QFont::Medium)
                   : CapitalTextStyle::font(Role::subheadline, QFont::Medium),
         sign, p.amountAlignment | Qt::AlignVCenter, row.amount);
    if (index.row() + 1 < m_model->rowCount()) {
        const int y = origin.y() + g.rowHeight + CapitalContributionGeometry::kDivider / 2;
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.left(), y, option.rect.right(), y);
    }
    // The keyboard's row, ringed as each row was when it was a control of its own.
    if (LedgerStyle::showsFocusRing(option))
        LedgerStyle::drawFocusRing(painter, QRectF(rowRect), kRingRadius, option.palette);
    painter->restore();
}

QSize CapitalContributionDelegate::sizeHint(const QStyleOptionViewItem &option,
                                            const QModelIndex &) const
{
    const int width = viewWidth(option);
    return QSize(width, geometry(width).pitch());
}

QStringList CapitalContributionDelegate::cutTexts(const QStyleOptionViewItem &option,
                                                  const QModelIndex &index) const
{
    // Texts wrap within their boxes; only the amount keeps to one line and may be cut.
    const CapitalContributionRow &row = m_model->row(index.row());
    const CapitalContributionGeometry g = geometry(option.rect.width());
    const Parts p = parts(row, g);
    QLabel &amount = g.columns ? m_metrics->tableAmount : m_metrics->amount;
    if (Metrics::hint(amount, row.amount).width() > p.amount.width())
        return { row.amount };
    return {};
}

// ---- list -------------------------------------------------------------------------------

CapitalContributionsList::CapitalContributionsList(const LedgerStore &store, QWidget *parent)
    : CapitalRecordList(parent), m_model(new CapitalContributionModel(store, this)),
      m_delegate(new CapitalContributionDelegate(store, m_model, this))
{
    setObjectName(QStringLiteral("contributionList"));
    setModel(m_model);
    setItemDelegate(m_delegate);
    setUniformItemSizes(true);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
}

void CapitalContributionsList::setRecords(QList<CapitalContribution> records, const QString &locale,
                                          const std::optional<CapitalContributionColumns> &columns,
                                          double tableFontSize)
{
    resetKeepingCurrent([&] {
        m_delegate->setColumns(columns, tableFontSize);
        m_model->setRecords(std::move(records), locale);
    });
}

int CapitalContributionsList::contentHeight(int width) const
{
    return m_delegate->geometry(width).listHeight(m_model->rowCount());
}

void CapitalContributionsList::setPressed(int row)
{
    if (row == m_pressed)
        return;
    m_pressed = row;
    viewport()->update();
}

void CapitalContributionsList::mousePressEvent(QMouseEvent *event)
{
    CapitalRecordList::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        setPressed(indexAt(event->position().toPoint()).row());
}

void CapitalContributionsList::mouseReleaseEvent(QMouseEvent *event)
{
    setPressed(-1);
    CapitalRecordList::mouseReleaseEvent(event);
}
