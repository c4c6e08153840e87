/*
 * Sets a period's figures beside those of an earlier period and decides what change may be stated
 * for each. Control passes down a chain of constructors: an index is obtained from the snapshot,
 * comparedRange() fixes the other period, its cutoff and the alignment, the compared side is
 * started on the thread pool, and the last constructor computes the current side, waits for the
 * other and derives labels, coverage and metrics. Both sides read the same index, which must stay
 * alive until that wait is over. A percentage needs complete coverage on both sides and an
 * alignment that permits it.
 */
#include "finance/FundsComparison.h"

#include "finance/FinanceSnapshotIndex.h"
#include "finance/FinancialReportData.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

// `__extension__` keeps pedantic builds from warning about this non-standard 128-bit type.
__extension__ typedef __int128 ComparisonWide;

} // namespace

QString ComparisonAlignments::rawValue(ComparisonAlignment alignment)
{
    switch (alignment) {
    case ComparisonAlignment::fullPeriod:
        return QStringLiteral("fullPeriod");
    case ComparisonAlignment::sameProgress:
        return QStringLiteral("sameProgress");
    case ComparisonAlignment::shortPreviousMonth:
        return QStringLiteral("shortPreviousMonth");
    case ComparisonAlignment::leapDayMismatch:
        return QStringLiteral("leapDayMismatch");
    case ComparisonAlignment::futurePeriod:
        return QStringLiteral("futurePeriod");
    }
    return {};
}

std::optional<ComparisonAlignment> ComparisonAlignments::fromRawValue(const QString &raw)
{
    // A new alignment has to be added to this list as well as to rawValue(), or its text will not
    // be read back.
    for (auto alignment :
         { ComparisonAlignment::fullPeriod, ComparisonAlignment::sameProgress,
           ComparisonAlignment::shortPreviousMonth, ComparisonAlignment::leapDayMismatch,
           ComparisonAlignment::futurePeriod }) {
        if (rawValue(alignment) == raw)
            return alignment;
    }
    return std::nullopt;
}

bool ComparisonAlignments::permitsPercent(ComparisonAlignment alignment)
{
    // The short-month and leap-day alignments compare unequal numbers of days, so they still yield
    // a difference but no percentage.
    return alignment == ComparisonAlignment::fullPeriod
        || alignment == ComparisonAlignment::sameProgress;
}

MetricComparison::MetricComparison(std::optional<qint64> currentValue,
                                   std::optional<qint64> previousValue,
                                   ComparisonAlignment alignment, bool available)
    : current(currentValue), previous(previousValue)
{
    // This test comes before any dereference. Whatever values were given stay in `current` and
    // `previous`, while `delta` and `percent` remain absent.
    if (!available || alignment == ComparisonAlignment::futurePeriod || !current || !previous) {
        state = State::unavailable;
        return;
    }
    qint64 difference = 0;
    // Possible when the signs differ, as with a current value at the 64-bit maximum and a previous
    // one of -1.
    if (__builtin_sub_overflow(*current, *previous, &difference)) {
        state = State::overflow;
        return;
    }
    // Set before the alignment is looked at, so an unequalProgress result still carries its
    // amount.
    delta = difference;
    if (!ComparisonAlignments::permitsPercent(alignment)) {
        state = State::unequalProgress;
    } else if (*previous > 0 && *current >= 0) {
        // Exact: |delta| < 2^64, so 100 × delta stays far inside the ratio's range.
        percent = ExactRatio::of(ComparisonWide(difference) * 100, *previous);
        // From 100 to 150 the delta is 50 and the ratio 5000 / 100, or 50 percent. Equal positive
        // values also get a percent, of zero, but are reported as unchanged.
        state = difference == 0 ? State::unchanged : State::percent;
    } else if (*previous == 0 && *current == 0) {
        // Both values are zero: the delta is 0, and `percent` stays absent because there is
        // nothing to divide by.
        state = State::unchanged;
    } else if (*previous == 0 && *current > 0) {
        // From 0 to 500 growth has no base, so only the delta of 500 is given.
        state = State::newActivity;
    } else {
        // What remains has a negative value on at least one side, such as a net going from -200 to
        // 300, where a percentage would mislead.
        state = State::noComparableBase;
    }
}

QString MetricComparison::rawValue(State state)
{
    switch (state) {
    case State::percent:
        return QStringLiteral("percent");
    case State::unchanged:
        return QStringLiteral("unchanged");
    case State::newActivity:
        return QStringLiteral("newActivity");
    case State::noComparableBase:
        return QStringLiteral("noComparableBase");
    case State::unequalProgress:
        return QStringLiteral("unequalProgress");
    case State::unavailable:
        return QStringLiteral("unavailable");
    case State::overflow:
        return QStringLiteral("overflow");
    }
    return {};
}

std::optional<MetricComparison::State> MetricComparison::stateFromRawValue(const QString &raw)
{
    // Tries each listed state against rawValue(), so a new state must be entered here too.
    for (auto state :
         { State::percent, State::unchanged, State::newActivity, State::noComparableBase,
           State::unequalProgress, State::unavailable, State::overflow }) {
        if (rawValue(state) == raw)
            return state;
    }
    return std::nullopt;
}

FundsComparison::Range FundsComparison::comparedRange(const LedgerPeriod &period,
                                                      const QDateTime &now,
                                                      FinancialComparisonBasis basis)
{
    // One step back serves the previous period of every kind, and also the previous year of a
    // yearly period, for which both bases give the same range.
    int units = -1;
    if (basis == FinancialComparisonBasis::previousYear) {
        // Fifty-two weeks keep the weekday; twelve months and a year land on the same date.
        units = period.kind() == LedgerPeriodKind::week ? -52
            : period.kind() == LedgerPeriodKind::month  ? -12
                                                        : -1;
    }
    const LedgerPeriod compared = period.stepped(units);
    const LedgerCalendar &calendar = period.calendar();
    // The day is read from the period's own calendar, so it can be compared with the period's
    // first and last day.
    const QDate today = calendar.day(now);
    const QDate first = period.firstDay();
    const QDate last = period.lastDay();
    const QDate comparedFirst = compared.firstDay();
    const QDate comparedLast = compared.lastDay();

    ComparisonAlignment alignment = ComparisonAlignment::sameProgress;
    QDate cutoff;
    if (today < first) {
        alignment = ComparisonAlignment::futurePeriod;
        // Taking the earlier day keeps the compared side from counting past today. Seen from 10
        // March, a May period is compared with April but cut off at 10 March.
        cutoff = std::min(today, comparedLast);
    } else if (today >= last) {
        // The last day itself already counts as a full period, so month lengths do not matter
        // then: on 28 February 2023 the whole of January is compared.
        alignment = ComparisonAlignment::fullPeriod;
        cutoff = comparedLast;
    } else {
        switch (period.kind()) {
        case LedgerPeriodKind::week:
            // Carries over the number of days elapsed: two days after the first day of the week
            // lands on the third day of the compared week. Today is not before `first` in this
            // branch, so the lower bound of 0 changes nothing.
            cutoff = comparedFirst.addDays(std::max<qint64>(0, first.daysTo(today)));
            break;
        case LedgerPeriodKind::month: {
            const int d = today.day();
            const int length = comparedLast.day();
            // On 30 March 2023 the compared February has 28 days, so the cutoff is its first day
            // plus 27, and the alignment records that the two parts differ in length. On 10 March
            // it is simply 10 February.
            cutoff = comparedFirst.addDays(std::min(d, length) - 1);
            if (length < d)
                alignment = ComparisonAlignment::shortPreviousMonth;
            break;
        }
        case LedgerPeriodKind::year: {
            const int d = today.day();
            // Finds the same month by counting from the compared year's first day, which relies on
            // that year starting in January.
            const QDate monthStart = comparedFirst.addMonths(today.month() - 1);
            const int length = monthStart.daysInMonth();
            // Only 29 February can exceed the length of the same month in another year: from 2024
            // to 2023 it is cut to 28 February and marked as a mismatch.
            cutoff = monthStart.addDays(std::min(d, length) - 1);
            if (length < d)
                alignment = ComparisonAlignment::leapDayMismatch;
            break;
        }
        }
    }
    // The cutoff becomes a moment again because the compared side receives it in the place where
    // the current side receives `now`.
    return { compared, calendar.startOfDay(cutoff), alignment };
}

// The result of shared() lives until the delegated constructor returns, and by then the pool task
// has been waited for.
FundsComparison::FundsComparison(const LedgerSnapshot &snapshot, const LedgerPeriod &period,
                                 const QString &currency, const QDateTime &now,
                                 const QString &accountID, FinancialComparisonBasis basis,
                                 const std::optional<QSet<QString>> &selectedAccountIDs)
    : FundsComparison(FinancialReportSource::shared(snapshot)->index(), period, currency, now,
                      accountID, basis, selectedAccountIDs)
{
}

FundsComparison::FundsComparison(const FinanceSnapshotIndex &reportIndex,
                                 const LedgerPeriod &period, const QString &currency,
                                 const QDateTime &now, const QString &accountID,
                                 FinancialComparisonBasis basis,
                                 const std::optional<QSet<QString>> &selectedAccountIDs)
    : FundsComparison(reportIndex, period, currency, now, accountID, basis, selectedAccountIDs,
                      comparedRange(period, now, basis))
{
}

FundsComparison::FundsComparison(const FinanceSnapshotIndex &reportIndex,
                                 const LedgerPeriod &period, const QString &currencyCode,
                                 const QDateTime &now, const QString &scopeAccountID,
                                 FinancialComparisonBasis comparisonBasis,
                                 const std::optional<QSet<QString>> &selectedAccountIDs,
                                 const Range &range)
    // The two sides read the shared index only and each walks the books up to its own start:
    // the compared one is computed on the pool meanwhile (or on this thread, when the pool has
    // not started it by the time it is needed).
    : FundsComparison(reportIndex, period, currencyCode, now, scopeAccountID, comparisonBasis,
                      selectedAccountIDs, range, QtConcurrent::run([&reportIndex, range,
                                                                     scopeAccountID, currencyCode,
                                                                     selectedAccountIDs] {
                          // The index is captured by reference and the other arguments by value.
                          // The reference holds because the next constructor waits for the result
                          // before it finishes.
                          return FinanceOverviewData(reportIndex, range.period, scopeAccountID,
                                                     currencyCode, range.cutoff, true,
                                                     selectedAccountIDs);
                      }))
{
}

// Members are initialized in the order the struct declares them, so `current` is computed on this
// thread before result() waits for the compared side. Declaring `previous` ahead of `current`
// would make the wait come first and lose the parallel work.
FundsComparison::FundsComparison(const FinanceSnapshotIndex &reportIndex,
                                 const LedgerPeriod &period, const QString &currencyCode,
                                 const QDateTime &now, const QString &scopeAccountID,
                                 FinancialComparisonBasis comparisonBasis,
                                 const std::optional<QSet<QString>> &selectedAccountIDs,
                                 const Range &range, QFuture<FinanceOverviewData> &&compared)
    : currency(currencyCode), accountID(scopeAccountID), basis(comparisonBasis),
      current(reportIndex, period, scopeAccountID, currencyCode, now, true, selectedAccountIDs),
      previous(compared.result()), alignment(range.alignment)
{
    // A future side is labelled up to its planned end; any other side stops at its cutoff, so the
    // label of a running month grows with each day.
    const auto label = [](const FinanceOverviewData &side) {
        return side.periodStart + QStringLiteral(" – ")
            + (side.isFuturePeriod ? side.periodEnd : side.cutoffDate);
    };
    currentRangeLabel = label(current);
    priorRangeLabel = label(previous);

    const LedgerSnapshot &snapshot = reportIndex.snapshot();
    // Coverage is measured to the cutoff, not to the end of the period. With books starting on 15
    // March, a March report cut off on the 10th is beforeStart, and from the 15th on it is
    // partial.
    currentCoverage
        = FinancialHistoryCoverages::of(snapshot, current.periodStart, current.cutoffDate);
    previousCoverage
        = FinancialHistoryCoverages::of(snapshot, previous.periodStart, previous.cutoffDate);

    // The opening balance is not required, since none of the five metrics uses it.
    const auto figures = [](const FinanceOverviewData &side) {
        return side.income && side.expense && side.refund && side.netReceipts && side.net
            && side.closingBalance;
    };
    // This one flag governs all five metrics, so partial books on either side make every one of
    // them unavailable. Unequal progress does not clear it, which is why differences survive a
    // short month or a leap day.
    canCompare = !currency.isEmpty() && figures(current) && figures(previous)
        && alignment != ComparisonAlignment::futurePeriod
        && currentCoverage == FinancialHistoryCoverage::complete
        && previousCoverage == FinancialHistoryCoverage::complete;

    // Passing the figures through the totals applies the coverage rules before anything is
    // compared: a side before the bookkeeping start loses its values, while a partial side keeps
    // them.
    const FinancialReportTotals currentTotals(current, currentCoverage, std::nullopt);
    const FinancialReportTotals previousTotals(previous, previousCoverage, std::nullopt);
    // Built even when `canCompare` is false, so each metric can still hold the values of both
    // sides beside its unavailable state.
    income = MetricComparison(currentTotals.income, previousTotals.income, alignment, canCompare);
    expense
        = MetricComparison(currentTotals.expense, previousTotals.expense, alignment, canCompare);
    refund = MetricComparison(currentTotals.refund, previousTotals.refund, alignment, canCompare);
    netReceipts = MetricComparison(currentTotals.netReceipts, previousTotals.netReceipts, alignment,
                                   canCompare);
    net = MetricComparison(currentTotals.net, previousTotals.net, alignment, canCompare);
}
