#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// Bearer tokens. A token is handed out once and kept only as its digest, so the table cannot
// give a token back; every session is bound to one user and to the company it currently shows.
class SessionTable
{
public:
    struct Session
    {
        QString userID;
        QString companyID;
    };

    [[nodiscard]] QString issue(const QString &userID, const QString &companyID);
    [[nodiscard]] Session *find(const QString &token);
    void revoke(const QString &token);
    void revokeUser(const QString &userID);
    void revokeCompany(const QString &companyID);
    void clear() { m_sessions.clear(); }

private:
    QHash<QByteArray, Session> m_sessions; // token digest -> session
};
