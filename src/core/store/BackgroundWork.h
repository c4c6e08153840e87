#pragma once

#include <QThread>
#include <QtConcurrent/qtconcurrenttask.h>

#include <QCoroFuture>
#include <QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

// Whole-file work that must not block the interface thread: the store hands it plain values,
// awaits it, and applies the result on the interface thread. A failure thrown by the work is
// rethrown to the awaiting coroutine unchanged.
namespace BackgroundWork {

// Pool priorities: the user waits for the result, or the result only updates a figure.
enum class Priority { UserInitiated, Utility };

namespace Detail {
template <class R> struct Outcome
{
    std::optional<R> value;
    std::exception_ptr failure;
};
template <> struct Outcome<void>
{
    std::exception_ptr failure;
};
} // namespace Detail

// `work` must capture only values it owns; it runs on a pool thread.
template <class Work>
auto run(Priority priority, Work work) -> QCoro::Task<std::invoke_result_t<Work>>
{
    using R = std::invoke_result_t<Work>;
    using Outcome = Detail::Outcome<R>;
    const int poolPriority
        = priority == Priority::UserInitiated ? QThread::HighPriority : QThread::LowPriority;
    // QFuture carries only QException subclasses across threads, so every failure travels as
    // an exception_ptr inside the result instead.
    auto guarded = [work]() mutable -> Outcome {
        Outcome outcome;
        try {
            if constexpr (std::is_void_v<R>)
                work();
            else
                outcome.value.emplace(work());
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        return outcome;
    };
    // The future is a named local: a temporary that lives across the suspension is what
    // GCC 12 gets wrong.
    QFuture<Outcome> future
        = QtConcurrent::task(std::move(guarded)).withPriority(poolPriority).spawn();
    Outcome outcome = co_await future;
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    if constexpr (!std::is_void_v<R>)
        co_return std::move(*outcome.value);
}

} // namespace BackgroundWork
