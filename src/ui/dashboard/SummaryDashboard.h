#pragma once

#include "dashboard/CurrencyFundsData.h"
#include "finance/FinancialReportScope.h"
#include "finance/FundsComparison.h"
#include "finance/OverviewDrilldown.h"
#include "period/LedgerActivityRoute.h"
#include "period/LedgerBrowseState.h"
#include "shared/TrendChartGeometry.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

struct FinancialReportData;
struct TrendChartBucket;

// What the summary shows under the funds cards for the chosen currency.
enum class SummaryCurrencyState {
    futurePeriod, // the period has not started
    unavailable, // a figure cannot be stated
    quiet, // every figure known, no cash flow behind them
    trend, // every figure known, with records behind them
};

// The request to show one currency's funds sheet; a fresh id makes every opening a new sheet.
struct FundsDetailRoute
{
    QUuid id;
    QString currency;
    LedgerPeriod period;
    QDateTime now; // the moment the opened card was computed for
};

// The records of the period that need a look: without a receipt, without a category.
struct SummaryReviewSets
{
    QSet<QString> missingReceipts;
    QSet<QString> uncategorized;

    [[nodiscard]] bool isEmpty() const
    {
        return missingReceipts.isEmpty() && uncategorized.isEmpty();
    }
};

// Everything the summary page shows for one computation, made from the store's whole snapshot
// at one moment so that cards, lines, sections and routes agree on the same day. The page makes
// a new one when the snapshot, the browse state or the locale changes, when it is shown and when
// the application becomes active again; nothing of it is kept between computations.
struct SummaryDashboard
{
    QDateTime now;
    LedgerPeriod period;
    QList<CurrencyFundsSummary> rows;
    QMap<QString, FundsComparison> comparisons; // one per row
    std::optional<qsizetype> selected; // index into `rows`

    SummaryDashboard(const LedgerSnapshot &snapshot, const LedgerPeriod &period,
                     const QString &browsedCurrency, const QDateTime &now);

    [[nodiscard]] const CurrencyFundsSummary *selectedRow() const;
    [[nodiscard]] const CurrencyFundsSummary *row(const QString &currency) const;
    // The currency to write back into the browse state: the selected one when the state names
    // another (an emptied or a fallback choice); nothing when it already agrees or when there is
    // no row.
    [[nodiscard]] std::optional<QString> currencyToWriteBack(const QString &browsedCurrency) const;

    // The day the figures run to: the earlier of the period's last day and today.
    [[nodiscard]] QString asOfDay() const;
    // The compared range's first and last counted day, when the first row's comparison has one.
    [[nodiscard]] std::optional<std::pair<QString, QString>> comparisonRange() const;

    // The scope of the reports page for the selected currency, as of this computation.
    [[nodiscard]] FinancialReportScope reportScope(const QString &currency) const;
    [[nodiscard]] FundsDetailRoute fundsRoute(const QString &currency) const;
};

// The rules of the summary's currency section, apart from any widget.
namespace SummaryRules {

// The browsed currency when a row has it; else the first row with income, refund or expense
// records in the period; else the first row; nothing without rows.
[[nodiscard]] std::optional<qsizetype> selectRow(const QList<CurrencyFundsSummary> &rows,
                                                 const QString &browsedCurrency);

[[nodiscard]] SummaryCurrencyState currencyState(const FinanceOverviewData &data);
// The word-table key of the unavailable notice's detail: an overflow first, then impossible
// record days, else incomplete data (unresolved reversals and incomplete history included).
[[nodiscard]] QString unavailableDetailKey(const FinanceOverviewData &data);
// Both sets only hold records of the period itself.
[[nodiscard]] SummaryReviewSets reviewSets(const FinanceOverviewData &data);

// "month:2025-03-01:CNY": a new period or currency gives the trend preview a new identity.
[[nodiscard]] QString trendIdentity(const LedgerPeriod &period, const QString &currency);
// The preview's slots: the report's sub-periods that are not in the future, with the receipts
// net of refunds as income.
[[nodiscard]] QList<TrendChartBucket> trendBuckets(const FinancialReportData &report);

// The accounts of the snapshot the current member may view, in the snapshot's order.
[[nodiscard]] QList<Account> viewableAccounts(const std::optional<LedgerSnapshot> &snapshot);

// The records sheet of an amount over every viewable account of the summary.
[[nodiscard]] OverviewDrilldown drilldown(const FinanceOverviewData &data, const QString &title,
                                          const QString &currency, const QSet<QString> &ids,
                                          LedgerFlowDirection flow, const QString &locale);

} // namespace SummaryRules
