#pragma once

#include "finance/FinanceOverviewData.h"
#include "finance/FinancialReportScope.h"
#include "money/ExactRatio.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>

class FinanceSnapshotIndex;
template <typename T> class QFuture;

// How the compared range lines up with the current one.
enum class ComparisonAlignment {
    fullPeriod, // the current period is over: two whole periods
    sameProgress, // a running period against the same elapsed part of the other
    shortPreviousMonth, // a running month past the last day of the compared month
    leapDayMismatch, // a running year on a day the compared year lacks (29 February)
    futurePeriod, // the current period has not begun
};

namespace ComparisonAlignments {
[[nodiscard]] QString rawValue(ComparisonAlignment alignment);
[[nodiscard]] std::optional<ComparisonAlignment> fromRawValue(const QString &raw);
// Only whole periods or equal progress allow a growth percentage.
[[nodiscard]] bool permitsPercent(ComparisonAlignment alignment);
} // namespace ComparisonAlignments

// One figure beside the compared range, with what a presenter may show of it.
struct MetricComparison
{
    enum class State {
        percent,
        unchanged,
        newActivity,
        noComparableBase,
        unequalProgress,
        unavailable,
        overflow
    };

    std::optional<qint64> current;
    std::optional<qint64> previous;
    std::optional<qint64> delta; // current − previous
    std::optional<ExactRatio> percent; // delta × 100 ÷ previous, exact and unrounded
    State state = State::unavailable;

    MetricComparison() = default;
    MetricComparison(std::optional<qint64> current, std::optional<qint64> previous,
                     ComparisonAlignment alignment, bool available);

    [[nodiscard]] static QString rawValue(State state);
    [[nodiscard]] static std::optional<State> stateFromRawValue(const QString &raw);

    friend bool operator==(const MetricComparison &, const MetricComparison &) = default;
};

// One currency's figures of a period beside those of the previous period or of the same period
// a year earlier, counted to the same progress while the period runs, with the history coverage
// of each side and the comparison of five flow figures.
struct FundsComparison
{
    QString currency;
    QString accountID;
    FinancialComparisonBasis basis = FinancialComparisonBasis::previousPeriod;
    FinanceOverviewData current;
    FinanceOverviewData previous;
    ComparisonAlignment alignment = ComparisonAlignment::fullPeriod;
    QString currentRangeLabel; // "first – last" of the counted days
    QString priorRangeLabel;
    MetricComparison income;
    MetricComparison expense;
    MetricComparison refund;
    MetricComparison netReceipts;
    MetricComparison net;
    FinancialHistoryCoverage currentCoverage = FinancialHistoryCoverage::unconfirmed;
    FinancialHistoryCoverage previousCoverage = FinancialHistoryCoverage::unconfirmed;
    bool canCompare = false;

    // `snapshot` is the store's whole snapshot; the report's cut of it is made inside.
    FundsComparison(const LedgerSnapshot &snapshot, const LedgerPeriod &period,
                    const QString &currency, const QDateTime &now, const QString &accountID,
                    FinancialComparisonBasis basis,
                    const std::optional<QSet<QString>> &selectedAccountIDs);
    // The same from an index over the report's cut of the snapshot (financialReportSnapshot),
    // shared with other runs over it.
    FundsComparison(const FinanceSnapshotIndex &reportIndex, const LedgerPeriod &period,
                    const QString &currency, const QDateTime &now, const QString &accountID,
                    FinancialComparisonBasis basis,
                    const std::optional<QSet<QString>> &selectedAccountIDs);

    // The compared period and the moment its counting stops, with the alignment.
    struct Range
    {
        LedgerPeriod period;
        QDateTime cutoff;
        ComparisonAlignment alignment;
    };
    [[nodiscard]] static Range comparedRange(const LedgerPeriod &period, const QDateTime &now,
                                             FinancialComparisonBasis basis);

    friend bool operator==(const FundsComparison &, const FundsComparison &) = default;

private:
    FundsComparison(const FinanceSnapshotIndex &reportIndex, const LedgerPeriod &period,
                    const QString &currency, const QDateTime &now, const QString &accountID,
                    FinancialComparisonBasis basis,
                    const std::optional<QSet<QString>> &selectedAccountIDs, const Range &range);
    FundsComparison(const FinanceSnapshotIndex &reportIndex, const LedgerPeriod &period,
                    const QString &currency, const QDateTime &now, const QString &accountID,
                    FinancialComparisonBasis basis,
                    const std::optional<QSet<QString>> &selectedAccountIDs, const Range &range,
                    QFuture<FinanceOverviewData> &&compared);
};
