#pragma once

#include "books/DividendAccounting.h"
#include "books/DividendError.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The dividend records of one currency replayed as of a cut-off day, built for one query and
// dropped afterwards. Building verifies the whole book of the currency and throws
// DividendError when a single record breaks a rule; a built book answers consistently.
class DividendBook
{
public:
    // The records of one currency's book by id and what their checks found: the same for every
    // cut-off day, so the replays of one state (summaries over several ranges, the rows of a
    // page) check the book once and share this.
    struct Records
    {
        QString currency;
        bool idsDistinct = true; // participants, batches and movements, over every currency
        std::optional<DividendError::Code> failure; // what a record's own check found
        QHash<QString, DividendBatch> batchesByID; // as recorded
        QHash<QString, DividendMovement> movementsByID;
        // State order of the batches and movements of the currency, so that checks run in a
        // repeatable order: the records of the two tables above, which are filled once and never
        // changed afterwards, so that every replay walks them without looking each id up again.
        std::vector<const DividendBatch *> batchOrder;
        std::vector<const DividendMovement *> movementOrder;

        Records() = default;
        // The orders point into this value's own tables.
        Records(const Records &) = delete;
        Records &operator=(const Records &) = delete;
    };

    // Never throws: what the checks find is kept for the replays to throw.
    [[nodiscard]] static std::shared_ptr<const Records> records(const DividendState &state,
                                                                const QString &currency);

    DividendBook(const DividendState &state, const QString &currency,
                 const std::optional<QString> &throughDay);
    // The same over records checked once for every replay of `state`; they must be its own.
    DividendBook(std::shared_ptr<const Records> records, const std::optional<QString> &throughDay);

    [[nodiscard]] qint64 unpaid(const QString &batchID, const QString &participantID) const;
    [[nodiscard]] qint64 advanceRemaining(const QString &movementID) const;
    [[nodiscard]] DividendLineSummary lineSummary(const QString &batchID,
                                                  const QString &participantID) const;

    // The batches of the currency, `cancelled` replaced by the cancellation in force.
    [[nodiscard]] const QHash<QString, DividendBatch> &batchesByID() const { return m_batchesByID; }
    // Every movement of the currency, whatever its date and whether it is reversed.
    [[nodiscard]] const QHash<QString, DividendMovement> &movementsByID() const
    {
        return m_records->movementsByID;
    }
    // The movements in force on the cut-off day, pointing into movementsByID(); their order
    // carries no meaning.
    [[nodiscard]] const QList<const DividendMovement *> &activeMovements() const
    {
        return m_activeMovements;
    }
    [[nodiscard]] const QString &currency() const { return m_records->currency; }
    [[nodiscard]] const std::optional<QString> &throughDay() const { return m_throughDay; }
    // Whether the batch counts on the cut-off day: not cancelled in force and not dated after it.
    [[nodiscard]] bool counts(const DividendBatch &batch) const;

private:
    const DividendBatch &batch(const QString &batchID) const;
    static const DividendLine &line(const DividendBatch &batch, const QString &participantID);
    static void verifyBatches(const Records &records, const QSet<QString> &participantIDs);
    static void verifyMovements(const Records &records, const QSet<QString> &participantIDs);
    bool isActive(const DividendMovement &movement) const;

    std::shared_ptr<const Records> m_records;
    QHash<QString, DividendBatch> m_batchesByID; // `cancelled` as in force on the cut-off day
    QList<const DividendMovement *> m_activeMovements;
    std::optional<QString> m_throughDay;
    // Sums of the active movements, gathered once so each query is a lookup: payments and
    // applications per batch line, applications and returns per advance. A line is its batch id
    // and participant id, viewed in the records this book keeps.
    struct LineSums
    {
        qint64 paid = 0;
        qint64 applied = 0;
    };
    using LineKey = std::pair<QStringView, QStringView>;
    QHash<LineKey, LineSums> m_sumsByLine;
    QHash<QString, qint64> m_usedByAdvance;
};
