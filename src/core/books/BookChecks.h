#pragma once

#include "money/Money.h"

#include <QList>
#include <QSet>
#include <QString>

// Checks the capital and dividend books share when they verify what the service sent.
namespace BookChecks {

// No two records carry the same id.
template <class Record> bool idsDistinct(const QList<Record> &records)
{
    QSet<QString> seen;
    seen.reserve(records.size());
    for (const Record &record : records) {
        if (seen.contains(record.id))
            return false;
        seen.insert(record.id);
    }
    return true;
}

// An amount of at least `lowest` minor units that money can hold.
inline bool amountInBounds(qint64 amount, qint64 lowest = 1)
{
    return amount >= lowest && amount <= Money::maximumMinor;
}

} // namespace BookChecks
