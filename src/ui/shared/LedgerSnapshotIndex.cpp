/*
 * Looks up a snapshot's accounts, members and categories by id through hashes of pointers into its
 * lists, filled once on construction; records go to their own index. Both constructors fill the
 * hashes alike and differ only in where the records come from.
 */
#include "shared/LedgerSnapshotIndex.h"

namespace {

template <class Record>
void indexFirst(QHash<QString, const Record *> &index, const QList<Record> &records)
{
    index.reserve(records.size());
    // Runs backwards because a later insert replaces an earlier one: for ids a, b, a the entry for
    // a ends at position 0.
    for (qsizetype i = records.size() - 1; i >= 0; --i)
        index.insert(records[i].id, &records[i]);
}

// Null means the id is unknown.
template <class Record>
const Record *indexed(const QHash<QString, const Record *> &index, const QString &id)
{
    return index.value(id, nullptr);
}

} // namespace

LedgerSnapshotIndex::LedgerSnapshotIndex(const LedgerSnapshot &snapshot)
    : m_snapshot(&snapshot), m_transactions(snapshot.transactions)
{
    indexFirst(m_accounts, snapshot.accounts);
    indexFirst(m_members, snapshot.members);
    indexFirst(m_categories, snapshot.categories);
}

LedgerSnapshotIndex::LedgerSnapshotIndex(const LedgerSnapshot &shell,
                                         const std::vector<const LedgerTransaction *> &records)
    : m_snapshot(&shell), m_transactions(records)
{
    indexFirst(m_accounts, shell.accounts);
    indexFirst(m_members, shell.members);
    indexFirst(m_categories, shell.categories);
}

const Account *LedgerSnapshotIndex::account(const QString &id) const
{
    return indexed(m_accounts, id);
}

const Member *LedgerSnapshotIndex::member(const QString &id) const
{
    return indexed(m_members, id);
}

const Category *LedgerSnapshotIndex::category(const QString &id) const
{
    return indexed(m_categories, id);
}
