/*
 * Supplies the picker's limits, sentences, file types and error texts as functions that keep no
 * changing state. For a file, the type comes from its name or from the clipboard, and
 * requirePicture() then holds that type against the leading bytes. Failures are turned into text
 * by a chain: compressionError() picks out preparation failures and hands the rest to
 * intakeError(), which picks out NotAnImage and leaves the remainder to ledgerError(). Records are
 * looked up among the picker's own uploads first and in the snapshot second.
 */
#include "receipts/ReceiptPickerText.h"

#include "foundation/LedgerError.h"
#include "model/RecordLookup.h"
#include "receipts/ReceiptCompressor.h"
#include "receipts/ReceiptImageDecoder.h"
#include "shared/EntryWords.h"
#include "store/AttachmentFilename.h"

#include <QBuffer>
#include <QImage>
#include <QLocale>
#include <QMimeData>
#include <QMimeDatabase>

namespace ReceiptPickerText {

bool canAdd(bool uploading, qsizetype receiptCount, bool busy)
{
    // With 9 receipts one more fits; with 10 the comparison with 9 fails.
    return !uploading && !busy && receiptCount <= kMaxReceipts - 1;
}

QString limitMessage(qsizetype receiptCount, const QString &locale)
{
    // Clamped because the count may exceed the limit: 12 receipts would give -2 and are shown as
    // 0. The explicit template type is needed since the difference is a qsizetype and the 0 an
    // int.
    const QString room = QString::number(std::max<qsizetype>(kMaxReceipts - receiptCount, 0));
    // Codes are compared whole, so "en-GB" matches none of them and gets the Chinese sentence at
    // the end. The 10 is written into each sentence; a change of kMaxReceipts has to be repeated
    // here and in counter().
    if (locale == u"id-ID")
        return QStringLiteral("Maksimal 10 bukti per transaksi. Anda dapat menambah ") + room
            + QStringLiteral(" berkas lagi.");
    if (locale == u"vi-VN")
        return QStringLiteral("Tối đa 10 chứng từ mỗi giao dịch. Có thể thêm ") + room
            + QStringLiteral(" tệp.");
    if (locale == u"en-US")
        return QStringLiteral("Up to 10 receipts per transaction. You can add ") + room
            + QStringLiteral(" more files.");
    return QStringLiteral("每笔最多 10 个凭证，还可以添加 ") + room + QStringLiteral(" 个。");
}

// Like limitMessage(), an unlisted locale code falls through to the Chinese sentence.
QString batchMessage(int succeeded, int failed, const QString &locale)
{
    const QString ok = QString::number(succeeded);
    const QString bad = QString::number(failed);
    if (locale == u"id-ID")
        return ok + QStringLiteral(" berkas diunggah, ") + bad
            + QStringLiteral(" gagal. Pilih kembali berkas yang gagal untuk mencoba lagi.");
    if (locale == u"vi-VN")
        return QStringLiteral("Đã tải ") + ok + QStringLiteral(" tệp, ") + bad
            + QStringLiteral(" tệp lỗi. Chọn lại tệp lỗi để thử lại.");
    if (locale == u"en-US")
        return ok + QStringLiteral(" files uploaded; ") + bad
            + QStringLiteral(" failed. Select the failed files again to retry.");
    return QStringLiteral("已上传 ") + ok + QStringLiteral(" 个，失败 ") + bad
        + QStringLiteral(" 个。可重新选择失败文件重试。");
}

QString counter(qsizetype receiptCount)
{
    return QString::number(receiptCount) + QStringLiteral(" / 10");
}

QString generatedReceiptName(const QString &extension, const QString &locale)
{
    // The dot is added here, so the extension must come without one: "png", not ".png".
    return AttachmentFilename::defaultBaseName(locale) + QLatin1Char('.') + extension;
}

QString byteCount(qint64 bytes, const QString &locale)
{
    // QLocale names use an underscore, so "vi-VN" becomes "vi_VN". The replacement works on a copy
    // because replace() changes the string in place.
    const QLocale numbers(QString(locale).replace(QLatin1Char('-'), QLatin1Char('_')));
    // Whole bytes and kilobytes, one decimal from megabytes up.
    const int precision = bytes < 1'000'000 ? 0 : 1;
    // The SI format counts in thousands, which keeps it in step with the 1'000'000 threshold
    // above: in en-US 52'400 bytes read "52 kB" and 1'100'000 read "1.1 MB".
    return numbers.formattedDataSize(bytes, precision, QLocale::DataSizeSIFormat);
}

namespace {

// A size note wraps where its place is narrow, but never between a figure and its unit.
QString unbroken(QString figure)
{
    // The parameter is a copy, so the caller's text keeps its ordinary spaces.
    figure.replace(QLatin1Char(' '), QChar(QChar::Nbsp));
    return figure;
}

} // namespace

QString sizeText(ReceiptUploadSize size, const QString &locale)
{
    // The arrow goes with the size it points to, so a wrapped note reads "→ 1.1 MB".
    return EntryWords::text(QStringLiteral("compressedUpload"), locale) + QLatin1Char(' ')
        + unbroken(byteCount(size.original, locale)) + QStringLiteral(" →") + QChar(QChar::Nbsp)
        + unbroken(byteCount(size.uploaded, locale));
}

QString uploadedSizeText(qint64 bytes, const QString &locale)
{
    return EntryWords::text(QStringLiteral("uploadedCompressed"), locale) + QStringLiteral(" · ")
        + unbroken(byteCount(bytes, locale));
}

void requirePicture(const QByteArray &data, const QString &mime)
{
    using Kind = ReceiptImageDecoder::FileKind;
    const Kind kind = ReceiptImageDecoder::kind(data);
    // A PDF declared as a picture is refused too. Types outside "image/" pass unchecked, and the
    // picture subtype is not compared with what the bytes hold.
    if (mime.startsWith(QLatin1String("image/")) && (kind == Kind::other || kind == Kind::pdf))
        throw NotAnImage();
}

QString intakeError(const std::exception_ptr &error, const QString &locale)
{
    // Rethrowing is how the type behind an exception_ptr is found. The pointer must not be null,
    // since std::rethrow_exception() requires a real exception.
    try {
        std::rethrow_exception(error);
    } catch (const NotAnImage &) {
        return EntryWords::text(QStringLiteral("notAnImage"), locale);
    } catch (...) {
        return ledgerError(error, locale);
    }
}

QString compressionError(const std::exception_ptr &error, const QString &locale)
{
    try {
        std::rethrow_exception(error);
    } catch (const ReceiptCompressionError &) {
        return EntryWords::text(QStringLiteral("compressionFailed"), locale);
    } catch (...) {
        // Anything but a preparation failure goes on with the original pointer, so NotAnImage
        // still gets its own text.
        return intakeError(error, locale);
    }
}

QString mimeForFileName(const QString &fileName)
{
    static const QString fallback = QStringLiteral("application/octet-stream");
    // MatchExtension looks at the name alone; the file is not opened and need not exist.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return fallback;
    return type.name();
}

QString extensionForMime(const QString &mime, const QString &fallback)
{
    // An unknown type gives an invalid QMimeType whose suffix is empty, which selects the
    // fallback. The suffix has no leading dot.
    const QString suffix = QMimeDatabase().mimeTypeForName(mime).preferredSuffix();
    return suffix.isEmpty() ? fallback : suffix;
}

std::optional<PastedReceipt> pastedReceipt(const QMimeData *data)
{
    if (!data)
        return std::nullopt;
    struct Representation
    {
        QString mime;
        QString ext;
    };
    // The order is the priority: a clipboard that offers both PNG and PDF yields the PNG.
    static const Representation representations[] = {
        { QStringLiteral("image/png"), QStringLiteral("png") },
        { QStringLiteral("image/jpeg"), QStringLiteral("jpg") },
        { QStringLiteral("image/heic"), QStringLiteral("heic") },
        { QStringLiteral("application/pdf"), QStringLiteral("pdf") },
    };
    for (const Representation &r : representations) {
        if (data->hasFormat(r.mime))
            return PastedReceipt{ data->data(r.mime), r.mime, r.ext };
    }
    // A picture copied inside this desktop may come only as a picture, not as file bytes; it is
    // offered as PNG, as the first representation above would be.
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // A null picture, a buffer that does not open and a failed encoding each lead to the empty
        // result below.
        if (!image.isNull() && buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"))
            return PastedReceipt{ bytes, QStringLiteral("image/png"), QStringLiteral("png") };
    }
    return std::nullopt;
}

std::optional<Attachment> knownAttachment(const QString &id, const QList<Attachment> &uploaded,
                                          const std::optional<LedgerSnapshot> &snapshot)
{
    // The picker's own record wins when both sources know the identifier, and it is found even if
    // the snapshot does not hold it yet.
    if (const Attachment *a = RecordLookup::find(uploaded, id))
        return *a;
    return snapshot ? RecordLookup::first(snapshot->attachments, id) : std::nullopt;
}

QList<Attachment> availableAttachments(const QList<QString> &ids, const QList<Attachment> &uploaded,
                                       const std::optional<LedgerSnapshot> &snapshot)
{
    // The result follows the order of the identifiers and repeats a repeated one. Since unknown
    // ones are skipped, positions here need not match positions in `ids`.
    QList<Attachment> known;
    for (const QString &id : ids) {
        if (std::optional<Attachment> a = knownAttachment(id, uploaded, snapshot))
            known.append(*a);
    }
    return known;
}

QString symbol(const std::optional<Attachment> &attachment)
{
    return attachment && attachment->mime == u"application/pdf" ? QStringLiteral("doc")
                                                                : QStringLiteral("photo");
}

} // namespace ReceiptPickerText
