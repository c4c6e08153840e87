#pragma once

#include <QList>
#include <QString>

#include <optional>

// Which legs the ledger shows: every leg in scope, only money coming in, or only money going out.
enum class LedgerFlowDirection { all, inflow, outflow };

namespace LedgerFlowDirections {
// all, inflow, outflow: the order the direction picker shows.
[[nodiscard]] const QList<LedgerFlowDirection> &allCases();
[[nodiscard]] QString rawValue(LedgerFlowDirection direction);
// Only the three raw texts exactly.
[[nodiscard]] std::optional<LedgerFlowDirection> fromRawValue(const QString &raw);
} // namespace LedgerFlowDirections
