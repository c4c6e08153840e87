#pragma once

#include "service/SessionCredentialStore.h"

// The saved sessions in the desktop's Secret Service (through QtKeychain): one secret per server
// text under the service name "Pelloran.session.v1", holding the JSON of a SavedSession. The
// plain-file fallback of QtKeychain stays off. A desktop without any Secret Service (none on the
// session bus, none it can start) has no saved session: reading finds none and deleting has
// nothing to do, while saving fails with "KEYCHAIN_UNAVAILABLE" and the caller keeps the session
// in memory only. With a Secret Service present, any failure to read, save or delete is
// "KEYCHAIN_UNAVAILABLE", and so is an entry that does not hold a saved session.
class SessionKeychain final : public SessionCredentialStore
{
public:
    static inline const QString kServiceName = QStringLiteral("Pelloran.session.v1");

    [[nodiscard]] std::optional<SavedSession> read(const QString &server) override;
    void save(const SavedSession &session, const QString &server) override;
    void remove(const QString &server) override;

    [[nodiscard]] QCoro::Task<std::optional<SavedSession>> readSession(QString server) override;
    [[nodiscard]] QCoro::Task<void> saveSession(SavedSession session, QString server) override;
    [[nodiscard]] QCoro::Task<void> deleteSession(QString server) override;
};
