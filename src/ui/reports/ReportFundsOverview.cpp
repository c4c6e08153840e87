/*
 * Builds the currency rows first and then attaches a comparison to each. The two steps can run
 * together or apart, but the rows must be in place before the comparisons, which are worked out
 * from them in parallel and stored by currency.
 */
#include "reports/ReportFundsOverview.h"

#include <QtConcurrent/QtConcurrentMap>

#include <optional>

ReportFundsOverview ReportFundsOverview::compute(const LedgerSnapshot &snapshot,
                                                 const ReportBrowseState &browsing)
{
    ReportFundsOverview overview = funds(snapshot, browsing);
    overview.compare(snapshot, browsing);
    return overview;
}

ReportFundsOverview ReportFundsOverview::funds(const LedgerSnapshot &snapshot,
                                               const ReportBrowseState &browsing)
{
    ReportFundsOverview overview;
    overview.rows = CurrencyFundsData(snapshot, browsing.period, browsing.now).rows;
    return overview;
}

void ReportFundsOverview::compare(const LedgerSnapshot &snapshot, const ReportBrowseState &browsing,
                                  const KnownComparison &known)
{
    // The call blocks until every row is done, so the references captured by the lambda stay
    // valid. Results come back in row order, whichever thread finishes first.
    const QList<FundsComparison> found = QtConcurrent::blockingMapped<QList<FundsComparison>>(
        rows, [&](const CurrencyFundsSummary &row) {
            // An empty function is never called. A given comparison is copied, so the pointer need
            // only stay valid during this call.
            if (const FundsComparison *given = known ? known(row.currency) : nullptr)
                return *given;
            return FundsComparison(snapshot, browsing.period, row.currency, browsing.now,
                                   QString(), browsing.comparisonBasis, std::nullopt);
        });
    // Clearing first drops currencies left from an earlier run; the shared index then pairs each
    // currency with its own result.
    comparisons.clear();
    for (qsizetype at = 0; at < rows.size(); ++at)
        comparisons.insert(rows[at].currency, found[at]);
}
