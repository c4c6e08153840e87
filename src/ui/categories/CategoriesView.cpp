/*
 * Lets a member choose which categories they use and, with the right to manage, look after the
 * company's list. Controls change m_state or open a sheet and then call update(), which reads the
 * store and the state again and sets the texts, rows, visibility and locks in one pass. Store
 * signals and palette changes lead to that same pass, so no widget holds a truth of its own. A
 * changed selection is saved by a task that may outlast the page. The library, editor and order
 * sheets each have a pointer that is set while they are open and counts towards the navigation
 * lock.
 */
#include "categories/CategoriesView.h"

#include "categories/CategoryForm.h"
#include "categories/CategoryLibraryView.h"
#include "categories/CategoryListArea.h"
#include "categories/CategoryOrderCopy.h"
#include "categories/CategoryPageList.h"
#include "categories/CategoryReorderView.h"
#include "categories/EnterpriseIconPicker.h"
#include "foundation/ButtonMenu.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerActivityIndicator.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerPillTab.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTask.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/MenuRefill.h"
#include "foundation/SymbolIcon.h"
#include "shared/CategoryManagementCopy.h"
#include "shared/LedgerMenuButton.h"
#include "shared/OverviewRule.h"
#include "store/LedgerStore.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The rows the list keeps in sight however much room the controls above it take.
constexpr int kListLeastRows = 3;
constexpr int kListLeastRowHeight = 44;

// The list's place asks for the rows it keeps in sight, and takes any more height the page
// leaves it.
class LeastRowsPlace : public QWidget
{
public:
    // Three rows of 44 make a minimum height of 132. Giving the same figure as the size hint keeps
    // the list's own preferred height out of the height the page asks for.
    LeastRowsPlace() { setMinimumHeight(kListLeastRows * kListLeastRowHeight); }
    [[nodiscard]] QSize sizeHint() const override
    {
        return { QWidget::sizeHint().width(), minimumHeight() };
    }
};

const QStringList &pageKinds()
{
    // The order matters: m_kindTabs is filled in this order, and kindTab(), retranslate() and
    // update() pair tabs with kinds by index.
    static const QStringList kinds{ QStringLiteral("expense"), QStringLiteral("income") };
    return kinds;
}

void pageColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    // Labels draw their text with WindowText and buttons with ButtonText, so setting both lets one
    // helper serve either kind of widget.
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

} // namespace

// The delegate is made from *m_model, so the model has to be initialised before it. The widgets
// start without a parent and get one when a layout or container takes them. Nearly all texts are
// left empty here, because the update() at the end fills them for the current language and state.
CategoriesView::CategoriesView(LedgerStore &store, const QString &initialKind,
                               bool embeddedInSettings, QWidget *parent)
    : SettingsNavigationContainer(embeddedInSettings, parent), m_store(store),
      m_state(store, initialKind), m_canManage(store.canManage()), m_tabs(new QWidget),
      m_mode(new QPushButton), m_sort(new QPushButton), m_create(new QPushButton),
      m_search(new QLineEdit), m_status(new LedgerMenuButton),
      m_hint(ledgerSurfaceLabel(LedgerTextSize::TextStyle::caption, false, true)),
      m_feedback(ledgerSurfaceLabel(LedgerTextSize::TextStyle::caption, false, true)),
      m_retry(new QPushButton),
      m_error(ledgerSurfaceLabel(LedgerTextSize::TextStyle::caption, false, true)),
      m_list(new QListView), m_model(new CategoryPageListModel(this)),
      m_delegate(new CategoryPageRowDelegate(*m_model, this)),
      m_empty(new EmptyLedgerView({}, {}, QStringLiteral("tag"))),
      m_shown(ledgerSurfaceLabel(LedgerTextSize::TextStyle::caption, false, true)),
      m_footer(ledgerSurfaceLabel(LedgerTextSize::TextStyle::caption, false, true)),
      m_close(new QPushButton), m_refresh(new QPushButton)
{
    setObjectName(QStringLiteral("categoriesView"));
    setPageSize(560, 520);

    auto *content = new QWidget;
    content->setBackgroundRole(QPalette::Base);
    content->setAutoFillBackground(true);
    auto *column = edgeColumn(content, 0);

    // Kind tabs and the management actions: one line while they fit.
    auto *tabsRow = edgeRow(m_tabs, 4);
    for (const QString &kind : pageKinds()) {
        auto *tab = new LedgerPillTab(QString(), { .padding = 18 });
        tab->setObjectName(QStringLiteral("categoryKind-") + kind);
        // The kind is copied into the handler, as the loop's reference must not be relied on once
        // the constructor has returned.
        connect(tab, &QAbstractButton::clicked, this, [this, kind] { setKind(kind); });
        tabsRow->addWidget(tab);
        m_kindTabs.append(tab);
    }
    tabsRow->addStretch();
    // Beside the tabs while they fit; below them the buttons flow onto as few lines as they
    // need rather than standing one above the other over the list.
    auto *actions = new QWidget;
    auto *actionFlow = new LedgerWrappingRow(12, 6, actions);
    for (QPushButton *button : { m_mode, m_sort, m_create }) {
        button->setMinimumHeight(44);
        actionFlow->addWidget(button);
    }
    m_mode->setFlat(true);
    m_sort->setFlat(true);
    LedgerStyle::setButtonKind(m_create, LedgerStyle::ButtonKind::prominent);
    m_mode->setObjectName(QStringLiteral("categoryMode"));
    m_sort->setObjectName(QStringLiteral("categorySort"));
    m_create->setObjectName(QStringLiteral("categoryCreate"));
    connect(m_mode, &QPushButton::clicked, this, &CategoriesView::toggleMode);
    connect(m_sort, &QPushButton::clicked, this, &CategoriesView::openOrder);
    connect(m_create, &QPushButton::clicked, this, &CategoriesView::openLibrary);

    // The field takes what the status menu leaves of the line while its prompt fits there whole;
    // otherwise the menu goes under it.
    auto *search = new QWidget;
    auto *searchRow
        = new LedgerAdaptiveLineLayout(AdaptiveGeometry::Arrangement::filling, 12, 8, search);
    m_search->setMinimumHeight(36);
    m_search->setClearButtonEnabled(true);
    // The menu is attached once and stays; retranslate() only empties and refills it.
    ButtonMenu::attach(m_status, new QMenu(m_status));
    m_status->setFont(
        LedgerTextSize::font(m_status->font(), LedgerTextSize::TextStyle::subheadline));
    m_status->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_status->setObjectName(QStringLiteral("categoryStatus"));
    searchRow->addWidget(m_search);
    searchRow->addWidget(m_status);
    // Under the field, the menu keeps its own width at the leading edge.
    searchRow->setAlignment(m_status, Qt::AlignLeading | Qt::AlignVCenter);
    // textEdited reports the member's edits but not setText(), so when update() writes the query
    // back into the field it does not call setQuery() again.
    connect(m_search, &QLineEdit::textEdited, this, &CategoriesView::setQuery);

    auto *feedback = new QWidget;
    auto *feedbackRow = edgeRow(feedback, 8);
    auto *spinner = new LedgerActivityIndicator(feedback);
    // update() looks the spinner up by this name and uses the result without a null test, so the
    // two names must stay the same.
    spinner->setObjectName(QStringLiteral("categorySelectionProgress"));
    feedbackRow->addWidget(spinner);
    feedbackRow->addWidget(m_feedback, 1);
    feedbackRow->addWidget(m_retry);
    m_retry->setObjectName(QStringLiteral("categoryRetrySelection"));
    connect(m_retry, &QPushButton::clicked, this, &CategoriesView::retrySelection);

    auto *controls = new QWidget;
    auto *controlsColumn = new QVBoxLayout(controls);
    controlsColumn->setContentsMargins(24, 8, 24, 12);
    controlsColumn->setSpacing(12);
    controlsColumn->addWidget(new LedgerAdaptivePair(m_tabs, actions, 16, 8));
    controlsColumn->addWidget(search);
    controlsColumn->addWidget(m_hint);
    controlsColumn->addWidget(feedback);
    controlsColumn->addWidget(m_error);
    column->addWidget(controls);
    column->addWidget(new OverviewRule);

    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setObjectName(QStringLiteral("categoryList"));
    wrapCategoryRows(m_list);
    connect(m_delegate, &CategoryPageRowDelegate::editRequested, this, &CategoriesView::openEditor);
    connect(m_delegate, &CategoryPageRowDelegate::toggleRequested, this,
            &CategoriesView::toggleSelection);
    // Where the controls leave the list less than a few rows (a larger text size in a short
    // sheet), the page scrolls as a whole and the list keeps those rows; otherwise the list takes
    // whatever height the controls and the footer leave and the page does not scroll.
    auto *listPlace = new LeastRowsPlace;
    // The list and the empty notice share this one place; update() shows the notice when no
    // category matches.
    edgeColumn(listPlace, 0)->addWidget(categoryListArea(m_list, m_empty));
    column->addWidget(listPlace, 1);
    column->addWidget(new OverviewRule);

    auto *footer = new QWidget;
    auto *footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(24, 12, 24, 12);
    m_footer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    footerColumn->addWidget(new LedgerAdaptivePair(m_shown, m_footer, 8, 4));
    column->addWidget(footer);
    setContent(verticalScroll(content));

    m_close->setObjectName(QStringLiteral("categoriesClose"));
    m_refresh->setObjectName(QStringLiteral("categoriesRefresh"));
    connect(m_close, &QPushButton::clicked, this, &SettingsNavigationContainer::dismiss);
    connect(m_refresh, &QPushButton::clicked, this, [this] {
        // The store publishes a failed refresh itself; the page keeps its state.
        LedgerStore *store = &m_store;
        // The task takes the store's address and not the page, so it can go on after the page has
        // been closed.
        ledgerTask([store]() -> QCoro::Task<> { co_await store->refresh(true); });
    });
    setActions({ { m_close, SettingsActionPlacement::cancellation },
                 { m_refresh, SettingsActionPlacement::confirmation } });

    // All three signals lead to the full update(), which reads everything anew and so does not
    // need to know what changed.
    connect(&m_store, &LedgerStore::snapshotChanged, this, &CategoriesView::update);
    connect(&m_store, &LedgerStore::isBusyChanged, this, &CategoriesView::update);
    connect(&m_store, &LedgerStore::preferredAppLocaleChanged, this, &CategoriesView::update);
    update();
}

CategoriesView::~CategoriesView() = default;

SettingsPageSheet *CategoriesView::sheet(LedgerStore &store, const QString &kind, QWidget *parent)
{
    return new SettingsPageSheet(new CategoriesView(store, kind, false), parent);
}

QToolButton *CategoriesView::statusMenu() const
{
    return m_status;
}

QAbstractButton *CategoriesView::kindTab(const QString &kind) const
{
    // An unknown kind gives index -1 and therefore null; passing -1 on to at() would be out of
    // range.
    const qsizetype index = pageKinds().indexOf(kind);
    return index < 0 ? nullptr : m_kindTabs.at(index);
}

CategoryLibraryView *CategoriesView::library() const
{
    return m_library;
}

CategoryReorderView *CategoriesView::orderSheet() const
{
    return m_order;
}

CategoryForm *CategoriesView::editor() const
{
    // m_editor is the sheet around the form, so the form is taken from the sheet's page; with no
    // sheet open the result is null.
    return m_editor ? qobject_cast<CategoryForm *>(m_editor->page()) : nullptr;
}

void CategoriesView::setKind(const QString &kind)
{
    // While changes are locked the kind stays as it is. An unknown kind is refused because it
    // would match no tab and leave none of them checked.
    if (m_state.changeControlsLocked() || !pageKinds().contains(kind))
        return;
    m_state.kind = kind;
    update();
}

void CategoriesView::setQuery(const QString &query)
{
    // There is no lock test here or in setStatus(): both only alter what is listed, so the member
    // can go on filtering while a selection is being saved.
    m_state.query = query;
    update();
}

void CategoriesView::setStatus(bool second)
{
    // One menu serves two modes. The second choice means archived categories in company mode and
    // all categories in personal mode, and each has its own flag, so choosing in one mode does not
    // overwrite the other's.
    if (m_state.companyMode)
        m_state.showingArchived = second;
    else
        m_state.showingAllPersonal = second;
    update();
}

void CategoriesView::toggleMode()
{
    // The right is read from the store at this moment. m_canManage only remembers what the last
    // update() saw and could be out of date.
    if (m_state.changeControlsLocked() || !m_store.canManage())
        return;
    m_state.toggleMode();
    update();
}

void CategoriesView::openLibrary()
{
    // The last test keeps a second library from opening over the first; openEditor() and
    // openOrder() guard their own sheets in the same way.
    if (m_state.changeControlsLocked() || !m_store.canAddCategory(m_state.kind) || m_library)
        return;
    // The library gets a plain function to report a created category. The QPointer makes that call
    // do nothing once this page has gone.
    QPointer<CategoriesView> self(this);
    m_library = new CategoryLibraryView(
        m_store, m_state.kind, QString(), false,
        [self](const QString &id) {
            if (self)
                self->revealCreated(id);
        },
        this);
    m_library->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_library, &QDialog::finished, this, [this] {
        // The pointer is cleared before update(), which would otherwise still count the library as
        // open and keep an embedded page's navigation locked.
        m_library = nullptr;
        update();
        // Once the library has gone, the row it added is brought to the middle of the list.
        QTimer::singleShot(0, this, &CategoriesView::scrollToHighlight);
    });
    // Called with the pointer set and the sheet not yet open, so the navigation lock is in place
    // before the library appears.
    update();
    m_library->open();
}

void CategoriesView::openEditor(const Category &category)
{
    // Editing is open only where the state gives edit rows; elsewhere a request from the delegate
    // is ignored.
    if (m_state.changeControlsLocked() || !m_state.editRows() || m_editor)
        return;
    auto *form = new CategoryForm(m_store, category, QStringLiteral("expense"), QString(), {});
    m_editor = new SettingsPageSheet(form, this);
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_editor, &QDialog::finished, this, [this] {
        m_editor = nullptr;
        update();
    });
    update();
    m_editor->open();
}

void CategoriesView::openOrder()
{
    // The order sheet needs company mode as well as the right to manage, the same conditions under
    // which update() shows its button.
    if (m_state.changeControlsLocked() || !m_store.canManage() || !m_state.companyMode || m_order)
        return;
    m_order = new CategoryReorderView(m_store, m_state.kind, this);
    m_order->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_order, &QDialog::finished, this, [this] {
        m_order = nullptr;
        update();
    });
    update();
    m_order->open();
}

void CategoriesView::toggleSelection(const Category &category, bool shownSelected)
{
    if (!m_state.showsSelectionButton(category))
        return;
    // The state decides whether the click becomes a request. It is given what the row showed when
    // clicked, and an empty result means nothing is sent.
    if (std::optional<CategorySelectionRequest> request
        = m_state.requestToggle(category, shownSelected))
        save(*request);
}

void CategoriesView::retrySelection()
{
    // A retry takes its request from the state, not from a row, so it does not depend on the
    // category still being listed under the current filter.
    if (std::optional<CategorySelectionRequest> request = m_state.beginSave())
        save(*request);
}

// Sends one selection change to the store and reports the outcome to the state. The caller must
// already have obtained the request from m_state, because the update() here shows the saving state
// that this left behind.
void CategoriesView::save(CategorySelectionRequest request)
{
    update();
    QPointer<CategoriesView> self(this);
    LedgerStore *store = &m_store;
    // The task holds its own copy of the request and the store's address, since save() returns
    // while the store is still working and its parameter is then gone.
    ledgerTask([self, store, request]() -> QCoro::Task<> {
        // Success and failure continue on the same path: a null pointer tells finishSave() that
        // the store call went through, and anything else carries the exception.
        std::exception_ptr failure;
        try {
            co_await store->setCategorySelected(request.categoryID, request.selected);
        } catch (...) {
            failure = std::current_exception();
        }
        // The page may have been closed during the wait. The store's change stands either way;
        // there is just no state or widget left to tell.
        if (!self)
            co_return;
        self->m_state.finishSave(failure);
        self->update();
    });
}

void CategoriesView::revealCreated(const QString &categoryID)
{
    // This runs while the library is still open. It only marks the row; scrolling waits for the
    // library's finished handler, and scrollToHighlight() refuses to act before then.
    if (m_state.revealCreated(categoryID))
        update();
}

void CategoriesView::scrollToHighlight()
{
    if (m_library || !m_state.highlightedID)
        return;
    const QModelIndex index = m_model->indexOf(*m_state.highlightedID);
    // The new category may not be among the rows, for instance when the search text excludes it.
    // The index is then invalid and the list stays where it is.
    if (index.isValid())
        m_list->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void CategoriesView::changeEvent(QEvent *event)
{
    SettingsNavigationContainer::changeEvent(event);
    // Icons and text colours are worked out from the palette's scheme, so they must be set again
    // when it changes. The palettes that update() gives to child labels do not send this event to
    // the page, so it does not call itself in a circle.
    if (event->type() == QEvent::PaletteChange)
        update();
}

// Sets every text on the page. It runs with each update() and not only after a language change,
// because the title, hint, footer, empty notice and status menu also depend on the state.
void CategoriesView::retranslate()
{
    const QString locale = m_store.locale();
    const L l{ locale };
    auto words = [&](const char *key) {
        return CategoryManagementCopy::text(QLatin1String(key), locale);
    };
    setTitle(words(m_state.titleKey().toLatin1().constData()));
    for (qsizetype i = 0; i < m_kindTabs.size(); ++i)
        m_kindTabs[i]->setText(l(pageKinds().at(i)));
    m_mode->setText(words(m_state.companyMode ? "backPersonal" : "companyTitle"));
    m_sort->setText(CategoryOrderCopy::text(QStringLiteral("sort"), locale));
    m_create->setText(words("addCategory"));
    // update() runs with every typed letter, so the prompt is set, and the row measured again,
    // only when its wording has really changed.
    if (m_search->placeholderText() != words("search")) {
        m_search->setPlaceholderText(words("search"));
        // The row's arrangement follows the width the prompt needs.
        m_search->updateGeometry();
    }
    m_search->setAccessibleName(words("search"));
    m_hint->setText(words(m_state.hintKey().toLatin1().constData()));
    m_retry->setText(words("retrySelection"));
    m_model->setActionTexts(words("hidePersonal"), words("selectPersonal"), words("editHint"));
    m_delegate->setArchivedText(words("archived"));
    m_close->setText(l(QStringLiteral("close")));
    m_refresh->setText(l(QStringLiteral("refresh")));
    m_shown->setText(m_state.shownText());
    m_footer->setText(words(m_state.footerKey().toLatin1().constData()));
    m_empty->setTexts(words(m_state.emptyTitleKey().toLatin1().constData()),
                      words(m_state.emptyHintKey().toLatin1().constData()));

    const QString current = m_state.currentStatusTitle();
    m_status->setText(current);
    m_status->setTrailingChevron(
        LedgerTheme::accent(LedgerTheme::scheme(palette())),
        int(std::lround(LedgerTextSize::points(LedgerTextSize::TextStyle::subheadline))));
    m_status->setAccessibleName(words("status") + QStringLiteral(" \u00B7 ") + current);
    QMenu *menu = ButtonMenu::menuOf(m_status);
    // The old choices go first, or each update() would add another pair to the same menu.
    clearMenu(menu);
    const bool company = m_state.companyMode;
    const bool second = company ? m_state.showingArchived : m_state.showingAllPersonal;
    const QStringList titles = company
        ? QStringList{ m_state.statusTitle(false), m_state.statusTitle(true) }
        : QStringList{ m_state.personalStatusTitle(false), m_state.personalStatusTitle(true) };
    // The values "0" and "1" stand for the first and second title. In company mode with
    // showingArchived set, second is true, so "1" is passed as the current choice, and choosing
    // the other entry calls setStatus(false).
    LedgerMenuButton::addChoices(
        menu, titles, { QStringLiteral("0"), QStringLiteral("1") },
        second ? QStringLiteral("1") : QStringLiteral("0"), [this](const QString &value) {
            // The menu is rebuilt by the change; not inside its signal.
            const bool chosen = value == QLatin1String("1");
            QTimer::singleShot(0, this, [this, chosen] { setStatus(chosen); });
        });
}

// Refills the whole page from the store and the state. The name hides QWidget::update(), so a call
// here without arguments does this work and does not merely ask for a repaint.
void CategoriesView::update()
{
    // A member whose right to manage is withdrawn goes back to their own selection.
    const bool canManage = m_store.canManage();
    // The state is told only when the right differs from the one last seen, and before
    // retranslate(), so that the texts and rows below already belong to the mode it settles on.
    if (canManage != m_canManage) {
        m_canManage = canManage;
        m_state.manageRightChanged(canManage);
    }
    const QString locale = m_store.locale();
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    retranslate();

    // One lock covers the kind tabs, the three action buttons and the rows. The search field and
    // the status menu stay usable.
    const bool locked = m_state.changeControlsLocked();
    for (qsizetype i = 0; i < m_kindTabs.size(); ++i) {
        const bool current = pageKinds().at(i) == m_state.kind;
        m_kindTabs[i]->setChecked(current);
        m_kindTabs[i]->setEnabled(!locked);
    }
    const bool actions = m_state.showsManagementActions();
    m_mode->setVisible(actions && canManage);
    // Sorting concerns the company's list, so its button also needs company mode, while the mode
    // button needs only the right to manage.
    m_sort->setVisible(actions && canManage && m_state.companyMode);
    m_create->setVisible(actions && m_store.canAddCategory(m_state.kind));
    m_create->setIcon(SymbolIcon::icon(QStringLiteral("plus"), LedgerTheme::onAccent(scheme)));
    m_sort->setIcon(
        SymbolIcon::icon(QStringLiteral("arrow.up.arrow.down"), LedgerTheme::accent(scheme)));
    for (QPushButton *button : { m_mode, m_sort, m_create })
        button->setEnabled(!locked);
    // setText() moves the cursor to the end. Skipping it when the texts agree, as they do after
    // typing, lets the member edit in the middle of a word.
    if (m_search->text() != m_state.query)
        m_search->setText(m_state.query);

    pageColour(m_hint, LedgerTheme::muted(scheme));
    pageColour(m_shown, LedgerTheme::muted(scheme));
    pageColour(m_footer, LedgerTheme::muted(scheme));
    pageColour(m_error, LedgerTheme::danger(scheme));
    const CategorySelectionSaveState save = m_state.selectionSaveState();
    const bool saving = save == CategorySelectionSaveState::saving;
    const bool unconfirmed = save == CategorySelectionSaveState::unconfirmed;
    // The layout made the feedback row the label's parent, so this hides the spinner, text and
    // retry button together. The text below can thus choose between two wordings: when neither
    // state holds, it is out of sight.
    m_feedback->parentWidget()->setVisible(saving || unconfirmed);
    findChild<LedgerActivityIndicator *>(QStringLiteral("categorySelectionProgress"))
        ->setVisible(saving);
    m_feedback->setText(CategoryManagementCopy::text(
        saving ? QStringLiteral("savingSelection") : QStringLiteral("selectionUnknown"), locale));
    m_retry->setVisible(unconfirmed);
    m_retry->setEnabled(m_state.retryEnabled());
    m_error->setVisible(m_state.preferenceError.has_value());
    m_error->setText(m_state.preferenceError.value_or(QString()));

    const QList<Category> matching = m_state.matching();
    QList<CategoryPageRow> rows;
    rows.reserve(matching.size());
    for (const Category &category : matching) {
        CategoryPageRow row;
        row.category = category;
        row.name = categoryDisplayName(category, locale);
        row.editRow = m_state.editRows();
        row.showsButton = m_state.showsSelectionButton(category);
        // The tick is the store's answer, not the state's, so a row changes when the store does
        // and not merely because it was clicked.
        row.selected = m_store.isCategorySelected(category.id);
        row.enabled = !locked;
        // An empty highlightedID equals no id, so without a highlight this is false for each row.
        row.highlighted = m_state.highlightedID == category.id;
        rows.append(row);
    }
    m_model->setRows(rows);
    m_empty->setVisible(matching.isEmpty());

    const bool presenting = m_library || m_editor || m_order;
    // Only an embedded page has surrounding navigation to hold. An open child sheet counts here,
    // but not in the dismissal test below.
    publishNavigationLock(isEmbedded()
                          && (m_store.isBusy() || m_state.selectionOutstanding() || presenting));
    // Closing waits for a running change or a busy store, not for an outstanding selection. With
    // the store idle, changingPreference false and selectionOutstanding() true, the close button
    // is enabled while refresh stays off.
    setDismissalBlocked(m_state.changingPreference || m_store.isBusy());
    m_close->setEnabled(!m_state.changingPreference && !m_store.isBusy());
    m_refresh->setEnabled(!m_store.isBusy() && !m_state.selectionOutstanding());
}
