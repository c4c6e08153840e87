/*
 * Holds the rules financial reports share: which accounts and days count, how far the books reach
 * into a range, which totals may be stated and how category shares are rounded. Coverage comes
 * first: FinancialHistoryCoverages::of() places a range against the bookkeeping start, and that
 * answer decides which fields the FinancialReportTotals constructor fills and whether
 * openingKnown() can hold. Days are compared as text, which gives calendar order only while they
 * are written year first with zero padding. A figure that is missing or overflows becomes an
 * absent optional, not a zero.
 */
#include "finance/FinancialReportScope.h"

#include "books/CapitalMath.h"
#include "finance/FinanceOverviewData.h"
#include "model/LedgerSnapshot.h"

#include <algorithm>

namespace {

// 128 bits hold a 64-bit amount times 100 exactly.
__extension__ typedef __int128 ShareWide;

} // namespace

bool FinancialReportScope::containsAccount(const QString &id) const
{
    if (selectedAccountIDs)
        return selectedAccountIDs->contains(id);
    return accountID.isEmpty() || accountID == id;
}

QString FinancialReportScope::cutoffDate() const
{
    // Both days come from the period's own dayID(), so they share one calendar and one text form.
    // For March 2024, a `now` on the 10th gives 2024-03-10 and one in April gives 2024-03-31; for
    // a period still ahead the result lies before its first day.
    const QString last = period.dayID(period.end());
    const QString today = period.dayID(now);
    return today < last ? today : last;
}

const QList<FinancialComparisonBasis> &FinancialComparisonBases::allCases()
{
    static const QList<FinancialComparisonBasis> cases{ FinancialComparisonBasis::previousPeriod,
                                                        FinancialComparisonBasis::previousYear };
    return cases;
}

QString FinancialComparisonBases::rawValue(FinancialComparisonBasis basis)
{
    // Every value but previousYear is written as "previousPeriod", so a new basis needs its own
    // branch here and an entry in allCases().
    return basis == FinancialComparisonBasis::previousYear ? QStringLiteral("previousYear")
                                                           : QStringLiteral("previousPeriod");
}

std::optional<FinancialComparisonBasis> FinancialComparisonBases::fromRawValue(const QString &raw)
{
    for (FinancialComparisonBasis basis : allCases()) {
        // Parsing compares with the output of rawValue(), so the two directions cannot drift
        // apart. The match is exact, including case.
        if (rawValue(basis) == raw)
            return basis;
    }
    return std::nullopt;
}

QString FinancialHistoryCoverages::rawValue(FinancialHistoryCoverage coverage)
{
    switch (coverage) {
    case FinancialHistoryCoverage::complete:
        return QStringLiteral("complete");
    case FinancialHistoryCoverage::partial:
        return QStringLiteral("partial");
    case FinancialHistoryCoverage::beforeStart:
        return QStringLiteral("beforeStart");
    case FinancialHistoryCoverage::unconfirmed:
        return QStringLiteral("unconfirmed");
    }
    return {};
}

std::optional<FinancialHistoryCoverage> FinancialHistoryCoverages::fromRawValue(const QString &raw)
{
    // The values are listed by hand: a new coverage left out here would be written by rawValue()
    // but not read back.
    for (auto coverage :
         { FinancialHistoryCoverage::complete, FinancialHistoryCoverage::partial,
           FinancialHistoryCoverage::beforeStart, FinancialHistoryCoverage::unconfirmed }) {
        if (rawValue(coverage) == raw)
            return coverage;
    }
    return std::nullopt;
}

FinancialHistoryCoverage FinancialHistoryCoverages::of(const LedgerSnapshot &snapshot,
                                                       const QString &firstDay,
                                                       const QString &endDay)
{
    const auto &settings = snapshot.financialSettings;
    // The checks run from outside in, so nothing absent is dereferenced, and a malformed date
    // counts as no date because the text comparisons below need a valid one.
    if (!settings || !settings->bookkeepingStartDate
        || !FinancialReportMath::validDay(*settings->bookkeepingStartDate))
        return FinancialHistoryCoverage::unconfirmed;
    const QString &start = *settings->bookkeepingStartDate;
    // With a start of 2024-03-10, a range ending on 03-09 lies before it, one from 03-01 to 03-31
    // is partial, and one beginning on 03-10 itself is complete.
    if (endDay < start)
        return FinancialHistoryCoverage::beforeStart;
    if (firstDay < start)
        return FinancialHistoryCoverage::partial;
    return FinancialHistoryCoverage::complete;
}

const FinancialReportTotals FinancialReportTotals::unavailable{};

FinancialReportTotals::FinancialReportTotals(const FinanceOverviewData &data,
                                             FinancialHistoryCoverage coverage,
                                             std::optional<bool> openingKnown)
{
    // Returning here leaves every field absent, so one missing figure withholds all the others.
    // The opening balance is not tested because it may be absent on its own.
    if (!data.income || !data.refund || !data.netReceipts || !data.expense || !data.net
        || !data.closingBalance || data.isFuturePeriod
        || coverage == FinancialHistoryCoverage::beforeStart)
        return;
    const bool unconfirmed = coverage == FinancialHistoryCoverage::unconfirmed;
    // Without a confirmed start, an empty periodIDs leaves the flows absent, since a stated zero
    // would claim that nothing happened.
    if (!unconfirmed || !data.periodIDs.isEmpty()) {
        income = data.income;
        refund = data.refund;
        netReceipts = data.netReceipts;
        expense = data.expense;
        net = data.net;
    }
    // The closing balance depends on its own ids, so flows set above can stand without a balance.
    if (unconfirmed && data.closingBalanceIDs.isEmpty())
        return;
    closingBalance = data.closingBalance;
    // A value passed by the caller outranks the coverage: true lets the opening balance through
    // even when coverage is partial.
    if (openingKnown.value_or(coverage == FinancialHistoryCoverage::complete))
        openingBalance = data.openingBalance;
}

bool FinancialReportMath::validDay(const QString &text)
{
    return CapitalMath::validDay(text);
}

bool FinancialReportMath::openingKnown(const LedgerSnapshot &snapshot, const QString &startDate,
                                       FinancialHistoryCoverage coverage)
{
    if (coverage != FinancialHistoryCoverage::complete)
        return false;
    const auto &settings = snapshot.financialSettings;
    if (!settings || !settings->initializationMode
        || *settings->initializationMode != u"fromExisting" || !settings->bookkeepingStartDate)
        return true;
    // For books opened from existing balances on 2024-01-01, a range starting that day gives false
    // and one starting 2024-02-01 gives true.
    return *settings->bookkeepingStartDate != startDate;
}

std::optional<qint64> FinancialReportMath::sum(const QList<std::optional<qint64>> &values)
{
    qint64 total = 0;
    for (const std::optional<qint64> &value : values) {
        // The builtin stores the wrapped result in `total` even when it overflows, so the loop has
        // to stop at once.
        if (!value || __builtin_add_overflow(total, *value, &total))
            return std::nullopt;
    }
    return total;
}

std::optional<qint64> FinancialReportMath::difference(std::optional<qint64> a,
                                                      std::optional<qint64> b)
{
    qint64 result = 0;
    if (!a || !b || __builtin_sub_overflow(*a, *b, &result))
        return std::nullopt;
    return result;
}

std::optional<QHash<QString, int>>
FinancialReportMath::roundedCategoryShares(const QList<LedgerCategoryTotal> &totals)
{
    QList<std::optional<qint64>> amounts;
    QSet<QString> ids;
    for (const LedgerCategoryTotal &total : totals) {
        // The result is keyed by id, so a repeated key would merge two shares and break the sum of
        // 100.
        if (total.amount < 0 || ids.contains(total.id))
            return std::nullopt;
        ids.insert(total.id);
        amounts.append(total.amount);
    }
    const std::optional<qint64> whole = sum(amounts);
    // An empty list sums to 0 and ends here too, which keeps the division below away from zero.
    if (!whole || *whole <= 0)
        return std::nullopt;

    struct Share
    {
        QString id;
        int percent;
        quint64 remainder;
    };
    QList<Share> shares;
    shares.reserve(totals.size());
    int leftover = 100;
    for (const LedgerCategoryTotal &total : totals) {
        // The share is rounded down and its remainder kept. The remainder is smaller than `whole`,
        // so it fits in 64 bits although `scaled` may not.
        const ShareWide scaled = ShareWide(total.amount) * 100;
        const ShareWide quotient = scaled / *whole;
        shares.append({ total.id, int(quotient), quint64(scaled - quotient * *whole) });
        leftover -= int(quotient);
    }
    QList<Share> byRemainder = shares;
    // Ids are unique, so breaking ties by id gives one fixed order whatever the order of the
    // input.
    std::sort(byRemainder.begin(), byRemainder.end(), [](const Share &a, const Share &b) {
        if (a.remainder != b.remainder)
            return a.remainder > b.remainder;
        return a.id < b.id;
    });
    QHash<QString, int> result;
    for (const Share &share : std::as_const(shares))
        result.insert(share.id, share.percent);
    // Rounding down loses less than one point per share, so `leftover` is below the number of
    // shares and none gains more than one. Amounts 1, 1 and 1 give 33 each with remainder 1; the
    // single leftover point goes to the smallest id, making 34, 33 and 33.
    for (int i = 0; i < leftover && i < byRemainder.size(); ++i)
        ++result[byRemainder[i].id];
    return result;
}
