#pragma once

#include <QByteArray>
#include <QImage>
#include <QImageIOHandler>
#include <QSize>

// Receipt files made at test time: pictures that compress well or badly, and their JPEG, PNG
// and HEIC bytes. QtGui and libheif only, so benchmarks can use them too.
namespace ReceiptSamples {

// A smooth picture like a photographed page: gradients and a few dark bars; compresses well.
[[nodiscard]] QImage page(QSize size);
// The page with sensor-like grain: a camera JPEG of it is about as large as a real photo's, and
// as a PNG it is far larger than as a JPEG.
[[nodiscard]] QImage photo(QSize size, quint32 seed = 1);
// Seeded random squares of `block` pixels: compresses badly at any quality, and keeps doing so
// when scaled down to about half.
[[nodiscard]] QImage noise(QSize size, quint32 seed = 1, int block = 1);
// A picture whose top-left quarter is red and the rest white, to tell orientation apart.
[[nodiscard]] QImage marked(QSize size);

// JPEG bytes, with an EXIF orientation when `transformation` is not none.
[[nodiscard]] QByteArray jpeg(const QImage &image, int quality,
                              QImageIOHandler::Transformations transformation
                              = QImageIOHandler::TransformationNone);
[[nodiscard]] QByteArray png(const QImage &image);

// Whether libheif has an HEVC encoder here; without one heic() gives nothing.
[[nodiscard]] bool canEncodeHeic();
// HEIC bytes from libheif's encoder; `orientation` is the EXIF-style value stored as the
// image's rotation and mirroring (1 = upright, 6 = turned a quarter clockwise for display).
[[nodiscard]] QByteArray heic(const QImage &image, int quality, int orientation = 1);

// `bytes` grown to exactly `size`, or unchanged when already that long or longer: JPEG, PNG and
// PDF with trailing zero bytes (readers ignore what follows the picture), HEIC with a trailing
// "free" box (at least 8 bytes of growth).
[[nodiscard]] QByteArray paddedTo(QByteArray bytes, qsizetype size);
[[nodiscard]] QByteArray heicPaddedTo(QByteArray bytes, qsizetype size);

} // namespace ReceiptSamples
