#pragma once

#include <exception>

// Whether a failed write may still have reached the service, so that its command must be kept and
// only re-sent unchanged: a cancellation, a failure of the HTTP transport, an answer that could
// not be read ("NETWORK", "INVALID_RESPONSE") and any answer of status 500 or above. Every other
// failure (a 4xx refusal, an unreadable 4xx body, the client's own refusals such as "BUSY") is
// definite. Every form that holds a command after a failure asks this one rule.
[[nodiscard]] bool resultIsUncertain(const std::exception_ptr &error);
