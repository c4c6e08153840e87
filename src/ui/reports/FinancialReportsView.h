#pragma once

#include "dashboard/SummaryDashboard.h"
#include "finance/FinancialReportData.h"
#include "finance/OverviewDrilldown.h"
#include "finance/SnapshotPreparationUse.h"
#include "foundation/LedgerSheet.h"
#include "period/LedgerActivityRoute.h"
#include "reports/ReportBrowseState.h"
#include "shared/CSVFileExporter.h"
#include "shared/DividendCSVDocument.h"
#include "shared/PendingReceiptsBinding.h"

#include <QPalette>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <optional>

class CurrencyFundsDetail;
class FileChooser;
class QColor;
class DashboardFundsView;
class FinancialReportTrend;
class LedgerStore;
class OverviewRecordsSheet;
class QPushButton;
class QVBoxLayout;
struct ReportAccountMatrix;
struct ReportFundsOverview;

// The reports page: the period, the analysis scope (kind, comparison, currency, accounts), and
// the report of the chosen kind with every figure opening its records. The browse state lives
// in the workspace (the page hands back each change); the page keeps only what is open and the
// state of an export. The report is computed afresh whenever the snapshot, the browse state or
// the language change and when the page is shown, never while painting.
class FinancialReportsView : public QWidget
{
    Q_OBJECT

public:
    FinancialReportsView(LedgerStore &store, const ReportBrowseState &browsing,
                         QWidget *parent = nullptr);

    [[nodiscard]] const ReportBrowseState &browsing() const { return m_browsing; }
    // Writes the browse state as a control of the page would, with the page's reactions.
    void setBrowsing(const ReportBrowseState &browsing);

    // The workspace's receipts waiting to be linked, handed on to the sheets.
    void setPendingReceipts(PendingReceiptsBinding pendingReceipts);

    // The records sheet's request while one is open, and the sheet showing it.
    [[nodiscard]] const std::optional<OverviewDrilldown> &drilldown() const { return m_drilldown; }
    [[nodiscard]] OverviewRecordsSheet *recordsSheet() const;
    void closeDrilldown();

    // The funds sheet of one currency while it is open; a ledger route chosen in it waits for
    // the sheet to close and is then followed once.
    [[nodiscard]] const std::optional<FundsDetailRoute> &fundsDetail() const
    {
        return m_fundsDetail;
    }
    [[nodiscard]] CurrencyFundsDetail *fundsSheet() const;
    [[nodiscard]] const std::optional<LedgerActivityRoute> &pendingLedgerRoute() const
    {
        return m_pendingLedgerRoute;
    }
    // What the funds cards do: open a currency's funds, open the records behind a figure.
    void openCurrency(const QString &currency);
    void openFundsMetric(const QString &currency, const QString &title, const QSet<QString> &ids,
                         LedgerFlowDirection flow);
    [[nodiscard]] DashboardFundsView *fundsCards() const;

    // The cash analysis's trend card while it shows, and the sub-period chosen in it.
    [[nodiscard]] FinancialReportTrend *trend() const;
    [[nodiscard]] const std::optional<QString> &trendSelection() const { return m_trendSelected; }

    // The account selection sheet while it is open.
    [[nodiscard]] LedgerSheet *accountSheet() const { return m_accountSheet; }
    void openAccountSheet();
    // The account selection as the sheet shows it, for the gallery.
    [[nodiscard]] QWidget *accountSelectionWidget() { return accountSelection(); }

    // Export state; tests and the gallery save without a dialog.
    void setExporter(CSVFileExporter exporter);
    [[nodiscard]] QPushButton *exportButton() const { return m_exportButton; }
    [[nodiscard]] bool isExporting() const { return m_exporting; }
    [[nodiscard]] QUuid exportGeneration() const { return m_exportGeneration; }
    [[nodiscard]] bool exportPresented() const { return m_exportPresented; }
    [[nodiscard]] const DividendCSVDocument &document() const { return m_document; }
    [[nodiscard]] const QString &exportFilename() const { return m_exportFilename; }
    // Starts preparing the report on screen for export; returns at once.
    void startExport();
    // Withdraws a prepared or shown export; one still being prepared finds a newer generation.
    void clearExport();

    // Opens the records behind a figure of the page's scope.
    void open(const QString &title, const QSet<QString> &ids, const std::optional<QString> &date,
              LedgerFlowDirection flow);

signals:
    void browsingChanged(const ReportBrowseState &browsing);
    void ledgerRequested(const LedgerActivityRoute &route);
    void drilldownChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // What the reactions compare with their previous values.
    struct Observed
    {
        QString scopeKey;
        FinancialReportKind kind = FinancialReportKind::fundMovements;
        FinancialComparisonBasis basis = FinancialComparisonBasis::previousPeriod;
        QString categoryKind;
        QString locale;
        std::optional<Member> member;
        std::optional<QList<Account>> accounts;
        std::optional<QString> companyID;
    };
    [[nodiscard]] Observed observe() const;
    void react();
    void rebuild();
    // The sections of the page, top to bottom, into the emptied column.
    void buildSections();
    // The report of the browse scope and what follows it, below the scope bar; `matrix` is the
    // fund distribution's balance matrix, computed with the report (null for other kinds).
    void addReport(const FinancialReportData &report, ReportAccountMatrix *matrix);
    void writeBrowsing(const ReportBrowseState &browsing);
    // Without a currency, the first one the accounts in scope offer; whether it chose one.
    [[nodiscard]] bool settleCurrency(ReportBrowseState &browsing) const;
    void setDrilldown(std::optional<OverviewDrilldown> drilldown);
    void presentRecords();
    void closeFunds();
    void fundsSheetEnded(const QUuid &id);
    void openPeriodRow(const FinancialPeriodRow &row, const QSet<QString> &operating);
    void updateExportButton();
    void presentExport();
    [[nodiscard]] OverviewDrilldown scopedDrilldown(const QString &title, const QSet<QString> &ids,
                                                    const QString &dateLabel,
                                                    LedgerFlowDirection flow) const;

    // Sections, each built for the report on screen.
    [[nodiscard]] QWidget *periodToolbar();
    [[nodiscard]] QWidget *fundsOverview(const ReportFundsOverview &funds);
    [[nodiscard]] QWidget *analysisHeader();
    [[nodiscard]] QWidget *reportTabs();
    [[nodiscard]] QWidget *scopeCaption(const FinancialReportData &report);
    [[nodiscard]] QWidget *reviewMaterials(const FinancialReportData &report);
    [[nodiscard]] QWidget *recordsButton(const FinancialReportData &report);

    // The scope bar (FinancialReportsScopeBar.cpp).
    [[nodiscard]] QWidget *scopeBar(const FinancialReportData &report);
    [[nodiscard]] QWidget *comparisonMenu();
    [[nodiscard]] QWidget *currencyMenu();
    [[nodiscard]] QWidget *accountsButton();
    [[nodiscard]] QWidget *exportArea(const FinancialReportData &report);

    // The cash analysis (FinancialReportsCash.cpp).
    [[nodiscard]] QWidget *incomeReport(const FinancialReportData &report);
    [[nodiscard]] QWidget *cashSources(const FinancialReportData &report);
    [[nodiscard]] QWidget *cashHeadline(const FinancialReportData &report);
    [[nodiscard]] QWidget *trendCard(const FinancialReportData &report);
    [[nodiscard]] QWidget *periodBreakdown(const FinancialReportData &report);

    // The category ranking (FinancialReportsCategories.cpp).
    [[nodiscard]] QWidget *categoryReport(const FinancialReportData &report);
    [[nodiscard]] QWidget *categorySides(bool income);
    [[nodiscard]] QWidget *categoryRow(const FinancialCategoryRow &row, const QColor &sideColor,
                                       const QString &dateLabel, LedgerFlowDirection flow);

    // The fund distribution (FinancialReportsMovements.cpp). The labels of the two days its
    // balances stand on: before the period's first day, and as of the cutoff.
    struct MovementDays
    {
        QString opening;
        QString closing;
    };
    [[nodiscard]] QWidget *accountMatrix(ReportAccountMatrix matrix,
                                         const FinancialReportScope &scope);
    [[nodiscard]] QWidget *movementReport(const FinancialReportData &report);
    [[nodiscard]] QWidget *fundBridge(const FinancialReportData &report, const MovementDays &days);
    [[nodiscard]] QWidget *accountMovements(const FinancialReportData &report,
                                            const MovementDays &days);
    [[nodiscard]] QWidget *accountMovementBlock(const FinancialAccountRow &row,
                                                const MovementDays &days);

    // The account selection sheet (FinancialReportsAccountSheet.cpp).
    [[nodiscard]] QWidget *accountSelection();
    void addAccountChoices(QVBoxLayout *column);
    // Builds the open sheet's content afresh from the store and the browse state.
    void refreshAccountSheet();

    [[nodiscard]] QString money(std::optional<qint64> amount) const;
    [[nodiscard]] QString word(const QString &key) const;

    LedgerStore &m_store;
    SnapshotPreparationUse m_preparationUse; // the report figures' sources, between redraws
    ReportBrowseState m_browsing;
    Observed m_observed;
    PendingReceiptsBinding m_pendingReceipts;
    std::optional<OverviewDrilldown> m_drilldown;
    QPointer<OverviewRecordsSheet> m_recordsSheet;
    std::optional<FundsDetailRoute> m_fundsDetail;
    QPointer<CurrencyFundsDetail> m_fundsSheet;
    std::optional<LedgerActivityRoute> m_pendingLedgerRoute;
    // The trend card's choice lives here, since the card is built afresh on every change; it
    // holds for one report scope only.
    std::optional<QString> m_trendSelected;
    std::optional<FinancialReportScope> m_trendScope;
    // The funds cards and the trend card of the current layout.
    QPointer<DashboardFundsView> m_fundsCards;
    QPointer<FinancialReportTrend> m_trend;
    QPointer<LedgerSheet> m_accountSheet;
    QPointer<QWidget> m_accountContent; // what the open sheet shows
    QWidget *m_content;
    QVBoxLayout *m_column;
    QPushButton *m_exportButton = nullptr;
    bool m_building = false;
    // A currency chosen while the page was made, before anyone listened to its changes.
    bool m_currencyUnreported = false;
    bool m_showPeriodRows = false;
    // The palette the page was last built with; none before it is first built.
    std::optional<QPalette> m_builtPalette;

    CSVFileExporter m_exporter;
    QPointer<FileChooser> m_exportChooser; // the save dialog while it is up
    // The store's snapshot as the page last drew it: an export carries the figures on screen.
    std::optional<LedgerSnapshot> m_drawnSnapshot;
    bool m_exporting = false;
    QUuid m_exportGeneration = QUuid::createUuid();
    bool m_exportPresented = false;
    DividendCSVDocument m_document;
    QString m_exportFilename = QStringLiteral("report");
    // While the export's own check re-reads the company, the account list and member record it
    // brings do not withdraw that export: the check itself judges them and says why it failed.
    bool m_exportCheckRunning = false;
};
