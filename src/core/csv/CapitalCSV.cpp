/*
 * Flattens three kinds of capital record into rows of one shared 14-column layout, then hands them
 * all to LedgerCSV::document for quoting and joining. Cells are matched to the header by position
 * alone and no row width is checked, so a column added, moved or removed must change in the header
 * and in all three row lists together. A cell that does not apply to a kind stays an empty string
 * to hold its place. Records keep the order of the book, without sorting.
 */
#include "csv/CapitalCSV.h"

#include "csv/LedgerCSV.h"
#include "money/Money.h"

namespace CapitalCSV {

QString render(const CapitalState &book)
{
    QList<QStringList> rows;
    rows.append(QStringList{
        QStringLiteral("record_id"),
        QStringLiteral("kind"),
        QStringLiteral("date"),
        QStringLiteral("created_at"),
        QStringLiteral("currency"),
        QStringLiteral("participant_id"),
        QStringLiteral("participant_name"),
        QStringLiteral("amount"),
        QStringLiteral("amount_minor"),
        QStringLiteral("ownership_bps"),
        QStringLiteral("through_date"),
        QStringLiteral("replaces_id"),
        QStringLiteral("reversal_of"),
        QStringLiteral("reversed_by"),
    });

    // A contribution that reverses another is labelled "correction" and names its target in
    // reversal_of; the reversed one keeps its own row and points back through reversed_by.
    for (const CapitalContribution &c : book.contributions) {
        rows.append(QStringList{
            c.id,
            c.reversalOf ? QStringLiteral("correction") : QStringLiteral("contribution"),
            c.date,
            c.createdAt,
            c.currency,
            c.participantID,
            c.participantName,
            Money::decimalString(c.amountMinor, c.currency),
            QString::number(c.amountMinor),
            QString(),
            QString(),
            QString(),
            c.reversalOf.value_or(QString()),
            c.reversedBy.value_or(QString()),
        });
    }

    for (const CapitalBaseline &b : book.baselines) {
        const auto baselineRow = [&b](const QString &participantID, const QString &participantName,
                                      qint64 amountMinor) {
            return QStringList{
                b.id,
                QStringLiteral("baseline"),
                b.date,
                b.createdAt,
                b.currency,
                participantID,
                participantName,
                Money::decimalString(amountMinor, b.currency),
                QString::number(amountMinor),
                QString(),
                b.throughDate,
                b.replacesID.value_or(QString()),
                QString(),
                QString(),
            };
        };
        // A baseline that records nobody still appears, so that the file shows it was set.
        if (b.entries.isEmpty()) {
            QStringList row = baselineRow(QString(), QString(), 0);
            // Index 7 is the amount column. It gets a bare "0" in place of the currency's decimal
            // form, matching the "0" already in amount_minor; the index must follow if columns
            // move.
            row[7] = QStringLiteral("0");
            rows.append(row);
        }
        for (const CapitalAmountLine &line : b.entries)
            rows.append(baselineRow(line.participantID, line.participantName, line.amountMinor));
    }

    // Shares carry no money, so currency and both amount cells stay empty and only ownership_bps
    // is filled: 2500 means 25%. A version without entries yields no row, unlike an empty
    // baseline.
    for (const CapitalOwnershipVersion &v : book.ownershipVersions) {
        for (const CapitalOwnershipLine &line : v.entries) {
            rows.append(QStringList{
                v.id,
                QStringLiteral("ownership"),
                v.date,
                v.createdAt,
                QString(),
                line.participantID,
                line.participantName,
                QString(),
                QString(),
                QString::number(line.ownershipBps),
                QString(),
                QString(),
                QString(),
                QString(),
            });
        }
    }
    return LedgerCSV::document(rows);
}

} // namespace CapitalCSV
