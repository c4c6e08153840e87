/*
 * Fills a hash from id to record address in one pass, so find() costs one lookup instead of a scan
 * and gives nullptr for an id that is absent.
 */
#include "ledger/LedgerTransactionIndex.h"

LedgerTransactionIndex::LedgerTransactionIndex(const QList<LedgerTransaction> &transactions)
{
    m_first.reserve(transactions.size());
    // Walking backwards lets the earliest record of a repeated id overwrite the later ones.
    for (qsizetype i = transactions.size() - 1; i >= 0; --i)
        m_first.insert(transactions[i].id, &transactions[i]);
}

LedgerTransactionIndex::LedgerTransactionIndex(
    const std::vector<const LedgerTransaction *> &transactions)
{
    m_first.reserve(qsizetype(transactions.size()));
    // Backwards as above, since insert() replaces the value of a key already present.
    for (auto it = transactions.crbegin(); it != transactions.crend(); ++it)
        m_first.insert((*it)->id, *it);
}

const LedgerTransaction *LedgerTransactionIndex::find(const QString &id) const
{
    return m_first.value(id, nullptr);
}
