#pragma once

#include "service/SessionCredentialStore.h"

// The saved sessions in the desktop's Secret Service (through QtKeychain): one secret per server
// text under the service name "Pelloran.session.v1", holding the JSON of a SavedSession. The
// plain-file fallback of QtKeychain stays off: without a usable Secret Service every call fails
// with "KEYCHAIN_UNAVAILABLE" and the caller keeps the session in memory only.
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
