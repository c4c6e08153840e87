#pragma once

#include "dashboard/DashboardAccountsData.h"
#include "finance/FinancialReportScope.h"
#include "finance/FundsComparison.h"
#include "finance/OverviewDrilldown.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The rules of the one-currency funds sheet, apart from its widgets: which figures may be
// shown, which notice explains a gap, what each section is titled and which records each
// figure opens. Every function reads only its arguments.
namespace CurrencyFundsRules {

// How far the books reach into a figure set's counted days.
[[nodiscard]] FinancialHistoryCoverage coverage(const LedgerSnapshot &snapshot,
                                                const FinanceOverviewData &data);
// The figures of a set that may be shown; all absent without a snapshot.
[[nodiscard]] FinancialReportTotals totals(const LedgerSnapshot *snapshot,
                                           const FinanceOverviewData &data);

// "closingBalance" once the cutoff has reached the period's last day, else "recordedBalance".
[[nodiscard]] QString balanceTitleKey(const FinanceOverviewData &data);
[[nodiscard]] QString balanceTitle(const FinanceOverviewData &data, const QString &locale);

// The one notice under the summary: a period not begun, incomplete history, or unknown figures.
enum class Notice { none, future, partialHistory, beforeStart, unconfirmedHistory, unknown };
[[nodiscard]] Notice notice(const LedgerSnapshot &snapshot, const FinanceOverviewData &data);
[[nodiscard]] QString noticeText(Notice notice, const QString &locale);
// Notices on the books' history read as a caption; the others as a line of their own.
[[nodiscard]] bool noticeIsCaption(Notice notice);

// The account rows of the sheet: the viewable accounts that hold the currency, in their order.
[[nodiscard]] QList<DashboardAccountSummary> accountRows(const LedgerSnapshot &snapshot,
                                                         const LedgerPeriod &period,
                                                         const QDateTime &now,
                                                         const QString &currency);

// "Employee accounts · Current responsible person: <name>", "—" for nobody or an unknown member.
[[nodiscard]] QString employeeOwnerLabel(const Account &account, const LedgerSnapshot &snapshot,
                                         const QString &locale);

// One tappable figure of the sheet.
struct Figure
{
    QString title;
    std::optional<qint64> amount;
    QSet<QString> ids;
    QString colorKind; // a transaction kind, or "" for ink
    LedgerFlowDirection flow = LedgerFlowDirection::all;
};

// The three period tiles of the summary: income (net receipts, with the refund records),
// expenses and surplus.
[[nodiscard]] QList<Figure> summaryTiles(const FinanceOverviewData &data,
                                         const FinancialReportTotals &totals,
                                         const QString &locale);

// Funding received, funds returned and operating expenses of an employee account. The first
// two follow the account's surplus, the third its expenses: an absent total hides the figure.
[[nodiscard]] QList<Figure> employeeFigures(const LedgerSnapshot &snapshot,
                                            const FinanceOverviewData &data,
                                            const FinancialReportTotals &totals,
                                            const QString &accountID, const QString &currency,
                                            const QString &locale);

// The refund row of an employee account: the refunds its operating expenses took back. Shown
// when there are such records or their sum is unknown; absent while the account's surplus is.
[[nodiscard]] std::optional<Figure> legacyRefund(const FinanceOverviewData &data,
                                                 const FinancialReportTotals &totals,
                                                 const QString &locale);

// An account row keeps its names, its balance and a chevron on one line, 12 apart, while their
// natural widths fit; otherwise the balance goes under the names and the chevron is left out.
[[nodiscard]] bool accountRowStacks(double namesWidth, double amountWidth, double chevronWidth,
                                    double offeredWidth);

// The period's records that lack a receipt or a category; empty unless every headline figure is
// known and the period has begun.
[[nodiscard]] QSet<QString> pendingIDs(const FinanceOverviewData &data);

// The first line of the footer: "Not yet occurred" before the period, else the activity title
// (known or only visible), " · ", the count and the record word.
[[nodiscard]] QString footerActivityLine(const FinanceOverviewData &footerData,
                                         const FinancialReportTotals &footerTotals, int count,
                                         const QString &locale);
// Whether the compared ranges differ in length: a shorter previous month or a leap day only one
// of them has.
[[nodiscard]] bool rangesUnequal(ComparisonAlignment alignment);

// The counted days: to the period's last day in a future period, to the cutoff otherwise.
[[nodiscard]] QString countedRange(const FinanceOverviewData &data, const QString &locale);

// The records requests of the sheet.
[[nodiscard]] OverviewDrilldown balanceDrilldown(const FinanceOverviewData &data,
                                                 const QString &accountID,
                                                 const QString &accountName,
                                                 const QString &currency, const QString &locale);
[[nodiscard]] OverviewDrilldown figureDrilldown(const Figure &figure,
                                                const FinanceOverviewData &data,
                                                const QString &accountID,
                                                const std::optional<QString> &accountName,
                                                const QString &currency, const QString &locale);
[[nodiscard]] OverviewDrilldown pendingDrilldown(const FinanceOverviewData &data,
                                                 const QSet<QString> &pending,
                                                 const QString &currency, const QString &locale);

} // namespace CurrencyFundsRules
