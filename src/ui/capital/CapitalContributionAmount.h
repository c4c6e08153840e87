#pragma once

#include "model/CapitalState.h"

#include <QString>

#include <optional>

// How a capital record's amount is shown: a reversal carries the positive amount of what it
// reverses and is shown negated. The negation is checked, so a value with no negative
// counterpart shows as "—" instead of wrapping round.
namespace CapitalContributionAmount {

[[nodiscard]] std::optional<qint64> signedMinor(const CapitalContribution &contribution);
// Money::format of the signed amount in the record's currency, or "—".
[[nodiscard]] QString text(const CapitalContribution &contribution, const QString &locale);

} // namespace CapitalContributionAmount
