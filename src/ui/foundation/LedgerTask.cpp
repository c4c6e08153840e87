#include "foundation/LedgerTask.h"

#include "foundation/LedgerError.h"

namespace {

// Takes everything by value so the frame owns the callables for as long as the task runs.
QCoro::Task<> runLedgerTask(std::function<QCoro::Task<>()> operation,
                            std::function<void(const QString &)> publish,
                            std::function<QString(const std::exception_ptr &)> message)
{
    std::exception_ptr failure;
    try {
        co_await operation();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure || isCancellation(failure))
        co_return;
    publish(message(failure));
}

} // namespace

void ledgerTask(std::function<QCoro::Task<>()> operation,
                std::function<void(const QString &)> publish,
                std::function<QString(const std::exception_ptr &)> message)
{
    // Dropping the handle detaches the task; it cleans itself up when it finishes.
    auto task = runLedgerTask(std::move(operation), std::move(publish), std::move(message));
    Q_UNUSED(task);
}

void ledgerTask(std::function<QCoro::Task<>()> operation)
{
    ledgerTask(
        std::move(operation), [](const QString &) {},
        [](const std::exception_ptr &) { return QString(); });
}
