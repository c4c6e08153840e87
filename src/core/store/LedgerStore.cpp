// The store's state and lifetime: published properties and the observation rule, what replacing
// the snapshot releases, the interface language, the service address and its client, the
// receipt-cache folders and forgetting a session.
#include "store/LedgerStore.h"

#include "language/AppLanguage.h"
#include "service/APIError.h"
#include "service/SessionKeychain.h"
#include "store/FolderRemoval.h"
#include "store/FreedMemory.h"
#include "store/PrivateExportFolder.h"
#include "store/ReceiptCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

LedgerStore::LedgerStore(const QUrl &baseURL, QSettings &languageDefaults,
                         std::unique_ptr<SessionCredentialStore> credentials, QObject *parent)
    : QObject(parent), m_endpoint(baseURL.toString()),
      m_credentials(credentials ? std::move(credentials) : std::make_unique<SessionKeychain>()),
      m_languageDefaults(languageDefaults)
{
    const QString stored = m_languageDefaults.value(AppLanguage::preferenceKey).toString();
    // Another value stays in the settings untouched; it just does not count.
    if (AppLanguage::supportedLocales().contains(stored))
        m_preferredAppLocale = stored;
    // Exports of earlier runs that ended without cleaning up (a crash, a kill).
    PrivateExportFolder::removeAbandoned();
    // The snapshot's large lists go back to the system when it is replaced or dropped.
    FreedMemory::keepLargeBlocksApart();
}

// Export files live as long as the store that made them: a client closed while signed in
// leaves none behind. Writes nothing else.
LedgerStore::~LedgerStore()
{
    deleteTemporaryDirectories();
}

void LedgerStore::setSnapshot(std::optional<LedgerSnapshot> snapshot,
                              std::optional<AnswerDigest> digest)
{
    m_snapshotDigest = snapshot ? digest : std::nullopt;
    std::optional<LedgerSnapshot> previous = std::exchange(m_snapshot, std::move(snapshot));
    if (previous == m_snapshot) {
        // An answer equal to what the pages already read (every refresh of an unchanged company)
        // keeps the records they share: holding the new copy too would keep two of them.
        m_snapshot.swap(previous);
        previous.reset();
        // That copy was many small blocks, whose space the allocator would otherwise keep; it
        // goes back once the application is idle, not while the member waits for the answer.
        FreedMemory::returnWhenIdle();
        return;
    }
    if (previous)
        releaseAfterSnapshotChange(*previous);
    emit snapshotChanged();
}

void LedgerStore::takeSnapshotAnswer(QByteArray answer)
{
    // A read of an unchanged company (the refresh right after signing in, above all) answers the
    // bytes of the snapshot already held; decoding them again would only build an equal copy.
    const AnswerDigest digest = AnswerDigest::of(answer);
    if (m_snapshot && m_snapshotDigest == digest) {
        // The text, a block of its own, goes at once. The decode that built the held snapshot and
        // the pages' first build from it leave free space in the heap, which goes back once the
        // application is idle, as when an equal decoded copy went (see setSnapshot).
        answer = QByteArray();
        FreedMemory::returnWhenIdle();
        return;
    }
    setSnapshot(APIClient::decodeAnswer<LedgerSnapshot>(std::move(answer)), digest);
}

void LedgerStore::showPreview(std::optional<LedgerSnapshot> snapshot)
{
    if (!m_token)
        setSnapshot(std::move(snapshot));
}

void LedgerStore::setBusy(bool busy)
{
    if (m_isBusy == busy)
        return;
    m_isBusy = busy;
    emit isBusyChanged();
}

void LedgerStore::setErrorMessage(const std::optional<QString> &message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

void LedgerStore::setNoticeMessage(const std::optional<QString> &message)
{
    if (m_noticeMessage == message)
        return;
    m_noticeMessage = message;
    emit noticeMessageChanged();
}

void LedgerStore::setIsDemo(bool demo)
{
    if (m_isDemo == demo)
        return;
    m_isDemo = demo;
    emit isDemoChanged();
}

void LedgerStore::setPendingCompanyRegistration(
    const std::optional<PendingCompanyRegistration> &value)
{
    if (m_pendingCompanyRegistration == value)
        return;
    m_pendingCompanyRegistration = value;
    emit pendingCompanyRegistrationChanged();
}

void LedgerStore::setAttachmentCacheBytes(qint64 bytes)
{
    if (m_attachmentCacheBytes == bytes)
        return;
    m_attachmentCacheBytes = bytes;
    emit attachmentCacheBytesChanged();
}

void LedgerStore::setServerURL(const QString &address)
{
    if (m_snapshot || m_isBusy)
        return;
    if (m_endpoint != address) {
        m_endpoint = address;
        emit serverURLChanged();
    }
    // A token belongs to the address it was issued by.
    m_token.reset();
    setPendingCompanyRegistration(std::nullopt);
}

QString LedgerStore::locale() const
{
    return m_preferredAppLocale.value_or(AppLanguage::runningLocale());
}

std::optional<QString> LedgerStore::memberPreferredLocale() const
{
    if (!m_snapshot)
        return std::nullopt;
    return m_snapshot->currentMember.locale;
}

bool LedgerStore::languagePreferenceNeedsRelaunch() const
{
    if (!m_snapshot)
        return false;
    return AppLanguage::resolve({ m_snapshot->currentMember.locale }) != locale();
}

bool LedgerStore::isLegacyDemo() const
{
    if (!m_isDemo)
        return false;
    if (!m_snapshot || !m_snapshot->company.demo)
        return true;
    return m_snapshot->company.demo->version < DemoDescriptor::currentVersion;
}

void LedgerStore::setAppLanguage(const std::optional<QString> &locale)
{
    if (locale && !AppLanguage::supportedLocales().contains(*locale))
        return;
    if (m_preferredAppLocale != locale) {
        m_preferredAppLocale = locale;
        emit preferredAppLocaleChanged();
    }
    if (locale)
        m_languageDefaults.setValue(AppLanguage::preferenceKey, *locale);
    else
        m_languageDefaults.remove(AppLanguage::preferenceKey);
}

QString LedgerStore::attachmentCacheNamespace(const QString &endpoint, const QString &companyID,
                                              const QString &memberID)
{
    QByteArray text = endpoint.toUtf8();
    text.append('\0').append(companyID.toUtf8()).append('\0').append(memberID.toUtf8());
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

QString LedgerStore::attachmentCacheNamespace() const
{
    if (!m_snapshot)
        throw APIError(0, APIErrorCode::kNoSession);
    return attachmentCacheNamespace(m_endpoint, m_snapshot->company.id,
                                    m_snapshot->currentMember.id);
}

namespace {

// Lists compare in order, and an absent list differs from an empty one.
bool sameIdentityAndRights(const Member &a, const Member &b)
{
    return a.id == b.id && a.active == b.active && a.permissions == b.permissions
        && a.accountGrants == b.accountGrants && a.accountIDs == b.accountIDs && a.role == b.role;
}

// The user's cache folder itself (~/.cache), not the application's folder inside it: the
// receipt cache's layout is fixed from there ("Vantor/Receipts/<namespace>").
QString cacheBase()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        throw APIError(0, APIErrorCode::kUnknown);
    return base;
}

bool isNamespace(const QString &text)
{
    return text.size() == 64 && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
           });
}

} // namespace

void LedgerStore::releaseAfterSnapshotChange(const LedgerSnapshot &previous)
{
    if (m_snapshot && sameIdentityAndRights(previous.currentMember, m_snapshot->currentMember))
        return;
    // What the previous member could see must not outlive a change of who is signed in or
    // of what they may see.
    deleteTemporaryDirectories();
    try {
        removeCache(
            attachmentCacheNamespace(m_endpoint, previous.company.id, previous.currentMember.id));
    } catch (const APIError &) {
        // A folder that cannot be removed now is left; the new snapshot stands.
    }
    setAttachmentCacheBytes(0);
}

void LedgerStore::deleteTemporaryDirectories()
{
    for (const QString &folder : std::as_const(m_temporaryDirectories))
        PrivateExportFolder::removeFolder(folder);
    m_temporaryDirectories.clear();
}

void LedgerStore::removeLegacyReceiptCache()
{
    const QString application = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString generic = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (application.isEmpty() || generic.isEmpty())
        return;
    const QString legacy = QDir(application).absoluteFilePath(QStringLiteral("Vantor"));
    const QString current = QDir(generic).absoluteFilePath(QStringLiteral("Vantor"));
    // Without an application name both folders can be one; the current cache stays.
    if (legacy == current || current.startsWith(legacy + QLatin1Char('/')))
        return;
    ReceiptCache::removeInside(application, legacy);
}

QString LedgerStore::cacheRoot(const QString &cacheNamespace)
{
    // The namespace is always a digest; anything else could name a folder outside the root.
    if (!isNamespace(cacheNamespace))
        throw APIError(0, QStringLiteral("INVALID_ID"));
    return cacheBase() + QStringLiteral("/Vantor/Receipts/") + cacheNamespace;
}

void LedgerStore::removeCache(const QString &cacheNamespace)
{
    const QString path = cacheRoot(cacheNamespace);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return;
    // A link is removed itself, never followed; a folder only when it really lies below the
    // user's cache folder.
    if (info.isSymLink() || !info.isDir()) {
        if (!QFile::remove(path))
            throw APIError(0, APIErrorCode::kUnknown);
        return;
    }
    const QString base = QFileInfo(cacheBase()).canonicalFilePath();
    if (base.isEmpty() || !info.canonicalFilePath().startsWith(base + QLatin1Char('/')))
        throw APIError(0, APIErrorCode::kUnknown);
    if (!FolderRemoval::removeTree(path, FolderRemoval::Require::nothing))
        throw APIError(0, APIErrorCode::kUnknown);
}

void LedgerStore::clearMemory()
{
    if (m_snapshot) {
        try {
            removeCache(attachmentCacheNamespace());
        } catch (const APIError &) {
        }
    }
    m_token.reset();
    setSnapshot(std::nullopt);
    setIsDemo(false);
    setPendingCompanyRegistration(std::nullopt);
    setNoticeMessage(std::nullopt);
    m_reversalRequests.clear();
    m_uploadedAttachmentMetadata.clear();
    deleteTemporaryDirectories();
}

APIClient LedgerStore::client()
{
    const QUrl address = APIClient::validatedURL(m_endpoint);
    if (m_cachedClient && m_cachedClient->baseURL() == address)
        return *m_cachedClient;
    m_cachedClient.emplace(address);
    return *m_cachedClient;
}

QString LedgerStore::credentialServer() const
{
    return APIClient::validatedURL(m_endpoint).toString();
}
