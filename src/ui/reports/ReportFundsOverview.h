#pragma once

#include "dashboard/CurrencyFundsData.h"
#include "finance/FundsComparison.h"
#include "model/LedgerSnapshot.h"
#include "reports/ReportBrowseState.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// The figures of the reports page's funds cards: the funds of every currency the member's
// visible accounts hold and each one's comparison on the page's basis, always over every
// visible account whatever the analysis below narrows to. Reads only its arguments and the
// shared per-snapshot preparations, so the page may compute it on a worker thread while it
// builds the rest.
struct ReportFundsOverview
{
    // A comparison over every visible account on the page's period, basis and moment that the
    // caller has already computed for a currency, or null. Asked from the pool as well, so it
    // only reads.
    using KnownComparison = std::function<const FundsComparison *(const QString &currency)>;

    QList<CurrencyFundsSummary> rows;
    QHash<QString, FundsComparison> comparisons; // by currency, one per row

    [[nodiscard]] static ReportFundsOverview compute(const LedgerSnapshot &snapshot,
                                                     const ReportBrowseState &browsing);
    // The rows alone; compare() adds their comparisons.
    [[nodiscard]] static ReportFundsOverview funds(const LedgerSnapshot &snapshot,
                                                   const ReportBrowseState &browsing);
    // Each row's comparison, taken from `known` where it has one and computed otherwise (side by
    // side, on the calling thread and the pool).
    void compare(const LedgerSnapshot &snapshot, const ReportBrowseState &browsing,
                 const KnownComparison &known = {});
};
