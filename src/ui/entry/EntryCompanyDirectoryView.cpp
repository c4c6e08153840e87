/*
 * Shows a set of categories as a scrolling grid under a heading and a few actions. setContent
 * passes the given data through EntryCategoryDirectory and spreads the result over the labels,
 * buttons and grid, while clicks leave as signals. The scroll area has a fixed height derived from
 * the grid's height at the current width, so it is measured again after new content, a resize of
 * the view, and a change of the grid's width or layout. Centring the chosen tile is put off to the
 * event loop, as it needs finished tile positions.
 */
#include "entry/EntryCompanyDirectoryView.h"

#include "entry/EntryCategoryGrid.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappingLabel.h"
#include "foundation/ShellFonts.h"
#include "foundation/SymbolIcon.h"
#include "shared/CategoryLibraryCopy.h"
#include "shared/EntryCopy.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Makes one of the view's small flat actions without words or symbol; setContent supplies the text
// and updateSymbols the icon.
QToolButton *plainAction(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setMinimumHeight(28);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

EntryCompanyDirectoryView::EntryCompanyDirectoryView(QWidget *parent)
    : QWidget(parent), m_heading(new LedgerWrappingLabel(QString(), this)),
      m_add(plainAction(this)), m_manage(plainAction(this)),
      m_selection(new LedgerWrappingLabel(QString(), this)), m_search(plainAction(this)),
      m_empty(new LedgerWrappingLabel(QString(), this, LedgerWrappingLabel::IdealWidth::paragraph)),
      m_scroll(new QScrollArea(this)), m_grid(new EntryCategoryGrid)
{
    m_heading->setFont(ShellFonts::sized(
        m_heading->font(), LedgerTextSize::points(LedgerTextSize::TextStyle::subheadline),
        QFont::Medium));
    // The casts give the braced list a single element type, as it mixes labels and tool buttons.
    for (QWidget *small : { static_cast<QWidget *>(m_add), static_cast<QWidget *>(m_manage),
                            static_cast<QWidget *>(m_selection), static_cast<QWidget *>(m_search) })
        small->setFont(LedgerTextSize::font(small->font(), LedgerTextSize::TextStyle::caption));
    m_empty->setMinimumHeight(60);
    m_empty->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    m_selection->setForegroundRole(QPalette::PlaceholderText);
    m_empty->setForegroundRole(QPalette::PlaceholderText);

    auto *actions = new LedgerAdaptiveActions(10);
    actions->addWidget(m_add);
    actions->addWidget(m_manage);
    auto *header = new LedgerAdaptivePair(m_heading, actions, 8, 2);

    auto *selectionRow = new QHBoxLayout;
    selectionRow->setContentsMargins(0, 0, 0, 0);
    selectionRow->setSpacing(8);
    // The label takes the spare width. When it is hidden for want of a selection, the alignment
    // still keeps the search button at the trailing end.
    selectionRow->addWidget(m_selection, 1);
    selectionRow->addWidget(m_search, 0, Qt::AlignTrailing | Qt::AlignVCenter);

    // The grid was made without a parent; the scroll area takes ownership of it here.
    m_scroll->setWidget(m_grid);
    makeVerticalScroll(m_scroll);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_grid->setContentsMargins(0, 1, 4, 1);
    // Lets eventFilter see the grid's resizes and layout requests, which this view would not
    // receive itself.
    m_grid->installEventFilter(this);

    auto *layout = edgeColumn(this, 4);
    layout->addWidget(header);
    layout->addLayout(selectionRow);
    layout->addWidget(m_empty);
    layout->addWidget(m_scroll);

    connect(m_add, &QToolButton::clicked, this, &EntryCompanyDirectoryView::createRequested);
    connect(m_manage, &QToolButton::clicked, this, &EntryCompanyDirectoryView::manageRequested);
    connect(m_search, &QToolButton::clicked, this, &EntryCompanyDirectoryView::searchRequested);
    connect(m_grid, &EntryCategoryGrid::categoryChosen, this,
            &EntryCompanyDirectoryView::categoryChosen);
    connect(m_grid, &EntryCategoryGrid::pinRequested, this,
            &EntryCompanyDirectoryView::pinRequested);
    updateSymbols();
}

// A grid 340 high gives 200 and scrolls, one 120 high is shown whole, and a height of 0 still
// gives 1. At an accessibility size the grid's height plays no part.
int EntryCompanyDirectoryView::scrollHeight(double gridHeight, bool accessibilitySize)
{
    if (accessibilitySize)
        return 224;
    return int(std::clamp(gridHeight, 1.0, 200.0));
}

void EntryCompanyDirectoryView::setContent(const Content &content)
{
    const EntryCategoryDirectory directory(content.categories, content.kind, content.selectedID);
    const QString &locale = content.locale;
    // Kept because centerSelection runs later and reads the selected ID from here.
    m_content = content;

    m_heading->setText(
        EntryCategoryDirectory::heading(content.kind, directory.categories.size(), locale));
    m_add->setText(CategoryLibraryCopy::text(QStringLiteral("add"), locale));
    m_add->setVisible(content.canAdd);
    m_manage->setText(CategoryLibraryCopy::text(QStringLiteral("myCategories"), locale));
    m_search->setText(EntryCopy::text(QStringLiteral("searchAndPersonalPins"), locale));
    const std::optional<QString> selection = directory.selectionLabel(content.selectedName, locale);
    m_selection->setText(selection.value_or(QString()));
    m_selection->setVisible(selection.has_value());

    // The hint and the scroll area take turns: exactly one of them is set visible.
    const bool empty = directory.categories.isEmpty();
    m_empty->setText(EntryCopy::text(QStringLiteral("companyDirectoryEmpty"), locale));
    m_empty->setVisible(empty);
    m_scroll->setVisible(!empty);
    // The categories go in before the selection that refers to them, and the height is measured
    // after both, when the grid holds what it will show.
    m_grid->setCategories(directory.categories, directory.labels(locale), locale);
    m_grid->setSelection(content.selectedID, content.pinnedIDs);
    fitScrollArea();

    // Bring the chosen tile to the middle once the grid has been laid out, whenever the
    // selection or the listed categories change.
    QStringList key{ content.selectedID };
    // The key is the selected ID followed by the listed IDs in order: b chosen among a, b, c gives
    // b, a, b, c. Content with an equal key, for example when only the locale differs, leaves the
    // user's scroll position alone.
    for (const Category &category : directory.categories)
        key.append(category.id);
    if (key != m_scrolledFor) {
        m_scrolledFor = key;
        if (directory.selectedID) {
            QPointer<EntryCompanyDirectoryView> self(this);
            // Runs on a later turn of the event loop and reads m_content then, so several calls to
            // setContent in one turn end up centred on the newest selection.
            QTimer::singleShot(0, this, [self] {
                if (self)
                    self->centerSelection();
            });
        }
    }
}

void EntryCompanyDirectoryView::setKindColors(const std::function<QColor(const QString &)> &color)
{
    m_grid->setKindColors(color);
}

void EntryCompanyDirectoryView::fitScrollArea()
{
    // The viewport may have no width yet before the first layout; 1 keeps the question to the grid
    // a valid one.
    const int width = std::max(m_scroll->viewport()->width(), 1);
    const int gridHeight = m_grid->heightForWidth(width);
    m_scroll->setFixedHeight(scrollHeight(gridHeight, LedgerTextSize::isAccessibilitySize()));
}

void EntryCompanyDirectoryView::centerSelection()
{
    const EntryCategoryTile *tile = m_grid->tile(m_content.selectedID);
    // There is no tile when the selected category is not among those listed, and nothing to scroll
    // while the area is hidden.
    if (!tile || !m_scroll->isVisible())
        return;
    const int middle = tile->geometry().center().y();
    QScrollBar *bar = m_scroll->verticalScrollBar();
    // A tile centred at 300 in a viewport 200 high scrolls to 300 - 100 = 200. One centred at 40
    // asks for -60, which the scroll bar limits to its minimum, so tiles near either end simply
    // stay as close to the middle as they can.
    bar->setValue(middle - m_scroll->viewport()->height() / 2);
}

void EntryCompanyDirectoryView::updateSymbols()
{
    // The tint is passed in when an icon is made, so the icons have to be made again when the
    // palette changes.
    const QColor tint = LedgerTheme::accent(LedgerTheme::scheme(palette()));
    m_add->setIcon(SymbolIcon::icon(QStringLiteral("plus"), tint));
    m_manage->setIcon(SymbolIcon::icon(QStringLiteral("gearshape"), tint));
    m_search->setIcon(SymbolIcon::icon(QStringLiteral("magnifyingglass"), tint));
}

void EntryCompanyDirectoryView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitScrollArea();
}

bool EntryCompanyDirectoryView::eventFilter(QObject *watched, QEvent *event)
{
    // The grid learns its width only after this view has been resized, and on the first show
    // only once the scroll area lays it out: its height is measured again whenever its width or
    // the room its tiles ask for changes. A change of height alone (the area's own fitting)
    // measures nothing.
    const bool widthChanged = event->type() == QEvent::Resize
        && static_cast<QResizeEvent *>(event)->oldSize().width() != m_grid->width();
    // A resize event arrives after the widget has its new size, which is why the old width is
    // compared with the grid's present one.
    if (watched == m_grid && (widthChanged || event->type() == QEvent::LayoutRequest))
        fitScrollArea();
    // The event is only observed; the base class returns false, so the grid still handles it.
    return QWidget::eventFilter(watched, event);
}

void EntryCompanyDirectoryView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        updateSymbols();
    QWidget::changeEvent(event);
}
