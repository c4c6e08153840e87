#pragma once

#include <QByteArray>
#include <QString>

// Passwords, tokens, tickets and codes. Nothing here keeps a secret in clear: passwords become
// salted PBKDF2 digests, bearer tokens and tickets are stored as SHA-256 digests of 256-bit
// random values, and comparisons of digests take the same time whatever they hold.
namespace Secrets {

struct PasswordHash
{
    QByteArray salt;
    QByteArray digest;
};

[[nodiscard]] PasswordHash hashPassword(const QString &password);
[[nodiscard]] bool verifyPassword(const PasswordHash &hash, const QString &password);

// A fresh random value of `bytes` bytes as URL-safe Base64 without padding.
[[nodiscard]] QString randomToken(int bytes = 32);
// `length` characters drawn from `alphabet` with the system's random source.
[[nodiscard]] QString randomCode(int length, QStringView alphabet);
// The digest under which a token, ticket or code is kept.
[[nodiscard]] QByteArray digest(const QString &secret);
[[nodiscard]] bool equalDigests(const QByteArray &a, const QByteArray &b);

} // namespace Secrets
