/*
 * Gives a void task a bool result, since std::optional<void> cannot exist, keeping only the
 * exception.
 */
#include "support/TaskOutcome.h"

std::exception_ptr settle(QCoro::Task<void> task)
{
    auto wrapped = [](QCoro::Task<void> inner) -> QCoro::Task<bool> {
        co_await std::move(inner);
        co_return true;
    };
    return waitForOutcome(wrapped(std::move(task))).error;
}
