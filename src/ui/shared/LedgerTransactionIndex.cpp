#include "shared/LedgerTransactionIndex.h"

LedgerTransactionIndex::LedgerTransactionIndex(const QList<LedgerTransaction> &transactions)
    : m_lazy(std::make_shared<Lazy>())
{
    m_lazy->list = transactions;
}

LedgerTransactionIndex::LedgerTransactionIndex(
    const std::vector<const LedgerTransaction *> &transactions)
    : m_lazy(std::make_shared<Lazy>())
{
    m_lazy->records = transactions;
}

LedgerTransactionIndex::LedgerTransactionIndex(QHash<QString, const LedgerTransaction *> firstByID)
    : m_lazy(std::make_shared<Lazy>())
{
    m_lazy->first = std::move(firstByID);
    std::call_once(m_lazy->made, [] {});
}

const QHash<QString, const LedgerTransaction *> &LedgerTransactionIndex::first() const
{
    static const QHash<QString, const LedgerTransaction *> none;
    if (!m_lazy)
        return none;
    Lazy &lazy = *m_lazy;
    std::call_once(lazy.made, [&lazy] {
        // Walking backwards lets the earliest record of a repeated id overwrite the later ones.
        // The list is read through a const reference, so it never detaches from the caller's.
        const QList<LedgerTransaction> &list = lazy.list;
        if (!list.isEmpty()) {
            lazy.first.reserve(list.size());
            for (qsizetype i = list.size() - 1; i >= 0; --i)
                lazy.first.insert(list[i].id, &list[i]);
        } else {
            lazy.first.reserve(qsizetype(lazy.records.size()));
            for (auto it = lazy.records.crbegin(); it != lazy.records.crend(); ++it)
                lazy.first.insert((*it)->id, *it);
        }
    });
    return lazy.first;
}

const LedgerTransaction *LedgerTransactionIndex::find(const QString &id) const
{
    return first().value(id, nullptr);
}

bool LedgerTransactionIndex::isEmpty() const
{
    if (!m_lazy)
        return true;
    // Records to index mean a map with entries; only the given map needs a look.
    if (!m_lazy->list.isEmpty() || !m_lazy->records.empty())
        return false;
    return first().isEmpty();
}
