/*
 * Keeps each session under the digest of its token: issue() stores the digest and hands out the
 * token, while find() and revoke() digest what they are given to reach the same entry.
 */
#include "SessionTable.h"

#include "Secrets.h"

QString SessionTable::issue(const QString &userID, const QString &companyID)
{
    const QString token = Secrets::randomToken(32);
    m_sessions.insert(Secrets::digest(token), Session{ userID, companyID });
    return token;
}

SessionTable::Session *SessionTable::find(const QString &token)
{
    if (token.isEmpty())
        return nullptr;
    const auto it = m_sessions.find(Secrets::digest(token));
    // Points into the hash itself, so a caller can change the session in place but must not keep
    // the pointer across an insert or a removal.
    return it == m_sessions.end() ? nullptr : &*it;
}

void SessionTable::revoke(const QString &token)
{
    m_sessions.remove(Secrets::digest(token));
}

void SessionTable::revokeCompany(const QString &companyID)
{
    m_sessions.removeIf([&](const auto &entry) { return entry.value().companyID == companyID; });
}

void SessionTable::revokeUser(const QString &userID)
{
    m_sessions.removeIf([&](const auto &entry) { return entry.value().userID == userID; });
}
