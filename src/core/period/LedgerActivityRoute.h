#pragma once

#include "period/LedgerPeriod.h"

#include <QString>

// A request to open the ledger on the records behind a figure another page shows.
struct LedgerActivityRoute
{
    QString companyID; // a route for another company than the loaded one is not followed
    QString currency;
    LedgerPeriod period;
    QString cutoffDate; // day identifier of the last day whose records make up the figure
    QString accountID; // empty: every account
};
