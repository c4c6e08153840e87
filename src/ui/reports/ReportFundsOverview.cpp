#include "reports/ReportFundsOverview.h"

#include <QtConcurrent/QtConcurrentMap>

#include <optional>
#include <vector>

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
    std::vector<std::optional<FundsComparison>> found(size_t(rows.size()));
    std::vector<qsizetype> missing;
    for (qsizetype at = 0; at < rows.size(); ++at) {
        if (const FundsComparison *given = known ? known(rows[at].currency) : nullptr)
            found[size_t(at)] = *given;
        else
            missing.push_back(at);
    }
    QtConcurrent::blockingMap(missing, [&](qsizetype at) {
        found[size_t(at)].emplace(snapshot, browsing.period, rows[at].currency, browsing.now,
                                  QString(), browsing.comparisonBasis, std::nullopt);
    });
    comparisons.clear();
    for (qsizetype at = 0; at < rows.size(); ++at)
        comparisons.insert(rows[at].currency, std::move(*found[size_t(at)]));
}
