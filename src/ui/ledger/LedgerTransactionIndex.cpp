#include "ledger/LedgerTransactionIndex.h"

LedgerTransactionIndex::LedgerTransactionIndex(const QList<LedgerTransaction> &transactions)
    : m_records(transactions.constData())
{
    m_first.reserve(transactions.size());
    // Walking backwards lets the earliest record of a repeated id overwrite the later ones.
    for (qsizetype i = transactions.size() - 1; i >= 0; --i)
        m_first.insert(transactions[i].id, i);
}

const LedgerTransaction *LedgerTransactionIndex::find(const QString &id) const
{
    const auto found = m_first.constFind(id);
    return found == m_first.cend() ? nullptr : m_records + *found;
}
