#include "ReceiptType.h"

namespace ReceiptType {

namespace {

bool startsWith(QByteArrayView bytes, QByteArrayView prefix)
{
    return bytes.size() >= prefix.size() && bytes.first(prefix.size()) == prefix;
}

// An ISO media file whose "ftyp" box names an HEVC-coded HEIF brand, as its major or a
// compatible brand.
bool isHeif(QByteArrayView bytes)
{
    if (bytes.size() < 16 || bytes.sliced(4, 4) != QByteArrayView("ftyp"))
        return false;
    const auto byte = [&](qsizetype i) {
        return quint32(quint8(bytes[i]));
    };
    const quint32 boxSize = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    if (boxSize < 16 || boxSize > quint32(bytes.size()) || boxSize % 4 != 0)
        return false;
    // HEVC-coded brands only: the generic "mif1" is also carried by AVIF and other images.
    static const QByteArrayView brands[]
        = { "heic", "heix", "hevc", "hevx", "heim", "heis", "hevm", "hevs" };
    for (qsizetype at = 8; at + 4 <= qsizetype(boxSize); at += 4) {
        if (at == 12)
            continue; // the minor version, not a brand
        for (QByteArrayView brand : brands) {
            if (bytes.sliced(at, 4) == brand)
                return true;
        }
    }
    return false;
}

} // namespace

bool matches(const QString &mime, QByteArrayView bytes)
{
    if (mime == u"application/pdf")
        return startsWith(bytes, "%PDF-");
    if (mime == u"image/jpeg")
        return startsWith(bytes, "\xFF\xD8\xFF");
    if (mime == u"image/png")
        return startsWith(bytes, "\x89PNG\r\n\x1A\n");
    if (mime == u"image/heic" || mime == u"image/heif")
        return isHeif(bytes);
    return false;
}

} // namespace ReceiptType
