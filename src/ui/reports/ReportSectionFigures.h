#pragma once

#include "finance/FinancialReportData.h"
#include "period/LedgerFlowDirection.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

struct ReportCashSource;

// One figure of the reports page that opens the records behind it: its key (also the word key
// of its label), the amount (none: unknown, and the figure cannot be opened), the records and
// the direction in which the records sheet lists them.
struct ReportFigure
{
    QString key;
    std::optional<qint64> amount;
    FinanceRecordIDs ids; // a balance's set is made only when its records are opened
    LedgerFlowDirection flow = LedgerFlowDirection::all;

    friend bool operator==(const ReportFigure &, const ReportFigure &) = default;
};

// A headline figure of the cash analysis: with its change against the compared period and the
// transaction colour kind of its amount (empty: the ink colour).
struct ReportHeadlineFigure
{
    ReportFigure figure;
    MetricComparison change;
    QString colorKind;
};

// A line of the fund bridge: its id, the figure (keyed by its label's word key) and the day its
// label names, if any.
struct ReportBridgeLine
{
    enum class Day { none, periodStart, cutoff };

    QString id;
    ReportFigure figure;
    Day day = Day::none;
};

// Which figures the sections of the reports page show, in order, and what each opens; no
// widget. Everything is read from one computed report.
namespace ReportFigures {

// The period's operating records: income, refunds and expenses.
[[nodiscard]] QSet<QString> operatingIDs(const FinanceOverviewData &current);

// A cash source's inflow, outflow and net; the net is unknown when a side is or the difference
// does not fit.
[[nodiscard]] QList<ReportFigure> cashSource(const ReportCashSource &row);

// The cash analysis headline: recorded income, recorded expenses and the surplus of the
// operating records.
[[nodiscard]] QList<ReportHeadlineFigure> headline(const FinancialReportData &report);

// The fund bridge from the balance before the period to the closing balance: opening, net,
// every bridge item ("item-<id>"; the opening item reads "openingEntry"), closing.
[[nodiscard]] QList<ReportBridgeLine> bridge(const FinancialReportData &report);

// One account's balance movements: opening, inflow, outflow and closing.
[[nodiscard]] QList<ReportFigure> accountMovements(const FinancialAccountRow &row);
// The account's opening entries within the period, when records make them up.
[[nodiscard]] std::optional<ReportFigure> accountOpeningEntries(const FinancialAccountRow &row);

} // namespace ReportFigures
