#include "reports/ReportFundsOverview.h"

ReportFundsOverview ReportFundsOverview::compute(const LedgerSnapshot &snapshot,
                                                 const ReportBrowseState &browsing)
{
    ReportFundsOverview overview;
    overview.rows = CurrencyFundsData(snapshot, browsing.period, browsing.now).rows;
    for (const CurrencyFundsSummary &row : std::as_const(overview.rows)) {
        overview.comparisons.insert(row.currency,
                                    FundsComparison(snapshot, browsing.period, row.currency,
                                                    browsing.now, QString(),
                                                    browsing.comparisonBasis, std::nullopt));
    }
    return overview;
}
