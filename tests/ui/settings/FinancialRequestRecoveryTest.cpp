/*
 * Checks which failures make the app hold on to a financial request so that it can be sent again.
 * Failures that leave the outcome open are kept on every attempt, some refusals are kept only when
 * the attempt was itself a retry, and the remaining errors let the request go.
 */
#include "shared/FinancialRequestRecovery.h"

#include "foundation/LedgerError.h"
#include "service/APICancelled.h"
#include "service/APIError.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(FinancialRequestRecoveryTest, UncertainAlwaysKeptRetriedRefusalsKeptOnlyOnARetry)
{
    struct Case
    {
        // Held as exception pointers so that unrelated types fit in one table.
        std::exception_ptr error;
        // The two columns differ for 401, 403, 404 and 429. Such a refusal settles a first
        // attempt, but on a retry it says nothing about what became of the earlier send.
        bool firstAttempt;
        bool retry;
        const char *what;
    } cases[] = {
        { std::make_exception_ptr(APICancelled()), true, true, "cancelled" },
        { std::make_exception_ptr(NetworkReplyFailure(QNetworkReply::TimeoutError)), true, true,
          "transport" },
        { std::make_exception_ptr(APIError(0, "NETWORK")), true, true, "NETWORK" },
        { std::make_exception_ptr(APIError(0, "INVALID_RESPONSE")), true, true, "unreadable" },
        { std::make_exception_ptr(APIError(502, "HTTP_ERROR")), true, true, "502" },
        { std::make_exception_ptr(APIError(401, "unauthorized")), false, true, "401" },
        { std::make_exception_ptr(APIError(403, "forbidden")), false, true, "403" },
        { std::make_exception_ptr(APIError(404, "not_found")), false, true, "404" },
        { std::make_exception_ptr(APIError(429, "rate_limited")), false, true, "429" },
        { std::make_exception_ptr(APIError(400, "invalid_input")), false, false, "400" },
        { std::make_exception_ptr(APIError(409, "financial_settings_revision_conflict")), false,
          false, "409" },
        { std::make_exception_ptr(APIError(0, "BUSY")), false, false, "BUSY" },
        { std::make_exception_ptr(std::runtime_error("other")), false, false, "other" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FinancialRequestRecovery::shouldRetain(c.error, false), c.firstAttempt) << c.what;
        EXPECT_EQ(FinancialRequestRecovery::shouldRetain(c.error, true), c.retry) << c.what;
    }
}

} // namespace
