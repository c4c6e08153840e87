#pragma once

#include "model/LedgerSnapshot.h"
#include "shared/PendingReceiptsBinding.h"
#include "shell/RootContent.h"
#include "shell/WorkspaceAccess.h"
#include "shell/WorkspaceNavigation.h"

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class BookkeepingStartBanner;
class LedgerListView;
class LedgerScreen;
class LedgerStore;
class NewEntryBar;
class QAbstractButton;
class QDialog;
class QSettings;
class QVBoxLayout;
class WorkspacePageHeader;
class WorkspaceSidebar;
struct FinancialReportScope;
struct LedgerActivityRoute;

// The sheets the workspace presents over every page.
enum class WorkspaceSheet { newEntry, newAccount, bookkeepingSetup, capitalSettings };

// What a signed-in member works in, for one company and member: the sidebar of pages and the
// main panel with the page's header and screen. It keeps what must survive a page switch (the
// page, the open record, the ledger path, the browse states, receipts waiting to be linked,
// the sheet flags); a page's screen is built afresh each time the page is shown. The root
// view builds a new workspace when the company or the member changes and otherwise hands it
// each new snapshot.
class WorkspaceView : public QWidget
{
    Q_OBJECT

public:
    // The form a page area shows for a sheet, opened window-modal over the workspace; it closes
    // itself when done or cancelled. A sheet without a form closes at once. `defaults` are the
    // workspace's user settings, where forms keep their remembered choices. The application's
    // factories are registered in one place: WorkspaceSheets::registerFactories().
    using SheetFactory
        = std::function<QDialog *(LedgerStore &store, QSettings &defaults, QWidget *parent)>;
    static void setSheetFactory(WorkspaceSheet sheet, SheetFactory factory);

    // Reads the remembered page of this company and member from `defaults`.
    WorkspaceView(LedgerStore &store, const LedgerSnapshot &snapshot, QSettings &defaults,
                  QWidget *parent = nullptr);
    ~WorkspaceView() override;

    // Answers the store's questions from the snapshot itself: for previews without a signed-in
    // store.
    void usePreviewAccess();

    void setSnapshot(const LedgerSnapshot &snapshot);
    // The size of the window's content, which places the ledger's record detail; the
    // workspace's own size until it is set.
    void setContainerSize(const QSize &size);
    [[nodiscard]] const LedgerSnapshot &snapshot() const { return m_snapshot; }
    [[nodiscard]] WorkspaceIdentity identity() const { return WorkspaceIdentity::of(m_snapshot); }

    [[nodiscard]] WorkspaceAccess access() const;
    [[nodiscard]] bool showsDividends() const;
    [[nodiscard]] QList<WorkspacePage> pages() const;
    [[nodiscard]] QString title(WorkspacePage page) const;

    [[nodiscard]] WorkspacePage page() const { return m_navigation.page; }
    // What the sidebar and its shortcuts do: nothing while a settings edit holds the
    // navigation, otherwise show the page.
    void choosePage(WorkspacePage page);
    [[nodiscard]] const WorkspaceNavigation &navigation() const { return m_navigation; }
    void setSelectedTransaction(const std::optional<QString> &id);
    void setLedgerPath(const QStringList &path);

    // Routes from the pages.
    bool openLedgerActivity(const LedgerActivityRoute &route);
    void openEmployeeLedger(const QString &accountID, const QString &currency,
                            const std::optional<QString> &day);
    // The reports page at a scope the summary computed; only for a member who may view the
    // company.
    bool openReports(const FinancialReportScope &scope);

    // Receipts uploaded from a record's detail and not linked yet; an empty list for a record
    // without an entry.
    [[nodiscard]] QStringList pendingReceipts(const QString &transactionID) const;
    void setPendingReceipts(const QString &transactionID, const QStringList &ids);
    // The same pair for the pages and their sheets; it outlives nothing of the workspace.
    [[nodiscard]] PendingReceiptsBinding pendingReceiptsBinding();

    void setCapitalActionPresented(bool presented);
    void setSettingsNavigationLocked(bool locked);
    [[nodiscard]] bool settingsNavigationLocked() const { return m_settingsNavigationLocked; }

    void presentSheet(WorkspaceSheet sheet);
    [[nodiscard]] bool isSheetPresented(WorkspaceSheet sheet) const;

    [[nodiscard]] WorkspaceSidebar *sidebar() const { return m_sidebar; }
    [[nodiscard]] WorkspacePageHeader *pageHeader() const { return m_header; }
    [[nodiscard]] LedgerScreen *ledgerScreen() const { return m_ledgerScreen; }
    [[nodiscard]] LedgerListView *ledgerList() const { return m_ledgerList; }
    [[nodiscard]] BookkeepingStartBanner *banner() const { return m_banner; }
    [[nodiscard]] NewEntryBar *newEntryBar() const { return m_newEntryBar; }
    [[nodiscard]] QList<QAbstractButton *> headerActions() const { return m_headerActions; }
    [[nodiscard]] QWidget *panel() const { return m_panel; }

signals:
    void pageChanged(WorkspacePage page);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Shape
    {
        WorkspacePage page = WorkspacePage::ledger;
        WorkspaceAccess access;
        bool banner = false;
        QString locale;
        friend bool operator==(const Shape &, const Shape &) = default;
    };

    [[nodiscard]] QString locale() const;
    [[nodiscard]] bool showsBanner() const;
    [[nodiscard]] Shape shape() const;
    // The page-change reaction runs for every change after the workspace was built.
    void setPage(WorkspacePage page);
    void applyFallback();
    // After the navigation itself moved from `before` to `target`: announces the page change.
    void arriveAt(WorkspacePage before, WorkspacePage target);
    // arriveAt the ledger, then shows its browsing and selection.
    void arriveInLedger(WorkspacePage before);
    // Settles page and selection after a state change, then redraws.
    void reconcile();
    // The store's snapshot changed. A snapshot of another company or member, or none, is the
    // root view's to handle: this workspace is about to go and must not react to it.
    void storeSnapshotChanged();
    void redraw();
    // The sidebar's entries alone, never the screen.
    void redrawSidebar();
    void rebuildScreen();
    void updateLedgerDetail();
    void updateBusy();
    // The header's refresh; on the reports page a success also renews the report's moment.
    void refreshFromHeader();
    void renewReportMoment();
    [[nodiscard]] WorkspacePageHeader *makeHeader();
    [[nodiscard]] QWidget *pageContent(WorkspacePage page);
    [[nodiscard]] QWidget *settingsPage();
    [[nodiscard]] QWidget *accountsPage();
    [[nodiscard]] QWidget *reportsPage();
    [[nodiscard]] QWidget *capitalPage();
    [[nodiscard]] QWidget *summaryPage();
    [[nodiscard]] QWidget *employeePage();
    // Runs `step` once the current handler has returned, if the workspace is still there:
    // following a route rebuilds the screen, the page that asked for it included.
    void later(std::function<void(WorkspaceView &)> step);
    void followLater(const LedgerActivityRoute &route);
    [[nodiscard]] LedgerListView *makeLedgerList();
    [[nodiscard]] QWidget *makeRecordDetail(const LedgerTransaction &record);

    LedgerStore &m_store;
    LedgerSnapshot m_snapshot;
    QSettings &m_defaults;
    WorkspaceNavigation m_navigation;
    QMap<QString, QStringList> m_pendingReceipts;
    QMap<WorkspaceSheet, bool> m_sheets;
    bool m_capitalActionPresented = false;
    bool m_settingsNavigationLocked = false;
    bool m_previewAccess = false;
    bool m_appeared = false;
    bool m_lastShowsDividends = false;
    std::optional<Shape> m_builtShape;
    std::optional<QSize> m_containerSize;

    WorkspaceSidebar *m_sidebar;
    QWidget *m_panel;
    QWidget *m_panelBorder;
    QVBoxLayout *m_panelLayout;
    QPointer<QWidget> m_screen;
    WorkspacePageHeader *m_header = nullptr;
    LedgerScreen *m_ledgerScreen = nullptr;
    LedgerListView *m_ledgerList = nullptr;
    BookkeepingStartBanner *m_banner = nullptr;
    NewEntryBar *m_newEntryBar = nullptr;
    QList<QAbstractButton *> m_headerActions;
};
