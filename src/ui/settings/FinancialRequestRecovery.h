#pragma once

#include <exception>

// Whether a failed settings or opening-balance request keeps its command for an unchanged re-send.
namespace FinancialRequestRecovery {

// True when the outcome is uncertain (resultIsUncertain). A re-send of a command that was already
// pending is also kept when it was refused with 401, 403, 404 or 429: the first attempt may have
// succeeded, and such a refusal of the second says nothing about the first.
[[nodiscard]] bool shouldRetain(const std::exception_ptr &error, bool hadPendingRequest);

} // namespace FinancialRequestRecovery
