/*
 * Maps record ids to positions in a snapshot's lists once, then answers lookups by turning a
 * position back into a pointer into those lists. The constructor fills the position maps, while
 * the replays and checked records of a currency are computed on first request and cached in
 * mutable maps. A remainder query goes from the advance or batch to its currency, then to the
 * cached replay, then to that book's own calculation, with exceptions turned into an empty result.
 * A null m_book makes the dividend lookups find nothing.
 */
#include "dividends/DividendBookIndex.h"

#include "books/DividendBook.h"
#include "visibility/OverviewVisibleSnapshot.h"

#include <QSet>

namespace {

template <class Record> QHash<QString, qsizetype> firstPositions(const QList<Record> &records)
{
    QHash<QString, qsizetype> positions;
    positions.reserve(records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        // insert() would replace an earlier entry, so this test keeps the first position: ids a,
        // b, a give a at 0 and b at 1.
        if (!positions.contains(records.at(i).id))
            positions.insert(records.at(i).id, i);
    }
    return positions;
}

// The map and the list must belong together, since the stored position indexes this very list.
template <class Record>
const Record *lookUp(const QHash<QString, qsizetype> &positions, const QList<Record> &records,
                     const QString &id)
{
    const auto found = positions.constFind(id);
    return found == positions.cend() ? nullptr : &records.at(*found);
}

} // namespace

DividendBookIndex::DividendBookIndex(const LedgerSnapshot *snapshot) : m_snapshot(snapshot)
{
    // m_snapshot is already set at this point, so snapshot() still returns it after the early
    // exit.
    if (!snapshot || !snapshot->dividends || !snapshot->currentMember.canViewDividends())
        return;
    m_book = &*snapshot->dividends;
    m_participants = firstPositions(m_book->participants);
    m_movements = firstPositions(m_book->movements);
    m_batches = firstPositions(m_book->batches);

    // Only transactions that a movement refers to are indexed, so transaction() finds no other
    // ledger record.
    QSet<QString> ids;
    for (const DividendMovement &m : m_book->movements) {
        if (m.transactionID)
            ids.insert(*m.transactionID);
    }
    // One pass over the records finds the first record of each id, for the lookups and the cut.
    const QHash<QString, const LedgerTransaction *> first = firstRecordsOf(ids, *snapshot);
    // Subtracting the list's start turns a record pointer into its position, which is defined only
    // for pointers into this same list; the third record becomes 2.
    const LedgerTransaction *start = snapshot->transactions.constData();
    m_transactions.reserve(first.size());
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        m_transactions.insert(it.key(), qsizetype(it.value() - start));
    m_visible = overviewVisibleTransactions(first, *snapshot);
}

const DividendParticipant *DividendBookIndex::participant(const QString &id) const
{
    return m_book ? lookUp(m_participants, m_book->participants, id) : nullptr;
}

const DividendMovement *DividendBookIndex::movement(const QString &id) const
{
    return m_book ? lookUp(m_movements, m_book->movements, id) : nullptr;
}

const DividendBatch *DividendBookIndex::batch(const QString &id) const
{
    return m_book ? lookUp(m_batches, m_book->batches, id) : nullptr;
}

QString DividendBookIndex::participantName(const QString &id) const
{
    const DividendParticipant *p = participant(id);
    return p ? p->name : QStringLiteral("\u2014");
}

const LedgerTransaction *DividendBookIndex::transaction(const QString &id) const
{
    return m_snapshot ? lookUp(m_transactions, m_snapshot->transactions, id) : nullptr;
}

// The result points into m_visible, which the index owns, so it lives no longer than the index,
// whereas transaction() points into the snapshot.
const LedgerTransaction *DividendBookIndex::visibleTransaction(const QString &id) const
{
    const auto found = m_visible.constFind(id);
    return found == m_visible.cend() ? nullptr : &*found;
}

const DividendBook *DividendBookIndex::replayed(const QString &currency) const
{
    if (!m_book)
        return nullptr;
    auto found = m_replays.constFind(currency);
    if (found == m_replays.cend()) {
        std::shared_ptr<const DividendBook> book;
        try {
            // records() is called inside the try, so an exception from checking the records also
            // ends as a null replay.
            book = std::make_shared<const DividendBook>(records(currency), std::nullopt);
        } catch (const std::exception &) {
            book.reset();
        }
        // A failure is stored as a null pointer, so the next call finds the entry and does not
        // replay again.
        found = m_replays.insert(currency, book);
    }
    return found->get();
}

// Lets an exception from DividendBook::records through and then caches nothing, so a later call
// tries again.
std::shared_ptr<const DividendBook::Records>
DividendBookIndex::records(const QString &currency) const
{
    if (!m_book)
        return nullptr;
    auto found = m_records.constFind(currency);
    if (found == m_records.cend())
        found = m_records.insert(currency, DividendBook::records(*m_book, currency));
    return *found;
}

std::optional<qint64> DividendBookIndex::advanceRemaining(const QString &advanceID) const
{
    const DividendMovement *advance = movement(advanceID);
    const DividendBook *book = advance ? replayed(advance->currency) : nullptr;
    if (!book)
        return std::nullopt;
    try {
        return book->advanceRemaining(advanceID);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::optional<qint64> DividendBookIndex::unpaid(const DividendBatch &batch,
                                                const QString &participantID) const
{
    // The parameter hides the method of the same name, hence the explicit this. The id must be in
    // the index, but the currency below is read from the batch passed in.
    if (!this->batch(batch.id))
        return std::nullopt;
    const DividendBook *book = replayed(batch.currency);
    if (!book)
        return std::nullopt;
    try {
        return book->unpaid(batch.id, participantID);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}
