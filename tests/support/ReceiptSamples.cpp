/*
 * Paints sample pictures in memory, encodes them through Qt (JPEG, PNG) or libheif (HEIC), and
 * grows the encoded bytes to a wanted size. photo() lays seeded grain over page(); the encoders
 * take any of the pictures, and the padding works on finished files without decoding them. heic()
 * gives empty bytes when a step it checks fails.
 */
#include "support/ReceiptSamples.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>

#include <libheif/heif.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace ReceiptSamples {

QImage page(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(245, 240, 228));
    gradient.setColorAt(1, QColor(210, 205, 190));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40));
    // At least one pixel, or the loop below would never advance. A height of 800 gives bars of 20,
    // one every 60 pixels from 100 up to 640.
    const int bar = std::max(1, size.height() / 40);
    for (int y = size.height() / 8; y < size.height() * 7 / 8; y += bar * 3)
        painter.drawRect(size.width() / 10, y, size.width() * 7 / 10, bar);
    return image;
}

QImage photo(QSize size, quint32 seed)
{
    QImage image = page(size);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // One value from -12 to 12 for all three channels, so the grain changes brightness
            // rather than colour. Clamping keeps 245 + 12 at 255 instead of spilling into the next
            // channel.
            const int grain = int(random.bounded(25)) - 12;
            const auto channel = [grain](int value) {
                return std::clamp(value + grain, 0, 255);
            };
            line[x]
                = qRgb(channel(qRed(line[x])), channel(qGreen(line[x])), channel(qBlue(line[x])));
        }
    }
    return image;
}

QImage noise(QSize size, quint32 seed, int block)
{
    // Rounded up so the cells cover the whole picture: 100 pixels in blocks of 8 need 13 cells,
    // 104 pixels, and the copy below cuts off the extra 4. `block` is a divisor and must be at
    // least 1.
    const QSize cells((size.width() + block - 1) / block, (size.height() + block - 1) / block);
    QImage small(cells, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < cells.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(small.scanLine(y));
        // Fills all four bytes of each pixel with random bits; the top byte is then set to 0xFF,
        // as Format_RGB32 expects.
        random.fillRange(line, cells.width());
        for (int x = 0; x < cells.width(); ++x)
            line[x] |= 0xFF000000u;
    }
    if (block == 1)
        return small;
    // Fast scaling repeats the nearest pixel and keeps the squares hard-edged; smooth scaling
    // would blend them and make the picture easier to compress.
    return small.scaled(cells * block, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .copy(QRect(QPoint(0, 0), size));
}

QImage marked(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width() / 2, size.height() / 2, Qt::red);
    return image;
}

QByteArray jpeg(const QImage &image, int quality, QImageIOHandler::Transformations transformation)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setTransformation(transformation);
    writer.write(image);
    return bytes;
}

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.write(image);
    return bytes;
}

bool canEncodeHeic()
{
    return heif_have_encoder_for_format(heif_compression_HEVC) != 0;
}

namespace {

// These deleters give each libheif handle to a unique_ptr, so that heic() can return early at any
// step without leaking.
struct ContextFree
{
    void operator()(heif_context *c) const { heif_context_free(c); }
};
struct ImageRelease
{
    void operator()(heif_image *i) const { heif_image_release(i); }
};
struct EncoderRelease
{
    void operator()(heif_encoder *e) const { heif_encoder_release(e); }
};
struct OptionsFree
{
    void operator()(heif_encoding_options *o) const { heif_encoding_options_free(o); }
};

// libheif hands over the finished file through this callback; `userdata` is the QByteArray passed
// to heif_context_write(). Appending keeps the order if the data comes in pieces, and the Ok
// result lets the writing go on.
heif_error appendBytes(heif_context *, const void *data, size_t size, void *userdata)
{
    static_cast<QByteArray *>(userdata)->append(static_cast<const char *>(data), qsizetype(size));
    return heif_error{ heif_error_Ok, heif_suberror_Unspecified, "" };
}

} // namespace

QByteArray heic(const QImage &source, int quality, int orientation)
{
    if (!canEncodeHeic())
        return {};
    // Three bytes per pixel in R, G, B order, the layout of libheif's interleaved RGB plane.
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
    std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
    heif_image *rawImage = nullptr;
    if (heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB,
                          heif_chroma_interleaved_RGB, &rawImage)
            .code
        != heif_error_Ok)
        return {};
    std::unique_ptr<heif_image, ImageRelease> image(rawImage);
    heif_image_add_plane(image.get(), heif_channel_interleaved, rgb.width(), rgb.height(), 8);
    int stride = 0;
    uint8_t *plane = heif_image_get_plane(image.get(), heif_channel_interleaved, &stride);
    // Copied row by row because the two sides pad rows differently: Qt aligns a 5-pixel row of 15
    // bytes to 16, while libheif reports its own stride.
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(plane + qsizetype(y) * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);

    heif_encoder *rawEncoder = nullptr;
    if (heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &rawEncoder).code
        != heif_error_Ok)
        return {};
    // Declared after the context, so it is released before the context is freed.
    std::unique_ptr<heif_encoder, EncoderRelease> encoder(rawEncoder);
    heif_encoder_set_lossy_quality(encoder.get(), quality);
    std::unique_ptr<heif_encoding_options, OptionsFree> options(heif_encoding_options_alloc());
    // The pixels are encoded as they are; only the orientation value goes with them. The cast
    // checks nothing, so pass an EXIF value from 1 to 8.
    options->image_orientation = heif_orientation(orientation);
    if (heif_context_encode_image(context.get(), image.get(), encoder.get(), options.get(), nullptr)
            .code
        != heif_error_Ok)
        return {};
    QByteArray bytes;
    // The 1 is the version of libheif's writer structure, not a count.
    heif_writer writer{ 1, appendBytes };
    if (heif_context_write(context.get(), &writer, &bytes).code != heif_error_Ok)
        return {};
    return bytes;
}

QByteArray paddedTo(QByteArray bytes, qsizetype size)
{
    if (bytes.size() < size)
        bytes.append(size - bytes.size(), '\0');
    return bytes;
}

QByteArray heicPaddedTo(QByteArray bytes, qsizetype size)
{
    // A box starts with four bytes of length and four of type, so less than 8 bytes of growth
    // cannot hold one. A file already long enough gives zero or less and is returned unchanged
    // too.
    const qsizetype growth = size - bytes.size();
    if (growth < 8)
        return bytes;
    // The length is big-endian and counts the header itself: growth of 300 is written as 0, 0, 1,
    // 44 and followed by 292 zero bytes. Growth must fit in 32 bits.
    const auto box = quint32(growth);
    const char header[8]
        = { char(box >> 24), char(box >> 16), char(box >> 8), char(box), 'f', 'r', 'e', 'e' };
    bytes.append(header, 8);
    bytes.append(growth - 8, '\0');
    return bytes;
}

} // namespace ReceiptSamples
