/*
 * Shows one collapsible set of tickable values for a model and turns clicks and arrow keys into
 * calls on that model or moves of the focus. A click goes to the model and the ticks come back
 * through its signals: a reset makes new cells in rebuildCells, a data change only re-ticks them
 * in updateTicks. Cells and values are matched by row number, so m_cells has to keep the order of
 * the model's values. setExpanded keeps the header's checked state, m_expanded and the body's
 * visibility in step.
 */
#include "exchange/LedgerExportSelectionGroup.h"

#include "exchange/ExchangeSymbolLabel.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/FocusChain.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LineLimitedText.h"
#include "foundation/SymbolIcon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

using GroupTextStyle = LedgerTextSize::TextStyle;

namespace {

constexpr int kExportCellGap = 8;
constexpr int kExportCellPadding = 6;
constexpr int kExportCellMinimumHeight = 32;
constexpr int kExportCellMinimumWidth = 150;
constexpr int kExportHeaderChevron = 12;

// The group's own buttons take the keyboard's focus and press on Return as on Space.
class ExportGroupButton : public QAbstractButton
{
public:
    explicit ExportGroupButton(QWidget *parent = nullptr) : QAbstractButton(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // Return and the keypad's Enter become a click and end here; passed on, they would reach a
    // surrounding dialog and press its default button.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }
};

// The header of a group: a chevron, the title and, against the trailing edge, the count of the
// choice. Checked while the group is open.
class ExportGroupHeaderButton final : public ExportGroupButton
{
public:
    explicit ExportGroupHeaderButton(QWidget *parent = nullptr) : ExportGroupButton(parent)
    {
        setCheckable(true);
        setMinimumHeight(kExportCellMinimumHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // Title and count share one accessible name, such as "Accounts, 3", and both enter sizeHint,
    // hence updateGeometry beside the repaint.
    void setTexts(const QString &title, const QString &count)
    {
        m_count = count;
        setText(title);
        setAccessibleName(title + QStringLiteral(", ") + count);
        updateGeometry();
        update();
    }
    [[nodiscard]] QString countText() const { return m_count; }

    [[nodiscard]] QSize sizeHint() const override
    {
        const QFontMetrics title(titleFont());
        const QFontMetrics count(countFont());
        const int width = kExportHeaderChevron + kExportCellGap + title.horizontalAdvance(text())
            + 16 + count.horizontalAdvance(m_count);
        return { width, std::max(kExportCellMinimumHeight, title.height() + 8) };
    }
    // Lets the header shrink to 48 wide, well below its hint; paintEvent then shortens the title
    // and leaves the count whole.
    [[nodiscard]] QSize minimumSizeHint() const override
    {
        return { kExportHeaderChevron * 4, sizeHint().height() };
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRect area = rect();
        const QColor ink = palette().color(QPalette::WindowText);
        const QColor secondary = palette().color(QPalette::PlaceholderText);
        if (isDown())
            painter.setOpacity(0.6);
        const QRect chevron(0, (area.height() - kExportHeaderChevron) / 2, kExportHeaderChevron,
                            kExportHeaderChevron);
        painter.drawPixmap(chevron,
                           SymbolIcon::pixmap(isChecked() ? QStringLiteral("chevron.down")
                                                          : QStringLiteral("chevron.right"),
                                              chevron.size(), secondary, devicePixelRatioF()));
        // The count is placed first and the title gets the rest. In a header 200 wide with a count
        // of 30, the count's box starts at 165 and the title at 20, which leaves the title 165 -
        // 16 - 20 = 129. In a narrow header std::max stops that width at 0.
        const QFontMetrics countMetrics(countFont());
        const int countWidth = countMetrics.horizontalAdvance(m_count);
        const QRect countRect(area.right() - countWidth - 4, 0, countWidth + 4, area.height());
        painter.setFont(countFont());
        painter.setPen(secondary);
        painter.drawText(countRect, Qt::AlignRight | Qt::AlignVCenter, m_count);
        const int titleLeft = chevron.right() + 1 + kExportCellGap;
        const QRect titleRect(titleLeft, 0, std::max(0, countRect.left() - 16 - titleLeft),
                              area.height());
        painter.setFont(titleFont());
        painter.setPen(ink);
        painter.drawText(
            titleRect, Qt::AlignLeading | Qt::AlignVCenter,
            QFontMetrics(titleFont()).elidedText(text(), Qt::ElideRight, titleRect.width()));
        painter.setOpacity(1);
        LedgerStyle::drawFocusRingFor(&painter, this, 6);
    }

private:
    [[nodiscard]] static QFont titleFont()
    {
        return ledgerFont(GroupTextStyle::body, QFont::Medium);
    }
    [[nodiscard]] static QFont countFont() { return ledgerFont(GroupTextStyle::caption); }

    QString m_count;
};

// One offered value: a ticked circle in the accent colour when chosen, an open circle in the
// secondary colour otherwise, and the label in at most two lines. Its tick follows the model,
// never its own clicks.
class ExportGroupValueCell final : public ExportGroupButton
{
public:
    explicit ExportGroupValueCell(const QString &label, QWidget *parent = nullptr)
        : ExportGroupButton(parent)
    {
        setText(label);
        setAccessibleName(label);
        setCheckable(true);
        setFont(ledgerFont(GroupTextStyle::subheadline));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // Measures with the same text, font, label width and limit of two lines as paintEvent, so the
    // height fits what is drawn. With a line spacing of 16, one line gives max(32, 16 + 12) = 32
    // and two lines give 32 + 12 = 44.
    [[nodiscard]] int heightForWidth(int width) const override
    {
        const int lines = int(lineLimitedLines(text(), font(), labelWidth(width), 2).size());
        return std::max(kExportCellMinimumHeight,
                        std::max(1, lines) * fontMetrics().lineSpacing() + 2 * kExportCellPadding);
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        return { kExportCellMinimumWidth, heightForWidth(kExportCellMinimumWidth) };
    }
    [[nodiscard]] QSize minimumSizeHint() const override
    {
        return { symbolSide() + 2 * kExportCellPadding, kExportCellMinimumHeight };
    }

protected:
    // By default a click would flip the tick here. Left empty, the click still emits clicked, the
    // model works out the new choice, and the tick arrives through setChecked, so a cell cannot
    // show a choice the model does not hold.
    void nextCheckState() override { }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
        if (underMouse() || isDown()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(LedgerTheme::selected(scheme));
            painter.drawRoundedRect(QRectF(rect()), 6, 6);
        }
        const QRect area = rect().adjusted(kExportCellPadding, kExportCellPadding,
                                           -kExportCellPadding, -kExportCellPadding);
        const int side = symbolSide();
        // The centre of a rectangle of even height is rounded down, hence the + 1: in a cell 32
        // high it is 15, and a symbol of 16 starts at 15 - 8 + 1 = 8.
        const QRect symbol(area.left(), rect().center().y() - side / 2 + 1, side, side);
        const QColor tint = isChecked() ? LedgerTheme::accent(scheme)
                                        : palette().color(QPalette::PlaceholderText);
        painter.drawPixmap(symbol,
                           SymbolIcon::pixmap(isChecked() ? QStringLiteral("checkmark.circle.fill")
                                                          : QStringLiteral("circle"),
                                              symbol.size(), tint, devicePixelRatioF()));
        const int left = symbol.right() + 1 + kExportCellGap;
        const QStringList lines = lineLimitedLines(text(), font(), labelWidth(width()), 2);
        const int lineHeight = fontMetrics().lineSpacing();
        // Centres the block of lines: two lines of 16 in a cell 44 high start at 21 + 1 - 16 = 6,
        // the cell's padding.
        int top = rect().center().y() + 1 - int(lines.size()) * lineHeight / 2;
        painter.setPen(palette().color(QPalette::WindowText));
        for (const QString &line : lines) {
            painter.drawText(QRect(left, top, area.right() + 1 - left, lineHeight),
                             Qt::AlignLeading | Qt::AlignVCenter, line);
            top += lineHeight;
        }
        LedgerStyle::drawFocusRingFor(&painter, this, 6);
    }

    void enterEvent(QEnterEvent *event) override
    {
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }

private:
    // The page's symbol size for the label's text, so it grows with the member's text size.
    [[nodiscard]] int symbolSide() const { return ExchangeSymbolLabel::symbolSide(font()); }
    [[nodiscard]] int labelWidth(int width) const
    {
        return width - 2 * kExportCellPadding - symbolSide() - kExportCellGap;
    }
};

} // namespace

// The widgets are made without a parent and get one from the layouts they are put in. The body
// starts hidden to match m_expanded. No cells are made here; they come with the model's first
// reset.
LedgerExportSelectionGroup::LedgerExportSelectionGroup(QWidget *parent)
    : QWidget(parent), m_model(new LedgerExportGroupModel(this)),
      m_header(new ExportGroupHeaderButton), m_body(new QWidget), m_selectAll(new QPushButton),
      m_clear(new QPushButton), m_grid(new QWidget)
{
    m_header->setObjectName(QStringLiteral("exportGroupHeader"));
    m_selectAll->setObjectName(QStringLiteral("exportSelectAll"));
    m_clear->setObjectName(QStringLiteral("exportClear"));
    m_grid->setObjectName(QStringLiteral("exportGroupGrid"));

    auto *column = edgeColumn(this, 10);
    column->addWidget(m_header);
    column->addWidget(m_body);

    auto *bodyColumn = edgeColumn(m_body, 10);
    auto *tools = new QHBoxLayout;
    tools->setSpacing(16);
    for (QPushButton *button : { m_selectAll, m_clear }) {
        button->setFlat(true);
        // An auto-default button with the focus would take Return away from the dialog's own
        // default button.
        button->setAutoDefault(false);
        button->setFont(ledgerFont(GroupTextStyle::caption));
        tools->addWidget(button);
    }
    tools->addStretch(1);
    bodyColumn->addLayout(tools);
    new LedgerAdaptiveGridLayout(kExportCellMinimumWidth, 8, 8, m_grid);
    bodyColumn->addWidget(m_grid);
    m_body->setVisible(false);

    connect(m_header, &QAbstractButton::toggled, this, &LedgerExportSelectionGroup::setExpanded);
    connect(m_selectAll, &QPushButton::clicked, m_model, &LedgerExportGroupModel::selectAll);
    connect(m_clear, &QPushButton::clicked, m_model, &LedgerExportGroupModel::clear);
    connect(m_model, &QAbstractItemModel::modelReset, this,
            &LedgerExportSelectionGroup::rebuildCells);
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &first, const QModelIndex &last) {
                updateTicks(first.row(), last.row());
            });
}

// The cast holds because the constructor makes m_header an ExportGroupHeaderButton. The header
// takes title and count together, so the current count is passed back in; setCountText does the
// same with the title.
void LedgerExportSelectionGroup::setTexts(const QString &title, const QString &selectAll,
                                          const QString &clear)
{
    auto *header = static_cast<ExportGroupHeaderButton *>(m_header);
    if (header->text() != title)
        header->setTexts(title, header->countText());
    m_selectAll->setText(selectAll);
    m_clear->setText(clear);
}

void LedgerExportSelectionGroup::setCountText(const QString &count)
{
    auto *header = static_cast<ExportGroupHeaderButton *>(m_header);
    if (header->countText() != count)
        header->setTexts(header->text(), count);
}

// Reached from a click on the header and from code. From code, setChecked emits toggled and the
// nested call does the work; the outer call then finds m_expanded already equal and returns, so
// expandedChanged is emitted once. After a click the header is already checked and the first step
// is skipped.
void LedgerExportSelectionGroup::setExpanded(bool expanded)
{
    if (m_header->isChecked() != expanded)
        m_header->setChecked(expanded); // comes back here through `toggled`
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    m_body->setVisible(expanded);
    emit expandedChanged(expanded);
}

void LedgerExportSelectionGroup::rebuildCells()
{
    // The cell that had the focus hands it to the cell of the same value, when there still is
    // one, so a change of the offered values does not throw the member out of the group.
    QString focusedID;
    // Has to come before the cells are hidden, because hiding a focused widget moves the focus
    // away.
    for (int i = 0; i < m_cells.size(); ++i) {
        if (m_cells.at(i)->hasFocus())
            focusedID = m_cells.at(i)->property("valueID").toString();
    }
    // Deleted later, because a reset can be set off by a click on one of these cells, whose
    // handler is then still running.
    for (QAbstractButton *cell : std::as_const(m_cells)) {
        cell->hide();
        cell->deleteLater();
    }
    m_cells.clear();

    QLayout *grid = m_grid->layout();
    const QList<LedgerExportGroupModel::Value> &values = m_model->values();
    QAbstractButton *focusTarget = nullptr;
    for (int row = 0; row < values.size(); ++row) {
        auto *cell = new ExportGroupValueCell(values.at(row).label, m_grid);
        cell->setObjectName(QStringLiteral("exportValue-") + values.at(row).id);
        cell->setProperty("valueID", values.at(row).id);
        cell->setChecked(m_model->isSelected(row));
        cell->installEventFilter(this);
        // The row is fixed when the cell is made. That holds as long as the model resets whenever
        // its rows change, since a reset replaces the cells.
        connect(cell, &QAbstractButton::clicked, m_model, [this, row] { m_model->toggle(row); });
        grid->addWidget(cell);
        m_cells.append(cell);
        if (!focusedID.isEmpty() && values.at(row).id == focusedID)
            focusTarget = cell;
    }
    // New widgets join the end of the window's tab order, so the chain is laid again after each
    // rebuild.
    QList<QWidget *> chain{ m_header, m_selectAll, m_clear };
    for (QAbstractButton *cell : std::as_const(m_cells))
        chain.append(cell);
    chainFocus(chain);
    // When the focused value is gone, the header takes the focus. When no cell had it, the focus
    // is left where it is.
    if (focusTarget)
        focusTarget->setFocus(Qt::OtherFocusReason);
    else if (!focusedID.isEmpty())
        m_header->setFocus(Qt::OtherFocusReason);
}

// The range is cut to the cells at hand: an invalid index gives row -1, and first = last = -1 runs
// the loop zero times. setChecked does not emit clicked, so re-ticking does not call the model's
// toggle.
void LedgerExportSelectionGroup::updateTicks(int first, int last)
{
    for (int row = std::max(0, first); row <= last && row < m_cells.size(); ++row)
        m_cells.at(row)->setChecked(m_model->isSelected(row));
}

// Sees a cell's key presses before the cell does. An arrow key is consumed even when there is no
// cell to move to, so the button's own arrow handling does not carry the focus out of the grid at
// its edges.
bool LedgerExportSelectionGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *cell = qobject_cast<QAbstractButton *>(watched);
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (cell && m_cells.contains(cell)
            && (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up
                || key == Qt::Key_Down)) {
            moveFocus(cell, key);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LedgerExportSelectionGroup::moveFocus(QAbstractButton *from, int key)
{
    const qsizetype at = m_cells.indexOf(from);
    QAbstractButton *target = nullptr;
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        // Right means the next cell in a left-to-right layout and the previous one in a
        // right-to-left layout. There is no wrap-around: at either end target stays null.
        const bool forward = (key == Qt::Key_Right) != rightToLeft;
        const qsizetype next = at + (forward ? 1 : -1);
        if (next >= 0 && next < m_cells.size())
            target = m_cells.at(next);
    } else {
        // The nearest cell in the row above or below, closest to the same column.
        const QPoint origin = from->geometry().center();
        const bool down = key == Qt::Key_Down;
        long best = std::numeric_limits<long>::max();
        for (QAbstractButton *cell : std::as_const(m_cells)) {
            const QPoint c = cell->geometry().center();
            const int dy = down ? c.y() - origin.y() : origin.y() - c.y();
            if (cell == from || dy <= 0)
                continue;
            // Vertical distance outweighs sideways distance: a cell 40 below and 158 aside scores
            // 400158, one 80 below in the same column 800000, so the nearer one wins. Sideways
            // distance decides between cells equally far down, and on a tie the earlier cell
            // stays.
            const long score = long(dy) * 10000 + std::abs(c.x() - origin.x());
            if (score < best) {
                best = score;
                target = cell;
            }
        }
    }
    if (target) {
        // Arrow keys are keyboard work too: the cell they reach shows its ring.
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
        target->setFocus(Qt::TabFocusReason);
    }
}
