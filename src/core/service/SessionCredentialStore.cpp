/*
 * Wraps the blocking virtuals in coroutines, so whatever they throw surfaces when the task is
 * awaited, not at the call.
 */
#include "service/SessionCredentialStore.h"

QCoro::Task<std::optional<SavedSession>> SessionCredentialStore::readSession(QString server)
{
    co_return read(server);
}

QCoro::Task<void> SessionCredentialStore::saveSession(SavedSession session, QString server)
{
    save(session, server);
    co_return;
}

QCoro::Task<void> SessionCredentialStore::deleteSession(QString server)
{
    remove(server);
    co_return;
}
