#pragma once

#include "model/CapitalModuleTab.h"
#include "model/LedgerSnapshot.h"

#include <QList>

// The financial feature switches and the capital-area tabs the current member sees.
namespace FinancialFeaturePolicy {

// True without financial settings, otherwise the settings' switch.
[[nodiscard]] bool contributionsEnabled(const LedgerSnapshot &snapshot);
[[nodiscard]] bool dividendsEnabled(const LedgerSnapshot &snapshot);

// overview, contributions, dividends; the overview only together with both others.
[[nodiscard]] QList<CapitalModuleTab> activeTabs(const LedgerSnapshot &snapshot);
[[nodiscard]] bool showsCapitalNavigation(const LedgerSnapshot &snapshot);

} // namespace FinancialFeaturePolicy
