#pragma once

#include "model/LedgerTransaction.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

// The records of a snapshot by id. When an id occurs more than once the first record in list
// order is the one found, which is what every "first record with that id" rule of the ledger
// expects. It points into the list it was built from, which must outlive it unchanged.
//
// Most views ask it nothing (only reversals and their originals are looked up), so the map is
// made on the first question rather than when the index is made: hashing every id of a large
// snapshot costs more than the rest of a page rebuild for a month. Copies share the map.
class LedgerTransactionIndex
{
public:
    LedgerTransactionIndex() = default;
    explicit LedgerTransactionIndex(const QList<LedgerTransaction> &transactions);
    // The same over records held elsewhere, given by address in list order.
    explicit LedgerTransactionIndex(const std::vector<const LedgerTransaction *> &transactions);
    // Over a map that already holds the first record of each id (shared, not copied).
    explicit LedgerTransactionIndex(QHash<QString, const LedgerTransaction *> firstByID);

    [[nodiscard]] const LedgerTransaction *find(const QString &id) const;
    [[nodiscard]] bool isEmpty() const;

private:
    struct Lazy
    {
        std::once_flag made;
        QList<LedgerTransaction> list; // a shallow copy: the records found point into it
        std::vector<const LedgerTransaction *> records;
        QHash<QString, const LedgerTransaction *> first;
    };

    [[nodiscard]] const QHash<QString, const LedgerTransaction *> &first() const;

    std::shared_ptr<Lazy> m_lazy;
};
