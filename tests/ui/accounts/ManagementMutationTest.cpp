/*
 * Runs managementMutationIsUncertain over a table of failures and checks which of them leave it
 * open whether a change was saved. Each failure is wrapped in an exception pointer, the form the
 * classifier takes, and the row's expected answer is compared with the result.
 */
#include "shared/ManagementMutation.h"

#include "foundation/LedgerError.h"
#include "model/JsonCodec.h"
#include "service/APICancelled.h"
#include "service/APIError.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

template <class E> std::exception_ptr failureOf(E error)
{
    // The pointer holds the error under its static type E, so the classifier meets exactly the
    // class that each row names.
    return std::make_exception_ptr(std::move(error));
}

TEST(ManagementMutationTest, ClassifiesEachFailureThatMayHaveReachedTheService)
{
    struct Case
    {
        const char *what;
        std::exception_ptr failure;
        bool uncertain;
    };
    // With status 0 the code decides, in either letter case. Among the HTTP statuses listed, the
    // edge lies between 499, which is a certain refusal, and 500, which is uncertain. An empty
    // pointer is not uncertain.
    const Case cases[] = {
        { "network", failureOf(APIError(0, "NETWORK")), true },
        { "network in lower case", failureOf(APIError(0, "network")), true },
        { "unreadable answer", failureOf(APIError(0, "INVALID_RESPONSE")), true },
        { "unreadable answer, mixed case", failureOf(APIError(0, "Invalid_Response")), true },
        { "internal fault", failureOf(APIError(500, "internal")), true },
        { "gateway", failureOf(APIError(502, "HTTP_ERROR")), true },
        { "unavailable", failureOf(APIError(503, "unavailable")), true },
        { "last 4xx", failureOf(APIError(499, "HTTP_ERROR")), false },
        { "refusal", failureOf(APIError(409, "email_exists")), false },
        { "forbidden", failureOf(APIError(403, "forbidden")), false },
        { "busy", failureOf(APIError(0, "BUSY")), false },
        { "no session", failureOf(APIError(0, "NO_SESSION")), false },
        { "invalid input", failureOf(APIError(0, "INVALID_INPUT")), false },
        { "transport", failureOf(NetworkReplyFailure(QNetworkReply::RemoteHostClosedError)), true },
        { "cancelled", failureOf(APICancelled()), true },
        { "undecodable", failureOf(Json::DecodeError("cut off")), true },
        { "anything else", failureOf(std::runtime_error("disk")), false },
        { "nothing", std::exception_ptr(), false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(managementMutationIsUncertain(c.failure), c.uncertain) << c.what;
}

} // namespace
