#pragma once

#include "shared/LedgerFlowData.h"

#include <QString>
#include <QStringList>

#include <optional>

// The texts of the flow panel, apart from its widgets.
namespace LedgerFlowText {

// A grid cell: the signed number without the currency code; "—" for a withheld figure.
[[nodiscard]] QString cell(std::optional<qint64> figure, const QString &currency,
                           const QString &locale);
// What assistive technology hears for a cell: the whole formatted amount, or "—".
[[nodiscard]] QString cellAccessibleName(std::optional<qint64> figure, const QString &currency,
                                         const QString &locale);
// One line per currency whose figures are withheld: its code, " · ", and why (an overflow
// wins over unresolved reversals).
[[nodiscard]] QStringList warnings(const QList<LedgerCurrencyFlow> &totals, const QString &locale);

} // namespace LedgerFlowText
