#pragma once

#include "finance/FinanceRecordIDs.h"
#include "model/LedgerSnapshot.h"
#include "shared/LedgerTransactionIndex.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

// The state of an engine run after the records dated before its period: the same for every run
// of one scope, currency and first day, whatever its period's end or today, so runs share it.
struct FinanceBalancePrefix
{
    struct Key
    {
        QString currency;
        QString periodStart;
        std::vector<const Account *> scope; // by account number, null outside the scope

        friend bool operator==(const Key &, const Key &) = default;
    };

    bool overflow = false;
    bool unresolved = false;
    bool invalidDates = false;
    std::vector<qint64> runningBalance; // by account number
    qint64 opening = 0;
    qint64 closing = 0;
    FinanceRecordIDs::Part records; // the opening and, so far, the closing balance's records
};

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

    // An index over `snapshot` shared with every caller that asks for the same snapshot while
    // someone holds it: pages and reports recomputed over an unchanged store snapshot prepare it
    // once (RecentSnapshotCache, SnapshotPreparationUse).
    [[nodiscard]] static std::shared_ptr<const FinanceSnapshotIndex>
    shared(const LedgerSnapshot &snapshot);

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
    // The day of visibleRecords()[position] as yyyymmdd, or 0 when it is no valid day
    // (CapitalMath::validDay). Valid days compare as their texts do.
    [[nodiscard]] int dayKey(size_t position) const { return m_dayKeys[position]; }
    // The key of a day text, 0 when it is no valid day.
    [[nodiscard]] static int dayKeyOf(const QString &day);

    // A visible record by id.
    [[nodiscard]] const LedgerTransaction *visibleRecord(const QString &id) const
    {
        return m_visibleByID.find(id);
    }
    // Every visible record by id (of two with one id, the one visibleRecords() keeps). The map
    // is made on the first question: most reports look up no record at all.
    [[nodiscard]] const LedgerTransactionIndex &visibleRecordsByID() const { return m_visibleByID; }
    // Distinct viewable account ids are numbered 0 ..< accountCount() in snapshot order, so a
    // run keeps its per-account figures in arrays rather than hashing ids per leg.
    [[nodiscard]] int accountCount() const { return int(m_ordinalByID.size()); }
    // The number of a viewable account id, -1 for any other id.
    [[nodiscard]] int accountOrdinal(const QString &id) const
    {
        return m_ordinalByID.value(id, -1);
    }
    // The account numbers of the legs of visibleRecords()[position], leg by leg (-1 where the
    // account is not viewable).
    [[nodiscard]] const int *legOrdinals(size_t position) const
    {
        return m_legOrdinals.data() + m_legOffsets[position];
    }

    // Whether two visible records share an id: the visible history cannot be trusted then.
    [[nodiscard]] bool hasDuplicateIDs() const { return m_hasDuplicateIDs; }

    // The positions in visibleRecords() of the records with a leg on any account of `scope`
    // (by account number, null outside the scope), in ascending order without repeats. Runs of
    // one scope share them: a page asks for the same scope per comparison side and period.
    [[nodiscard]] std::shared_ptr<const std::vector<int>>
    positionsTouching(const std::vector<const Account *> &scope) const;

    // The shared state before a period, when a run of that key has left one.
    [[nodiscard]] std::shared_ptr<const FinanceBalancePrefix>
    balancePrefix(const FinanceBalancePrefix::Key &key) const;
    void keepBalancePrefix(FinanceBalancePrefix::Key key,
                           std::shared_ptr<const FinanceBalancePrefix> prefix) const;

private:
    const LedgerSnapshot m_snapshot; // never detached: the pointers below point into it
    QList<const Account *> m_viewable;
    QHash<QString, const Account *> m_viewableByID;
    std::vector<const LedgerTransaction *> m_sorted;
    std::vector<int> m_dayKeys;
    QHash<QString, int> m_ordinalByID;
    std::vector<int> m_legOffsets;
    std::vector<int> m_legOrdinals;
    LedgerTransactionIndex m_visibleByID; // over m_sorted, whose ids are distinct
    std::vector<std::vector<int>> m_positionsByAccount; // by account number
    bool m_hasDuplicateIDs = false;
    mutable QMutex m_prefixLock;
    mutable std::vector<
        std::pair<FinanceBalancePrefix::Key, std::shared_ptr<const FinanceBalancePrefix>>>
        m_prefixes;
    mutable std::vector<std::pair<std::vector<bool>, std::shared_ptr<const std::vector<int>>>>
        m_touching; // under m_prefixLock
};
