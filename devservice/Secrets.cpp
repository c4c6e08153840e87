/*
 * Derives password digests, draws random tokens and codes, and compares digests, keeping no state
 * between calls. hashPassword() and verifyPassword() have to run the same derivation, because a
 * password is checked by recomputing its digest from the stored salt. Salts, tokens and codes all
 * draw on the system generator.
 */
#include "Secrets.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace Secrets {

namespace {

// Enough work per guess to make an offline attack slow, little enough to keep sign-in and the
// sample company quick on a developer machine.
constexpr int kIterations = 60000;
// A PasswordHash records neither this length nor the iteration count, so changing either constant
// makes existing hashes fail to verify.
constexpr int kDigestBytes = 32;

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes;
}

} // namespace

PasswordHash hashPassword(const QString &password)
{
    PasswordHash hash;
    hash.salt = randomBytes(16);
    hash.digest = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(),
                                                     hash.salt, kIterations, kDigestBytes);
    return hash;
}

bool verifyPassword(const PasswordHash &hash, const QString &password)
{
    // A record lacking salt or digest matches no password, not even an empty one.
    if (hash.salt.isEmpty() || hash.digest.isEmpty())
        return false;
    const QByteArray candidate = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, password.toUtf8(), hash.salt, kIterations, kDigestBytes);
    return equalDigests(candidate, hash.digest);
}

QString randomToken(int bytes)
{
    // 32 bytes become 43 characters: 256 bits at 6 per character, rounded up.
    return QString::fromLatin1(randomBytes(bytes).toBase64(QByteArray::Base64UrlEncoding
                                                           | QByteArray::OmitTrailingEquals));
}

QString randomCode(int length, QStringView alphabet)
{
    QString code;
    code.reserve(length);
    auto *random = QRandomGenerator::system();
    // bounded() excludes its argument, so indexes stay within the alphabet, which must not be
    // empty.
    for (int i = 0; i < length; ++i)
        code.append(alphabet.at(qsizetype(random->bounded(quint32(alphabet.size())))));
    return code;
}

QByteArray digest(const QString &secret)
{
    return QCryptographicHash::hash(secret.toUtf8(), QCryptographicHash::Sha256);
}

bool equalDigests(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Collects the differences of all bytes instead of stopping at the first, so timing doesn't
    // show where digests diverge.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace Secrets
