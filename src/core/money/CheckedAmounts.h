#pragma once

#include <QtGlobal>

// Sums in minor units that may leave the 64-bit range: the result wraps and `overflow` is raised,
// so a walk can go on collecting record ids while the figure itself is discarded.
inline void addChecked(qint64 &total, qint64 value, bool &overflow)
{
    if (__builtin_add_overflow(total, value, &total))
        overflow = true;
}

inline qint64 negatedChecked(qint64 value, bool &overflow)
{
    qint64 negated = 0;
    if (__builtin_sub_overflow(qint64(0), value, &negated))
        overflow = true;
    return negated;
}
