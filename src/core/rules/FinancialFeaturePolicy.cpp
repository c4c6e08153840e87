/*
 * Answers which capital tabs a ledger snapshot's current member gets. activeTabs() settles what
 * the member may see and what is switched on separately, then shows a tab only where both agree;
 * showsCapitalNavigation() just asks whether that list has anything in it. The two switch readers
 * look at the settings alone and ignore the member.
 */
#include "rules/FinancialFeaturePolicy.h"

namespace FinancialFeaturePolicy {

bool contributionsEnabled(const LedgerSnapshot &snapshot)
{
    return !snapshot.financialSettings || snapshot.financialSettings->contributionsEnabled;
}

bool dividendsEnabled(const LedgerSnapshot &snapshot)
{
    return !snapshot.financialSettings || snapshot.financialSettings->dividendsEnabled;
}

QList<CapitalModuleTab> activeTabs(const LedgerSnapshot &snapshot)
{
    const Member &member = snapshot.currentMember;
    if (!member.active)
        return {};
    bool seesContributions = false;
    bool seesDividends = false;
    // A permission set, once present, overrules the role: an owner whose set lacks these words
    // gets no tabs. Without a set, an owner can reach dividends only.
    if (member.permissions) {
        seesContributions = member.permissions->contains(QStringLiteral("viewCapital"));
        seesDividends = member.permissions->contains(QStringLiteral("manageCompany"))
            || member.permissions->contains(QStringLiteral("viewDividends"));
    } else if (member.role == QLatin1String("owner")) {
        seesDividends = true;
    } else {
        return {};
    }

    // Until the switches have been set explicitly, the books' own sidebar flags decide.
    const auto &settings = snapshot.financialSettings;
    // Settings lacking featuresConfigured count as configured. Without settings the sidebar flags
    // decide here, though contributionsEnabled() answers true for the same snapshot.
    const bool configured = settings && settings->featuresConfigured.value_or(true);
    const bool contributionsOn = configured ? settings->contributionsEnabled
                                            : snapshot.capital && snapshot.capital->showInSidebar;
    const bool dividendsOn = configured ? settings->dividendsEnabled
                                        : snapshot.dividends && snapshot.dividends->showInSidebar;

    const bool c = seesContributions && contributionsOn;
    const bool d = seesDividends && dividendsOn;
    if (c && d)
        return { CapitalModuleTab::overview, CapitalModuleTab::contributions,
                 CapitalModuleTab::dividends };
    if (c)
        return { CapitalModuleTab::contributions };
    if (d)
        return { CapitalModuleTab::dividends };
    return {};
}

bool showsCapitalNavigation(const LedgerSnapshot &snapshot)
{
    return !activeTabs(snapshot).isEmpty();
}

} // namespace FinancialFeaturePolicy
