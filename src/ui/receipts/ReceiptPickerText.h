#pragma once

#include "model/Attachment.h"
#include "model/LedgerSnapshot.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <exception>
#include <optional>

class QMimeData;

// One pasted file: the first of the clipboard's formats a receipt may have.
struct PastedReceipt
{
    QByteArray data;
    QString mime;
    QString ext;

    friend bool operator==(const PastedReceipt &, const PastedReceipt &) = default;
};

// Byte counts before and after preparation of one upload from the picker.
struct ReceiptUploadSize
{
    qint64 original = 0;
    qint64 uploaded = 0;

    friend bool operator==(const ReceiptUploadSize &, const ReceiptUploadSize &) = default;
};

// The receipt picker's rules and texts, apart from its widgets: the room left for receipts, the
// sentences built around numbers, file names and types, and the receipts the picker knows.
namespace ReceiptPickerText {

inline constexpr int kMaxReceipts = 10;

// Adding is allowed while no intake runs, the store is idle and a receipt still fits.
[[nodiscard]] bool canAdd(bool uploading, qsizetype receiptCount, bool busy);

// The limit sentence with the room left (never below 0), by the exact locale code.
[[nodiscard]] QString limitMessage(qsizetype receiptCount, const QString &locale);
// The summary of a file batch that had failures, by the exact locale code.
[[nodiscard]] QString batchMessage(int succeeded, int failed, const QString &locale);
// "<count> / 10".
[[nodiscard]] QString counter(qsizetype receiptCount);

// The name every photo and pasted file gets: the interface language's word for a receipt, ".",
// the extension.
[[nodiscard]] QString generatedReceiptName(const QString &extension, const QString &locale);

// A byte count in decimal units (1 kB = 1000 bytes), written in the locale's way.
[[nodiscard]] QString byteCount(qint64 bytes, const QString &locale);
// "Compressed upload <original> → <uploaded>", for a receipt uploaded from this picker.
[[nodiscard]] QString sizeText(ReceiptUploadSize size, const QString &locale);
// "Compressed cloud receipt · <bytes>", for a receipt known from the snapshot.
[[nodiscard]] QString uploadedSizeText(qint64 bytes, const QString &locale);

// A file declared as a picture whose leading bytes are no picture at all (a text file named
// ".png", say). Told apart from a picture that fails to shrink, which it is not.
struct NotAnImage : std::exception
{
    [[nodiscard]] const char *what() const noexcept override { return "not an image"; }
};

// Throws NotAnImage when `mime` declares a picture and the bytes hold none of the kinds of
// picture receipts are read as.
void requirePicture(const QByteArray &data, const QString &mime);

// The message of a failed intake that is not about shrinking a picture: the file is no picture,
// or the service's or the transport's message.
[[nodiscard]] QString intakeError(const std::exception_ptr &error, const QString &locale);
// The message of a failed preparation or upload: one text for every preparation failure,
// otherwise intakeError().
[[nodiscard]] QString compressionError(const std::exception_ptr &error, const QString &locale);

// The MIME type a file name's extension designates; "application/octet-stream" for none.
[[nodiscard]] QString mimeForFileName(const QString &fileName);
// The usual extension of a MIME type, or `fallback` when it has none.
[[nodiscard]] QString extensionForMime(const QString &mime, const QString &fallback);

// The first of PNG, JPEG, HEIC and PDF the clipboard offers (a bare picture counts as PNG).
[[nodiscard]] std::optional<PastedReceipt> pastedReceipt(const QMimeData *data);

// For each listed identifier, the record this picker uploaded, else the snapshot's; identifiers
// neither knows are left out.
[[nodiscard]] QList<Attachment> availableAttachments(const QList<QString> &ids,
                                                     const QList<Attachment> &uploaded,
                                                     const std::optional<LedgerSnapshot> &snapshot);
// The first known record of `id`.
[[nodiscard]] std::optional<Attachment>
knownAttachment(const QString &id, const QList<Attachment> &uploaded,
                const std::optional<LedgerSnapshot> &snapshot);

// "doc" for a PDF record (its type written exactly so), "photo" for anything else or nothing.
[[nodiscard]] QString symbol(const std::optional<Attachment> &attachment);

} // namespace ReceiptPickerText
