/*
 * Checks which capital tabs are offered for the active modules, a history flag and two rights,
 * then the value types beside that rule: raw tab names, person routes and presentation holds.
 */
#include "capital/CapitalTabPolicy.h"

#include <gtest/gtest.h>

TEST(CapitalTabPolicyTest, TabsFollowModulesHistoryModeAndRights)
{
    using M = CapitalModuleTab;
    using T = CapitalTab;
    const QList<M> all{ M::overview, M::contributions, M::dividends };
    struct Case
    {
        const char *name;
        QList<M> active;
        // In history mode the active modules play no part: the capital right alone gives only
        // contributions even with all three active. Otherwise a tab needs its module active, so
        // dividends active with only the capital right gives none.
        bool history, capital, dividends;
        QList<T> expected;
    } cases[] = {
        { "history, both rights, nothing active",
          {},
          true,
          true,
          true,
          { T::overview, T::contributions, T::dividends } },
        { "history, capital only", all, true, true, false, { T::contributions } },
        { "history, dividends only", {}, true, false, true, { T::dividends } },
        { "history, no right", all, true, false, false, {} },
        { "all active, capital only", all, false, true, false, { T::overview, T::contributions } },
        { "dividends active, capital only", { M::dividends }, false, true, false, {} },
        { "contributions active, both",
          { M::contributions },
          false,
          true,
          true,
          { T::contributions } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(CapitalPresentationPolicy::tabs(c.active, c.history, c.capital, c.dividends),
                  c.expected)
            << c.name;
}

TEST(CapitalTabPolicyTest, RawValuesRoutesAndHolds)
{
    // Matching is case-sensitive, and an unknown word gives no tab instead of a default one.
    EXPECT_FALSE(CapitalTabs::fromRawValue("Overview"));
    EXPECT_EQ(CapitalTabs::fromRawValue("dividends"), CapitalTab::dividends);
    const CapitalPersonRoute today{ "p1", "USD", std::nullopt };
    const CapitalPersonRoute dated{ "p1", "USD", QStringLiteral("2026-01-31") };
    EXPECT_NE(today, dated);
    CapitalPresentationHold hold;
    hold.sources.insert(QStringLiteral("person"));
    EXPECT_NE(hold, CapitalPresentationHold{});
    // Equality follows the held sources, so removing the last one equals a default-built hold
    // again.
    hold.sources.remove(QStringLiteral("person"));
    EXPECT_EQ(hold, CapitalPresentationHold{});
}
