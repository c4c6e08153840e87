/*
 * Maps computed report data to keyed figures, pairing each amount with the record IDs that open
 * behind it. Amounts and IDs are often read from different parts of the data, so a change to one
 * source needs a matching change to the other. The functions keep no state, and the order of each
 * returned list is the order of display.
 */
#include "reports/ReportSectionFigures.h"

#include "reports/ReportCashSource.h"

namespace ReportFigures {

// The sets are united, so a record found in more than one of them is listed once.
QSet<QString> operatingIDs(const FinanceOverviewData &current)
{
    return current.incomeIDs + current.refundIDs + current.expenseIDs;
}

QList<ReportFigure> cashSource(const ReportCashSource &row)
{
    std::optional<qint64> net;
    qint64 difference = 0;
    // Both sides are tested before they are dereferenced. The builtin returns true on overflow,
    // and the net then stays empty instead of taking the wrapped difference. An inflow of 500 and
    // an outflow of 700 give -200.
    if (row.inflow && row.outflow
        && !__builtin_sub_overflow(*row.inflow, *row.outflow, &difference))
        net = difference;
    return {
        { QStringLiteral("inflow"), row.inflow, row.inflowIDs, LedgerFlowDirection::inflow },
        { QStringLiteral("outflow"), row.outflow, row.outflowIDs, LedgerFlowDirection::outflow },
        { QStringLiteral("net"), net, row.inflowIDs + row.outflowIDs, LedgerFlowDirection::all },
    };
}

// Amounts come from the report's totals, while the records come from the current side of the
// comparison.
QList<ReportHeadlineFigure> headline(const FinancialReportData &report)
{
    const FinanceOverviewData &current = report.comparison.current;
    return {
        { { QStringLiteral("recordedIncome"), report.totals.income, current.incomeIDs,
            LedgerFlowDirection::inflow },
          report.comparison.income,
          QStringLiteral("income") },
        { { QStringLiteral("recordedExpense"), report.totals.expense, current.expenseIDs,
            LedgerFlowDirection::outflow },
          report.comparison.expense,
          QStringLiteral("expense") },
        { { QStringLiteral("net"), report.totals.net, operatingIDs(current),
            LedgerFlowDirection::all },
          report.comparison.net,
          QString() },
    };
}

QList<ReportBridgeLine> bridge(const FinancialReportData &report)
{
    const FinanceOverviewData &current = report.comparison.current;
    QList<ReportBridgeLine> lines;
    // The three extra places are for the opening, net and closing lines around the bridge items.
    lines.reserve(report.bridge.size() + 3);
    lines.append(
        { QStringLiteral("opening"),
          { QStringLiteral("opening"), report.totals.openingBalance, current.openingBalanceIDs },
          ReportBridgeLine::Day::periodStart });
    lines.append({ QStringLiteral("net"),
                   { QStringLiteral("net"), report.totals.net, operatingIDs(current) } });
    for (const FinanceBridgeItem &item : report.bridge) {
        // The first line already uses the key "opening" for the balance before the period. An item
        // with that ID therefore gets the line ID "item-opening" and the key "openingEntry", which
        // keeps the two apart.
        const QString key
            = item.id == QLatin1String("opening") ? QStringLiteral("openingEntry") : item.id;
        lines.append(
            { QStringLiteral("item-") + item.id, { key, item.amount, item.transactionIDs } });
    }
    lines.append(
        { QStringLiteral("closing"),
          { QStringLiteral("closing"), report.totals.closingBalance, current.closingBalanceIDs },
          ReportBridgeLine::Day::cutoff });
    return lines;
}

// Without flow data both movement amounts are empty, yet their record IDs are still passed on. The
// two balances come from the totals and do not depend on the flow.
QList<ReportFigure> accountMovements(const FinancialAccountRow &row)
{
    const std::optional<qint64> inflow = row.flow ? row.flow->inflow : std::nullopt;
    const std::optional<qint64> outflow = row.flow ? row.flow->outflow : std::nullopt;
    return {
        { QStringLiteral("opening"), row.totals.openingBalance, row.finance.openingBalanceIDs,
          LedgerFlowDirection::all },
        { QStringLiteral("inflow"), inflow, row.finance.incomeIDs, LedgerFlowDirection::inflow },
        { QStringLiteral("outflow"), outflow, row.finance.expenseIDs,
          LedgerFlowDirection::outflow },
        { QStringLiteral("closing"), row.totals.closingBalance, row.finance.closingBalanceIDs,
          LedgerFlowDirection::all },
    };
}

// Takes the first bridge item with the ID "opening" and looks no further. An item without records
// gives no figure, even if its amount is not zero.
std::optional<ReportFigure> accountOpeningEntries(const FinancialAccountRow &row)
{
    for (const FinanceBridgeItem &item : row.bridge) {
        if (item.id != QLatin1String("opening"))
            continue;
        if (item.transactionIDs.isEmpty())
            return std::nullopt;
        return ReportFigure{ QStringLiteral("openingEntry"), item.amount, item.transactionIDs,
                             LedgerFlowDirection::all };
    }
    return std::nullopt;
}

} // namespace ReportFigures
