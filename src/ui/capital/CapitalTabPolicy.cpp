/*
 * Turns tabs into text keys and back, and reduces the active modules to the tabs a member's view
 * rights allow, matching a module to a tab by equal text so that a module whose text is no tab key
 * drops out.
 */
#include "capital/CapitalTabPolicy.h"

namespace CapitalTabs {

const QList<CapitalTab> &allCases()
{
    static const QList<CapitalTab> cases{ CapitalTab::overview, CapitalTab::contributions,
                                          CapitalTab::dividends };
    return cases;
}

QString rawValue(CapitalTab tab)
{
    switch (tab) {
    case CapitalTab::overview:
        return QStringLiteral("overview");
    case CapitalTab::contributions:
        return QStringLiteral("contributions");
    case CapitalTab::dividends:
        break;
    }
    // The dividends case breaks out to this return, which also gives the function a value after
    // the switch.
    return QStringLiteral("dividends");
}

std::optional<CapitalTab> fromRawValue(const QString &raw)
{
    for (CapitalTab tab : allCases()) {
        if (rawValue(tab) == raw)
            return tab;
    }
    return std::nullopt;
}

} // namespace CapitalTabs

namespace CapitalPresentationPolicy {

QList<CapitalTab> tabs(const QList<CapitalModuleTab> &active, bool historyMode, bool canViewCapital,
                       bool canViewDividends)
{
    if (historyMode) {
        if (canViewCapital && canViewDividends)
            return CapitalTabs::allCases();
        if (canViewCapital)
            return { CapitalTab::contributions };
        if (canViewDividends)
            return { CapitalTab::dividends };
        return {};
    }
    QList<CapitalTab> out;
    for (CapitalModuleTab module : active) {
        const std::optional<CapitalTab> tab
            = CapitalTabs::fromRawValue(capitalModuleTabText(module));
        if (!tab)
            continue;
        // With only the dividend right, modules whose texts are "overview" and "dividends" give {
        // dividends }. Nothing removes duplicates: a module listed twice gives its tab twice.
        const bool allowed = *tab == CapitalTab::dividends ? canViewDividends : canViewCapital;
        if (allowed)
            out.append(*tab);
    }
    return out;
}

} // namespace CapitalPresentationPolicy
