#pragma once

#include <exception>

// Whether a management change that failed may still have been applied by the service: the answer
// was lost or unreadable, the service broke down (any 5xx), the transport failed or the wait was
// cancelled. Such a form locks and lets the user only check the outcome, because repeating the
// change could hand an account over twice or overwrite rights somebody else has just set.
// Codes are compared upper-cased; a time-out reaches here as "NETWORK". Every other failure
// (a 4xx refusal, "BUSY", "NO_SESSION", "INVALID_INPUT", "forbidden") is definite.
[[nodiscard]] bool managementMutationIsUncertain(const std::exception_ptr &failure);
