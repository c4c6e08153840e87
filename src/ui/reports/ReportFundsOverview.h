#pragma once

#include "dashboard/CurrencyFundsData.h"
#include "finance/FundsComparison.h"
#include "model/LedgerSnapshot.h"
#include "reports/ReportBrowseState.h"

#include <QHash>
#include <QList>
#include <QString>

// The figures of the reports page's funds cards: the funds of every currency the member's
// visible accounts hold and each one's comparison on the page's basis, always over every
// visible account whatever the analysis below narrows to. Reads only its arguments and the
// shared per-snapshot preparations, so the page may compute it on a worker thread while it
// builds the rest.
struct ReportFundsOverview
{
    QList<CurrencyFundsSummary> rows;
    QHash<QString, FundsComparison> comparisons; // by currency, one per row

    [[nodiscard]] static ReportFundsOverview compute(const LedgerSnapshot &snapshot,
                                                     const ReportBrowseState &browsing);
};
