/*
 * Keeps the member's place in the workspace and turns it into a sidebar and one page screen inside
 * a rounded panel. State changes arrive from the store, the sidebar, the pages and new snapshots;
 * most of them end in reconcile(), which settles the page and calls redraw(). That compares the
 * shape a screen was built for with the present one and rebuilds only when they differ, then
 * brings the record detail and the busy state up to date. A page change goes through setPage(),
 * which clears the selection, remembers the page and announces it but draws nothing, so its
 * callers redraw afterwards. The pointers to the header, list and bars belong to the current
 * screen and are reset with it.
 */
#include "shell/WorkspaceView.h"

#include "finance/SnapshotPreparationUse.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerTheme.h"
#include "ledger/LedgerDesktopTable.h"
#include "ledger/LedgerListView.h"
#include "period/LedgerActivityRoute.h"
#include "settings/WorkspaceSettingsView.h"
#include "shared/FinancialSettingsCopy.h"
#include "shell/LedgerScreen.h"
#include "shell/RememberedPage.h"
#include "shell/WorkspaceBars.h"
#include "shell/WorkspaceCopy.h"
#include "shell/WorkspacePageHeader.h"
#include "shell/WorkspacePageRules.h"
#include "shell/WorkspaceReactions.h"
#include "shell/WorkspaceSidebar.h"
#include "shell/WorkspaceTitles.h"
#include "store/LedgerStore.h"
#include "visibility/OverviewVisibleSnapshot.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSettings>
#include <QVBoxLayout>

namespace {

constexpr int kPanelRadius = 14;
constexpr int kPanelMargin = 10;

// One table for all workspaces. Being a local static it is built at the first call, so a factory
// can be registered before any workspace exists.
QMap<WorkspaceSheet, WorkspaceView::SheetFactory> &sheetFactories()
{
    static QMap<WorkspaceSheet, WorkspaceView::SheetFactory> factories;
    return factories;
}

QPainterPath panelShape(const QRectF &rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, kPanelRadius, kPanelRadius);
    return path;
}

// The main panel: the surface in a rounded rectangle that clips its content.
class WorkspacePanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // The mask is a fixed region and does not follow the widget, so it is cut anew for each size.
    // It is what keeps child widgets out of the corners; painting a rounded surface alone would
    // not clip them.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        setMask(QRegion(panelShape(QRectF(rect())).toFillPolygon().toPolygon()));
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(panelShape(QRectF(rect())),
                         LedgerTheme::surface(LedgerTheme::scheme(palette())));
    }
};

// The panel's 0.5-point border, drawn over the content inside the panel's edge.
class PanelBorder : public QWidget
{
public:
    // A sibling of the page screens that lies above them, so mouse events have to pass through it
    // and its background has to stay unpainted. It is in no layout: the workspace sizes it in
    // resizeEvent() and raises it after each rebuild.
    explicit PanelBorder(QWidget *panel) : QWidget(panel)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(LedgerTheme::rule(LedgerTheme::scheme(palette())));
        pen.setWidthF(0.5);
        painter.setPen(pen);
        // Inset by half the pen: a 0.5 stroke centred on 0.25 covers 0 to 0.5 and stays wholly
        // inside the panel, where the mask does not cut it.
        painter.drawPath(panelShape(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25)));
    }
};

} // namespace

// A second factory for the same sheet replaces the first.
void WorkspaceView::setSheetFactory(WorkspaceSheet sheet, SheetFactory factory)
{
    sheetFactories().insert(sheet, std::move(factory));
}

// The border and the panel's layout are created on m_panel, so the header has to keep declaring
// m_panel before them: members are initialised in declaration order.
WorkspaceView::WorkspaceView(LedgerStore &store, const LedgerSnapshot &snapshot,
                             QSettings &defaults, QWidget *parent)
    : QWidget(parent), m_store(store), m_snapshot(snapshot), m_defaults(defaults),
      m_sidebar(new WorkspaceSidebar(this)), m_panel(new WorkspacePanel(this)),
      m_panelBorder(new PanelBorder(m_panel)), m_panelLayout(new QVBoxLayout(m_panel))
{
    setObjectName(QStringLiteral("workspace"));
    m_panel->setObjectName(QStringLiteral("workspacePanel"));
    m_panelLayout->setContentsMargins(0, 0, 0, 0);
    m_panelLayout->setSpacing(0);

    auto *row = edgeRow(this, 0);
    row->addWidget(m_sidebar);
    auto *panelSlot = new QVBoxLayout;
    panelSlot->setContentsMargins(0, kPanelMargin, kPanelMargin, kPanelMargin);
    panelSlot->addWidget(m_panel);
    row->addLayout(panelSlot, 1);

    const std::optional<QString> remembered
        = RememberedPage::read(m_defaults, m_snapshot.company.id, m_snapshot.currentMember.id);
    // Set directly and not through setPage(): restoring a page is no page change, so nothing is
    // written back or announced.
    m_navigation.page = WorkspacePageRules::initialPage(remembered, access());
    // Needs the page set above, since the answer depends on it. It is the value reconcile()
    // compares with later.
    m_lastShowsDividends = showsDividends();

    connect(m_sidebar, &WorkspaceSidebar::pageChosen, this, &WorkspaceView::choosePage);
    connect(&m_store, &LedgerStore::isBusyChanged, this, &WorkspaceView::updateBusy);
    connect(&m_store, &LedgerStore::preferredAppLocaleChanged, this, &WorkspaceView::reconcile);
    // The store's answers follow its own snapshot, which may arrive before the root hands the
    // new one down.
    connect(&m_store, &LedgerStore::snapshotChanged, this, &WorkspaceView::storeSnapshotChanged);
    redraw();
}

WorkspaceView::~WorkspaceView() = default;

// The constructor has already drawn with the store's answers. The dividends answer is taken over
// here without a fallback, so the next reconcile() does not mistake the switch to preview for a
// change.
void WorkspaceView::usePreviewAccess()
{
    m_previewAccess = true;
    m_lastShowsDividends = showsDividends();
    redraw();
}

QString WorkspaceView::locale() const
{
    return m_store.locale();
}

WorkspaceAccess WorkspaceView::access() const
{
    return m_previewAccess ? WorkspaceAccess::preview(m_snapshot)
                           : WorkspaceAccess::of(m_snapshot, m_store);
}

// Depends on the current page and on an open capital action as well as on the rights, so it can
// change without a new snapshot.
bool WorkspaceView::showsDividends() const
{
    return WorkspacePageRules::showsDividends(access(), m_navigation.page,
                                              m_capitalActionPresented);
}

QList<WorkspacePage> WorkspaceView::pages() const
{
    return WorkspacePageRules::pages(access(), showsDividends());
}

QString WorkspaceView::title(WorkspacePage page) const
{
    return WorkspaceTitles::title(page, access(), locale());
}

// Missing financial settings count the same as settings without a start date.
bool WorkspaceView::showsBanner() const
{
    const auto &settings = m_snapshot.financialSettings;
    return access().canManage && !(settings && settings->bookkeepingStartDate);
}

// What a built screen depends on. A new input that changes how a screen is put together belongs in
// Shape, or redraw() will keep the old screen.
WorkspaceView::Shape WorkspaceView::shape() const
{
    return { m_navigation.page, access(), showsBanner(), locale() };
}

void WorkspaceView::setSnapshot(const LedgerSnapshot &snapshot)
{
    // Compared before the old snapshot is overwritten. The fallback comes after that, so it judges
    // the page by the new member's rights and remembers it under the new member's id.
    const bool memberChanged = !(snapshot.currentMember == m_snapshot.currentMember);
    m_snapshot = snapshot;
    if (memberChanged) {
        applyFallback();
        WorkspaceReactions::afterMemberChange(m_navigation, m_snapshot);
    }
    reconcile();
}

void WorkspaceView::setContainerSize(const QSize &size)
{
    m_containerSize = size;
    updateLedgerDetail();
}

void WorkspaceView::choosePage(WorkspacePage page)
{
    // The lock holds only while the settings page is the current one; on other pages it blocks
    // nothing.
    if (m_navigation.page == WorkspacePage::company && m_settingsNavigationLocked)
        return;
    setPage(page);
    reconcile();
}

void WorkspaceView::setPage(WorkspacePage page)
{
    // Choosing the current page again keeps the open record and neither writes nor signals.
    if (m_navigation.page == page)
        return;
    m_navigation.page = page;
    // No record detail stays open across pages; the page is remembered for the next workspace
    // of this company and member.
    m_navigation.selectedTransaction.reset();
    RememberedPage::write(m_defaults, m_snapshot.company.id, m_snapshot.currentMember.id, page);
    // Sent before the redraw: a slot that looks at the screen here still finds the old page's.
    emit pageChanged(page);
}

void WorkspaceView::applyFallback()
{
    setPage(WorkspacePageRules::fallback(m_navigation.page, pages()));
}

// The page is checked against the page list only when the dividends answer has flipped; the redraw
// follows either way.
void WorkspaceView::reconcile()
{
    const bool shows = showsDividends();
    if (shows != m_lastShowsDividends) {
        m_lastShowsDividends = shows;
        applyFallback();
    }
    redraw();
}

void WorkspaceView::storeSnapshotChanged()
{
    const std::optional<LedgerSnapshot> &current = m_store.snapshot();
    if (!current || WorkspaceIdentity::of(*current) != identity())
        return;
    reconcile();
}

void WorkspaceView::setSelectedTransaction(const std::optional<QString> &id)
{
    m_navigation.selectedTransaction = id;
    // The list is told only when it shows something else, so a selection it already holds is not
    // set a second time.
    if (m_ledgerList && m_ledgerList->selectedID() != id)
        m_ledgerList->setSelectedID(id);
    updateLedgerDetail();
}

void WorkspaceView::setLedgerPath(const QStringList &path)
{
    m_navigation.ledgerPath = path;
}

bool WorkspaceView::openLedgerActivity(const LedgerActivityRoute &route)
{
    // Noted first, because the navigation moves the page itself and arriveAt() needs to know where
    // it came from. A refused route returns before anything is drawn.
    const WorkspacePage before = m_navigation.page;
    if (!m_navigation.openLedgerActivity(route, m_store.snapshot()))
        return false;
    arriveInLedger(before);
    return true;
}

void WorkspaceView::openEmployeeLedger(const QString &accountID, const QString &currency,
                                       const std::optional<QString> &day)
{
    const WorkspacePage before = m_navigation.page;
    m_navigation.openEmployeeLedger(accountID, currency, day);
    arriveInLedger(before);
}

void WorkspaceView::arriveAt(WorkspacePage before, WorkspacePage target)
{
    // The navigation moved to the target itself; the change still counts as a page change.
    if (before != target) {
        // Put back for a moment, as setPage() would otherwise see no difference and return. Going
        // from summary to ledger, the page already reads ledger; it is set to summary, then
        // setPage(ledger) clears the selection, remembers the page and signals.
        m_navigation.page = before;
        setPage(target);
    }
    reconcile();
}

void WorkspaceView::arriveInLedger(WorkspacePage before)
{
    arriveAt(before, WorkspacePage::ledger);
    // When the ledger was already showing, the redraw may have kept its list, which then has to be
    // given the new browsing and selection here.
    if (m_ledgerList) {
        m_ledgerList->setBrowsing(m_navigation.ledgerBrowsing);
        m_ledgerList->setSelectedID(m_navigation.selectedTransaction);
    }
    updateLedgerDetail();
}

bool WorkspaceView::openReports(const FinancialReportScope &scope)
{
    const WorkspacePage before = m_navigation.page;
    if (!m_navigation.openReports(scope, m_store.canViewCompany()))
        return false;
    arriveAt(before, WorkspacePage::reports);
    return true;
}

QStringList WorkspaceView::pendingReceipts(const QString &transactionID) const
{
    return m_pendingReceipts.value(transactionID);
}

PendingReceiptsBinding WorkspaceView::pendingReceiptsBinding()
{
    // The two functions may be called after the workspace is gone: reading then gives an empty
    // list and writing does nothing.
    QPointer<WorkspaceView> self(this);
    return { [self](const QString &id) { return self ? self->pendingReceipts(id) : QStringList(); },
             [self](const QString &id, const QStringList &ids) {
                 if (self)
                     self->setPendingReceipts(id, ids);
             } };
}

void WorkspaceView::setPendingReceipts(const QString &transactionID, const QStringList &ids)
{
    m_pendingReceipts.insert(transactionID, ids);
}

void WorkspaceView::setCapitalActionPresented(bool presented)
{
    // Closing the action matters as much as opening it: the reconcile() below then carries out a
    // rebuild that redraw() held back meanwhile.
    m_capitalActionPresented = presented;
    reconcile();
}

void WorkspaceView::setSettingsNavigationLocked(bool locked)
{
    m_settingsNavigationLocked = locked;
    // Only the sidebar follows the lock. A settings page releases it while it is being deleted,
    // also when the settings view takes it down for a store change the workspace has not seen
    // yet; building the screen again from here would delete that view under its own hands.
    redrawSidebar();
}

void WorkspaceView::presentSheet(WorkspaceSheet sheet)
{
    // A sheet already up is not opened twice; one never presented reads as false.
    if (m_sheets.value(sheet))
        return;
    const SheetFactory factory = sheetFactories().value(sheet);
    QDialog *dialog = factory ? factory(m_store, m_defaults, this) : nullptr;
    // Without a factory or a dialog the flag stays unset, so a later request tries again.
    if (!dialog)
        return;
    m_sheets.insert(sheet, true);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    QPointer<WorkspaceView> self(this);
    // Sent for accepted and rejected dialogs alike, so either way the sheet can be presented
    // again.
    connect(dialog, &QDialog::finished, this, [self, sheet] {
        if (self)
            self->m_sheets.insert(sheet, false);
    });
    dialog->open();
}

bool WorkspaceView::isSheetPresented(WorkspaceSheet sheet) const
{
    return m_sheets.value(sheet);
}

void WorkspaceView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show checks the page; showing a hidden workspace again leaves it as it was.
    if (m_appeared)
        return;
    m_appeared = true;
    // A remembered page the member no longer gets is shown no longer than until now.
    applyFallback();
    redraw();
}

void WorkspaceView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The border is in no layout and has to be fitted to the panel by hand.
    m_panelBorder->setGeometry(m_panel->rect());
    updateLedgerDetail();
}

// Also the colour seen around the panel and in the corners its mask cuts away.
void WorkspaceView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), LedgerTheme::sidebar(LedgerTheme::scheme(palette())));
}

// The screen comes before the detail and the busy state, because a rebuild makes a new ledger
// screen and new bars that have yet to receive both.
void WorkspaceView::redraw()
{
    redrawSidebar();

    // The capital page keeps itself in step with the store; while one of its sheets is up it is
    // not rebuilt under that sheet, only once the sheet has closed.
    const bool capitalHeld = m_capitalActionPresented
        && m_navigation.page == WorkspacePage::dividends && m_builtShape
        && m_builtShape->page == WorkspacePage::dividends;
    // Before the first build m_builtShape is empty and equals no shape, so the first redraw builds
    // a screen.
    if (m_builtShape != shape() && !capitalHeld)
        rebuildScreen();
    updateLedgerDetail();
    updateBusy();
}

void WorkspaceView::redrawSidebar()
{
    const WorkspaceAccess answers = access();
    const QList<WorkspacePage> list = WorkspacePageRules::pages(answers, showsDividends());
    QList<WorkspaceSidebar::Entry> entries;
    for (WorkspacePage page : list) {
        entries.append({ page, WorkspaceTitles::title(page, answers, locale()),
                         WorkspacePageRules::sidebarButtonEnabled(page, m_navigation.page,
                                                                  m_settingsNavigationLocked) });
    }
    m_sidebar->setProductName(L{ locale() }(QStringLiteral("app")));
    m_sidebar->setEntries(entries, m_navigation.page);
}

void WorkspaceView::rebuildScreen()
{
    // What the old page prepared for the snapshot outlives it until the new page is built: a
    // page built again in place (a new language, new rights) reads the same preparations.
    const SnapshotPreparationUse rebuilding;
    // A change of language alone rebuilds the screen with the new texts; the settings page the
    // member had open (the language page, most often) stays open.
    std::optional<SettingsSheet> openSettings;
    const Shape next = shape();
    // With page, rights and banner equal, the locale is the one field of Shape left that can
    // differ. The open settings page has to be read now, before its view is deleted.
    if (m_builtShape && m_screen && m_builtShape->page == next.page
        && m_builtShape->access == next.access && m_builtShape->banner == next.banner) {
        if (const auto *settings = m_screen->findChild<WorkspaceSettingsView *>())
            openSettings = settings->sheet();
    }
    m_builtShape = next;
    delete m_screen;
    // A settings page that held the navigation went with the screen.
    m_settingsNavigationLocked = false;
    // These pointed into the deleted screen. m_screen is a QPointer and clears itself, but these
    // do not; a page without a banner, bar or ledger leaves them null, which the update methods
    // test for.
    m_headerActions.clear();
    m_header = nullptr;
    m_ledgerScreen = nullptr;
    m_ledgerList = nullptr;
    m_banner = nullptr;
    m_newEntryBar = nullptr;

    const WorkspacePage page = m_navigation.page;
    const WorkspaceAccess answers = access();
    const QString locale = this->locale();
    auto *screen = new QWidget(m_panel);
    screen->setObjectName(QStringLiteral("screen-") + WorkspacePages::rawValue(page));
    auto *column = edgeColumn(screen, 0);
    m_header = makeHeader();

    // The ledger screen takes the header in itself, next to the list; on other pages the column
    // stacks header, banner, content and entry bar in that order.
    if (page == WorkspacePage::ledger) {
        m_ledgerList = makeLedgerList();
        m_ledgerScreen = new LedgerScreen(m_header, m_ledgerList, screen);
        m_ledgerScreen->setDetailFactory(
            [this](const LedgerTransaction &record) { return makeRecordDetail(record); });
        m_ledgerScreen->setRecordTable(m_ledgerList->table());
        // Closing goes through setSelectedTransaction(), so the navigation, the list and the
        // detail all let go of the record together.
        connect(m_ledgerScreen, &LedgerScreen::closeDetailRequested, this,
                [this] { setSelectedTransaction(std::nullopt); });
        column->addWidget(m_ledgerScreen, 1);
    } else {
        column->addWidget(m_header);
        // The employee variant of the summary carries no banner.
        const bool employeeSummary
            = page == WorkspacePage::summary && !answers.memberCanViewCompany;
        // The banner and the entry bar have separate conditions: on the summary, a member who may
        // record but not view the company gets the bar without the banner.
        const bool extras = page == WorkspacePage::summary || page == WorkspacePage::reports;
        if (extras && !employeeSummary && showsBanner()) {
            m_banner = new BookkeepingStartBanner(screen);
            m_banner->setTexts(
                FinancialSettingsCopy::text(QStringLiteral("notInitialized"), locale),
                FinancialSettingsCopy::text(QStringLiteral("setup"), locale));
            connect(m_banner, &BookkeepingStartBanner::setupRequested, this,
                    [this] { presentSheet(WorkspaceSheet::bookkeepingSetup); });
            column->addWidget(m_banner);
        }
        QWidget *content = pageContent(page);
        column->addWidget(content, 1);
        if (auto *settings = qobject_cast<WorkspaceSettingsView *>(content);
            settings && openSettings)
            settings->choose(*openSettings);
        if (extras && answers.canRecord) {
            m_newEntryBar = new NewEntryBar(screen);
            m_newEntryBar->setTitle(L{ locale }(QStringLiteral("newEntry")));
            connect(m_newEntryBar, &NewEntryBar::newEntryRequested, this,
                    [this] { presentSheet(WorkspaceSheet::newEntry); });
            column->addWidget(m_newEntryBar);
        }
    }
    m_panelLayout->addWidget(screen);
    // A child added to a visible parent stays hidden until it is shown. Before the first show
    // nothing is needed, as showing the workspace shows its children.
    if (isVisible())
        screen->show();
    m_screen = screen;
    // The new screen was created after the border and so lies above it; without this it would
    // cover the line.
    m_panelBorder->raise();
}

void WorkspaceView::updateLedgerDetail()
{
    if (!m_ledgerScreen)
        return;
    // Looked up anew in the current snapshot at each call, so a new snapshot also renews the open
    // detail. With no selection the record stays empty.
    std::optional<LedgerTransaction> record;
    if (m_navigation.selectedTransaction)
        record = overviewVisibleTransaction(*m_navigation.selectedTransaction, m_snapshot);
    // The window's width wins once it is known: with a container of 1200 and a workspace of 1000,
    // the detail is placed for 1200.
    const int container = m_containerSize ? m_containerSize->width() : width();
    m_ledgerScreen->showRecord(record, container, locale());
}

// Runs on the store's signal and at the end of each redraw, since freshly built actions and bars
// do not know yet that an operation is under way.
void WorkspaceView::updateBusy()
{
    const bool busy = m_store.isBusy();
    for (QAbstractButton *action : std::as_const(m_headerActions)) {
        // The manage action stays available while an operation runs.
        if (action->objectName() != QLatin1String("manage"))
            action->setEnabled(!busy);
    }
    if (m_banner)
        m_banner->setBusy(busy);
    if (m_newEntryBar)
        m_newEntryBar->setBusy(busy);
}
