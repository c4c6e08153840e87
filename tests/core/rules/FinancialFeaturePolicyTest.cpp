/*
 * Checks which capital tabs a member is offered and when the navigation entry appears, by filling
 * small ledger snapshots and querying FinancialFeaturePolicy. One test covers the two on/off
 * switches alone; the other runs a table that varies rights, role, settings and the presence of
 * the two books. Each row gets a fresh snapshot, so rows cannot influence one another and may be
 * reordered.
 */
#include "RuleFixtures.h"

#include "rules/FinancialFeaturePolicy.h"

#include <gtest/gtest.h>

namespace {

using namespace RuleFixtures;
using Tab = CapitalModuleTab;

// The configured flag stays optional because absent and false differ for the tabs: absent lets the
// two switches decide, as true does, while false hands the decision to the books.
FinancialSettings settings(bool contributions, bool dividends, std::optional<bool> configured)
{
    FinancialSettings s;
    s.revision = 1;
    s.contributionsEnabled = contributions;
    s.dividendsEnabled = dividends;
    s.featuresConfigured = configured;
    return s;
}

TEST(FinancialFeaturePolicyTest, SwitchesDefaultToOnWithoutSettings)
{
    // With no settings both switches read as on, yet that alone opens no tab: the "no settings, no
    // books" row below expects an empty list.
    LedgerSnapshot s;
    EXPECT_TRUE(FinancialFeaturePolicy::contributionsEnabled(s));
    EXPECT_TRUE(FinancialFeaturePolicy::dividendsEnabled(s));
    s.financialSettings = settings(false, true, false); // featuresConfigured plays no part
    EXPECT_FALSE(FinancialFeaturePolicy::contributionsEnabled(s));
    EXPECT_TRUE(FinancialFeaturePolicy::dividendsEnabled(s));
}

TEST(FinancialFeaturePolicyTest, ActiveTabs)
{
    // Both books carry a set sidebar flag, so what varies between rows is whether a book is
    // present.
    CapitalState capital;
    capital.showInSidebar = true;
    DividendState dividends;
    dividends.showInSidebar = true;
    const QList<QString> both{ "viewCapital", "viewDividends" };
    // Permissions without a value mean that the member has no list at all, and then the role
    // counts: the owner still gets dividends, the admin nothing.
    struct Case
    {
        const char *what;
        std::optional<QList<QString>> permissions;
        QString role;
        std::optional<FinancialSettings> settings;
        bool withCapitalBook;
        bool withDividendBook;
        QList<Tab> expected;
    };
    // The expected lists are ordered, and the overview tab appears only together with both others.
    // In the second row the dividend book is present and its flag set, but the dividends switch is
    // off, so only contributions remains.
    const Case cases[] = {
        { "both rights, both on",
          both,
          "employee",
          settings(true, true, true),
          false,
          false,
          { Tab::overview, Tab::contributions, Tab::dividends } },
        { "configured absent counts as configured",
          both,
          "employee",
          settings(true, false, std::nullopt),
          true,
          true,
          { Tab::contributions } },
        { "capital only",
          QList<QString>{ "viewCapital" },
          "employee",
          settings(true, true, true),
          false,
          false,
          { Tab::contributions } },
        { "manage sees dividends",
          QList<QString>{ "manageCompany" },
          "employee",
          settings(true, true, true),
          false,
          false,
          { Tab::dividends } },
        { "owner without a list sees dividends only",
          std::nullopt,
          "owner",
          settings(true, true, true),
          false,
          false,
          { Tab::dividends } },
        { "admin without a list",
          std::nullopt,
          "admin",
          settings(true, true, true),
          false,
          false,
          {} },
        { "not configured: the books' flags decide",
          both,
          "employee",
          settings(false, false, false),
          true,
          true,
          { Tab::overview, Tab::contributions, Tab::dividends } },
        { "not configured: a missing book is off",
          both,
          "employee",
          settings(true, true, false),
          false,
          true,
          { Tab::dividends } },
        { "no settings: the books' flags decide",
          both,
          "employee",
          std::nullopt,
          true,
          false,
          { Tab::contributions } },
        { "no settings, no books", both, "employee", std::nullopt, false, false, {} },
    };
    for (const Case &c : cases) {
        LedgerSnapshot s;
        s.currentMember = member("m", c.permissions, c.role);
        s.financialSettings = c.settings;
        if (c.withCapitalBook)
            s.capital = capital;
        if (c.withDividendBook)
            s.dividends = dividends;
        EXPECT_EQ(FinancialFeaturePolicy::activeTabs(s), c.expected) << c.what;
        // Navigation must agree with the tab list: shown as soon as one tab is active, hidden when
        // there is none.
        EXPECT_EQ(FinancialFeaturePolicy::showsCapitalNavigation(s), !c.expected.isEmpty())
            << c.what;
    }
    LedgerSnapshot inactive;
    inactive.currentMember = member("m", both);
    inactive.currentMember.active = false;
    EXPECT_TRUE(FinancialFeaturePolicy::activeTabs(inactive).isEmpty());
    EXPECT_FALSE(FinancialFeaturePolicy::showsCapitalNavigation(inactive));
}

} // namespace
