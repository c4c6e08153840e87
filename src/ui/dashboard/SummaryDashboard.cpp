/*
 * Computes the summary's figures for one period and one moment, then answers the page's questions
 * from them. The constructor derives the currency rows first, then a comparison per row, then the
 * selected index, and each step reads the one before. The accessors only read that state, and the
 * routes they build carry the same stored moment. The functions in SummaryRules hold no state and
 * decide from their arguments alone.
 */
#include "dashboard/SummaryDashboard.h"

#include "finance/FinancialReportData.h"
#include "period/LedgerDatePresentation.h"
#include "shared/FinanceCopy.h"
#include "shared/TrendBarChart.h"

SummaryDashboard::SummaryDashboard(const LedgerSnapshot &snapshot, const LedgerPeriod &period,
                                   const QString &browsedCurrency, const QDateTime &now)
    : now(now), period(period), rows(CurrencyFundsData(snapshot, period, now).rows)
{
    // Every comparison gets the same period and moment as the rows. The map is keyed by currency,
    // so a lookup does not depend on the position of a row.
    for (const CurrencyFundsSummary &row : std::as_const(rows)) {
        comparisons.insert(row.currency,
                           FundsComparison(snapshot, period, row.currency, now, QString(),
                                           FinancialComparisonBasis::previousPeriod, std::nullopt));
    }
    selected = SummaryRules::selectRow(rows, browsedCurrency);
}

// The index came from these same rows, so it is in range while `rows` is unchanged. The pointer
// leads into this object's list and must not outlive it.
const CurrencyFundsSummary *SummaryDashboard::selectedRow() const
{
    return selected ? &rows.at(*selected) : nullptr;
}

const CurrencyFundsSummary *SummaryDashboard::row(const QString &currency) const
{
    for (const CurrencyFundsSummary &candidate : rows) {
        if (candidate.currency == currency)
            return &candidate;
    }
    return nullptr;
}

// With rows CNY and USD, browsing "USD" returns nothing, while browsing "EUR" returns the fallback
// row's currency. Once that is written back, the next call agrees and returns nothing, so the
// write does not repeat.
std::optional<QString> SummaryDashboard::currencyToWriteBack(const QString &browsedCurrency) const
{
    const CurrencyFundsSummary *chosen = selectedRow();
    if (!chosen || chosen->currency == browsedCurrency)
        return std::nullopt;
    return chosen->currency;
}

// The smaller id is found by comparing text, which matches date order only while day ids are year
// first and zero-padded, as in "2025-03-01".
QString SummaryDashboard::asOfDay() const
{
    const QString last = period.dayID(period.end());
    const QString today = period.dayID(now);
    return std::min(last, today);
}

std::optional<std::pair<QString, QString>> SummaryDashboard::comparisonRange() const
{
    if (rows.isEmpty())
        return std::nullopt;
    const auto found = comparisons.constFind(rows.first().currency);
    if (found == comparisons.constEnd() || found->alignment == ComparisonAlignment::futurePeriod)
        return std::nullopt;
    // A previous period that is itself still in the future has no counted days to stop at, so its
    // full end is given; otherwise the range stops at the cutoff day.
    const FinanceOverviewData &previous = found->previous;
    return std::make_pair(previous.periodStart,
                          previous.isFuturePeriod ? previous.periodEnd : previous.cutoffDate);
}

FinancialReportScope SummaryDashboard::reportScope(const QString &currency) const
{
    return { period, QString(), std::nullopt, currency, now };
}

// Two calls for the same currency give different ids, so routes cannot be compared to find out
// whether they show the same funds.
FundsDetailRoute SummaryDashboard::fundsRoute(const QString &currency) const
{
    return { QUuid::createUuid(), currency, period, now };
}

namespace SummaryRules {

std::optional<qsizetype> selectRow(const QList<CurrencyFundsSummary> &rows,
                                   const QString &browsedCurrency)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).currency == browsedCurrency)
            return i;
    }
    // Reached only when no row has the browsed currency. If CNY has no such records and USD has an
    // expense, browsing "EUR" gives index 1, while browsing "CNY" has already returned 0 above.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const FinanceOverviewData &data = rows.at(i).data;
        if (!data.incomeIDs.isEmpty() || !data.refundIDs.isEmpty() || !data.expenseIDs.isEmpty())
            return i;
    }
    if (rows.isEmpty())
        return std::nullopt;
    return 0;
}

SummaryCurrencyState currencyState(const FinanceOverviewData &data)
{
    // The order of the checks matters: a future period wins over missing figures, and empty record
    // sets count as quiet only once all six figures are known.
    if (data.isFuturePeriod)
        return SummaryCurrencyState::futurePeriod;
    if (!data.income || !data.expense || !data.refund || !data.netReceipts || !data.net
        || !data.closingBalance)
        return SummaryCurrencyState::unavailable;
    if (data.incomeIDs.isEmpty() && data.refundIDs.isEmpty() && data.expenseIDs.isEmpty())
        return SummaryCurrencyState::quiet;
    return SummaryCurrencyState::trend;
}

// Does not check that a figure is missing: data without either flag also gives "incomplete", so
// ask only after currencyState has returned unavailable.
QString unavailableDetailKey(const FinanceOverviewData &data)
{
    if (data.hasOverflow)
        return QStringLiteral("summaryOverflow");
    if (data.hasInvalidDates)
        return QStringLiteral("invalidDates");
    return QStringLiteral("incomplete");
}

SummaryReviewSets reviewSets(const FinanceOverviewData &data)
{
    return { data.periodIDs & data.missingReceiptIDs, data.periodIDs & data.uncategorizedIDs };
}

QString trendIdentity(const LedgerPeriod &period, const QString &currency)
{
    // The kind is part of the text because periods of different kinds can start on the same day
    // and would otherwise share an identity.
    return LedgerPeriodKinds::rawValue(period.kind()) + QLatin1Char(':') + period.startID()
        + QLatin1Char(':') + currency;
}

QList<TrendChartBucket> trendBuckets(const FinancialReportData &report)
{
    QList<TrendChartBucket> buckets;
    for (const FinancialPeriodRow &row : report.periodRows) {
        if (row.isFuture)
            continue;
        buckets.append(
            { row.id, row.startDate, row.endDate, row.totals.netReceipts, row.totals.expense });
    }
    return buckets;
}

QList<Account> viewableAccounts(const std::optional<LedgerSnapshot> &snapshot)
{
    QList<Account> accounts;
    if (!snapshot)
        return accounts;
    for (const Account &account : snapshot->accounts) {
        // Only the view right is checked, so an archived account the member may view is kept.
        if (snapshot->currentMember.can(QStringLiteral("view"), account.id))
            accounts.append(account);
    }
    return accounts;
}

OverviewDrilldown drilldown(const FinanceOverviewData &data, const QString &title,
                            const QString &currency, const QSet<QString> &ids,
                            LedgerFlowDirection flow, const QString &locale)
{
    OverviewDrilldown request;
    request.id = QUuid::createUuid();
    request.title = title;
    // The label ends at the cutoff day, not at the period's end, so it names the days the amount
    // covers. The ids are taken as given, and the caller must pass those behind the amount.
    request.dateLabel = LedgerDatePresentation::range(data.periodStart, data.cutoffDate, locale);
    request.accountName = FinanceCopy::text(QStringLiteral("visibleAccounts"), locale);
    request.currency = currency;
    request.transactionIDs = ids;
    request.flow = flow;
    return request;
}

} // namespace SummaryRules
