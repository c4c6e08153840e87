#pragma once

#include "model/SavedSession.h"

#include <QString>

#include <QCoroTask>

#include <optional>

// Where the saved session of each service address lives: one entry per server text, the text
// used unchanged. A read keeps three outcomes apart: a record, no entry (none), and a failure
// (APIError 0 "KEYCHAIN_UNAVAILABLE"). The store only calls the asynchronous companions.
class SessionCredentialStore
{
public:
    virtual ~SessionCredentialStore() = default;

    [[nodiscard]] virtual std::optional<SavedSession> read(const QString &server) = 0;
    // Replaces any earlier entry of the server text.
    virtual void save(const SavedSession &session, const QString &server) = 0;
    // Succeeds when there was no entry.
    virtual void remove(const QString &server) = 0;

    // The same operations without blocking the caller; by default they run the blocking ones.
    [[nodiscard]] virtual QCoro::Task<std::optional<SavedSession>> readSession(QString server);
    [[nodiscard]] virtual QCoro::Task<void> saveSession(SavedSession session, QString server);
    [[nodiscard]] virtual QCoro::Task<void> deleteSession(QString server);

    // The code of every failure of a credential store (status 0, empty message).
    static inline const QString kUnavailableCode = QStringLiteral("KEYCHAIN_UNAVAILABLE");
};
