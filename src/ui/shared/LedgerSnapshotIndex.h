#pragma once

#include "model/LedgerSnapshot.h"
#include "shared/LedgerTransactionIndex.h"

#include <QHash>
#include <QString>

// A snapshot's records, accounts, members and categories by id, each id keeping the first of
// its kind in list order, as the ledger's "first match" rules read them. Built once per
// snapshot so that a page's many row texts look things up instead of scanning lists. It points
// into the snapshot, which must outlive it unchanged.
class LedgerSnapshotIndex
{
public:
    explicit LedgerSnapshotIndex(const LedgerSnapshot &snapshot);
    // Over a snapshot whose records are held apart (OverviewVisibleCut): `shell` gives the
    // accounts, members and categories, `records` the records in list order. Both must outlive
    // the index unchanged.
    LedgerSnapshotIndex(const LedgerSnapshot &shell,
                        const std::vector<const LedgerTransaction *> &records);

    // Accounts, members, categories and books. Its record list is empty for an index over
    // records held apart: look records up through transactions().
    [[nodiscard]] const LedgerSnapshot &snapshot() const { return *m_snapshot; }
    [[nodiscard]] const LedgerTransactionIndex &transactions() const { return m_transactions; }
    [[nodiscard]] const Account *account(const QString &id) const;
    [[nodiscard]] const Member *member(const QString &id) const;
    [[nodiscard]] const Category *category(const QString &id) const;

private:
    const LedgerSnapshot *m_snapshot;
    LedgerTransactionIndex m_transactions;
    QHash<QString, const Account *> m_accounts;
    QHash<QString, const Member *> m_members;
    QHash<QString, const Category *> m_categories;
};
