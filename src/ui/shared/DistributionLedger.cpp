/*
 * Turns a dividend book record into what its ledger row shows: a colour kind taken from the signs
 * of its amounts, and a title built from translated words. The two functions share no state and
 * don't call each other. The title's movement word comes from DistributionSettlementCopy, while
 * the reversal word comes from L, the table of general words.
 */
#include "shared/DistributionLedger.h"

#include "foundation/L.h"
#include "shared/DistributionSettlementCopy.h"

#include <QStringList>

// Reads only signs, never sizes, and makes one pass over the list. For {500, 0} only the positive
// flag is set, giving "income"; for {500, -200} both are set, giving the empty kind.
QString distributionLedgerColorKind(const QString &financialKind, const QList<qint64> &amounts)
{
    // These two kinds don't tell which way the money moved, so they fall through to the signs. The
    // amounts aren't looked at for other kinds.
    if (financialKind != QLatin1String("distribution")
        && financialKind != QLatin1String("capitalContribution"))
        return financialKind;
    bool positive = false;
    bool negative = false;
    for (qint64 amount : amounts) {
        // A zero sets neither flag, so it can't turn a one-way record into a mixed one.
        positive = positive || amount > 0;
        negative = negative || amount < 0;
    }
    if (positive && !negative)
        return QStringLiteral("income");
    if (negative && !positive)
        return QStringLiteral("expense");
    // Reached with both flags set or with neither, so an empty list ends here too.
    return {};
}

// A reversed payment reads as the reversal word, "Dividend paid" and the participant's name,
// joined by " · ". The movement and name come from the original, but whether the reversal word is
// added depends on the row's own record.
QString distributionLedgerTitle(const LedgerTransaction &transaction,
                                const LedgerTransaction *original, const QString &locale)
{
    const LedgerTransaction &source = original ? *original : transaction;
    const QString kind = source.distributionKind.value_or(QString());
    // Only known movements are used as keys. A record with no movement, or one not listed here,
    // reads as "cash"; passed on as it is, an unknown value would show up in the title as a raw
    // key.
    const QString key = kind == QLatin1String("advance") || kind == QLatin1String("return")
            || kind == QLatin1String("payment")
        ? kind
        : QStringLiteral("cash");
    QStringList parts;
    for (const QString &part : { DistributionSettlementCopy::text(key, locale),
                                 source.participantName.value_or(QString()) }) {
        // An absent participant name has become an empty string by now. Leaving it out keeps the
        // title from ending in a stray separator.
        if (!part.isEmpty())
            parts.append(part);
    }
    const QString title = parts.join(QStringLiteral(" · "));
    // Tests `transaction`, not `source`: the original being reversed has its own kind, and asking
    // it would lose the reversal word.
    if (transaction.kind == QLatin1String("reversal"))
        return L{ locale }(QStringLiteral("reversal")) + QStringLiteral(" · ") + title;
    return title;
}
