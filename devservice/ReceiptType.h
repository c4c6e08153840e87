#pragma once

#include <QByteArrayView>
#include <QString>

// Which receipt files the service keeps: PDF, JPEG, PNG and HEIC/HEIF, recognised by their
// leading bytes, never by name or declared type alone.
namespace ReceiptType {

// True when `mime` is one of the accepted types and the bytes really are of that type.
[[nodiscard]] bool matches(const QString &mime, QByteArrayView bytes);

} // namespace ReceiptType
