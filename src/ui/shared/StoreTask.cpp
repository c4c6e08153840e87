/*
 * Hands a caller's coroutine to ledgerTask with one callback that words a failure and one that
 * publishes the text. The two-argument overload supplies ledgerError as the wording, and the
 * refresh goes through that overload.
 */
#include "shared/StoreTask.h"

#include "foundation/LedgerError.h"
#include "foundation/LedgerTask.h"
#include "store/LedgerStore.h"

#include <QPointer>

void runStoreTask(LedgerStore &store, std::function<QCoro::Task<>()> call)
{
    runStoreTask(store, std::move(call), ledgerError);
}

void runStoreTask(LedgerStore &store, std::function<QCoro::Task<>()> call,
                  std::function<QString(const std::exception_ptr &, const QString &)> describe)
{
    QPointer<LedgerStore> watched(&store);
    ledgerTask(
        std::move(call),
        [watched](const QString &message) {
            if (watched)
                watched->setErrorMessage(message);
        },
        [watched, describe = std::move(describe)](const std::exception_ptr &failure) {
            // The locale is read when the call fails, so a language change meanwhile counts;
            // without a store, describe is not called.
            return watched ? describe(failure, watched->locale()) : QString();
        });
}

void refreshStoreInBackground(LedgerStore &store)
{
    QPointer<LedgerStore> watched(&store);
    runStoreTask(store, [watched]() -> QCoro::Task<> {
        if (watched)
            co_await watched->refresh(true);
    });
}
