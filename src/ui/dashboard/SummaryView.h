#pragma once

#include "dashboard/SummaryDashboard.h"
#include "finance/SnapshotPreparationUse.h"
#include "period/LedgerBrowseState.h"
#include "shared/PendingReceiptsBinding.h"

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class LedgerStore;
class QAbstractButton;
class QDialog;
class QFrame;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// The first page of a member who may view the company: the funds of every currency of the
// viewable accounts compared with the previous period, and under them the chosen currency's
// status or trend, the way to the full report and the records to review. The figures are
// computed when something they depend on changes (the snapshot, the browse state, the language,
// the page being shown, the application becoming active again), once per computation with one
// moment shared by every card, line, section and route. The workspace owns the browse state;
// the page reports each change of it.
class SummaryView : public QWidget
{
    Q_OBJECT

public:
    using OpenLedger = std::function<void(const LedgerActivityRoute &route)>;
    using OpenReports = std::function<void(const FinancialReportScope &scope)>;

    // Without `openReports` the page offers no way to the reports.
    SummaryView(LedgerStore &store, const SummaryBrowseState &browsing, OpenLedger openLedger,
                OpenReports openReports, QWidget *parent = nullptr);
    // The workspace's receipts waiting to be linked, handed on to the sheets.
    void setPendingReceipts(PendingReceiptsBinding pendingReceipts);
    ~SummaryView() override;

    [[nodiscard]] const SummaryBrowseState &browsing() const { return m_browsing; }
    void setBrowsing(const SummaryBrowseState &browsing);
    // The last computation; none while the page shows no dashboard.
    [[nodiscard]] const std::optional<SummaryDashboard> &dashboard() const { return m_dashboard; }
    [[nodiscard]] const std::optional<OverviewDrilldown> &drilldown() const { return m_drilldown; }
    [[nodiscard]] const std::optional<FundsDetailRoute> &fundsDetail() const
    {
        return m_fundsDetail;
    }
    [[nodiscard]] bool scopeInfo() const { return m_scopeInfo; }
    [[nodiscard]] QDialog *presentedSheet() const { return m_sheet; }
    // The identity of the trend preview on show ("month:2025-03-01:CNY"), empty without one.
    [[nodiscard]] QString trendIdentity() const { return m_trendIdentity; }

    // What the cards and sections do, reachable for tests and the gallery.
    void openCurrency(const QString &currency);
    void openMetric(const QString &currency, const QString &title, const QSet<QString> &ids,
                    LedgerFlowDirection flow);
    void chooseCurrency(const QString &currency);
    void openReviewRecords(const QString &key);
    void openFullReport();
    void showScopeHelp();

signals:
    void browsingChanged(const SummaryBrowseState &browsing);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Return presses the row or button reached with Tab.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void storeSnapshotChanged();
    void reconcileBrowsing();
    void writeBrowsing(const SummaryBrowseState &browsing);
    // Computes the figures afresh and lays the page out again.
    void recompute();
    void present(QDialog *sheet);
    void sheetEnded();
    void closeSheets();

    [[nodiscard]] QWidget *buildDashboard(const LedgerSnapshot &snapshot);
    [[nodiscard]] QWidget *overviewHeader();
    [[nodiscard]] QWidget *currencySection(const CurrencyFundsSummary &row);
    [[nodiscard]] QWidget *reportHeader();
    [[nodiscard]] QWidget *currencyStrip();
    [[nodiscard]] QWidget *statusCard(const QString &title, const QString &detail,
                                      const QString &symbol, std::function<void()> action);
    [[nodiscard]] QWidget *unavailableNotice(const FinanceOverviewData &data);
    [[nodiscard]] QWidget *trendCard(const QString &currency);
    [[nodiscard]] QWidget *openReportsRow();
    [[nodiscard]] QWidget *reviewSection(const FinanceOverviewData &data);

    LedgerStore &m_store;
    SnapshotPreparationUse m_preparationUse; // the report figures' sources, between redraws
    SummaryBrowseState m_browsing;
    OpenLedger m_openLedger;
    OpenReports m_openReports;
    PendingReceiptsBinding m_pendingReceipts;
    std::optional<SummaryDashboard> m_dashboard;
    std::optional<OverviewDrilldown> m_drilldown;
    std::optional<FundsDetailRoute> m_fundsDetail;
    std::optional<LedgerActivityRoute> m_pendingLedgerRoute;
    bool m_scopeInfo = false;
    bool m_shown = false;
    std::optional<QList<Account>> m_lastAccounts;
    std::optional<Member> m_lastMember;
    QString m_trendIdentity;
    QPointer<QDialog> m_sheet;
    QPointer<QFrame> m_scopePopup;
    QPointer<QAbstractButton> m_scopeButton;
    QScrollArea *m_scroll;
    QPointer<QWidget> m_content;
};
