/*
 * Builds the two row lists of a financial report: one row per category and one per sub-period.
 * Category rows join the current and the compared totals by id, then sort by amount. Period rows
 * walk the period from its first day to its last, each taking its records and day totals by date
 * range while a running balance passes from row to row. An absent optional stands for an unknown
 * figure and is kept apart from a known zero throughout.
 */
#include "finance/FinancialReportData.h"

#include <QDate>

#include <algorithm>

namespace {

// The sub-period that starts on `first`: a month in a year report, a day otherwise.
QDate nextReportRowStart(const QDate &first, LedgerPeriodKind kind)
{
    return kind == LedgerPeriodKind::year ? first.addMonths(1) : first.addDays(1);
}

// The sum of the scope legs' amounts, absent on overflow.
std::optional<qint64> reportRowMovement(const QList<const LedgerTransaction *> &records,
                                        const QSet<QString> &accountIDs, const QString &currency)
{
    // Legs count by currency and account alone, whatever the kind of their record. The first
    // addition that overflows ends the sum, even if later legs of opposite sign would have brought
    // it back into range.
    qint64 movement = 0;
    for (const LedgerTransaction *record : records) {
        for (const LedgerLeg &leg : record->legs) {
            if (leg.currency != currency || !accountIDs.contains(leg.accountID))
                continue;
            if (__builtin_add_overflow(movement, leg.amountMinor, &movement))
                return std::nullopt;
        }
    }
    return movement;
}

} // namespace

// The ids are gathered first, the current ones and then those found only in the compared range,
// and each id becomes one row. The hashes point into the two argument lists, so both must stay
// unchanged until the rows are built.
QList<FinancialCategoryRow>
FinancialReportData::categoryRows(const QList<LedgerCategoryTotal> &current,
                                  const QList<LedgerCategoryTotal> &previous, bool currentKnown,
                                  const FundsComparison &comparison)
{
    QHash<QString, const LedgerCategoryTotal *> currentByID;
    QHash<QString, const LedgerCategoryTotal *> previousByID;
    QList<QString> ids;
    for (const LedgerCategoryTotal &total : current) {
        // On a repeated id the first total wins, so no category gets two rows.
        if (currentByID.contains(total.id))
            continue;
        currentByID.insert(total.id, &total);
        ids.append(total.id);
    }
    for (const LedgerCategoryTotal &total : previous) {
        if (previousByID.contains(total.id))
            continue;
        previousByID.insert(total.id, &total);
        // A category seen only in the compared range is listed just when the ranges can be
        // compared; otherwise its row would have no earlier amount to show.
        if (comparison.canCompare && !currentByID.contains(total.id))
            ids.append(total.id);
    }
    const std::optional<QHash<QString, int>> shares
        = currentKnown ? FinancialReportMath::roundedCategoryShares(current) : std::nullopt;

    QList<FinancialCategoryRow> rows;
    rows.reserve(ids.size());
    for (const QString &id : std::as_const(ids)) {
        const LedgerCategoryTotal *now = currentByID.value(id);
        const LedgerCategoryTotal *before = previousByID.value(id);
        FinancialCategoryRow row;
        row.id = id;
        // The current total's category wins; the earlier one fills in when the current total is
        // missing or has none.
        if (now && now->categoryID)
            row.categoryID = now->categoryID;
        else if (before)
            row.categoryID = before->categoryID;
        // With the current figures known, a category without a total really is 0; with them
        // unknown the amount stays absent. The earlier amount follows the same rule through
        // canCompare.
        if (currentKnown)
            row.amount = now ? now->amount : 0;
        if (comparison.canCompare)
            row.previousAmount = before ? before->amount : 0;
        if (shares)
            row.sharePercent = shares->value(id, 0);
        if (now) {
            row.transactionIDs = now->transactionIDs;
            row.count = int(now->transactionIDs.size());
        }
        row.comparison = MetricComparison(row.amount, row.previousAmount, comparison.alignment,
                                          comparison.canCompare);
        rows.append(std::move(row));
    }
    // Largest current amount first, with an absent amount counted as 0. Equal amounts go by id, so
    // 300 for "b", 500 for "c" and 300 for "a" come out as c, a, b and the order doesn't depend on
    // the input.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const FinancialCategoryRow &a, const FinancialCategoryRow &b) {
                         const qint64 left = a.amount.value_or(0);
                         const qint64 right = b.amount.value_or(0);
                         if (left != right)
                             return left > right;
                         return a.id < b.id;
                     });
    return rows;
}

// Each pass fixes the row's dates, collects its records, sums its days and moves the balance on.
// Totals are filled in only where the figures can be relied on; the dates, the records and their
// count are set on every row.
QList<FinancialPeriodRow> FinancialReportData::makePeriodRows(
    const LedgerSnapshot &snapshot, const FinancialReportScope &scope,
    const FinanceOverviewData &data, const QList<const LedgerTransaction *> &records,
    const QSet<QString> &accountIDs)
{
    const LedgerPeriod &period = scope.period;
    const QString cutoff = scope.cutoffDate();
    const QDate lastDay = period.lastDay();
    // One missing overall figure withholds the totals of all rows.
    const bool figuresKnown = data.income && data.refund && data.netReceipts && data.expense
        && data.net && data.closingBalance;

    // Day texts are compared as texts; sorting by them lets each row take one contiguous run.
    QList<const LedgerTransaction *> byDay = records;
    std::stable_sort(
        byDay.begin(), byDay.end(),
        [](const LedgerTransaction *a, const LedgerTransaction *b) { return a->date < b->date; });

    QList<FinancialPeriodRow> rows;
    std::optional<qint64> running = data.openingBalance;
    for (QDate cursor = period.firstDay(); cursor.isValid() && cursor <= lastDay;) {
        const QDate next = nextReportRowStart(cursor, period.kind());
        FinancialPeriodRow row;
        row.id = ledgerDayID(cursor);
        row.startDate = row.id;
        // The last sub-period is cut at the period's end, and the day before the next start is its
        // natural end otherwise: 1 February less one day gives 31 January.
        const QString naturalLast = ledgerDayID(std::min(next.addDays(-1), lastDay));
        row.isFuture = cutoff < row.startDate;
        // A row under way ends at the cutoff, while a future row keeps its full span. In a year
        // report with a cutoff of 15 March, March ends on the 15th and April still runs to the
        // 30th.
        row.endDate = row.isFuture ? naturalLast : std::min(naturalLast, cutoff);
        row.coverage = FinancialHistoryCoverages::of(snapshot, row.startDate, row.endDate);

        // The two searches find the first record on or after the start and the first one past the
        // end, so records dated on either boundary day belong to the row. Both need the date order
        // made above.
        const auto from = std::lower_bound(
            byDay.cbegin(), byDay.cend(), row.startDate,
            [](const LedgerTransaction *record, const QString &day) { return record->date < day; });
        const auto to = std::upper_bound(
            from, byDay.cend(), row.endDate,
            [](const QString &day, const LedgerTransaction *record) { return day < record->date; });
        const QList<const LedgerTransaction *> rowRecords(from, std::max(from, to));
        for (const LedgerTransaction *record : rowRecords)
            row.transactionIDs.insert(record->id);
        row.count = int(row.transactionIDs.size());

        QList<std::optional<qint64>> income;
        QList<std::optional<qint64>> refund;
        QList<std::optional<qint64>> expense;
        for (const FinanceDayTotal &day : data.dailyTrends) {
            if (day.id < row.startDate || row.endDate < day.id)
                continue;
            income.append(day.income);
            refund.append(day.refund);
            expense.append(day.expense);
        }
        const std::optional<qint64> rowIncome = FinancialReportMath::sum(income);
        const std::optional<qint64> rowRefund = FinancialReportMath::sum(refund);
        const std::optional<qint64> rowExpense = FinancialReportMath::sum(expense);
        const std::optional<qint64> rowNetReceipts
            = FinancialReportMath::difference(rowIncome, rowRefund);
        const std::optional<qint64> rowNet
            = FinancialReportMath::difference(rowNetReceipts, rowExpense);

        const std::optional<qint64> movement
            = reportRowMovement(rowRecords, accountIDs, scope.currency);
        std::optional<qint64> closing;
        qint64 sum = 0;
        // An opening of 1000 with a movement of -300 closes at 700, which opens the next row. If
        // either part is unknown or the addition overflows, the closing is absent and so is every
        // later balance.
        if (running && movement && !__builtin_add_overflow(*running, *movement, &sum))
            closing = sum;

        // An unconfirmed stretch still shows totals if it holds at least one record; an empty one
        // can't be told from missing history.
        const bool unavailable = !figuresKnown
            || row.coverage == FinancialHistoryCoverage::beforeStart || row.isFuture
            || (row.coverage == FinancialHistoryCoverage::unconfirmed && rowRecords.isEmpty());
        if (!unavailable) {
            row.totals.income = rowIncome;
            row.totals.refund = rowRefund;
            row.totals.netReceipts = rowNetReceipts;
            row.totals.expense = rowExpense;
            row.totals.net = rowNet;
            if (FinancialReportMath::openingKnown(snapshot, row.startDate, row.coverage))
                row.totals.openingBalance = running;
            row.totals.closingBalance = closing;
        }
        rows.append(std::move(row));
        // The balance moves on even when this row's totals were withheld, so later rows still
        // start from the right amount.
        running = closing;
        cursor = next;
    }
    return rows;
}
