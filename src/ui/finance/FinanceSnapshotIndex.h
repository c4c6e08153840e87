#pragma once

#include "model/LedgerSnapshot.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <vector>

// What every figure-engine run over one snapshot and member shares, prepared once: the accounts
// the member may view, the member-visible records without repeated ids, sorted by day and id,
// which records touch each viewable account, and the records by id for finding what a reversal
// reverses. A page that runs the engine many times over one snapshot (per currency, per account,
// per reserve account, per comparison side) builds one index and hands it to every run, so each
// run walks only the records of its own accounts.
//
// The index keeps its own (shallow) copy of the snapshot; the records it lists point into it.
class FinanceSnapshotIndex
{
public:
    explicit FinanceSnapshotIndex(const LedgerSnapshot &snapshot);

    FinanceSnapshotIndex(const FinanceSnapshotIndex &) = delete;
    FinanceSnapshotIndex &operator=(const FinanceSnapshotIndex &) = delete;

    [[nodiscard]] const LedgerSnapshot &snapshot() const { return m_snapshot; }

    // The accounts the current member may "view", in snapshot order (a repeated id repeats).
    [[nodiscard]] const QList<const Account *> &viewableAccounts() const { return m_viewable; }
    // The first viewable account with an id.
    [[nodiscard]] const Account *viewableAccount(const QString &id) const
    {
        return m_viewableByID.value(id);
    }

    // Records with a leg on a viewable account in a currency that account lists; of two records
    // with one id only the later one, ordered by day, then id (plain text order).
    [[nodiscard]] const std::vector<const LedgerTransaction *> &visibleRecords() const
    {
        return m_sorted;
    }
    // A visible record by id.
    [[nodiscard]] const LedgerTransaction *visibleRecord(const QString &id) const
    {
        return m_visibleByID.value(id);
    }
    // Whether two visible records share an id: the visible history cannot be trusted then.
    [[nodiscard]] bool hasDuplicateIDs() const { return m_hasDuplicateIDs; }

    // The positions in visibleRecords() of the records with a leg on any of the accounts, in
    // ascending order without repeats.
    [[nodiscard]] std::vector<int> positionsTouching(const QSet<QString> &accountIDs) const;

private:
    const LedgerSnapshot m_snapshot; // never detached: the pointers below point into it
    QList<const Account *> m_viewable;
    QHash<QString, const Account *> m_viewableByID;
    std::vector<const LedgerTransaction *> m_sorted;
    QHash<QString, const LedgerTransaction *> m_visibleByID;
    QHash<QString, std::vector<int>> m_positionsByAccount;
    bool m_hasDuplicateIDs = false;
};
