#include "shared/ManagementMutation.h"

#include "model/JsonCodec.h"
#include "service/APIError.h"
#include "shared/ResultUncertainty.h"

bool managementMutationIsUncertain(const std::exception_ptr &failure)
{
    if (resultIsUncertain(failure))
        return true;
    if (!failure)
        return false;
    // Beyond the entry forms' rule: the client's codes in any letter case, and an answer that
    // arrived but did not decode.
    try {
        std::rethrow_exception(failure);
    } catch (const APIError &error) {
        const QString code = error.code().toUpper();
        return code == APIErrorCode::kNetwork || code == APIErrorCode::kInvalidResponse;
    } catch (const Json::DecodeError &) {
        return true;
    } catch (...) {
        return false;
    }
}
