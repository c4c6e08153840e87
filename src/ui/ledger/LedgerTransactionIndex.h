#pragma once

#include "model/LedgerTransaction.h"

#include <QHash>
#include <QList>
#include <QString>

// The records of a snapshot by id. When an id occurs more than once the first record in list
// order is the one found, which is what every "first record with that id" rule of the ledger
// expects. It points into the list it was built from, which must outlive it unchanged.
class LedgerTransactionIndex
{
public:
    LedgerTransactionIndex() = default;
    explicit LedgerTransactionIndex(const QList<LedgerTransaction> &transactions);

    [[nodiscard]] const LedgerTransaction *find(const QString &id) const;
    [[nodiscard]] bool isEmpty() const { return m_first.isEmpty(); }

private:
    const LedgerTransaction *m_records = nullptr;
    QHash<QString, qsizetype> m_first;
};
