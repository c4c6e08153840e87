#include "dividends/DividendBookIndex.h"

#include "visibility/OverviewVisibleSnapshot.h"

#include <QSet>

namespace {

template <class Record> QHash<QString, qsizetype> firstPositions(const QList<Record> &records)
{
    QHash<QString, qsizetype> positions;
    positions.reserve(records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (!positions.contains(records.at(i).id))
            positions.insert(records.at(i).id, i);
    }
    return positions;
}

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
    if (!snapshot || !snapshot->dividends || !snapshot->currentMember.canViewDividends())
        return;
    m_book = &*snapshot->dividends;
    m_participants = firstPositions(m_book->participants);
    m_movements = firstPositions(m_book->movements);
    m_batches = firstPositions(m_book->batches);

    QSet<QString> ids;
    for (const DividendMovement &m : m_book->movements) {
        if (m.transactionID)
            ids.insert(*m.transactionID);
    }
    m_transactions.reserve(ids.size());
    for (qsizetype i = 0; i < snapshot->transactions.size(); ++i) {
        const QString &id = snapshot->transactions.at(i).id;
        if (ids.contains(id) && !m_transactions.contains(id))
            m_transactions.insert(id, i);
    }
    m_visible = overviewVisibleTransactions(ids, *snapshot);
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

const LedgerTransaction *DividendBookIndex::visibleTransaction(const QString &id) const
{
    const auto found = m_visible.constFind(id);
    return found == m_visible.cend() ? nullptr : &*found;
}
