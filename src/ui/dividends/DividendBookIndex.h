#pragma once

#include "books/DividendBook.h"
#include "model/DividendState.h"
#include "model/LedgerSnapshot.h"
#include "model/LedgerTransaction.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

// The records of one snapshot's dividend book and ledger by id, so the dividend pages look a row's
// record up once per drawing rather than scanning the book per row. Built when the snapshot
// changes; it points into that snapshot, which must outlive it. Equal ids resolve to the first
// record, as a scan from the front would.
class DividendBookIndex
{
public:
    // No snapshot: every lookup finds nothing.
    DividendBookIndex() = default;
    explicit DividendBookIndex(const LedgerSnapshot *snapshot);

    [[nodiscard]] const LedgerSnapshot *snapshot() const { return m_snapshot; }
    // The book, only while the member may view dividends and the snapshot carries one.
    [[nodiscard]] const DividendState *book() const { return m_book; }

    [[nodiscard]] const DividendParticipant *participant(const QString &id) const;
    [[nodiscard]] const DividendMovement *movement(const QString &id) const;
    [[nodiscard]] const DividendBatch *batch(const QString &id) const;
    // The participant's name, or "—" when the book has no such participant.
    [[nodiscard]] QString participantName(const QString &id) const;

    // The whole ledger record (for rights over every account it touches).
    [[nodiscard]] const LedgerTransaction *transaction(const QString &id) const;
    // The same record cut to what the current member may see; none when nothing of it is
    // visible. This is what a dividend row may open.
    [[nodiscard]] const LedgerTransaction *visibleTransaction(const QString &id) const;

    // Replayed once per currency and kept with the index, so rows never replay the book each:
    // the remainder of an advance and the unpaid part of a line, over every recorded movement;
    // none where the book of the currency does not replay or the record is not in it.
    [[nodiscard]] std::optional<qint64> advanceRemaining(const QString &advanceID) const;
    [[nodiscard]] std::optional<qint64> unpaid(const DividendBatch &batch,
                                               const QString &participantID) const;

    // The book of a currency checked once for every replay over this snapshot (summaries of
    // any range, the rows' remainders); null without a book.
    [[nodiscard]] std::shared_ptr<const DividendBook::Records>
    records(const QString &currency) const;

private:
    [[nodiscard]] const DividendBook *replayed(const QString &currency) const;

    const LedgerSnapshot *m_snapshot = nullptr;
    const DividendState *m_book = nullptr;
    QHash<QString, qsizetype> m_participants;
    QHash<QString, qsizetype> m_movements;
    QHash<QString, qsizetype> m_batches;
    QHash<QString, qsizetype> m_transactions;
    QHash<QString, LedgerTransaction> m_visible;
    // Null for a currency whose book does not replay.
    mutable QHash<QString, std::shared_ptr<const DividendBook>> m_replays;
    mutable QHash<QString, std::shared_ptr<const DividendBook::Records>> m_records;
};
