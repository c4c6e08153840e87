/*
 * Keeps an uncertain result at once, and a definite failure only when it refuses a re-send with
 * one of four statuses.
 */
#include "shared/FinancialRequestRecovery.h"

#include "service/APIError.h"
#include "shared/ResultUncertainty.h"

namespace FinancialRequestRecovery {

bool shouldRetain(const std::exception_ptr &error, bool hadPendingRequest)
{
    if (resultIsUncertain(error))
        return true;
    // A first send that was definitely refused has no earlier attempt that could have succeeded.
    if (!hadPendingRequest)
        return false;
    const std::optional<APIError> failure = APIError::from(error);
    if (!failure)
        return false;
    const qint64 status = failure->status();
    return status == 401 || status == 403 || status == 404 || status == 429;
}

} // namespace FinancialRequestRecovery
