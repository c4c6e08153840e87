/*
 * Shows the icon library as a sheet with a search field, a list of groups and a scrolling grid of
 * cells. Typing, setQuery and chooseGroup change m_state and then call update, which derives the
 * checked group, the search caption, the grid and the empty state from it. The grid is built anew
 * each time. A click on a cell ends in choose, which hands the symbol to the caller's callback and
 * dismisses the sheet. Cells paint themselves, and their height calculation has to agree with the
 * offsets used in painting.
 */
#include "categories/EnterpriseIconPicker.h"

#include "categories/EnterpriseCategoryCopy.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerPillTab.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SheetTitleBar.h"
#include "foundation/ShellCopy.h"
#include "foundation/SymbolIcon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The symbol, its tick and the names, in standard points: they grow and shrink with the member's
// text size.
constexpr double kPickerSymbolPoints = 18;
constexpr double kTickPoints = 10;
constexpr double kIconLabelPoints = 12;
// The symbol's line is never lower than this, so that names under symbols of other heights
// still line up across a row.
constexpr int kSymbolLineHeight = 24;

int scaledSide(double points)
{
    return LedgerTextSize::scaledPixels(points);
}

int symbolLineHeight()
{
    return std::max(kSymbolLineHeight, scaledSide(kPickerSymbolPoints));
}

// An entry of the group list: the chosen group's name in the accent colour on the selected fill,
// the others in ink, at the leading edge of the list's full width, in the icon names' size.
class IconGroupButton : public LedgerPillTab
{
public:
    explicit IconGroupButton(const QString &name)
        : LedgerPillTab(name,
                        { .padding = 8,
                          .radius = 5,
                          .minimumHeight = 44,
                          .alignment = Qt::AlignLeading,
                          .idleInInk = true })
    {
    }

    [[nodiscard]] QFont titleFont() const override
    {
        return LedgerTextSize::sized(font(), kIconLabelPoints, QFont::Normal);
    }
};

QFrame *pickerDivider(QFrame::Shape shape)
{
    // The divider has no parent yet; the layout it is added to gives it one.
    auto *line = new QFrame;
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

} // namespace

EnterpriseIconCell::EnterpriseIconCell(const EnterpriseCategoryIcon &icon, const QString &name,
                                       bool chosen, const QColor &kindColor, double labelSize,
                                       QWidget *parent)
    : CategorySymbolButton(name, labelSize, parent), m_symbol(icon.id), m_chosen(chosen),
      m_kindColor(kindColor)
{
    setObjectName(QStringLiteral("iconCell-") + icon.id);
    // setChecked() has no effect on a button that is not checkable, so this comes first. Painting
    // reads m_chosen and not the checked state, so a click that toggles the button does not move
    // the outline or the tick.
    setCheckable(true);
    setChecked(chosen);
}

int EnterpriseIconCell::heightForWidth(int width) const
{
    // With a symbol line of 24 and a name 15 high, this is 4 + 24 + 4 + 15 + 4 = 51, plus 8 gives
    // 59. paintEvent takes 8 off the top and the bottom, which leaves 43: exactly the line, the
    // gap of 4 and the name. The width less 8 matches its side margins of 4. Change the two
    // together, or names get cut.
    return std::max(44, 4 + symbolLineHeight() + 4 + nameHeight(width - 8) + 4) + 8;
}

void EnterpriseIconCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    const QColor colour = m_chosen ? m_kindColor : LedgerTheme::ink(scheme);
    // The half-pixel inset centres the one-pixel outline on whole pixels, so it stays sharp and
    // inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The fill is painted before the outline, tick and symbol, which would otherwise be covered by
    // it.
    if (hasFocus() || underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(LedgerTheme::selected(scheme));
        painter.drawRoundedRect(frame, 5, 5);
    }
    if (m_chosen) {
        painter.setPen(QPen(m_kindColor, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame, 5, 5);
        const int tickSide = scaledSide(kTickPoints) + 2;
        // Keeps the tick 2 pixels from the top and right edges: in a cell 72 wide with a tick of
        // 12, it starts at 72 - 2 - 12 = 58.
        const QRect tick(width() - 2 - tickSide, 2, tickSide, tickSide);
        painter.drawPixmap(tick,
                           SymbolIcon::pixmap(QStringLiteral("checkmark"), tick.size(), m_kindColor,
                                              devicePixelRatioF()));
    }
    const QRect inner = rect().adjusted(4, 8, -4, -8);
    const int side = scaledSide(kPickerSymbolPoints);
    const int line = symbolLineHeight();
    // Centres the symbol in its line: a side of 18 in a line of 24 starts 3 pixels down. Once the
    // symbol is taller than 24, the line equals its side and the offset is 0.
    const QRect symbol(inner.center().x() - side / 2, inner.top() + (line - side) / 2, side, side);
    painter.drawPixmap(symbol,
                       SymbolIcon::pixmap(m_symbol, symbol.size(), colour, devicePixelRatioF()));
    painter.setPen(colour);
    drawName(&painter,
             QRect(inner.left(), inner.top() + line + 4, inner.width(), inner.height() - line - 4));
    // The shade under the pointer says little on the page's grey: the keyboard's place rings.
    LedgerStyle::drawFocusRingFor(&painter, this, 5);
}

// The picker opens with an empty query and all groups shown, even when an icon is already
// selected. Widgets made here without a parent get one when a layout or scroll area takes them in.
EnterpriseIconPicker::EnterpriseIconPicker(const QString &locale, const QString &selected,
                                           const QString &kind,
                                           const QMap<QString, QString> &transactionColors,
                                           std::function<void(const QString &)> select,
                                           QWidget *parent)
    : LedgerSheet(parent, QSize(620, 520), false), m_state{ locale, {}, {} }, m_selected(selected),
      m_kind(kind), m_colors(transactionColors), m_select(std::move(select)),
      m_search(new QLineEdit), m_scope(new QLabel), m_scroll(new QScrollArea),
      m_empty(new EmptyLedgerView({}, {}, QStringLiteral("magnifyingglass"))),
      m_cancel(new QPushButton(L{ locale }(QStringLiteral("cancel"))))
{
    setObjectName(QStringLiteral("iconPicker"));
    const QString title = ShellCopy::text(QStringLiteral("selectIcon"), locale);
    setWindowTitle(title);

    auto *column = edgeColumn(this, 0);
    auto *heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("iconPickerTitle"));
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(LedgerTextSize::font(heading->font(), LedgerTextSize::TextStyle::headline));
    column->addLayout(sheetTitleBar(m_cancel, heading, QMargins(16, 10, 16, 4)));
    m_cancel->setObjectName(QStringLiteral("iconPickerCancel"));
    connect(m_cancel, &QPushButton::clicked, this, &LedgerSheet::dismiss);

    auto *header = new QVBoxLayout;
    header->setContentsMargins(12, 12, 12, 12);
    header->setSpacing(4);
    const QString prompt = EnterpriseCategoryCopy::text(QStringLiteral("searchIcons"), locale);
    m_search->setPlaceholderText(prompt);
    m_search->setAccessibleName(prompt);
    m_search->setClearButtonEnabled(true);
    header->addWidget(m_search);
    m_scope->setWordWrap(true);
    m_scope->setFont(LedgerTextSize::font(m_scope->font(), LedgerTextSize::TextStyle::caption));
    QPalette scopePalette = m_scope->palette();
    scopePalette.setColor(QPalette::WindowText,
                          LedgerTheme::muted(LedgerTheme::scheme(scopePalette)));
    m_scope->setPalette(scopePalette);
    header->addWidget(m_scope);
    column->addLayout(header);
    column->addWidget(pickerDivider(QFrame::HLine));
    // textEdited reports typing but not setText() or clear(), so setQuery and chooseGroup can
    // change the field without setting off a second update.
    connect(m_search, &QLineEdit::textEdited, this, &EnterpriseIconPicker::setQuery);

    auto *lower = new QHBoxLayout;
    lower->setContentsMargins(0, 0, 0, 0);
    lower->setSpacing(0);
    auto *groupScroll = makeVerticalScroll(new QScrollArea);
    // Accessibility text sizes get a wider list, since the group names grow with the text.
    groupScroll->setFixedWidth(LedgerTextSize::isAccessibilitySize() ? 144 : 108);
    auto *groups = new QWidget;
    auto *groupColumn = new QVBoxLayout(groups);
    groupColumn->setContentsMargins(6, 6, 6, 6);
    groupColumn->setSpacing(2);
    // update pairs these buttons with groupEntries() by index, so there must be one button for
    // each entry, in the same order.
    for (const QString &group : IconPickerState::groupEntries()) {
        auto *button = new IconGroupButton(m_state.groupName(group));
        button->setAccessibleName(m_state.groupAccessibleName(group));
        button->setObjectName(QStringLiteral("iconGroup-")
                              + (group.isEmpty() ? QStringLiteral("all") : group));
        // The group is captured by value, because the loop variable refers into a temporary list
        // that is gone once the loop ends.
        connect(button, &QAbstractButton::clicked, this, [this, group] { chooseGroup(group); });
        groupColumn->addWidget(button);
        m_groupButtons.append(button);
    }
    groupColumn->addStretch();
    groupScroll->setWidget(groups);
    lower->addWidget(groupScroll);
    lower->addWidget(pickerDivider(QFrame::VLine));
    makeVerticalScroll(m_scroll);
    // The empty state scrolls with the icons' place rather than lie over it: a search that finds
    // nothing is named in it as typed, which at a large text size can take more lines than the
    // place has room for.
    m_icons = new QWidget;
    auto *icons = new QVBoxLayout(m_icons);
    icons->setContentsMargins(0, 0, 0, 0);
    icons->setSpacing(0);
    icons->addWidget(m_empty);
    m_scroll->setWidget(m_icons);
    lower->addWidget(m_scroll, 1);
    column->addLayout(lower, 1);
    // Has to come last: it reads m_groupButtons by index and adds the grid to the layout of
    // m_icons, both of which are built above.
    update();
}

QList<EnterpriseIconCell *> EnterpriseIconPicker::cells() const
{
    // Only the current grid is searched. A replaced grid may still be waiting for its deletion,
    // and its cells must not turn up here.
    return m_grid ? m_grid->findChildren<EnterpriseIconCell *>() : QList<EnterpriseIconCell *>{};
}

EnterpriseIconCell *EnterpriseIconPicker::cell(const QString &symbol) const
{
    // An icon that the current group or query leaves out has no cell, so the result for it is
    // null.
    for (EnterpriseIconCell *cell : cells()) {
        if (cell->symbol() == symbol)
            return cell;
    }
    return nullptr;
}

void EnterpriseIconPicker::setQuery(const QString &query)
{
    m_state.query = query;
    // While the user types, the field already holds this text; setting it again would throw the
    // cursor to the end. Only a query set from code gets past this check.
    if (m_search->text() != query)
        m_search->setText(query);
    update();
}

void EnterpriseIconPicker::chooseGroup(const QString &groupID)
{
    m_state.chooseGroup(groupID);
    // This sends no textEdited, so it only empties the field; the query itself is cleared by the
    // state's chooseGroup. Both are needed to keep field and state in step.
    m_search->clear();
    update();
}

void EnterpriseIconPicker::choose(const QString &symbol)
{
    // The callback may be empty, in which case the sheet just closes. It runs before the
    // dismissal, while the sheet is still open.
    if (m_select)
        m_select(symbol);
    dismiss();
}

// Hides QWidget::update(), so a plain update() in this class rebuilds the contents instead of only
// scheduling a repaint.
void EnterpriseIconPicker::update()
{
    const QList<QString> entries = IconPickerState::groupEntries();
    // Empty during a search, so the all-groups entry is checked while m_state.group keeps the
    // earlier choice.
    const QString effective = m_state.effectiveGroup();
    for (qsizetype i = 0; i < entries.size(); ++i)
        m_groupButtons[i]->setChecked(entries[i] == effective);
    m_scope->setVisible(m_state.searching());
    m_scope->setText(m_state.searchScope());

    // The same size goes to gridMinimum and to the cells, so the column width is measured for the
    // text that is drawn.
    const double labelSize = LedgerTextSize::scaled(kIconLabelPoints);
    const QColor kindColor
        = LedgerTheme::transaction(m_kind, LedgerTheme::scheme(palette()), m_colors);
    const QList<EnterpriseCategoryIcon> icons = m_state.icons();
    // The old grid lives on until the event loop deletes it. Hiding it at once takes it out of the
    // layout's space; otherwise it would show together with the new one for a moment.
    if (m_grid) {
        m_grid->hide();
        m_grid->deleteLater();
    }
    m_grid = new QWidget(m_icons);
    auto *grid = new LedgerAdaptiveGridLayout(m_state.gridMinimum(labelSize), 6, 8, m_grid);
    grid->setContentsMargins(10, 10, 10, 10);
    for (const EnterpriseCategoryIcon &icon : icons) {
        auto *cell = new EnterpriseIconCell(icon, icon.name(m_state.locale), icon.id == m_selected,
                                            kindColor, labelSize);
        const QString symbol = icon.id;
        // The choice waits for the next turn of the event loop, so the sheet is not dismissed
        // while the cell is still handling its own click. With the picker as context, the timer is
        // dropped if the picker is destroyed first. The symbol is copied because the icon list
        // ends with this method.
        connect(cell, &QAbstractButton::clicked, this, [this, symbol] {
            QTimer::singleShot(0, this, [this, symbol] { choose(symbol); });
        });
        grid->addWidget(cell);
    }
    // The cast holds because the constructor gives m_icons a QVBoxLayout. The new grid goes below
    // m_empty.
    static_cast<QVBoxLayout *>(m_icons->layout())->addWidget(m_grid);
    // Exactly one of the grid and the empty state is visible, both decided by the same list.
    m_grid->setVisible(!icons.isEmpty());
    // The standard empty search: it names the query exactly as typed.
    m_empty->setTexts(L{ m_state.locale }(QStringLiteral("noSearchResults")).arg(m_state.query),
                      QString());
    m_empty->setVisible(icons.isEmpty());
}
