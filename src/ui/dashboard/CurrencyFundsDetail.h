#pragma once

#include "finance/OverviewDrilldown.h"
#include "finance/SnapshotPreparationUse.h"
#include "foundation/LedgerSheet.h"
#include "period/LedgerActivityRoute.h"
#include "period/LedgerPeriod.h"
#include "shared/PendingReceiptsBinding.h"

#include <QDateTime>
#include <QPointer>

#include <functional>
#include <optional>

class DashboardFigureButton;
class LedgerStore;
class QLayout;
class OverviewRecordsSheet;
class QAbstractButton;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
struct Account;
struct DashboardAccountSummary;
struct FinanceOverviewData;
struct FundsComparison;
struct MetricComparison;

namespace CurrencyFundsRules {
struct Figure;
}

// The funds of one currency over one period across every account the member may view: the
// book balance and the period's income, expenses and surplus, a notice for what cannot be
// stated, the funds by account with the employee accounts' funding, the comparison with the
// previous period and the records that lack documentation. Every amount opens its records.
// Figures follow the store's snapshot, always as of the moment the sheet was opened.
//
// "View ledger" does not switch pages itself: it keeps the route and closes the sheet, and the
// opener follows the route once the sheet has gone (see `present`).
class CurrencyFundsDetail : public LedgerSheet
{
    Q_OBJECT

public:
    static constexpr QSize kSize{ 620, 480 };

    CurrencyFundsDetail(LedgerStore &store, const QString &currency, const LedgerPeriod &period,
                        const QDateTime &capturedNow, PendingReceiptsBinding pendingReceipts,
                        QWidget *parent = nullptr);

    // Opens the sheet over `parent`; once it has closed, runs `openLedger` with the route chosen
    // in it, if any, exactly once, and deletes the sheet.
    static CurrencyFundsDetail *
    present(LedgerStore &store, const QString &currency, const LedgerPeriod &period,
            const QDateTime &capturedNow, PendingReceiptsBinding pendingReceipts, QWidget *parent,
            std::function<void(const LedgerActivityRoute &)> openLedger);

    [[nodiscard]] const std::optional<LedgerActivityRoute> &chosenRoute() const { return m_route; }
    [[nodiscard]] bool comparisonExpanded() const { return m_comparisonExpanded; }
    void setComparisonExpanded(bool expanded);

    // Opens the records sheet for a request (what every amount does).
    void openDrilldown(const OverviewDrilldown &request);
    [[nodiscard]] OverviewRecordsSheet *recordsSheet() const { return m_records; }

    // What is on show, for tests and the gallery.
    [[nodiscard]] QWidget *content() const;
    [[nodiscard]] QPushButton *toolbarCloseButton() const { return m_toolbarClose; }
    [[nodiscard]] QWidget *footer() const { return m_footer; }
    [[nodiscard]] QPushButton *footerCloseButton() const { return m_footerClose; }
    [[nodiscard]] QPushButton *ledgerButton() const { return m_ledgerButton; }
    [[nodiscard]] QString footerActivityText() const;
    [[nodiscard]] QAbstractButton *comparisonToggle() const { return m_comparisonToggle; }
    // Texts of every label in the scrolling content, in layout order.
    [[nodiscard]] QStringList contentTexts() const;
    [[nodiscard]] QList<DashboardFigureButton *> figureButtons() const;

protected:
    void changeEvent(QEvent *event) override;
    // Return presses the button that has the focus; the sheet has no default button, so that
    // Return on a figure never closes it.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refresh();
    void buildContent(const LedgerSnapshot &snapshot, const FinanceOverviewData &data);
    void buildFooter(const LedgerSnapshot &snapshot, const FinanceOverviewData &data);

    // The sections of the content (CurrencyFundsSections.cpp).
    [[nodiscard]] QWidget *summaryBox(const LedgerSnapshot &snapshot,
                                      const FinanceOverviewData &data);
    [[nodiscard]] QWidget *accountsSection(const LedgerSnapshot &snapshot,
                                           const FinanceOverviewData &data,
                                           const QList<DashboardAccountSummary> &rows);
    [[nodiscard]] QLayout *accountRow(const LedgerSnapshot &snapshot, const Account &account,
                                      const FinanceOverviewData &set);
    void addComparison(QVBoxLayout *stack, const LedgerSnapshot &snapshot);
    [[nodiscard]] QWidget *comparisonBody(const FundsComparison &comparison);
    [[nodiscard]] QLayout *comparedFigure(const QString &title, const MetricComparison &metric);
    // The link to the records lacking documentation; none while there are none.
    [[nodiscard]] QLayout *pendingLink(const FinanceOverviewData &data);
    // A figure of an account (none: of every account) opening its records, as a tile, a row of
    // tiles or a value row.
    [[nodiscard]] QWidget *figureTile(const CurrencyFundsRules::Figure &figure,
                                      const FinanceOverviewData &set, const QString &accountID,
                                      const std::optional<QString> &name);
    [[nodiscard]] QWidget *figureTiles(const QList<CurrencyFundsRules::Figure> &figures,
                                       const FinanceOverviewData &set, const QString &accountID,
                                       const std::optional<QString> &name);
    [[nodiscard]] QWidget *figureRow(const CurrencyFundsRules::Figure &figure,
                                     const FinanceOverviewData &set, const QString &accountID,
                                     const std::optional<QString> &name);
    void chooseLedger(const LedgerSnapshot &snapshot);
    void keepFooterLastInTabOrder();
    [[nodiscard]] QString locale() const;

    LedgerStore &m_store;
    SnapshotPreparationUse m_preparationUse; // the report figures' sources, between redraws
    QString m_currency;
    LedgerPeriod m_period;
    QDateTime m_capturedNow;
    PendingReceiptsBinding m_pending;
    bool m_comparisonExpanded = false;
    std::optional<LedgerActivityRoute> m_route;

    QLabel *m_title;
    QPushButton *m_toolbarClose;
    QScrollArea *m_scroll;
    QWidget *m_footer;
    QLabel *m_footerLine;
    QLabel *m_footerRange;
    QPushButton *m_footerClose;
    QPushButton *m_ledgerButton;
    QAbstractButton *m_comparisonToggle = nullptr;
    QWidget *m_comparisonBody = nullptr;
    QPointer<OverviewRecordsSheet> m_records;
};
