// The capital page's tab, lock, currency, panel and sheet state as the member and the store move
// it, driven by sequences of events.
#include "capital/CapitalPageState.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace {

// A company with both features configured on and every module active; rights as given.
CapitalPageFacts pageFacts(bool capital, bool dividends, bool contributionsOn = true,
                           bool dividendsOn = true)
{
    CapitalPageFacts f;
    f.hasSnapshot = true;
    f.canViewCapital = capital;
    f.canViewDividends = dividends;
    // featuresConfigured keeps its default here, and the tests count on that meaning configured;
    // the one that needs the other state clears it itself.
    FinancialSettings settings;
    settings.contributionsEnabled = contributionsOn;
    settings.dividendsEnabled = dividendsOn;
    f.financialSettings = settings;
    // The overview module is active just when both features are on, and with both off the list
    // stays empty. Rights play no part here, so a test that wants modules narrowed by rights has
    // to set activeTabs itself.
    if (contributionsOn && dividendsOn)
        f.activeTabs = { CapitalModuleTab::overview, CapitalModuleTab::contributions,
                         CapitalModuleTab::dividends };
    else if (contributionsOn)
        f.activeTabs = { CapitalModuleTab::contributions };
    else if (dividendsOn)
        f.activeTabs = { CapitalModuleTab::dividends };
    // USD before CNY is deliberately unsorted, to tell the book's own order from a sorted list.
    // CNY is in both lists, so their union has three codes.
    f.capitalCurrencies = { "USD", "CNY" };
    f.dividendCurrencies = { "CNY", "IDR" };
    // The same IDs on every call, so passing new facts to update() does not count as a change of
    // company or member unless a test overwrites them.
    f.companyID = QStringLiteral("c1");
    f.memberID = QStringLiteral("m1");
    return f;
}

// A fixed month keeps the tests independent of the day they run on.
LedgerPeriod pageMonth()
{
    return LedgerPeriod(LedgerPeriodKind::month,
                        QDateTime(QDate(2026, 3, 10), QTime(0, 0), QTimeZone::utc()));
}

// One page under test with a log of its presentation reports. The constructor already makes the
// page appear, so the initial inputs have been applied before a test's first check. The callback
// holds this, so a PageRun must stay where it was constructed.
struct PageRun
{
    explicit PageRun(CapitalPageFacts facts, CapitalPageState::Inputs inputs = {})
        : state(std::move(inputs), std::move(facts), pageMonth())
    {
        // Attached before appear(), because the first appearance already sends a report: the full
        // log checked further down begins with false.
        state.onActionPresentationChange = [this](bool active) {
            reports.append(active);
        };
        state.appear();
    }
    CapitalPageState state;
    QList<bool> reports;
};

using Tabs = QList<CapitalTab>;
constexpr CapitalTab kOverview = CapitalTab::overview;
constexpr CapitalTab kContributions = CapitalTab::contributions;
constexpr CapitalTab kDividends = CapitalTab::dividends;

} // namespace

TEST(CapitalPageStateTest, DisplayedTabsFollowSwitchesWhileAllowedTabsFollowRights)
{
    // allowed is what may be selected, display is what is drawn. With the capital right alone the
    // dividends tab is drawn but not allowed, which is what makes a locked tab possible. In
    // history mode the two lists are the same, and the overview needs both rights.
    struct Case
    {
        const char *name;
        CapitalPageFacts facts;
        bool historyMode;
        Tabs allowed;
        Tabs display;
    } cases[] = {
        { "both rights",
          pageFacts(true, true),
          false,
          { kOverview, kContributions, kDividends },
          { kOverview, kContributions, kDividends } },
        { "capital right only",
          pageFacts(true, false),
          false,
          { kOverview, kContributions },
          { kOverview, kContributions, kDividends } },
        { "no right",
          pageFacts(false, false),
          false,
          {},
          { kOverview, kContributions, kDividends } },
        { "dividends only on",
          pageFacts(true, true, false, true),
          false,
          { kDividends },
          { kDividends } },
        { "both off", pageFacts(true, true, false, false), false, {}, {} },
        { "history mode ignores switches",
          pageFacts(true, false, false, false),
          true,
          { kContributions },
          { kContributions } },
        { "history mode with both rights",
          pageFacts(true, true, false, false),
          true,
          { kOverview, kContributions, kDividends },
          { kOverview, kContributions, kDividends } },
    };
    for (const Case &c : cases) {
        // The inputs are, in order, the tab, the participant, the currency and history mode.
        PageRun run(c.facts, { kOverview, std::nullopt, std::nullopt, c.historyMode });
        EXPECT_EQ(run.state.allowedTabs(), c.allowed) << c.name;
        EXPECT_EQ(run.state.displayTabs(), c.display) << c.name;
    }
    // Switches not yet configured: what is drawn is what may be selected.
    CapitalPageFacts unconfigured = pageFacts(true, false);
    // Both switches remain on, so the difference in the result comes from this flag alone.
    unconfigured.financialSettings->featuresConfigured = false;
    // Dividends would be drawn as a locked tab if the switches were configured; here it is left
    // out, as the member lacks its right.
    EXPECT_EQ(PageRun(unconfigured).state.displayTabs(), Tabs({ kOverview, kContributions }));
}

TEST(CapitalPageStateTest, LockedTabShowsItsNoticeUntilTheRightArrivesOrTheTabGoes)
{
    PageRun run(pageFacts(true, false));
    // The tab is drawn but not allowed, so the press records a lock instead of selecting it.
    run.state.pressTab(kDividends);
    EXPECT_EQ(run.state.lockedTab(), kDividends);
    // The selection stays where it was; the content and the highlight follow the lock.
    EXPECT_EQ(run.state.tab(), kOverview);
    EXPECT_EQ(run.state.content(), CapitalPageState::Content::lockedNotice);
    EXPECT_EQ(run.state.highlightedTab(), kDividends);

    // Granting the right moves to the tab that was pressed.
    run.state.update(pageFacts(true, true));
    EXPECT_EQ(run.state.lockedTab(), std::nullopt);
    // The lock is resolved into a selection in the same update, with no second press.
    EXPECT_EQ(run.state.tab(), kDividends);
    EXPECT_EQ(run.state.content(), CapitalPageState::Content::dividends);

    // Locked again, then the feature is switched off: the lock goes with the tab.
    run.state.update(pageFacts(true, false));
    run.state.pressTab(kDividends);
    // Without a lock at this point the check after the switch-off would pass for nothing.
    ASSERT_EQ(run.state.lockedTab(), kDividends);
    run.state.update(pageFacts(true, false, true, false));
    EXPECT_EQ(run.state.lockedTab(), std::nullopt);
    // With dividends off, contributions is the one module left, so the page shows it although the
    // overview is no longer among the tabs.
    EXPECT_EQ(run.state.content(), CapitalPageState::Content::contributions);

    // Pressing a tab the member may see clears a lock.
    run.state.update(pageFacts(true, false));
    run.state.pressTab(kDividends);
    run.state.pressTab(kContributions);
    EXPECT_EQ(run.state.lockedTab(), std::nullopt);
    EXPECT_EQ(run.state.tab(), kContributions);
}

TEST(CapitalPageStateTest, ARightForTheLockedTabOpensItAlsoWhenTheModulesGrowFromOne)
{
    // As the store reports it: without the dividend right only the contributions module is
    // active, so the right arriving grows the allowed tabs from one to three at once.
    CapitalPageFacts capitalOnly = pageFacts(true, false);
    // pageFacts would list all three modules here because both switches are on, and there would be
    // no growth from one tab to test.
    capitalOnly.activeTabs = { CapitalModuleTab::contributions };
    PageRun run(capitalOnly);
    // The input asks for the overview, but with a single active module the page starts on that
    // one.
    EXPECT_EQ(run.state.tab(), kContributions);
    run.state.pressTab(kDividends);
    ASSERT_EQ(run.state.lockedTab(), kDividends);
    // Two rules meet in this update: growth from one tab leads to the overview, and a right gained
    // for a locked tab opens that tab. The lock wins.
    run.state.update(pageFacts(true, true));
    EXPECT_EQ(run.state.lockedTab(), std::nullopt);
    EXPECT_EQ(run.state.tab(), kDividends);
    EXPECT_EQ(run.state.content(), CapitalPageState::Content::dividends);

    // Without a lock the same growth still lands on the overview.
    run.state.update(capitalOnly);
    // Confirms the page is back to a single tab, the starting point the growth rule needs.
    ASSERT_EQ(run.state.tab(), kContributions);
    run.state.update(pageFacts(true, true));
    EXPECT_EQ(run.state.tab(), kOverview);
}

TEST(CapitalPageStateTest, HeldPresentationKeepsATabThatDropsOutUntilItEnds)
{
    PageRun run(pageFacts(true, true));
    run.state.pressTab(kContributions);
    // An open settings sheet counts as a presentation, which holds the tabs and is reported to the
    // callback.
    run.state.setSettings(true);
    EXPECT_EQ(run.reports.last(), true);
    // Tabs are frozen while a sheet is up.
    run.state.pressTab(kOverview);
    EXPECT_EQ(run.state.tab(), kContributions);

    // Contributions switched off while the sheet is up: the tab stays with its right.
    run.state.update(pageFacts(true, true, false, true));
    // Only the dividends module is active now, yet the selection does not move under the open
    // sheet.
    EXPECT_EQ(run.state.selectedTab(), kContributions);
    // Closing the sheet ends the hold, and the postponed move takes place: contributions is no
    // longer allowed, so the page goes to dividends.
    run.state.setSettings(false);
    EXPECT_EQ(run.reports.last(), false);
    EXPECT_EQ(run.state.tab(), kDividends);

    // Everything switched off under a held child sheet: the tab stays, then nothing is allowed.
    run.state.report(QStringLiteral("dividends"), true);
    // No tab is allowed any more; the hold reported by the child alone keeps dividends selected.
    run.state.update(pageFacts(true, true, false, false));
    EXPECT_EQ(run.state.selectedTab(), kDividends);
    run.state.report(QStringLiteral("dividends"), false);
    // selectedTab() can be empty, unlike tab(), which still answers with the overview when nothing
    // is allowed, as a case further down shows.
    EXPECT_EQ(run.state.selectedTab(), std::nullopt);
    EXPECT_EQ(run.state.content(), CapitalPageState::Content::featuresDisabled);
    // One false from the first appearance, then a true and false pair for the settings and another
    // for the child sheet. The tab presses and fact updates in between add nothing.
    EXPECT_EQ(run.reports, QList<bool>({ false, true, false, true, false }));
}

TEST(CapitalPageStateTest, AllowedTabsGrowingFromOneLandOnTheOverview)
{
    // With dividends switched off contributions is the sole module, so switching it on takes the
    // allowed tabs from one to three.
    PageRun run(pageFacts(true, true, true, false));
    EXPECT_EQ(run.state.tab(), kContributions);
    run.state.update(pageFacts(true, true));
    EXPECT_EQ(run.state.tab(), kOverview);

    // Not while a sheet is up.
    PageRun held(pageFacts(true, true, true, false));
    held.state.report(QStringLiteral("contributions"), true);
    held.state.update(pageFacts(true, true));
    // The hold outranks the growth rule, so the sheet does not lose the tab it stands on.
    EXPECT_EQ(held.state.tab(), kContributions);
}

TEST(CapitalPageStateTest, CompanyAndMemberChangesResetTheirParts)
{
    PageRun run(pageFacts(true, true));
    run.state.pressTab(kDividends);
    run.state.setCurrency(QStringLiteral("CNY"));
    run.state.openPerson({ QStringLiteral("p1"), QStringLiteral("CNY"), std::nullopt });
    run.state.setSettings(true);
    // January 2026, two months before the starting period, so a reset to the starting month could
    // not go unnoticed.
    const LedgerPeriod period = pageMonth().stepped(-2);
    run.state.setPeriod(period);

    CapitalPageFacts otherMember = pageFacts(true, true);
    otherMember.memberID = QStringLiteral("m2");
    // A change of member closes what the previous member had open and returns to the first tab.
    // The currency is kept, being still on the list of the same company.
    run.state.update(otherMember);
    EXPECT_EQ(run.state.person(), std::nullopt);
    EXPECT_FALSE(run.state.settings());
    EXPECT_EQ(run.state.tab(), kOverview);
    EXPECT_EQ(run.state.currency(), QStringLiteral("CNY"));

    run.state.openPerson({ QStringLiteral("p1"), QStringLiteral("CNY"), std::nullopt });
    // Leaves a hold open on purpose, to see that the change of company removes it without the
    // panel reporting its own end.
    run.state.report(QStringLiteral("person"), true);
    // Copied from the other member's facts, so the company is the one thing that changes.
    CapitalPageFacts otherCompany = otherMember;
    otherCompany.companyID = QStringLiteral("c2");
    run.state.update(otherCompany);
    EXPECT_EQ(run.state.person(), std::nullopt);
    EXPECT_TRUE(run.state.presentationHold().sources.isEmpty());
    // Unlike a change of member, a change of company also clears the currency, even though the new
    // facts list the same codes.
    EXPECT_EQ(run.state.currency(), QString());
    // The period belongs to neither the member nor the company and survives both changes.
    EXPECT_EQ(run.state.period(), period);
    EXPECT_EQ(run.reports.last(), false);
}

TEST(CapitalPageStateTest, LosingTheCapitalRightClosesPanelAndSettings)
{
    PageRun run(pageFacts(true, true));
    run.state.openPerson({ QStringLiteral("p1"), QStringLiteral("USD"), std::nullopt });
    run.state.report(QStringLiteral("person"), true);
    // A second hold next to the panel's, so the test can tell removing one source from clearing
    // them all.
    run.state.report(QStringLiteral("dividends"), true);
    run.state.update(pageFacts(false, true));
    EXPECT_EQ(run.state.person(), std::nullopt);
    // The panel's source goes with the panel; the dividends source stays, since the member keeps
    // that right.
    EXPECT_EQ(run.state.presentationHold().sources, QSet<QString>({ QStringLiteral("dividends") }));
    // A hold does not keep a tab whose right is lost: the page started on the overview and moves
    // to dividends although a source is still open.
    EXPECT_EQ(run.state.selectedTab(), kDividends);
}

TEST(CapitalPageStateTest, InitialInputsApplyOnceOnFirstAppearance)
{
    // The expected currency and the participant's currency can differ. With no currency given, the
    // page stays on all currencies while the panel takes the first code of the book, USD.
    struct Case
    {
        const char *name;
        CapitalPageFacts facts;
        CapitalPageState::Inputs inputs;
        CapitalTab tab;
        QString currency;
        std::optional<CapitalPersonRoute> person;
    } cases[] = {
        { "dividends without the right",
          pageFacts(true, false),
          { kDividends, QStringLiteral("p1"), std::nullopt, false },
          kOverview,
          QString(),
          std::nullopt },
        { "nothing allowed",
          pageFacts(false, false),
          { kDividends, {}, {}, false },
          kOverview,
          QString(),
          std::nullopt },
        { "unknown currency",
          pageFacts(true, true),
          { kOverview, {}, QStringLiteral("EUR"), false },
          kOverview,
          QString(),
          std::nullopt },
        { "capital record",
          pageFacts(true, true),
          { kContributions, QStringLiteral("p1"), QStringLiteral("USD"), false },
          kContributions,
          QStringLiteral("USD"),
          CapitalPersonRoute{ QStringLiteral("p1"), QStringLiteral("USD"), std::nullopt } },
        // The contributions tab offers the book's list in its own order: the first is USD.
        { "participant without currency",
          pageFacts(true, true),
          { kContributions, QStringLiteral("p1"), std::nullopt, false },
          kContributions,
          QString(),
          CapitalPersonRoute{ QStringLiteral("p1"), QStringLiteral("USD"), std::nullopt } },
        { "dividend record",
          pageFacts(true, true),
          { kDividends, QStringLiteral("p1"), QStringLiteral("IDR"), false },
          kDividends,
          QStringLiteral("IDR"),
          std::nullopt },
    };
    for (const Case &c : cases) {
        PageRun run(c.facts, c.inputs);
        // Inputs that do not fit the facts are dropped: a tab without its right falls back to the
        // overview.
        EXPECT_EQ(run.state.tab(), c.tab) << c.name;
        // A code outside the lists, such as EUR, leaves the page on all currencies, which is the
        // empty string.
        EXPECT_EQ(run.state.currency(), c.currency) << c.name;
        // The panel opens for a participant on the contributions tab. In the dividend row the same
        // participant opens none, though the tab and the currency IDR are applied.
        EXPECT_EQ(run.state.person(), c.person) << c.name;
        // A second appearance leaves the state alone.
        run.state.closePerson();
        // The panel was closed just before, so applying the inputs again on the next appearance
        // would bring it back and show in the check.
        run.state.disappear();
        run.state.appear();
        EXPECT_EQ(run.state.person(), std::nullopt) << c.name;
    }
}

TEST(CapitalPageStateTest, CurrenciesAreTheBookListOnContributionsAndTheSortedUnionElsewhere)
{
    PageRun run(pageFacts(true, true));
    // USD, CNY and CNY, IDR merge into three codes in alphabetical order.
    EXPECT_EQ(run.state.currencies(), QList<QString>({ "CNY", "IDR", "USD" }));
    run.state.pressTab(kContributions);
    // The dividend book's IDR is left out, and USD stays first as the book has it.
    EXPECT_EQ(run.state.currencies(), QList<QString>({ "USD", "CNY" }));

    // A chosen code that leaves the list returns the page to all currencies.
    run.state.pressTab(kOverview);
    run.state.setCurrency(QStringLiteral("IDR"));
    // Without the dividend right IDR is no longer offered, and a page left on it would have a
    // filter the member cannot see in the list.
    run.state.update(pageFacts(true, false));
    EXPECT_EQ(run.state.currency(), QString());
    run.state.setCurrency(QStringLiteral("CNY"));
    // The list grows from two codes to three, and CNY is on both, so the choice stands.
    run.state.update(pageFacts(true, true));
    EXPECT_EQ(run.state.currency(), QStringLiteral("CNY"));
}

TEST(CapitalPageStateTest, PanelFillsThePageBelowAThousandPoints)
{
    PageRun run(pageFacts(true, true));
    run.state.openPerson({ QStringLiteral("p1"), QStringLiteral("USD"), std::nullopt });
    // The limit itself counts as wide enough: 999 fills the page, 1000 does not. A width of zero
    // is treated as narrow.
    for (auto [width, fills] : { std::pair{ 0.0, true }, std::pair{ 999.0, true },
                                 std::pair{ 1000.0, false }, std::pair{ 1400.0, false } }) {
        run.state.setContentWidth(width);
        EXPECT_EQ(run.state.panelFillsPage(), fills) << width;
    }
    run.state.closePerson();
    // Far below the limit, so the false result can come only from the closed panel.
    run.state.setContentWidth(500);
    EXPECT_FALSE(run.state.panelFillsPage());
}
