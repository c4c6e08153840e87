#pragma once

#include "model/LedgerTransaction.h"

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

// The records of a snapshot by id. When an id occurs more than once the first record in list
// order is the one found, which is what every "first record with that id" rule of the ledger
// expects. It points into the list it was built from, which must outlive it unchanged.
class LedgerTransactionIndex
{
public:
    LedgerTransactionIndex() = default;
    explicit LedgerTransactionIndex(const QList<LedgerTransaction> &transactions);
    // The same over records held elsewhere, given by address in list order.
    explicit LedgerTransactionIndex(const std::vector<const LedgerTransaction *> &transactions);
    // Over a map that already holds the first record of each id (shared, not copied).
    explicit LedgerTransactionIndex(QHash<QString, const LedgerTransaction *> firstByID)
        : m_first(std::move(firstByID))
    {
    }

    [[nodiscard]] const LedgerTransaction *find(const QString &id) const;
    [[nodiscard]] bool isEmpty() const { return m_first.isEmpty(); }

private:
    QHash<QString, const LedgerTransaction *> m_first;
};
