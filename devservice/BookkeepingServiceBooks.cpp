// The three books: financial settings, capital and dividends.
#include "BookkeepingService.h"

#include "ServiceError.h"

LedgerSnapshot BookkeepingService::submitFinancialSettings(const Session &session,
                                                           const FinancialSettingsCommand &)
{
    context(session);
    throw ServiceError::invalidInput(QStringLiteral("Not available yet."));
}

LedgerSnapshot BookkeepingService::submitCapital(const Session &session, const CapitalCommand &)
{
    context(session);
    throw ServiceError::invalidInput(QStringLiteral("Not available yet."));
}

LedgerSnapshot BookkeepingService::submitDividend(const Session &session, const DividendCommand &)
{
    context(session);
    throw ServiceError::invalidInput(QStringLiteral("Not available yet."));
}
