// What the workspace shows: the header of each page, its content, the ledger list and the
// record detail beside it.
#include "shell/WorkspaceView.h"

#include "accounts/AccountsView.h"
#include "capital/CapitalView.h"
#include "dashboard/EmployeeWorkspaceView.h"
#include "dashboard/SummaryView.h"
#include "exchange/LedgerExportView.h"
#include "foundation/L.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "ledger/LedgerListView.h"
#include "ledger/TransactionDetailView.h"
#include "period/LedgerActivityRoute.h"
#include "period/LedgerClock.h"
#include "reports/FinancialReportsView.h"
#include "settings/WorkspaceSettingsView.h"
#include "shared/CapitalCopy.h"
#include "shared/StoreTask.h"
#include "shell/WorkspacePageHeader.h"
#include "store/LedgerStore.h"

#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace {

// Since no text is visible, the label serves as both tooltip and accessible name; without it the
// button would be unnamed to screen readers.
QToolButton *iconButton(const QString &symbol, const QString &label, const QColor &color,
                        QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(SymbolIcon::icon(symbol, color));
    // The symbol grows with the member's text size within the button's fixed square.
    const int side = LedgerTextSize::scaledPixels(16);
    button->setIconSize(QSize(side, side));
    button->setFixedSize(36, 36);
    button->setToolTip(label);
    button->setAccessibleName(label);
    return button;
}

} // namespace

// Builds a new, parentless header for the current page; the caller has to place it. Locale,
// colours and access are read once here, so a change in any of them needs another header. The
// buttons put in m_headerActions belong to this header and live no longer than it does.
WorkspacePageHeader *WorkspaceView::makeHeader()
{
    auto *header = new WorkspacePageHeader;
    header->setTitle(title(m_navigation.page));
    const QString locale = this->locale();
    const auto scheme = LedgerTheme::scheme(palette());
    const WorkspaceAccess answers = access();
    // Captures the locals by reference, which is sound only because it is called within this
    // function and never stored.
    auto refreshButton = [&] {
        QToolButton *button
            = iconButton(QStringLiteral("arrow.clockwise"), L{ locale }(QStringLiteral("refresh")),
                         LedgerTheme::ink(scheme), header);
        button->setObjectName(QStringLiteral("refresh"));
        connect(button, &QToolButton::clicked, this, &WorkspaceView::refreshFromHeader);
        m_headerActions.append(button);
        header->addAction(button);
    };
    switch (m_navigation.page) {
    case WorkspacePage::summary:
    case WorkspacePage::reports:
        refreshButton();
        break;
    case WorkspacePage::accounts:
        // Creation comes before refresh in the header; a member who cannot manage gets the refresh
        // button alone.
        if (answers.canManage) {
            auto *create = new QPushButton(L{ locale }(QStringLiteral("createAccount")), header);
            create->setObjectName(QStringLiteral("createAccount"));
            LedgerStyle::setButtonKind(create, LedgerStyle::ButtonKind::prominent);
            create->setIcon(
                SymbolIcon::icon(QStringLiteral("plus"), LedgerTheme::onAccent(scheme)));
            connect(create, &QPushButton::clicked, this,
                    [this] { presentSheet(WorkspaceSheet::newAccount); });
            m_headerActions.append(create);
            header->addAction(create);
        }
        refreshButton();
        break;
    case WorkspacePage::dividends:
        // This page has no refresh button, so a member who cannot view the capital sees a header
        // with only the title.
        if (answers.canViewCapital) {
            QToolButton *manage = iconButton(QStringLiteral("slider.horizontal.3"),
                                             CapitalCopy::text(QStringLiteral("manage"), locale),
                                             LedgerTheme::ink(scheme), header);
            manage->setObjectName(QStringLiteral("manage"));
            connect(manage, &QToolButton::clicked, this,
                    [this] { presentSheet(WorkspaceSheet::capitalSettings); });
            m_headerActions.append(manage);
            header->addAction(manage);
        }
        break;
    case WorkspacePage::ledger:
    case WorkspacePage::company:
        break;
    }
    return header;
}

// For every page but the reports, a background refresh of the store is enough. The reports also
// need their moment renewed, and only after the refresh has succeeded, so they take the awaited
// path below.
void WorkspaceView::refreshFromHeader()
{
    if (m_navigation.page != WorkspacePage::reports) {
        refreshStoreInBackground(m_store);
        return;
    }
    // The reports are computed again as of the refresh, so a page left open past midnight moves
    // on to the new day; after a failure they stay as they were.
    QPointer<WorkspaceView> self(this);
    // Both the store and this view can be destroyed before the task ends, so each is held by a
    // guarded pointer and tested right before its use: the store ahead of the refresh, the view
    // after it.
    QPointer<LedgerStore> store(&m_store);
    runStoreTask(m_store, [self, store]() -> QCoro::Task<> {
        if (!store)
            co_return;
        // A refresh that throws leaves the coroutine here, so the renewal below is skipped.
        co_await store->refresh(true);
        if (self)
            self->renewReportMoment();
    });
}

// Changes only the moment in a copy of the browse state, so period, accounts and currency stay as
// chosen. When no report page is on screen the copy is stored directly, and the next report page
// starts from it.
void WorkspaceView::renewReportMoment()
{
    ReportBrowseState browsing = m_navigation.reportBrowsing;
    browsing.now = LedgerClock::now();
    // The page shown hands the new state back through its browsingChanged.
    if (auto *reports = m_screen ? m_screen->findChild<FinancialReportsView *>() : nullptr)
        reports->setBrowsing(browsing);
    else
        m_navigation.reportBrowsing = browsing;
}

// The list starts from the state in m_navigation and its changes are written back there, so a list
// built later continues where this one stopped. It has no parent yet; the caller places it.
LedgerListView *WorkspaceView::makeLedgerList()
{
    auto *list = new LedgerListView(m_store, m_navigation.ledgerBrowsing,
                                    m_navigation.selectedTransaction);
    connect(list, &LedgerListView::browsingChanged, this,
            [this](const LedgerBrowseState &browsing) { m_navigation.ledgerBrowsing = browsing; });
    connect(list, &LedgerListView::selectedIDChanged, this,
            [this](const std::optional<QString> &id) { setSelectedTransaction(id); });
    connect(list, &LedgerListView::newEntryRequested, this,
            [this] { presentSheet(WorkspaceSheet::newEntry); });
    // The list is certain to exist while its own signal is handled, but not when the export
    // finishes: the screen may have been rebuilt by then. The callback therefore goes through a
    // guarded pointer.
    connect(list, &LedgerListView::exportRequested, this, [this, list](const LedgerBrowseState &b) {
        // The written file goes back to the ledger page, which offers it for download.
        QPointer<LedgerListView> target(list);
        auto *page
            = new LedgerExportView(m_store, LedgerExportSeed::ledger(b, QDate::currentDate()),
                                   false, [target](const QString &path) {
                                       if (target)
                                           target->setExportFile(path);
                                   });
        auto *sheet = new SettingsPageSheet(page, this);
        sheet->setObjectName(QStringLiteral("ledgerExportSheet"));
        // open() returns at once, so nothing here can delete the sheet afterwards; it deletes
        // itself on closing. Its parent is the workspace and not the list, so replacing the list
        // does not close it.
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->open();
    });
    return list;
}

// The pending receipts of the record are handed in, and changes go back through
// setPendingReceipts, so the workspace can give them to a detail built later for the same record.
QWidget *WorkspaceView::makeRecordDetail(const LedgerTransaction &record)
{
    auto *detail = new TransactionDetailView(m_store, record, pendingReceipts(record.id));
    connect(detail, &TransactionDetailView::pendingReceiptsChanged, this,
            &WorkspaceView::setPendingReceipts);
    return detail;
}

// Creates a new widget on each call, so what must survive a page change has to live in
// m_navigation or another member. The ledger is the one page that falls through to the plain frame
// below.
QWidget *WorkspaceView::pageContent(WorkspacePage page)
{
    switch (page) {
    case WorkspacePage::company:
        return settingsPage();
    case WorkspacePage::accounts:
        return accountsPage();
    case WorkspacePage::reports:
        return reportsPage();
    case WorkspacePage::dividends:
        return capitalPage();
    case WorkspacePage::summary:
        // Decided by the member of the snapshot this workspace was built with, not by the store's
        // current one.
        return access().memberCanViewCompany ? summaryPage() : employeePage();
    case WorkspacePage::ledger:
        break;
    }
    // The page's own view goes here; until then the page shows its frame (the page background
    // over the whole screen) and its title.
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("pageContent-") + WorkspacePages::rawValue(page));
    frame->setBackgroundRole(QPalette::Window);
    frame->setAutoFillBackground(true);
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return frame;
}

// Runs a step from the event loop, after the signal or callback now in progress has returned.
// Pages use it for steps that replace them: run directly, such a step could destroy a widget whose
// own handler is still on the stack. If the workspace is gone by then, the step is dropped.
void WorkspaceView::later(std::function<void(WorkspaceView &)> step)
{
    QPointer<WorkspaceView> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, step = std::move(step)] {
            if (self)
                step(*self);
        },
        Qt::QueuedConnection);
}

// The route is captured by value, because the reference belongs to the sender and may no longer be
// valid when the queued step runs.
void WorkspaceView::followLater(const LedgerActivityRoute &route)
{
    later([route](WorkspaceView &view) { view.openLedgerActivity(route); });
}

// The page gets the remembered defaults as a pointer and reports through navigationLockedChanged
// when leaving it is locked or unlocked; the workspace enforces that.
QWidget *WorkspaceView::settingsPage()
{
    auto *settings = new WorkspaceSettingsView(m_store);
    settings->setEntryDefaults(&m_defaults);
    settings->setObjectName(QStringLiteral("pageContent-company"));
    connect(settings, &WorkspaceSettingsView::navigationLockedChanged, this,
            &WorkspaceView::setSettingsNavigationLocked);
    return settings;
}

QWidget *WorkspaceView::accountsPage()
{
    auto *accounts = new AccountsView(m_store, m_defaults, true);
    accounts->setObjectName(QStringLiteral("pageContent-accounts"));
    // Hands over the workspace's own binding, as the reports and summary pages get too, so
    // receipts pending on one page are known on the others.
    accounts->setPendingReceipts(pendingReceiptsBinding());
    connect(accounts, &AccountsView::ledgerRequested, this, &WorkspaceView::followLater);
    return accounts;
}

// Starts from the state that openReports() may just have filled. The connection below writes each
// change back, including the one renewReportMoment() makes through setBrowsing.
QWidget *WorkspaceView::reportsPage()
{
    auto *reports = new FinancialReportsView(m_store, m_navigation.reportBrowsing);
    reports->setObjectName(QStringLiteral("pageContent-reports"));
    reports->setPendingReceipts(pendingReceiptsBinding());
    connect(reports, &FinancialReportsView::browsingChanged, this,
            [this](const ReportBrowseState &browsing) { m_navigation.reportBrowsing = browsing; });
    // The page is rebuilt when the ledger shows, so the route is followed once it is gone.
    connect(reports, &FinancialReportsView::ledgerRequested, this, &WorkspaceView::followLater);
    return reports;
}

// Fills the dividends page. The options are complete before the view is built because they are
// moved into its constructor.
QWidget *WorkspaceView::capitalPage()
{
    CapitalView::Options options;
    options.embeddedInWorkspace = true;
    // Captures the workspace directly, so the capital view must not outlive it.
    options.openLedger = [this](const LedgerActivityRoute &route) {
        followLater(route);
    };
    auto *capital = new CapitalView(m_store, std::move(options));
    capital->setObjectName(QStringLiteral("pageContent-")
                           + WorkspacePages::rawValue(WorkspacePage::dividends));
    connect(capital, &CapitalView::actionPresentationChanged, this,
            &WorkspaceView::setCapitalActionPresented);
    return capital;
}

// The summary for a member who may not view the company. It has the same object name as
// summaryPage(), so a lookup by page name finds either one.
QWidget *WorkspaceView::employeePage()
{
    QPointer<WorkspaceView> self(this);
    auto *employee = new EmployeeWorkspaceView(
        m_store, m_defaults,
        [self](const QString &accountID, const QString &currency,
               const std::optional<QString> &day) {
            if (self) {
                // Account, currency and day are copied into the step, since the callback's
                // references end when it returns.
                self->later([accountID, currency, day](WorkspaceView &view) {
                    view.openEmployeeLedger(accountID, currency, day);
                });
            }
        });
    employee->setObjectName(QStringLiteral("pageContent-summary"));
    return employee;
}

// Offers two ways out: an activity route opens the ledger and a report scope opens the reports.
// Both are queued, because either one replaces this page.
QWidget *WorkspaceView::summaryPage()
{
    QPointer<WorkspaceView> self(this);
    auto *summary = new SummaryView(
        m_store, m_navigation.summaryBrowsing,
        [self](const LedgerActivityRoute &route) {
            if (self)
                self->followLater(route);
        },
        [self](const FinancialReportScope &scope) {
            if (self)
                self->later([scope](WorkspaceView &view) { view.openReports(scope); });
        });
    summary->setObjectName(QStringLiteral("pageContent-summary"));
    connect(
        summary, &SummaryView::browsingChanged, this,
        [this](const SummaryBrowseState &browsing) { m_navigation.summaryBrowsing = browsing; });
    summary->setPendingReceipts(pendingReceiptsBinding());
    // The page settles the browse state as it is built, before anybody listens.
    m_navigation.summaryBrowsing = summary->browsing();
    return summary;
}
