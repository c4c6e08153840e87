#include "receipts/ReceiptImageDecoder.h"

#include <QBuffer>
#include <QImageReader>

#include <libheif/heif.h>

#include <cmath>
#include <memory>

namespace {

// libheif's own per-side limit when nobody sets one.
constexpr qint64 kHeifDefaultSideLimit = 32768;

bool startsWith(QByteArrayView bytes, QByteArrayView prefix)
{
    return bytes.size() >= prefix.size() && bytes.first(prefix.size()) == prefix;
}

// Bytes a decoded picture of this many pixels may take, at four bytes a pixel, against Qt's
// image allocation limit (in megabytes; 0 means none).
bool withinAllocationLimit(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0)
        return false;
    const qint64 limitMB = QImageReader::allocationLimit();
    if (limitMB <= 0)
        return true;
    return width * height * 4 <= limitMB * 1024 * 1024;
}

QImage decodeWithQt(const QByteArray &bytes, const char *format, int longestSide)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid() || !withinAllocationLimit(size.width(), size.height()))
        return {};
    // Rotation by the stored orientation comes after scaling and keeps the longest side, so
    // the size before it is the one to scale.
    reader.setScaledSize(ReceiptImageDecoder::fitted(size, longestSide));
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

struct HeifContextFree
{
    void operator()(heif_context *context) const { heif_context_free(context); }
};
struct HeifHandleRelease
{
    void operator()(heif_image_handle *handle) const { heif_image_handle_release(handle); }
};
struct HeifImageRelease
{
    void operator()(heif_image *image) const { heif_image_release(image); }
};
struct HeifOptionsFree
{
    void operator()(heif_decoding_options *options) const { heif_decoding_options_free(options); }
};

QImage decodeHeif(const QByteArray &bytes, int longestSide)
{
    std::unique_ptr<heif_context, HeifContextFree> context(heif_context_alloc());
    if (!context)
        return {};
    // libheif refuses a side beyond its limit before it allocates anything. Its limit is per
    // side, so it gets the longest side a picture within Qt's budget could have (never looser
    // than its own default); the area itself is checked below against that same budget.
    const qint64 limitMB = QImageReader::allocationLimit();
    if (limitMB > 0) {
        const qint64 budgetPixels = limitMB * 1024 * 1024 / 4;
        heif_context_set_maximum_image_size_limit(
            context.get(), int(std::min<qint64>(budgetPixels, kHeifDefaultSideLimit)));
    }
    if (heif_context_read_from_memory_without_copy(context.get(), bytes.constData(),
                                                   size_t(bytes.size()), nullptr)
            .code
        != heif_error_Ok)
        return {};
    heif_image_handle *rawHandle = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &rawHandle).code != heif_error_Ok)
        return {};
    std::unique_ptr<heif_image_handle, HeifHandleRelease> handle(rawHandle);
    if (!withinAllocationLimit(heif_image_handle_get_ispe_width(handle.get()),
                               heif_image_handle_get_ispe_height(handle.get()))
        || !withinAllocationLimit(heif_image_handle_get_width(handle.get()),
                                  heif_image_handle_get_height(handle.get())))
        return {};

    const bool alpha = heif_image_handle_has_alpha_channel(handle.get());
    std::unique_ptr<heif_decoding_options, HeifOptionsFree> options(heif_decoding_options_alloc());
    // Rotation, mirroring and cropping stay on (the default): the picture comes out upright.
    options->convert_hdr_to_8bit = 1;
    heif_image *rawImage = nullptr;
    if (heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB,
                          alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                          options.get())
            .code
        != heif_error_Ok)
        return {};
    std::unique_ptr<heif_image, HeifImageRelease> image(rawImage);
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    int stride = 0;
    const uint8_t *plane
        = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    if (!plane || width <= 0 || height <= 0)
        return {};
    // A view of libheif's buffer; what is returned is always a picture of its own.
    const QImage full(plane, width, height, stride,
                      alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const QSize target = ReceiptImageDecoder::fitted(full.size(), longestSide);
    if (target == full.size())
        return full.copy();
    return full.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

namespace ReceiptImageDecoder {

FileKind kind(QByteArrayView bytes)
{
    if (startsWith(bytes, "%PDF-"))
        return FileKind::pdf;
    if (startsWith(bytes, "\xFF\xD8\xFF"))
        return FileKind::jpeg;
    if (startsWith(bytes, "\x89PNG\r\n\x1A\n"))
        return FileKind::png;
    if (bytes.size() >= 12) {
        const auto data = reinterpret_cast<const uint8_t *>(bytes.data());
        const int length = int(std::min<qsizetype>(bytes.size(), 4096));
        if (heif_check_filetype(data, length) == heif_filetype_yes_supported)
            return FileKind::heif;
    }
    return FileKind::other;
}

QSize fitted(QSize size, int longestSide)
{
    const int longest = std::max(size.width(), size.height());
    if (longestSide <= 0 || longest <= longestSide)
        return size;
    const double scale = double(longestSide) / double(longest);
    const auto side = [&](int value) {
        return value == longest ? longestSide : std::max(1, int(std::lround(value * scale)));
    };
    return QSize(side(size.width()), side(size.height()));
}

QImage decode(const QByteArray &bytes, int longestSide)
{
    switch (kind(bytes)) {
    case FileKind::jpeg:
        return decodeWithQt(bytes, "jpeg", longestSide);
    case FileKind::png:
        return decodeWithQt(bytes, "png", longestSide);
    case FileKind::heif:
        return decodeHeif(bytes, longestSide);
    case FileKind::pdf:
    case FileKind::other:
        break;
    }
    return {};
}

} // namespace ReceiptImageDecoder
