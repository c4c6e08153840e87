#pragma once

#include <QStringList>

// The ids of records (accounts, categories, transactions, presets ...) in their order, so a
// test compares one readable list.
template <class Records> QStringList idsOf(const Records &records)
{
    QStringList out;
    for (const auto &record : records)
        out.append(record.id);
    return out;
}
