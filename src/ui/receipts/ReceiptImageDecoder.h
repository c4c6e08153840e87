#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

// The one way receipt images are read, for re-encoding before upload and for the in-app
// preview. The kind of a file is told by its leading bytes, never by its name or declared type,
// and only JPEG, PNG and HEIC/HEIF are decoded (Qt for the first two, libheif for HEIC), so no
// other image parser ever sees bytes that came from outside. QtGui and libheif only; safe on any
// thread.
namespace ReceiptImageDecoder {

enum class FileKind { pdf, jpeg, png, heif, other };

[[nodiscard]] FileKind kind(QByteArrayView bytes);

// The image with its stored orientation applied, its longest side scaled down to at most
// `longestSide` pixels (never enlarged), or a null image when the bytes hold no decodable JPEG,
// PNG or HEIC, or when the full-size picture would need more memory than Qt's image allocation
// limit allows (the same limit applies to HEIC). Only the scaled picture outlives the call.
[[nodiscard]] QImage decode(const QByteArray &bytes, int longestSide);

// The size `size` takes when its longest side is brought down to `longestSide`, the shorter
// side rounded and at least 1; `size` itself when it already fits.
[[nodiscard]] QSize fitted(QSize size, int longestSide);

} // namespace ReceiptImageDecoder
