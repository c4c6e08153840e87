#pragma once

#include "model/LedgerSnapshot.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <deque>
#include <optional>
#include <vector>

// The part of a snapshot the signed-in member may see. The service sends records of accounts
// the member may not view; every page that shows figures, records or member names reads this
// cut instead, so a member who may use only some accounts never sees the amounts, notes,
// receipts, links or colleagues of the others.
//
// Visible: an account the current member may "view"; on it, only the currencies the account
// itself lists. A record with legs on hidden accounts keeps only its visible legs and loses its
// note, category, receipts and links; a record without a visible leg is dropped.

// The whole cut. Pure and linear in the snapshot's size.
[[nodiscard]] LedgerSnapshot overviewVisibleSnapshot(const LedgerSnapshot &snapshot);

// The cut's accounts alone, without reading a record: what a page that lists or offers
// accounts needs of it.
[[nodiscard]] QList<Account> overviewVisibleAccounts(const LedgerSnapshot &snapshot);

// The same cut with its records shared rather than copied: a record the cut keeps as it is
// stays where the snapshot holds it, and only the records the cut changes (legs, links or
// receipts taken away) are new. Copying tens of thousands of records touches every string they
// hold, which costs far more than deciding what the member sees; a page that only reads the
// records uses this form.
class OverviewVisibleCut
{
public:
    explicit OverviewVisibleCut(const LedgerSnapshot &snapshot);

    // The records point into this value: it may be moved, never copied.
    OverviewVisibleCut(const OverviewVisibleCut &) = delete;
    OverviewVisibleCut &operator=(const OverviewVisibleCut &) = delete;
    OverviewVisibleCut(OverviewVisibleCut &&) = default;
    OverviewVisibleCut &operator=(OverviewVisibleCut &&) = default;

    // Everything of the cut but its records: company, current member, accounts, members,
    // categories, receipts and books. Its record list is empty.
    [[nodiscard]] const LedgerSnapshot &shell() const { return m_shell; }
    // The cut's records in the snapshot's order.
    [[nodiscard]] const std::vector<const LedgerTransaction *> &records() const
    {
        return m_records;
    }
    // Whether every record is kept as the snapshot has it, and every receipt.
    [[nodiscard]] bool keepsEveryRecord() const { return m_keepsEveryRecord; }
    // The cut as one snapshot, equal to overviewVisibleSnapshot(); when nothing of the records
    // changes, its lists share the snapshot's.
    [[nodiscard]] LedgerSnapshot toSnapshot() const;

private:
    LedgerSnapshot m_shell;
    QList<LedgerTransaction> m_source; // a shallow copy, never detached: records point into it
    QList<Attachment> m_sourceAttachments; // likewise
    std::deque<LedgerTransaction> m_changed; // records the cut had to change
    std::vector<const LedgerTransaction *> m_records;
    bool m_keepsEveryRecord = false;
};

// One record cut by the same rules, without building the whole cut; its receipt ids are not
// checked against the snapshot's attachments.
[[nodiscard]] std::optional<LedgerTransaction>
overviewVisibleTransaction(const QString &id, const LedgerSnapshot &snapshot);

// overviewVisibleTransaction for many ids at once, in two passes over the snapshot rather than
// one per id: each id that gives a record maps to it; the others are left out.
[[nodiscard]] QHash<QString, LedgerTransaction>
overviewVisibleTransactions(const QSet<QString> &ids, const LedgerSnapshot &snapshot);

// The first record of the snapshot for each of `ids` that names one (what one id's cut starts
// from), in one pass over the records.
[[nodiscard]] QHash<QString, const LedgerTransaction *>
firstRecordsOf(const QSet<QString> &ids, const LedgerSnapshot &snapshot);

// overviewVisibleTransactions over the records firstRecordsOf() found, for a caller that keeps
// them as well.
[[nodiscard]] QHash<QString, LedgerTransaction>
overviewVisibleTransactions(const QHash<QString, const LedgerTransaction *> &first,
                            const LedgerSnapshot &snapshot);

// The account of the first leg that the cut of overviewVisibleTransaction keeps of the record of
// each of `ids`, in their order: empty where an id names no record or the member sees no leg of
// it. One pass over the records, none of them cut or copied.
[[nodiscard]] QList<QString> overviewVisibleFirstAccounts(const QList<QString> &ids,
                                                          const LedgerSnapshot &snapshot);

// A member's name, when the current member may see it: their own always (while active),
// colleagues' only for a member who may view or manage the company.
[[nodiscard]] std::optional<QString> overviewVisibleMemberName(const QString &id,
                                                               const LedgerSnapshot &snapshot);
