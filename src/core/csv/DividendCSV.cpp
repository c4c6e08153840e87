/*
 * Turns dividend batches and movements into rows of one 17-column layout, which
 * LedgerCSV::document quotes and joins into the file text. The header and both row lists agree
 * only by position, so a column change has to be made in all three. A participant lookup is built
 * first because movement rows take their names from it, while entitlement rows use the name stored
 * on the batch line.
 */
#include "csv/DividendCSV.h"

#include "csv/LedgerCSV.h"
#include "money/Money.h"

#include <QHash>

namespace DividendCSV {

QString render(const DividendState &book, const QString &locale)
{
    Q_UNUSED(locale)

    QHash<QString, QString> names; // archived participants included; the first of an id wins
    for (const DividendParticipant &p : book.participants) {
        // QHash::insert replaces an existing value, so without this check the last duplicate would
        // win.
        if (!names.contains(p.id))
            names.insert(p.id, p.name);
    }

    QList<QStringList> rows;
    rows.append(QStringList{
        QStringLiteral("record_id"),
        QStringLiteral("kind"),
        QStringLiteral("date"),
        QStringLiteral("created_at"),
        QStringLiteral("period"),
        QStringLiteral("currency"),
        QStringLiteral("participant_id"),
        QStringLiteral("participant_name"),
        QStringLiteral("ratio_bps"),
        QStringLiteral("amount"),
        QStringLiteral("amount_minor"),
        QStringLiteral("batch_id"),
        QStringLiteral("advance_id"),
        QStringLiteral("reversal_of"),
        QStringLiteral("reversed_by"),
        QStringLiteral("cancelled"),
        QStringLiteral("cancelled_date"),
    });

    // Lines of a cancelled batch are still written, so whoever sums entitlements must look at the
    // cancelled column. The batch id fills both record_id and batch_id, which lets one batch_id
    // filter find these rows and the movements that name the batch.
    for (const DividendBatch &batch : book.batches) {
        for (const DividendLine &line : batch.lines) {
            rows.append(QStringList{
                batch.id,
                QStringLiteral("entitlement"),
                batch.date,
                batch.createdAt,
                batch.period,
                batch.currency,
                line.participantID,
                line.participantName,
                QString::number(line.ratioBps),
                Money::decimalString(line.amountMinor, batch.currency),
                QString::number(line.amountMinor),
                batch.id,
                QString(),
                QString(),
                QString(),
                batch.cancelled ? QStringLiteral("true") : QStringLiteral("false"),
                batch.cancelledDate.value_or(QString()),
            });
        }
    }

    // An id missing from the lookup gives an empty name, and the row is still written. The
    // cancelled cell is empty here, not "false", because that state belongs to batches.
    for (const DividendMovement &m : book.movements) {
        rows.append(QStringList{
            m.id,
            m.kind,
            m.date,
            m.createdAt,
            QString(),
            m.currency,
            m.participantID,
            names.value(m.participantID),
            QString(),
            Money::decimalString(m.amountMinor, m.currency),
            QString::number(m.amountMinor),
            m.batchID.value_or(QString()),
            m.advanceID.value_or(QString()),
            m.reversalOf.value_or(QString()),
            m.reversedBy.value_or(QString()),
            QString(),
            QString(),
        });
    }
    return LedgerCSV::document(rows);
}

} // namespace DividendCSV
