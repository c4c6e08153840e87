#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>

// Starts an asynchronous operation from a button and returns at once. A failure becomes a
// message (`message`, usually `ledgerError` in the store's locale) handed to `publish` (the
// store's error message); a cancellation is not a failure and publishes nothing. The operation
// is kept alive until it finishes; nothing cancels it.
void ledgerTask(std::function<QCoro::Task<>()> operation,
                std::function<void(const QString &)> publish,
                std::function<QString(const std::exception_ptr &)> message);

// Starts an operation that reports its own outcome (in its page's state, or nowhere when the
// page is gone); a failure it lets through is dropped.
void ledgerTask(std::function<QCoro::Task<>()> operation);
