/*
 * Answers the colour of a leg's amount and the receipt mark's texts from plain values, keeping no
 * state.
 */
#include "ledger/LedgerRowPieces.h"

#include "foundation/LedgerV3Copy.h"
#include "shared/DistributionLedger.h"

#include <QLocale>

namespace LedgerRowPieces {

QColor amountColor(const QString &financialKind, qint64 amount, LedgerTheme::ColorScheme scheme,
                   const QMap<QString, QString> &colors)
{
    // The amount goes in as a list of one, so other legs of the record have no say.
    return LedgerTheme::transaction(distributionLedgerColorKind(financialKind, { amount }), scheme,
                                    colors);
}

QString receiptMarkText(qsizetype count)
{
    return count > 0 ? QLocale::system().toString(qint64(count)) : QStringLiteral("—");
}

QString receiptMarkAccessibleName(qsizetype count, const QString &locale)
{
    // Uses the same count > 0 test as the clip and the mark's text, so all three agree.
    return LedgerV3Copy::text(
        count > 0 ? QStringLiteral("withReceipt") : QStringLiteral("withoutReceipt"), locale);
}

} // namespace LedgerRowPieces
