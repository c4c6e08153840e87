#pragma once

#include <QList>

#include <algorithm>

// Export evidence lists its records in id order, so two readings of the same scope compare equal
// whatever order the snapshot held them in.
template <typename T> void sortByID(QList<T> &list)
{
    std::stable_sort(list.begin(), list.end(), [](const T &a, const T &b) { return a.id < b.id; });
}
