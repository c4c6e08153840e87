#include "receipts/ReceiptCompressor.h"

#include "receipts/ReceiptImageDecoder.h"

#include <QBuffer>
#include <QHashFunctions>
#include <QImageWriter>
#include <QPainter>

#include <cmath>
#include <optional>

namespace {

using Failure = ReceiptCompressionError::Case;

const QString kPDF = QStringLiteral("application/pdf");
const QString kJPEG = QStringLiteral("image/jpeg");
const QString kPNG = QStringLiteral("image/png");
const QString kHEIC = QStringLiteral("image/heic");
const QString kHEIF = QStringLiteral("image/heif");

[[noreturn]] void fail(Failure failure)
{
    throw ReceiptCompressionError(failure);
}

// HEIF goes up under the HEIC type, the one the service names; everything else keeps its own.
QString uploadedType(const QString &mime)
{
    return mime == kHEIF ? kHEIC : mime;
}

// JPEG has no transparency: a transparent screenshot is laid on white, as it looks on a page,
// rather than letting its hidden colour (usually black) show through.
QImage opaque(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

QByteArray encodeJpeg(const QImage &image, double quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        fail(Failure::outputFailed);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(int(std::lround(quality * 100)));
    if (!writer.write(opaque(image)))
        fail(Failure::outputFailed);
    return bytes;
}

} // namespace

const char *ReceiptCompressionError::what() const noexcept
{
    switch (m_case) {
    case Case::unreadableImage:
        return "unreadableImage";
    case Case::outputFailed:
        return "outputFailed";
    case Case::tooLarge:
        return "tooLarge";
    }
    return "tooLarge";
}

size_t qHash(const ReceiptCompressionError &error, size_t seed) noexcept
{
    return ::qHash(int(error.errorCase()), seed);
}

namespace ReceiptCompressor {

QString jpegName(const QString &name)
{
    // The last extension of the last path component; a leading dot starts a name, not an
    // extension, and a trailing dot leaves none.
    const qsizetype component = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1;
    const qsizetype dot = name.lastIndexOf(u'.');
    QString base = name;
    if (dot > component && dot < name.size() - 1)
        base = name.left(dot);
    if (base.isEmpty())
        base = QStringLiteral("Receipt");
    return base + QStringLiteral(".jpg");
}

PreparedReceipt prepare(const QByteArray &data, const QString &name, const QString &mime)
{
    const qint64 n = data.size();
    if (n == 0 || n > kMaxInputBytes)
        fail(Failure::tooLarge);
    if (mime == kPDF) {
        if (n > kMaxResultBytes)
            fail(Failure::tooLarge);
        return { data, name, mime, n };
    }
    const bool camera = mime == kJPEG || mime == kHEIC || mime == kHEIF;
    if (!camera && mime != kPNG)
        return { data, name, mime, n };
    if (camera && n <= kMaxKeptCameraBytes)
        return { data, name, uploadedType(mime), n };

    std::optional<QByteArray> best;
    for (const LadderRow &row : kLadder) {
        // Each row decodes afresh straight to its own size, so no full-size picture is kept
        // while the rows are tried.
        const QImage picture = ReceiptImageDecoder::decode(data, row.longestSide);
        if (picture.isNull())
            fail(Failure::unreadableImage);
        QByteArray encoded = encodeJpeg(picture, row.quality);
        const qint64 size = encoded.size();
        if (!best || size < best->size())
            best = std::move(encoded);
        if (size <= kTargetBytes)
            break;
    }
    if (!best || best->size() > kMaxResultBytes)
        fail(Failure::tooLarge);
    if (best->size() < n || n > kMaxResultBytes)
        return { *best, jpegName(name), kJPEG, n };
    return { data, name, uploadedType(mime), n };
}

} // namespace ReceiptCompressor
