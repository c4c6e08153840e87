#pragma once

#include "accounts/AccountsPageData.h"
#include "finance/OverviewDrilldown.h"
#include "finance/SnapshotPreparationUse.h"
#include "foundation/LedgerSheet.h"
#include "period/LedgerActivityRoute.h"
#include "period/LedgerPeriod.h"
#include "reports/AccountReportPresentation.h"
#include "shared/PendingReceiptsBinding.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>

class LedgerStore;
class OverviewRecordsSheet;
class QPushButton;
class QVBoxLayout;

// The sheet "Account fund details" of one account in one currency: for a chosen week, month or
// year the balance before the period, the inflows and outflows, opening entries of the period
// and the closing balance, for an employee account also its funding, spending and returns, and
// how the figures are made. Each figure with records behind it opens them; the bottom button
// opens the period's records, in the ledger when the page offers it. The report's moment moves
// on only with a successful refresh.
class AccountsReportView : public LedgerSheet
{
    Q_OBJECT

public:
    // `offersLedger`: the bottom button asks for the ledger (ledgerRequested) and closes.
    AccountsReportView(LedgerStore &store, AccountReportRoute route, bool offersLedger,
                       QWidget *parent = nullptr);

    [[nodiscard]] const AccountReportRoute &route() const { return m_route; }
    [[nodiscard]] const LedgerPeriod &period() const { return m_period; }
    void setPeriod(const LedgerPeriod &period);
    [[nodiscard]] const QDateTime &capturedNow() const { return m_capturedNow; }
    // The workspace's receipts waiting to be linked, handed on to the records sheet.
    void setPendingReceipts(PendingReceiptsBinding pendingReceipts);
    // The records behind a figure while their sheet is open over this one.
    [[nodiscard]] const std::optional<OverviewDrilldown> &drilldown() const { return m_drilldown; }
    [[nodiscard]] OverviewRecordsSheet *recordsSheet() const;
    void closeDrilldown();
    [[nodiscard]] QPushButton *periodButton() const { return m_periodButton; }
    [[nodiscard]] QPushButton *refreshButton() const { return m_refresh; }
    // The button of one figure ("opening", "inflow", ..., "returned"); null when not shown.
    [[nodiscard]] QPushButton *figureButton(const QString &id) const;

signals:
    void ledgerRequested(const LedgerActivityRoute &route);
    void drilldownChanged();

private:
    // What a figure's title, day line and records are read against.
    struct FigureSpan
    {
        QString accountID;
        QString accountName;
        QString start; // the period's first day
        QString last; // its last day
        QString cutoff;
    };

    void rebuild();
    void refresh();
    void openPeriodRecords();
    [[nodiscard]] QWidget *toolbar();
    [[nodiscard]] QWidget *bottomBar();
    [[nodiscard]] QWidget *accountHeader(const Account &account, const LedgerSnapshot &snapshot);
    [[nodiscard]] QWidget *periodChooser(const QString &first, const QString &last);
    [[nodiscard]] QWidget *figureList(const QString &titleKey,
                                      const QList<AccountReportMetric> &metrics,
                                      const FigureSpan &span);
    [[nodiscard]] QPushButton *figureButton(const AccountReportMetric &metric,
                                            const FigureSpan &span);
    [[nodiscard]] QWidget *basis(bool employeeAccount);
    void setDrilldown(std::optional<OverviewDrilldown> drilldown);
    [[nodiscard]] QString word(const QString &key) const;

    LedgerStore &m_store;
    SnapshotPreparationUse m_preparationUse; // the report figures' sources, between redraws
    AccountReportRoute m_route;
    bool m_offersLedger;
    LedgerPeriod m_period;
    QDateTime m_capturedNow;
    PendingReceiptsBinding m_pendingReceipts;
    std::optional<OverviewDrilldown> m_drilldown;
    QPointer<OverviewRecordsSheet> m_recordsSheet;
    // The figure buttons of the current layout, by figure.
    QHash<QString, QPointer<QPushButton>> m_figures;
    bool m_showsBasis = false;
    QWidget *m_content;
    QVBoxLayout *m_column;
    QPushButton *m_periodButton = nullptr;
    QPushButton *m_refresh;
};
