#pragma once

#include <QList>
#include <QString>

#include <algorithm>

// Code-point order of two texts. QString's own order compares UTF-16 code units, which puts
// characters beyond U+FFFF before those from U+E000 up; records that must sort the same way
// everywhere compare code points.
inline bool codePointLess(const QString &a, const QString &b)
{
    const QList<uint> left = a.toUcs4();
    const QList<uint> right = b.toUcs4();
    return std::lexicographical_compare(left.cbegin(), left.cend(), right.cbegin(), right.cend());
}
