#pragma once

#include <QString>

#include <optional>

// The texts of one money figure, apart from the widget that shows them.
namespace OverviewAmountText {

// "—" without an amount; the formatted amount, with "+" after the code's blank for a positive
// amount when asked.
[[nodiscard]] QString text(std::optional<qint64> amount, const QString &currency,
                           const QString &locale, bool showsPositiveSign);
// The same without the code and its blank; "—" without an amount.
[[nodiscard]] QString shortText(std::optional<qint64> amount, const QString &currency,
                                const QString &locale, bool showsPositiveSign);

} // namespace OverviewAmountText
