#pragma once

#include "foundation/LedgerTheme.h"
#include "model/LedgerTransaction.h"

#include <QColor>
#include <QMap>
#include <QString>

// The colours and texts of the pieces every ledger row is built from, apart from the widgets
// that draw them, so the table's model and the small views share one answer.
namespace LedgerRowPieces {

// The colour of one leg's amount: a dividend or capital leg by its own sign, any other leg by
// the record's kind.
[[nodiscard]] QColor amountColor(const QString &financialKind, qint64 amount,
                                 LedgerTheme::ColorScheme scheme,
                                 const QMap<QString, QString> &colors);
// "—" without receipts; otherwise the count in the system's number format.
[[nodiscard]] QString receiptMarkText(qsizetype count);
// Whether the mark shows the paper clip.
[[nodiscard]] inline bool receiptMarkHasClip(qsizetype count)
{
    return count > 0;
}
// "With receipt" or "Without receipt" in the interface locale; the number is not spoken.
[[nodiscard]] QString receiptMarkAccessibleName(qsizetype count, const QString &locale);

} // namespace LedgerRowPieces
