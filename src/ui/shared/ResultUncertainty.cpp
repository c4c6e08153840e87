/*
 * Sorts a stored exception by rethrowing it and letting the catch clauses pick out its type.
 */
#include "shared/ResultUncertainty.h"

#include "foundation/LedgerError.h"
#include "service/APICancelled.h"
#include "service/APIError.h"

bool resultIsUncertain(const std::exception_ptr &error)
{
    // No exception means no failure, hence nothing uncertain.
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const APICancelled &) {
        return true;
    } catch (const NetworkReplyFailure &) {
        return true;
    } catch (const APIError &failure) {
        // Status and code count separately: 503 is uncertain under any code, and kNetwork under
        // any status.
        return failure.status() >= 500 || failure.code() == APIErrorCode::kNetwork
            || failure.code() == APIErrorCode::kInvalidResponse;
    } catch (...) {
        return false;
    }
}
