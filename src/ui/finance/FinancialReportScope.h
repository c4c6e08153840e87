#pragma once

#include "period/LedgerPeriod.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

struct FinanceOverviewData;
struct LedgerCategoryTotal;
struct LedgerSnapshot;

// What one report covers: a period, an account scope and a currency, as of a moment.
struct FinancialReportScope
{
    LedgerPeriod period;
    QString accountID; // empty: every account the member may view
    std::optional<QSet<QString>> selectedAccountIDs; // when present it alone decides
    QString currency;
    QDateTime now; // decides the cutoff and which sub-periods lie in the future

    // A selection decides alone (an empty one holds nothing); else an empty account id holds
    // every account.
    [[nodiscard]] bool containsAccount(const QString &accountID) const;
    // The earlier of the period's last day and the day of `now`.
    [[nodiscard]] QString cutoffDate() const;

    friend bool operator==(const FinancialReportScope &, const FinancialReportScope &) = default;
};

// The range a report is compared with.
enum class FinancialComparisonBasis { previousPeriod, previousYear };

namespace FinancialComparisonBases {
[[nodiscard]] const QList<FinancialComparisonBasis> &allCases();
[[nodiscard]] QString rawValue(FinancialComparisonBasis basis);
[[nodiscard]] std::optional<FinancialComparisonBasis> fromRawValue(const QString &raw);
} // namespace FinancialComparisonBases

// How far the company's books reach into a range: all of it, only its end, none of it (the
// range ends before the bookkeeping start), or not known (no confirmed start date).
enum class FinancialHistoryCoverage { complete, partial, beforeStart, unconfirmed };

namespace FinancialHistoryCoverages {
[[nodiscard]] QString rawValue(FinancialHistoryCoverage coverage);
[[nodiscard]] std::optional<FinancialHistoryCoverage> fromRawValue(const QString &raw);
// The one coverage rule: from a range's first day, its end day and the snapshot's bookkeeping
// start date.
[[nodiscard]] FinancialHistoryCoverage of(const LedgerSnapshot &snapshot, const QString &firstDay,
                                          const QString &endDay);
} // namespace FinancialHistoryCoverages

// The seven headline figures of a range. An absent figure cannot be stated; it is never zero.
struct FinancialReportTotals
{
    std::optional<qint64> income;
    std::optional<qint64> refund;
    std::optional<qint64> netReceipts;
    std::optional<qint64> expense;
    std::optional<qint64> net;
    std::optional<qint64> openingBalance;
    std::optional<qint64> closingBalance;

    // Every figure absent.
    static const FinancialReportTotals unavailable;

    FinancialReportTotals() = default;
    // The figures the engine's data allow under a coverage. An absent `openingKnown` counts as
    // known exactly for complete coverage.
    FinancialReportTotals(const FinanceOverviewData &data, FinancialHistoryCoverage coverage,
                          std::optional<bool> openingKnown);

    friend bool operator==(const FinancialReportTotals &, const FinancialReportTotals &) = default;
};

namespace FinancialReportMath {

// A real Gregorian day written "YYYY-MM-DD" in ASCII digits.
[[nodiscard]] bool validDay(const QString &text);
// Whether a range's opening balance may be shown: only with complete coverage, and not on the
// very start day of books that were opened from existing balances.
[[nodiscard]] bool openingKnown(const LedgerSnapshot &snapshot, const QString &startDate,
                                FinancialHistoryCoverage coverage);
// The total, absent as soon as one value is absent or a partial sum leaves 64 bits; 0 for none.
[[nodiscard]] std::optional<qint64> sum(const QList<std::optional<qint64>> &values);
// a − b, absent when either is absent or the difference leaves 64 bits.
[[nodiscard]] std::optional<qint64> difference(std::optional<qint64> a, std::optional<qint64> b);
// Whole percents of each category key by the largest remainder, adding up to exactly 100;
// absent for a repeated key, a negative amount, or a total that is absent, zero or negative.
[[nodiscard]] std::optional<QHash<QString, int>>
roundedCategoryShares(const QList<LedgerCategoryTotal> &totals);

} // namespace FinancialReportMath
