/*
 * Builds a title from its non-empty parts, so a missing name leaves no dangling dot.
 */
#include "shared/CapitalLedgerTitle.h"

#include "foundation/L.h"

#include <QStringList>

QString capitalLedgerTitle(const LedgerTransaction &transaction, const LedgerTransaction *original,
                           const QString &locale)
{
    const L words{ locale };
    const QString name
        = (original ? original->participantName : transaction.participantName).value_or(QString());
    QStringList parts;
    // A contribution by Ana reads as the contribution word, a dot and "Ana"; an empty word or name
    // is skipped.
    for (const QString &part : { words(QStringLiteral("capitalContribution")), name }) {
        if (!part.isEmpty())
            parts.append(part);
    }
    const QString title = parts.join(QStringLiteral(" · "));
    // The reversal word goes outside the join, so it leads whatever parts remain.
    if (transaction.kind == QLatin1String("reversal"))
        return words(QStringLiteral("reversal")) + QStringLiteral(" · ") + title;
    return title;
}
