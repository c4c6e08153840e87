#pragma once

#include <QCoroTask>

#include <exception>
#include <optional>

// What a finished task produced: its value, or the exception it ended with.
template <class T> struct TaskOutcome
{
    std::optional<T> value;
    std::exception_ptr error;

    // The exception as E, when it is one.
    template <class E> [[nodiscard]] std::optional<E> errorAs() const
    {
        if (!error)
            return std::nullopt;
        try {
            std::rethrow_exception(error);
        } catch (const E &e) {
            return e;
        } catch (...) {
            return std::nullopt;
        }
    }
};

// Runs a task to its end in a nested event loop. QCoro::waitFor alone never returns when the
// task throws, so the task is wrapped into one that cannot.
template <class T> TaskOutcome<T> waitForOutcome(QCoro::Task<T> task)
{
    // The result is taken into a named local first: GCC 12 mishandles a co_await inside
    // aggregate initialisation and destroys the awaited value twice.
    auto settle = [](QCoro::Task<T> inner) -> QCoro::Task<TaskOutcome<T>> {
        TaskOutcome<T> outcome;
        try {
            T value = co_await std::move(inner);
            outcome.value = std::move(value);
        } catch (...) {
            outcome.error = std::current_exception();
        }
        co_return outcome;
    };
    return QCoro::waitFor(settle(std::move(task)));
}

// Runs a task to its end; the exception it ended with, or null.
std::exception_ptr settle(QCoro::Task<void> task);
template <class T> TaskOutcome<T> settle(QCoro::Task<T> task)
{
    return waitForOutcome(std::move(task));
}
