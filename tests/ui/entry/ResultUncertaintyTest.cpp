/*
 * Checks which failures resultIsUncertain counts as leaving the result of a request open. One
 * table pairs an exception, held in a std::exception_ptr without being thrown, with the expected
 * answer, and a loop compares the two and names the failing row.
 */
#include "shared/ResultUncertainty.h"

#include "foundation/LedgerError.h"
#include "money/MoneyError.h"
#include "service/APICancelled.h"
#include "service/APIError.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ResultUncertaintyTest, OnlyFailuresThatMayHaveReachedTheServiceAreUncertain)
{
    // For an APIError both the status and the code count. Status 500 is uncertain while 499 is
    // not. With status 0 the code decides: NETWORK and INVALID_RESPONSE are uncertain; BUSY,
    // NO_SESSION and the lowercase network are not.
    struct Case
    {
        std::exception_ptr error;
        bool uncertain;
        const char *what;
    } cases[] = {
        { std::make_exception_ptr(APICancelled()), true, "cancelled" },
        { std::make_exception_ptr(NetworkReplyFailure(QNetworkReply::RemoteHostClosedError)), true,
          "transport" },
        { std::make_exception_ptr(NetworkReplyFailure(QNetworkReply::ProtocolFailure)), true,
          "any transport failure" },
        { std::make_exception_ptr(APIError(0, "NETWORK")), true, "NETWORK" },
        { std::make_exception_ptr(APIError(0, "INVALID_RESPONSE")), true, "INVALID_RESPONSE" },
        { std::make_exception_ptr(APIError(500, "internal")), true, "500" },
        { std::make_exception_ptr(APIError(503, "service_unavailable")), true, "503" },
        { std::make_exception_ptr(APIError(0, "network")), false, "code is case-sensitive" },
        { std::make_exception_ptr(APIError(499, "HTTP_ERROR")), false, "unreadable 4xx" },
        { std::make_exception_ptr(APIError(409, "conflict")), false, "409" },
        { std::make_exception_ptr(APIError(403, "forbidden")), false, "403" },
        { std::make_exception_ptr(APIError(401, "unauthorized")), false, "401" },
        { std::make_exception_ptr(APIError(0, "BUSY")), false, "BUSY" },
        { std::make_exception_ptr(APIError(0, "NO_SESSION")), false, "NO_SESSION" },
        { std::make_exception_ptr(MoneyError(MoneyError::Case::invalidFormat)), false, "money" },
        { std::make_exception_ptr(std::runtime_error("other")), false, "other" },
        { std::exception_ptr(), false, "none" },
    };
    // The last row passes a null pointer and expects false. std::rethrow_exception must not be
    // given a null pointer, so this case needs its answer before any rethrow.
    for (const Case &c : cases)
        EXPECT_EQ(resultIsUncertain(c.error), c.uncertain) << c.what;
}

} // namespace
