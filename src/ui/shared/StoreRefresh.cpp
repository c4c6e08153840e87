/*
 * Hands the store's refresh to ledgerTask, with one callback that words a failure and one that
 * publishes it.
 */
#include "shared/StoreRefresh.h"

#include "foundation/LedgerError.h"
#include "foundation/LedgerTask.h"
#include "store/LedgerStore.h"

#include <QPointer>

void refreshStoreInBackground(LedgerStore &store)
{
    QPointer<LedgerStore> watched(&store);
    // Copied now, so the failure callback needs no store; a later language change does not reach
    // the message.
    const QString locale = store.locale();
    ledgerTask(
        [watched]() -> QCoro::Task<> {
            if (watched)
                co_await watched->refresh(true);
        },
        [watched](const QString &message) {
            if (watched)
                watched->setErrorMessage(message);
        },
        [locale](const std::exception_ptr &failure) { return ledgerError(failure, locale); });
}
