/*
 * Builds the add-category sheet and keeps it in line with CategoryLibraryState and the store. The
 * constructor makes the fixed controls once; update() then rewrites their texts, colours and
 * enabling and replaces the whole tile grid. Search, tabs and group menu write the state's filter
 * fields and call update() themselves, while a tile click starts a coroutine on the state, whose
 * signals bring the outcome back. Snapshot, busy and palette changes lead to the same update().
 * The custom form runs as a second sheet and reports through a callback and the m_customCreated
 * flag.
 */
#include "categories/CategoryLibraryView.h"

#include "catalog/CatalogSearch.h"
#include "catalog/EnterpriseCategoryCatalog.h"
#include "categories/CategoryForm.h"
#include "categories/CategoryListArea.h"
#include "foundation/ButtonMenu.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/FieldExample.h"
#include "foundation/L.h"
#include "foundation/LedgerActivityIndicator.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerPillTab.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappedText.h"
#include "foundation/LedgerWrappingLabel.h"
#include "foundation/MenuRefill.h"
#include "foundation/SheetTitleBar.h"
#include "foundation/SymbolIcon.h"
#include "foundation/TransactionColors.h"
#include "shared/CategoryCreationRoute.h"
#include "shared/CategoryLibraryCopy.h"
#include "shared/LedgerMenuButton.h"
#include "shared/OverviewRule.h"
#include "store/LedgerStore.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// heightForWidth() and paintEvent() both build on this height, so the space a tile asks for and
// the place its name is drawn move together when it changes.
constexpr int kTileIconLine = 24;
constexpr int kTileSymbol = 18;

// Makes the captions for the revoked notice and the status line. Plain text format keeps QLabel
// from reading a message that happens to contain tags as rich text, and word wrap lets a long
// failure text take more lines.
QLabel *libraryCaption()
{
    auto *label = new QLabel;
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setFont(LedgerTextSize::font(label->font(), LedgerTextSize::TextStyle::caption));
    return label;
}

// Changes one role in a copy of the widget's current palette, so its other colours stay.
// WindowText is the role a QLabel draws its text with.
void libraryColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

// Takes a copy of the tile and applies its enabling, tooltip and accessible name once. Nothing
// refreshes them later: update() builds new buttons instead of changing old ones. The id in the
// object name tells tiles with equal names apart.
CategoryLibraryTileButton::CategoryLibraryTileButton(const CategoryLibraryTile &tile,
                                                     const QColor &kindColor, double labelSize,
                                                     QWidget *parent)
    : CategorySymbolButton(tile.name, labelSize, parent), m_tile(tile), m_kindColor(kindColor)
{
    setObjectName(QStringLiteral("libraryTile-") + tile.id);
    setEnabled(tile.enabled);
    setToolTip(tile.tooltip);
    setAccessibleName(tile.accessibleName);
}

// Adds up the rows that paintEvent() draws: 4 above, the 24 icon line, a gap of 4, the wrapped
// name and 4 below. A name 15 high gives 51; a subtitle 13 high adds its gap of 4 and makes it 68.
// Both texts are measured at width - 4 because painting insets them by 2 on each side. A change to
// a gap here needs the same change in paintEvent(), or text is cut off.
int CategoryLibraryTileButton::heightForWidth(int width) const
{
    int height = 4 + kTileIconLine + 4 + nameHeight(width - 4) + 4;
    if (m_tile.subtitle) {
        height += 4 + LedgerWrappedText::height(*m_tile.subtitle, subtitleFont(), width - 4);
    }
    // The floor of 44 takes effect when a tile has no subtitle and its name is less than 8 high,
    // since the fixed parts already come to 36.
    return std::max(44, height);
}

// Used both to measure and to draw the subtitle, so the two agree on where its lines break.
QFont CategoryLibraryTileButton::subtitleFont() const
{
    return LedgerTextSize::font(font(), LedgerTextSize::TextStyle::caption2);
}

void CategoryLibraryTileButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    if (hasFocus() || underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(LedgerTheme::selected(scheme));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
    // The insets match heightForWidth(): 2 at each side for the width - 4 it measures with, 4
    // above and below for its outer gaps.
    const QRect inner = rect().adjusted(2, 4, -2, -4);
    const QRect iconLine(inner.left(), inner.top(), inner.width(), kTileIconLine);
    const QColor ink = m_tile.archived ? LedgerTheme::muted(scheme) : LedgerTheme::ink(scheme);
    const QRect symbol(iconLine.center().x() - kTileSymbol / 2,
                       iconLine.center().y() - kTileSymbol / 2, kTileSymbol, kTileSymbol);
    // A disabled tile is drawn at half strength unless it is selected or archived, since those two
    // have a marker to explain them. The opacity stays on the painter, so it carries over to the
    // marker and the texts, not just the symbol.
    painter.setOpacity(isEnabled() || m_tile.selected || m_tile.archived ? 1.0 : 0.5);
    painter.drawPixmap(symbol,
                       SymbolIcon::pixmap(m_tile.symbol, symbol.size(), ink, devicePixelRatioF()));
    // One marker over the trailing edge of the icon line.
    const QRect marker(symbol.right() + 3, symbol.top() - 2, 12, 12);
    // One marker is drawn at most, and the order decides which: a running action hides the archive
    // box, and the archive box hides the check mark. A tile that is both archived and selected
    // therefore shows the archive box.
    if (m_tile.pending) {
        LedgerActivityIndicator::paintArc(painter, QRectF(marker), 0, LedgerTheme::muted(scheme));
    } else if (m_tile.archived) {
        painter.drawPixmap(marker,
                           SymbolIcon::pixmap(QStringLiteral("archivebox"), marker.size(),
                                              LedgerTheme::muted(scheme), devicePixelRatioF()));
    } else if (m_tile.selected) {
        painter.drawPixmap(marker,
                           SymbolIcon::pixmap(QStringLiteral("checkmark"), marker.size(),
                                              m_kindColor, devicePixelRatioF()));
    }
    painter.setPen(LedgerTheme::ink(scheme));
    // QRect::bottom() is the last row inside the rectangle, hence 5 for a gap of 4. The icon line
    // covers rows 4 to 27, so the name starts at 32. In a tile of height 51 the name gets 51 - 36
    // = 15, just what heightForWidth() counted for it.
    const QRect name(inner.left(), iconLine.bottom() + 5, inner.width(),
                     inner.bottom() - iconLine.bottom() - 4);
    drawName(&painter, name);
    if (m_tile.subtitle) {
        // The subtitle wraps within the tile as its name does.
        const QFont caption = subtitleFont();
        painter.setPen(LedgerTheme::muted(scheme));
        // Starts below the name's measured height, not below the name rectangle, which reaches
        // down to the bottom inset and so covers the subtitle's room as well.
        const int top = name.top() + nameHeight(name.width()) + 4;
        LedgerWrappedText::draw(
            &painter,
            QRect(inner.left(), top, inner.width(),
                  LedgerWrappedText::height(*m_tile.subtitle, caption, inner.width())),
            *m_tile.subtitle, caption, Qt::AlignHCenter | Qt::AlignTop);
    }
    // The shade under the pointer says little on the page's grey: the keyboard's place rings.
    LedgerStyle::drawFocusRingFor(&painter, this, 6);
}

// Creates the widgets and connections once and leaves most wording, colours and visibility to
// update(). The state is a child of the view and goes with it, so the raw m_state pointer holds
// for the view's lifetime. The store is kept by reference and has to outlive both.
CategoryLibraryView::CategoryLibraryView(LedgerStore &store, const QString &initialKind,
                                         const QString &initialQuery, bool selectOnAdd,
                                         std::function<void(const QString &)> onAdded,
                                         QWidget *parent)
    : LedgerSheet(parent, QSize(520, 540), false),
      m_state(new CategoryLibraryState(store, initialKind, selectOnAdd, this)),
      m_onAdded(std::move(onAdded)), m_title(new LedgerWrappingLabel),
      m_libraryTab(new LedgerPillTab(QString(), { .padding = 10 })),
      m_companyTab(new LedgerPillTab(QString(), { .padding = 10 })), m_custom(new QPushButton),
      m_close(new QPushButton), m_search(new QLineEdit), m_group(new LedgerMenuButton),
      m_revoked(libraryCaption()), m_scroll(new QScrollArea),
      m_empty(new EmptyLedgerView({}, {}, QStringLiteral("magnifyingglass"))),
      m_statusIcon(new QLabel), m_status(libraryCaption())
{
    setObjectName(QStringLiteral("categoryLibrary"));
    setDismissal(Dismissal::unlessBusy);
    // Set before the update() at the end, so the first grid is already filtered by the text the
    // search field starts with.
    m_state->query = initialQuery;

    auto *column = edgeColumn(this, 0);

    // The close button's word is known before the bar balances its width on the other side.
    m_close->setText(L{ store.locale() }(QStringLiteral("close")));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    // A title longer than the bar leaves it (a larger text size) goes on over more lines.
    column->addLayout(sheetTitleBar(m_close, m_title, QMargins(16, 10, 16, 4)));
    m_close->setObjectName(QStringLiteral("libraryClose"));
    connect(m_close, &QPushButton::clicked, this, &LedgerSheet::dismiss);

    auto *tabs = new QWidget;
    auto *tabRow = edgeRow(tabs, 4);
    for (QAbstractButton *tab : { m_libraryTab, m_companyTab })
        tabRow->addWidget(tab);
    // Each tab at its title's width, however wide the line.
    tabRow->addStretch();
    m_libraryTab->setObjectName(QStringLiteral("libraryCatalogTab"));
    m_companyTab->setObjectName(QStringLiteral("libraryCompanyTab"));
    connect(m_libraryTab, &QAbstractButton::clicked, this, [this] { showCompany(false); });
    connect(m_companyTab, &QAbstractButton::clicked, this, [this] { showCompany(true); });
    m_custom->setFlat(true);
    m_custom->setFont(
        LedgerTextSize::font(m_custom->font(), LedgerTextSize::TextStyle::subheadline));
    m_custom->setMinimumHeight(44);
    m_custom->setObjectName(QStringLiteral("libraryCustom"));
    connect(m_custom, &QPushButton::clicked, this, &CategoryLibraryView::openCustom);

    m_search->setMinimumWidth(240);
    m_search->setClearButtonEnabled(true);
    // The hint reads whole: in the field while it fits there, under it where it does not.
    auto *searchExample = ledgerLabel(LedgerTextSize::TextStyle::caption, true, true);
    searchExample->setObjectName(QStringLiteral("librarySearchExample"));
    m_searchExample = new FieldExample(m_search, searchExample);
    m_search->setText(initialQuery);
    // textEdited reports the user's typing and not setText(), so filling in the initial query does
    // not come back through here. The query field emits no signal of its own, which is why
    // update() is called by hand.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_state->query = text;
        update();
    });
    // The menu has to be attached before the first update(), which fetches it through menuOf() and
    // fills it.
    ButtonMenu::attach(m_group, new QMenu(m_group));
    m_group->setFont(LedgerTextSize::font(m_group->font(), LedgerTextSize::TextStyle::subheadline));
    m_group->setMinimumHeight(36);
    m_group->setObjectName(QStringLiteral("libraryGroup"));

    auto *controls = new QWidget;
    auto *controlsColumn = new QVBoxLayout(controls);
    controlsColumn->setContentsMargins(24, 8, 24, 12);
    controlsColumn->setSpacing(10);
    auto *tabsLine = new LedgerAdaptivePair(tabs, m_custom, 10, 6);
    // Under the tabs the custom button keeps its own width at the leading edge.
    tabsLine->layout()->setAlignment(m_custom, Qt::AlignLeading | Qt::AlignVCenter);
    controlsColumn->addWidget(tabsLine);
    // The search with its example under it, and the group menu, when shown, on one line while
    // both fit, else the menu under them. Where the example stands asks no width of the line: the
    // field's width decides whether it stands there, so it must not decide that width in turn.
    auto *search = new QWidget;
    auto *searchColumn = edgeColumn(search, 4);
    searchColumn->addWidget(m_search);
    QSizePolicy exampleWidth = searchExample->sizePolicy();
    exampleWidth.setHorizontalPolicy(QSizePolicy::Ignored);
    searchExample->setSizePolicy(exampleWidth);
    searchColumn->addWidget(searchExample);
    auto *searchLine = new LedgerAdaptivePair(search, m_group, 10, 6);
    // Under the search the menu keeps its own width.
    searchLine->layout()->setAlignment(m_group, Qt::AlignLeading | Qt::AlignTop);
    controlsColumn->addWidget(searchLine);
    controlsColumn->addWidget(m_revoked);
    column->addWidget(controls);
    column->addWidget(new OverviewRule);

    makeVerticalScroll(m_scroll);
    // The stretch of 1 hands spare height to the tile area, while the controls above and the
    // status row below have none.
    column->addWidget(categoryListArea(m_scroll, m_empty), 1);
    column->addWidget(new OverviewRule);

    auto *statusRow = new QHBoxLayout;
    statusRow->setContentsMargins(24, 12, 24, 12);
    statusRow->setSpacing(8);
    statusRow->addWidget(m_statusIcon);
    statusRow->addWidget(m_status, 1);
    column->addLayout(statusRow);
    m_status->setObjectName(QStringLiteral("libraryStatus"));

    connect(m_state, &CategoryLibraryState::changed, this, &CategoryLibraryView::update);
    // The callback may be empty, and calling an empty std::function throws, so it is tested first.
    connect(m_state, &CategoryLibraryState::added, this, [this](const QString &id) {
        if (m_onAdded)
            m_onAdded(id);
    });
    // The view is the timer's context object: if it is destroyed before the timer fires, the call
    // is dropped.
    connect(m_state, &CategoryLibraryState::dismissRequested, this, [this] {
        // After the action's own bookkeeping, not inside it.
        QTimer::singleShot(0, this, [this] { done(QDialog::Accepted); });
    });
    connect(&store, &LedgerStore::snapshotChanged, this, &CategoryLibraryView::update);
    connect(&store, &LedgerStore::isBusyChanged, this, &CategoryLibraryView::update);
    // Has to come last, because update() uses the search example, the group menu and the scroll
    // area set up above.
    update();
}

CategoryLibraryView::~CategoryLibraryView() = default;

double CategoryLibraryView::itemLabelSize()
{
    return LedgerTextSize::scaled(12);
}

// Lists the buttons of the current grid, or nothing before the first grid exists. The next
// update() discards these buttons, so callers should fetch them again instead of keeping the
// pointers.
QList<CategoryLibraryTileButton *> CategoryLibraryView::tiles() const
{
    return m_grid ? m_grid->findChildren<CategoryLibraryTileButton *>()
                  : QList<CategoryLibraryTileButton *>{};
}

// Searches the tiles now shown, so an id that belongs to the other tab or is filtered out gives
// nullptr.
CategoryLibraryTileButton *CategoryLibraryView::tile(const QString &id) const
{
    for (CategoryLibraryTileButton *tile : tiles()) {
        if (tile->tile().id == id)
            return tile;
    }
    return nullptr;
}

void CategoryLibraryView::showCompany(bool company)
{
    m_state->companyLibrary = company;
    update();
}

// An empty group lifts the filter. The value is stored without checking it against the state's
// groups().
void CategoryLibraryView::setGroup(const QString &group)
{
    m_state->group = group;
    update();
}

// Does nothing while the state forbids an action or a form is already open, so two forms cannot
// stack up. The form starts from the library's kind and the trimmed search text, which saves
// typing again a name that was searched for without success. open() does not block; the outcome
// arrives through the callback and the finished handler.
void CategoryLibraryView::openCustom()
{
    if (!m_state->mayAct() || m_customForm)
        return;
    // Together with the reset of m_customCreated below, this drops what earlier additions left
    // behind. Otherwise cancelling this form could look like a success and close the library.
    m_state->clearLastAdded();
    const CategoryCreationRoute route
        = CategoryCreationRoute::make(m_state->kind(), CatalogSearch::trimmedQuery(m_state->query));
    m_customCreated = false;
    // The form's callback holds a guarded pointer, so a category reported after the view is gone
    // is ignored instead of reaching a dead object.
    QPointer<CategoryLibraryView> self(this);
    auto *form = new CategoryForm(m_state->store(), std::nullopt, route.kind, route.name,
                                  [self](const QString &id) {
                                      if (!self)
                                          return;
                                      self->m_customCreated = true;
                                      self->m_state->customCreated(id);
                                  });
    m_customForm = new SettingsPageSheet(form, this);
    m_customForm->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_customForm, &QDialog::finished, this, [this] {
        // Cleared by hand because the sheet, deleted on close, still exists while finished is
        // being emitted. Without this, openCustom() would go on seeing an open form until the
        // deletion.
        m_customForm = nullptr;
        // Opened to pick a category for an entry, the library goes once the form has made one.
        if (m_customCreated && m_state->lastAddedID() && m_state->selectOnAdd())
            QTimer::singleShot(0, this, [this] { done(QDialog::Accepted); });
        update();
    });
    m_customForm->open();
}

// Looks the id up again in current data instead of using what the tile was built from. If the
// company category has left the list in the meantime, the click does nothing. The returned tasks
// are dropped on purpose: a QCoro task runs on without its handle, and choose() and add() take
// their argument by value, so it outlives the loop's list.
void CategoryLibraryView::tileClicked(const QString &id)
{
    if (m_state->companyLibrary) {
        for (const Category &category : m_state->companyCategories()) {
            if (category.id == id) {
                (void)m_state->choose(category);
                return;
            }
        }
        return;
    }
    // Goes through the whole catalog and not the filtered presets(), so the search text and group
    // have no say in whether a click finds its preset.
    for (const EnterpriseCategoryPreset &preset : EnterpriseCategoryCatalog::presets()) {
        if (preset.id == id) {
            (void)m_state->add(preset);
            return;
        }
    }
}

// Icons and label colours are fixed when update() runs, so a switch between light and dark needs
// another run. This does not loop: update() sets palettes on the child labels, not on the view
// itself.
void CategoryLibraryView::changeEvent(QEvent *event)
{
    LedgerSheet::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        update();
}

// Brings the whole sheet in line with the state and store. It hides QWidget::update(), so calling
// it on the view rebuilds the contents instead of just asking for a repaint. It runs for each
// typed character as well as for store changes, so whatever it adds must first clear or replace
// what the last run left.
void CategoryLibraryView::update()
{
    CategoryLibraryState &state = *m_state;
    LedgerStore &store = state.store();
    const QString locale = store.locale();
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    auto words = [&](const char *key) {
        return CategoryLibraryCopy::text(QLatin1String(key), locale);
    };
    const QString title
        = words(state.kind() == QLatin1String("income") ? "addIncome" : "addExpense");
    m_title->setText(title);
    setWindowTitle(title);
    m_close->setText(L{ locale }(QStringLiteral("close")));
    m_libraryTab->setText(words("library"));
    m_companyTab->setText(words("company"));
    m_libraryTab->setChecked(!state.companyLibrary);
    m_companyTab->setChecked(state.companyLibrary);
    m_custom->setText(words("custom"));
    m_custom->setIcon(SymbolIcon::icon(QStringLiteral("plus"), LedgerTheme::accent(scheme)));
    m_searchExample->setText(words("search"));
    m_search->setAccessibleName(words("search"));
    m_revoked->setText(words("revoked"));
    // Read again on every run, so the notice comes and goes with the member's right to add
    // categories of this kind while the sheet is open.
    m_revoked->setVisible(!store.canAddCategory(state.kind()));
    libraryColour(m_revoked, LedgerTheme::muted(scheme));

    // The menu is hidden on the company tab, but showCompany() leaves state.group alone, so the
    // chosen group is still set on the way back.
    m_group->setVisible(!state.companyLibrary);
    // Group names hold ampersands ("Office & daily supplies"), which a button or menu would
    // otherwise take for a shortcut mark.
    auto plain = [](QString text) {
        return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    };
    m_group->setText(plain(state.group.isEmpty()
                               ? words("all")
                               : EnterpriseCategoryCatalog::groupName(state.group, locale)));
    m_group->setAccessibleName(words("browseGroup"));
    m_group->setTrailingChevron(
        LedgerTheme::accent(scheme),
        int(std::lround(LedgerTextSize::points(LedgerTextSize::TextStyle::caption2))));
    QMenu *menu = ButtonMenu::menuOf(m_group);
    // Emptied before refilling; otherwise each run would add the whole list of groups once more.
    clearMenu(menu);
    // Two parallel lists: a title and its value share an index. The first pair ties the wording
    // for every group to an empty value, which setGroup() stores as no filter.
    QStringList titles{ words("all") };
    QStringList values{ QString() };
    for (const QString &group : state.groups()) {
        titles.append(plain(EnterpriseCategoryCatalog::groupName(group, locale)));
        values.append(group);
    }
    // setGroup() leads back here and clears this very menu, so it waits until the triggered action
    // has finished its own handling. The group is captured by value because it is used after the
    // handler returns.
    LedgerMenuButton::addChoices(menu, titles, values, state.group, [this](const QString &group) {
        QTimer::singleShot(0, this, [this, group] { setGroup(group); });
    });

    // The tiles are built afresh: their names, marks and enabling follow the store on each change.
    const double labelSize = itemLabelSize();
    const QColor kindColor = LedgerTheme::transaction(state.kind(), scheme,
                                                      companyTransactionColors(store.snapshot()));
    // The tiles are gathered as plain values first, so both sources share the code below and the
    // empty notice can go by their count.
    QList<CategoryLibraryTile> shown;
    if (state.companyLibrary) {
        for (const Category &category : state.companyCategories())
            shown.append(state.companyTile(category));
    } else {
        for (const EnterpriseCategoryPreset &preset : state.presets())
            shown.append(state.presetTile(preset));
    }
    // This run may have been started by a click on a tile in the old grid. Deleting the grid at
    // once would destroy the button while it is still emitting clicked, so deletion waits for the
    // event loop.
    if (m_grid)
        m_grid->deleteLater();
    m_grid = new QWidget;
    auto *grid = new LedgerAdaptiveGridLayout(state.gridMinimum(labelSize), 8, 8, m_grid);
    grid->setContentsMargins(24, 12, 24, 12);
    for (const CategoryLibraryTile &tile : shown) {
        auto *button = new CategoryLibraryTileButton(tile, kindColor, labelSize);
        // The handler needs its own copy of the id, since the list of tiles ends with this
        // function while the button lives on.
        const QString id = tile.id;
        connect(button, &QAbstractButton::clicked, this, [this, id] { tileClicked(id); });
        grid->addWidget(button);
    }
    // Takes the old grid out before setWidget(), which would delete the widget it replaces on the
    // spot and defeat the deferred deletion above. On the first run there is nothing to take.
    QWidget *old = m_scroll->takeWidget();
    Q_UNUSED(old);
    m_scroll->setWidget(m_grid);
    m_empty->setTexts(words("noMatch"), words("customHint"));
    // Showing or hiding the notice also shows or hides its scroller, through the event filter that
    // categoryListArea() installs.
    m_empty->setVisible(shown.isEmpty());

    // A running action switches off the close button and marks the sheet busy, which is what the
    // unlessBusy dismissal set in the constructor goes by. The custom button follows mayAct()
    // instead.
    const bool locked = state.locked();
    m_custom->setEnabled(state.mayAct());
    m_close->setEnabled(!locked);
    setBusy(locked);

    // A failure outranks an earlier success, and the general hint comes last.
    // CategoryLibraryState::statusKey() describes the same order, so the two need to change
    // together.
    if (state.localError()) {
        m_status->setText(*state.localError());
        libraryColour(m_status, LedgerTheme::danger(scheme));
        m_statusIcon->hide();
    } else if (state.lastAddedID()) {
        m_status->setText(words("addedHint"));
        libraryColour(m_status, LedgerTheme::accent(scheme));
        m_statusIcon->setPixmap(SymbolIcon::pixmap(QStringLiteral("checkmark"), QSize(12, 12),
                                                   LedgerTheme::accent(scheme),
                                                   devicePixelRatioF()));
        m_statusIcon->show();
    } else {
        m_status->setText(words("personalHint"));
        libraryColour(m_status, LedgerTheme::muted(scheme));
        m_statusIcon->hide();
    }
}
