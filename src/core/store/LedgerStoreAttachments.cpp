// Receipts: upload, linking to a transaction, download through the member's receipt cache, and
// the cache's size and clearing for the storage sheet.
#include "store/LedgerStoreOperation.h"

#include "model/JsonCodec.h"
#include "rules/ShownName.h"
#include "service/APIError.h"
#include "store/AttachmentFilename.h"
#include "store/BackgroundWork.h"
#include "store/FileSystemError.h"
#include "store/ReceiptCache.h"

#include <QPointer>
#include <algorithm>

using BackgroundWork::Priority;

namespace {

const QString kFileTooLarge = QStringLiteral("FILE_TOO_LARGE");

} // namespace

QCoro::Task<Attachment> LedgerStore::uploadAttachment(QString name, QString mime, QByteArray data)
{
    // A file's name is nobody's typing, yet other members see it on the receipt card: it is sent
    // without the white space around it and with what no shown name may hold replaced, rather
    // than refused. The file's bytes go as they are.
    const QString sentName = ShownName::withRefusedCharactersReplaced(name);
    return operation(true, [this, sentName, mime, data]() -> QCoro::Task<Attachment> {
        if (data.size() > kMaxUploadBytes)
            throw APIError(413, kFileTooLarge);
        // Base64 of up to 10 MiB and its JSON envelope are built off the interface thread.
        const auto encode = [sentName, mime, data] {
            return Json::encode(Upload{ sentName, mime, QString::fromLatin1(data.toBase64()) });
        };
        const QByteArray body = co_await BackgroundWork::run(Priority::UserInitiated, encode);
        const APIClient api = client();
        if (!m_token)
            throw APIError(0, APIErrorCode::kNoSession);
        const QString path = QStringLiteral("v1/attachments");
        const QString method = QStringLiteral("POST");
        const QByteArray answer = co_await api.bytes(path, method, m_token, body);
        Attachment attachment = APIClient::decodeAnswer<Attachment>(answer);
        // Lets a download name and size-check the receipt before any entry links it.
        m_uploadedAttachmentMetadata.insert(attachment.id, attachment);
        co_return attachment;
    });
}

QCoro::Task<void> LedgerStore::attach(QString transactionID, QList<QString> attachmentIDs)
{
    // Checked ahead of the busy flag: a bad id is the calling page's to report.
    const QString path = QStringLiteral("v1/transactions/") + segment(transactionID)
        + QStringLiteral("/attachments");
    const QString method = QStringLiteral("POST");
    const QByteArray body = Json::encode(AttachmentLink{ attachmentIDs });
    co_await mutate(path, method, body, true);
}

QCoro::Task<QString> LedgerStore::downloadAttachment(QString id)
{
    return operation(true, [this, id] { return downloadAttachmentBody(id); });
}

QCoro::Task<QString> LedgerStore::downloadAttachmentBody(QString requestedID)
{
    // The id names a folder in the cache and a service path; it is checked before either.
    const QString id = segment(requestedID);
    std::optional<Attachment> record;
    if (m_snapshot) {
        const auto &attachments = m_snapshot->attachments;
        const auto found = std::find_if(attachments.cbegin(), attachments.cend(),
                                        [&](const Attachment &a) { return a.id == id; });
        if (found != attachments.cend())
            record = *found;
    }
    if (!record && m_uploadedAttachmentMetadata.contains(id))
        record = m_uploadedAttachmentMetadata.value(id);

    const QString filename = AttachmentFilename::safeBasename(
        record ? std::optional(record->name) : std::nullopt,
        record ? std::optional(record->mime) : std::nullopt, locale());
    const QString root = cacheRoot(attachmentCacheNamespace());
    const std::optional<qint64> expectedBytes
        = record ? std::optional(record->byteCount) : std::nullopt;

    const auto probe = [root, id, filename, expectedBytes] {
        return ReceiptCache::cachedAttachment(root, id, filename, expectedBytes);
    };
    std::optional<QString> cached = co_await BackgroundWork::run(Priority::UserInitiated, probe);
    if (!cached) {
        const APIClient api = client();
        if (!m_token)
            throw APIError(0, APIErrorCode::kNoSession);
        const QString path = QStringLiteral("v1/attachments/") + id;
        const QString method = QStringLiteral("GET");
        const QByteArray bytes = co_await api.bytes(path, method, m_token);
        const auto write = [bytes, root, id, filename] {
            return ReceiptCache::writeCachedAttachment(bytes, root, id, filename);
        };
        cached = co_await BackgroundWork::run(Priority::UserInitiated, write);
    }
    const auto measure = [root] {
        return ReceiptCache::cacheSize(root);
    };
    const qint64 size = co_await BackgroundWork::run(Priority::Utility, measure);
    setAttachmentCacheBytes(size);
    co_return *cached;
}

QCoro::Task<void> LedgerStore::refreshAttachmentCacheSize()
{
    qint64 bytes = 0;
    // The measurement runs elsewhere; a store gone meanwhile (a closed preview) is not touched.
    const QPointer<LedgerStore> self(this);
    try {
        if (m_snapshot) {
            const QString root = cacheRoot(attachmentCacheNamespace());
            const auto measure = [root] {
                return ReceiptCache::cacheSize(root);
            };
            bytes = co_await BackgroundWork::run(Priority::Utility, measure);
        }
    } catch (...) {
        // Without a measurable cache the figure reads 0.
        bytes = 0;
    }
    if (self)
        setAttachmentCacheBytes(bytes);
}

QCoro::Task<void> LedgerStore::clearAttachmentCache()
{
    if (!m_snapshot) {
        setAttachmentCacheBytes(0);
        co_return;
    }
    const QString cacheNamespace = attachmentCacheNamespace();
    const auto remove = [cacheNamespace] {
        try {
            removeCache(cacheNamespace);
        } catch (const APIError &) {
            throw FileSystemError(QStringLiteral("cannot remove the receipt cache"));
        }
    };
    co_await BackgroundWork::run(Priority::Utility, remove);
    setAttachmentCacheBytes(0);
}
