#pragma once

#include <QString>
#include <QStringView>

// One code point as a text of its own, a surrogate pair outside the Basic Multilingual Plane.
// Unlike QString::fromUcs4, it keeps a U+FEFF, which that reads as a byte-order mark and drops.
inline QString codePointText(char32_t codePoint)
{
    return QStringView(QChar::fromUcs4(codePoint)).toString();
}
