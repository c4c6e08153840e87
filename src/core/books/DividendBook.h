#pragma once

#include "books/DividendAccounting.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The dividend records of one currency replayed as of a cut-off day, built for one query and
// dropped afterwards. Building verifies the whole book of the currency and throws
// DividendError when a single record breaks a rule; a built book answers consistently.
class DividendBook
{
public:
    DividendBook(const DividendState &state, const QString &currency,
                 const std::optional<QString> &throughDay);

    [[nodiscard]] qint64 unpaid(const QString &batchID, const QString &participantID) const;
    [[nodiscard]] qint64 advanceRemaining(const QString &movementID) const;
    [[nodiscard]] DividendLineSummary lineSummary(const QString &batchID,
                                                  const QString &participantID) const;

    // The batches of the currency, `cancelled` replaced by the cancellation in force.
    [[nodiscard]] const QHash<QString, DividendBatch> &batchesByID() const { return m_batchesByID; }
    // Every movement of the currency, whatever its date and whether it is reversed.
    [[nodiscard]] const QHash<QString, DividendMovement> &movementsByID() const
    {
        return m_movementsByID;
    }
    // The movements in force on the cut-off day; their order carries no meaning.
    [[nodiscard]] const QList<DividendMovement> &activeMovements() const
    {
        return m_activeMovements;
    }
    [[nodiscard]] const std::optional<QString> &throughDay() const { return m_throughDay; }
    // Whether the batch counts on the cut-off day: not cancelled in force and not dated after it.
    [[nodiscard]] bool counts(const DividendBatch &batch) const;

private:
    const DividendBatch &batch(const QString &batchID) const;
    static const DividendLine &line(const DividendBatch &batch, const QString &participantID);
    static QString lineKey(const QString &batchID, const QString &participantID);
    void verifyBatches(const QSet<QString> &participantIDs) const;
    void verifyMovements(const QSet<QString> &participantIDs) const;
    bool isActive(const DividendMovement &movement) const;

    QHash<QString, DividendBatch> m_batchesByID;
    QHash<QString, DividendMovement> m_movementsByID;
    QList<DividendMovement> m_activeMovements;
    std::optional<QString> m_throughDay;
    // State order of the batches and movements of the currency, so that checks run in a
    // repeatable order.
    QList<QString> m_batchOrder;
    QList<QString> m_movementOrder;
    // Sums of the active movements, gathered once so each query is a lookup: payments and
    // applications per batch line, applications and returns per advance.
    QHash<QString, qint64> m_paidByLine;
    QHash<QString, qint64> m_appliedByLine;
    QHash<QString, qint64> m_usedByAdvance;
};
