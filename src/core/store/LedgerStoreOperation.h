#pragma once

// The operation wrapper of LedgerStore. A template, so it lives in a header; only the store's
// own sources include it.

#include "store/LedgerStore.h"

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace LedgerStoreDetail {
template <class T> struct TaskResult;
template <class T> struct TaskResult<QCoro::Task<T>>
{
    using type = T;
};
} // namespace LedgerStoreDetail

// `body` is taken by value: it lives in this frame for as long as the task it returns runs, so a
// lambda body may capture by value and be awaited safely.
template <class Body>
auto LedgerStore::operation(bool publishError, Body body, FailureWording wording)
    -> std::invoke_result_t<Body>
{
    using Result = typename LedgerStoreDetail::TaskResult<std::invoke_result_t<Body>>::type;
    // Tasks start eagerly, so the test and the taking of the flag happen before the caller
    // regains control: no other operation can slip in between.
    beginOperation();
    std::exception_ptr failure;
    if constexpr (std::is_void_v<Result>) {
        try {
            co_await body();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure) {
            setBusy(false);
            co_return;
        }
    } else {
        std::optional<Result> result;
        try {
            Result value = co_await body();
            result.emplace(std::move(value));
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure) {
            setBusy(false);
            co_return std::move(*result);
        }
    }
    co_await endFailedOperation(failure, publishError, std::move(wording));
    std::rethrow_exception(failure);
}
