#pragma once

#include "model/CapitalModuleTab.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The tabs of the capital page. Each needs a view right: overview and contributions the capital
// one, dividends the dividend one.
enum class CapitalTab { overview, contributions, dividends };

namespace CapitalTabs {
// overview, contributions, dividends.
[[nodiscard]] const QList<CapitalTab> &allCases();
[[nodiscard]] QString rawValue(CapitalTab tab);
// Exact texts only: "Overview" names no tab.
[[nodiscard]] std::optional<CapitalTab> fromRawValue(const QString &raw);
} // namespace CapitalTabs

namespace CapitalPresentationPolicy {
// The tabs the member may select. In history mode the rights alone decide (the capital right
// alone gives the contributions tab only); otherwise the active modules in their order, each
// kept only with its view right.
[[nodiscard]] QList<CapitalTab> tabs(const QList<CapitalModuleTab> &active, bool historyMode,
                                     bool canViewCapital, bool canViewDividends);
} // namespace CapitalPresentationPolicy

// Which child pages of the capital page have an action sheet on screen ("overview",
// "contributions", "dividends", "person").
struct CapitalPresentationHold
{
    QSet<QString> sources;

    friend bool operator==(const CapitalPresentationHold &, const CapitalPresentationHold &)
        = default;
};

// One participant in one currency, up to a day (none: today).
struct CapitalPersonRoute
{
    QString id;
    QString currency;
    std::optional<QString> throughDay;

    friend bool operator==(const CapitalPersonRoute &, const CapitalPersonRoute &) = default;
};
