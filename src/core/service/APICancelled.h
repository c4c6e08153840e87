#pragma once

#include <exception>

// The outcome of an exchange that was cancelled on purpose (APIClient::cancelAll()). It is not an
// APIError: a cancelled operation shows no message and leaves the session alone, so callers
// catch it apart from every failure. A time-out is never a cancellation; it is "NETWORK".
class APICancelled : public std::exception
{
public:
    const char *what() const noexcept override { return "request cancelled"; }
};
