/*
 * Browse states and workspaces are filled by hand, put through the shell's scoping calls and
 * compared field by field: which period is shown, which filters survive a change of accounts, and
 * what a route into the ledger replaces or leaves alone. Tests that depend on the present install
 * a LedgerClock override first, since new states take their month from it. The date range links
 * the parts: a route sets it, browsingPeriod() reads its start, and reconcile() leaves a ledger
 * that has one alone. Month ids, month titles and the raw texts of flow directions are checked at
 * the end.
 */
#include "shell/LedgerBrowseState.h"
#include "model/Account.h"
#include "model/LedgerSnapshot.h"
#include "shell/LedgerActivityRoute.h"
#include "shell/LedgerClock.h"
#include "shell/WorkspaceNavigation.h"

#include "ShellTestPrinting.h"

#include <gtest/gtest.h>

namespace {

const QTimeZone kBerlin("Europe/Berlin");

// The default hour gives 15:30, the same instant as fixedNow() on 15 March 2024. Checks that
// expect "now" rely on that, so the default and the fixed clock must change together.
QDateTime at(int y, int m, int d, int hour = 15)
{
    return QDateTime(QDate(y, m, d), QTime(hour, 30), kBerlin);
}

// 15 March 2024, 15:30 in Berlin.
LedgerClock::Override::Values fixedNow()
{
    return { at(2024, 3, 15), kBerlin, QStringLiteral("gregorian") };
}

Account account(const char *id, QList<QString> currencies)
{
    Account a;
    a.id = id;
    a.name = QStringLiteral("Account %1").arg(id);
    a.currencies = std::move(currencies);
    return a;
}

TEST(LedgerBrowseStateTest, NewStatesShowTheCurrentMonth)
{
    // The clock has to be in place before any state is built, because a new state reads its month
    // from it.
    const LedgerClock::Override clock(fixedNow());
    const LedgerBrowseState ledger;
    EXPECT_EQ(ledger.month, LedgerMonth(2024, 3));
    EXPECT_FALSE(ledger.selectedPeriod);
    EXPECT_FALSE(ledger.dateRange);
    EXPECT_TRUE(ledger.accountID.isEmpty() && ledger.currency.isEmpty() && ledger.search.isEmpty()
                && ledger.kind.isEmpty() && ledger.receiptFilter.isEmpty());
    EXPECT_EQ(ledger.flow, LedgerFlowDirection::all);
    // Within the current month the period is anchored on today, as a period the navigator
    // makes for today would be.
    EXPECT_EQ(ledger.browsingPeriod(), LedgerPeriod(LedgerPeriodKind::month, at(2024, 3, 15)));

    const SummaryBrowseState summary;
    // The summary's period was made at 15:30 and is compared with one made at 08:30: the hour
    // within the day makes no difference to equality.
    EXPECT_EQ(summary.period, LedgerPeriod(LedgerPeriodKind::month, at(2024, 3, 15, 8)));
    EXPECT_TRUE(summary.accountID.isEmpty() && summary.currency.isEmpty());
}

// Each row fills in the sources that should lose as well as the one that should win. In the first,
// a chosen week in July 2023 beats both a January range and the month of March 2024. A range
// counts only by its start, so one ending on 25 February still gives January.
TEST(LedgerBrowseStateTest, BrowsingPeriodPrefersChoiceThenRangeThenMonth)
{
    const LedgerClock::Override clock(fixedNow());
    struct Case
    {
        const char *what;
        std::optional<LedgerPeriod> selected;
        std::optional<LedgerDateRange> range;
        LedgerMonth month;
        const char *expectedID;
        const char *expectedAnchorDay;
    } cases[] = {
        { "chosen week",
          LedgerPeriod(LedgerPeriodKind::week, at(2023, 7, 5)),
          LedgerDateRange{ "2024-01-20", "2024-01-25" },
          { 2024, 3 },
          "week:2023-07-03",
          "2023-07-05" },
        { "range start",
          {},
          LedgerDateRange{ "2024-01-20", "2024-02-25" },
          { 2024, 3 },
          "month:2024-01-01",
          "2024-01-20" },
        { "unpadded range start",
          {},
          LedgerDateRange{ "2023-1-2", "2023-12-31" },
          { 2024, 3 },
          "month:2023-01-01",
          "2023-01-02" },
        { "unreadable range start",
          {},
          LedgerDateRange{ "2024-01", "2024-01-31" },
          { 2023, 11 },
          "month:2023-11-01",
          "2023-11-01" },
        { "current month", {}, {}, { 2024, 3 }, "month:2024-03-01", "2024-03-15" },
        { "other month", {}, {}, { 2023, 11 }, "month:2023-11-01", "2023-11-01" },
        { "year 999", {}, {}, { 999, 2 }, "month:0999-02-01", "0999-02-01" },
        // No such month: the period falls back to now.
        { "month 13", {}, {}, { 2024, 13 }, "month:2024-03-01", "2024-03-15" },
    };
    for (const Case &c : cases) {
        LedgerBrowseState state;
        state.selectedPeriod = c.selected;
        state.dateRange = c.range;
        state.month = c.month;
        const LedgerPeriod period = state.browsingPeriod();
        EXPECT_EQ(period.id(), c.expectedID) << c.what;
        // The id names only the first day of the period, so the anchor is checked apart from it: a
        // range from 20 January gives the id of 1 January but stays anchored on the 20th.
        EXPECT_EQ(period.dayID(period.anchor()), c.expectedAnchorDay) << c.what;
    }
}

// The account and the currency are judged separately, so one can be cleared while the other stays:
// an unknown account with EUR loses the account and keeps EUR, because account b carries it.
TEST(LedgerBrowseStateTest, ReconcileDropsFiltersTheAccountsNoLongerCarry)
{
    const LedgerClock::Override clock(fixedNow());
    const QList<Account> accounts{ account("a", { "IDR" }), account("b", { "USD", "EUR" }) };
    struct Case
    {
        const char *what;
        QList<Account> accounts;
        const char *accountID;
        const char *currency;
        const char *keptAccount;
        const char *keptCurrency;
    } cases[] = {
        { "both listed", accounts, "a", "IDR", "a", "IDR" },
        // The currency is checked against every listed account, not the chosen one.
        { "currency of another account", accounts, "a", "USD", "a", "USD" },
        { "unknown account", accounts, "gone", "EUR", "", "EUR" },
        { "unknown currency", accounts, "b", "JPY", "b", "" },
        { "empty list", {}, "a", "IDR", "", "" },
        { "nothing chosen", accounts, "", "", "", "" },
        { "currency compared exactly", accounts, "", "idr", "", "" },
    };
    for (const Case &c : cases) {
        LedgerBrowseState ledger;
        ledger.accountID = c.accountID;
        ledger.currency = c.currency;
        ledger.reconcile(c.accounts);
        EXPECT_EQ(ledger.accountID, c.keptAccount) << c.what;
        EXPECT_EQ(ledger.currency, c.keptCurrency) << c.what;

        // The summary follows the same rules for its two filters, and its period must come through
        // untouched.
        SummaryBrowseState summary;
        summary.accountID = c.accountID;
        summary.currency = c.currency;
        const LedgerPeriod before = summary.period;
        summary.reconcile(c.accounts);
        EXPECT_EQ(summary.accountID, c.keptAccount) << c.what;
        EXPECT_EQ(summary.currency, c.keptCurrency) << c.what;
        EXPECT_EQ(summary.period, before) << c.what;
    }
}

TEST(LedgerBrowseStateTest, ALedgerOpenedByARouteKeepsItsScopeThroughReconcile)
{
    const LedgerClock::Override clock(fixedNow());
    LedgerBrowseState ledger;
    ledger.accountID = "hidden";
    ledger.currency = "SGD";
    // The range is what sets this ledger apart from the ones in the table above, which have none
    // and lose an unlisted account. With it, both the account and the currency stay although the
    // list has neither.
    ledger.dateRange = LedgerDateRange{ "2024-03-01", "2024-03-15" };
    ledger.reconcile({ account("a", { "IDR" }) });
    EXPECT_EQ(ledger.accountID, "hidden");
    EXPECT_EQ(ledger.currency, "SGD");

    // A summary has no such exception, so the same unlisted account is cleared.
    SummaryBrowseState summary;
    summary.accountID = "hidden";
    summary.reconcile({ account("a", { "IDR" }) });
    EXPECT_EQ(summary.accountID, "");
}

LedgerSnapshot loadedSnapshot(const char *companyID, bool active)
{
    LedgerSnapshot snapshot;
    snapshot.company.id = companyID;
    snapshot.currentMember.id = "m1";
    snapshot.currentMember.active = active;
    return snapshot;
}

// Gives the filters, the selection and the path values other than their defaults, so that a field
// a route forgets to reset shows up. The month and the date range keep their defaults, and the
// month comes from the clock, so callers install the override first.
WorkspaceNavigation busyWorkspace()
{
    WorkspaceNavigation workspace;
    workspace.page = WorkspacePage::accounts;
    workspace.selectedTransaction = "t9";
    workspace.ledgerPath = { "t1", "t2" };
    LedgerBrowseState &ledger = workspace.ledgerBrowsing;
    ledger.selectedPeriod = LedgerPeriod(LedgerPeriodKind::year, at(2022, 6, 1));
    ledger.accountID = "a";
    ledger.currency = "IDR";
    ledger.search = "coffee";
    ledger.kind = "expense";
    ledger.receiptFilter = "withReceipt";
    ledger.flow = LedgerFlowDirection::outflow;
    return workspace;
}

TEST(LedgerBrowseStateTest, ActivityRouteScopesTheLedgerToTheFigure)
{
    const LedgerClock::Override clock(fixedNow());
    // 3 January 2024 is a Wednesday, so its week starts on Monday the 1st. The route's own day,
    // the 4th, closes the range before the week ends on the 7th.
    const LedgerActivityRoute route{ "c1", "USD",
                                     LedgerPeriod(LedgerPeriodKind::week, at(2024, 1, 3)),
                                     "2024-01-04", "b" };
    WorkspaceNavigation workspace = busyWorkspace();
    ASSERT_TRUE(workspace.openLedgerActivity(route, loadedSnapshot("c1", true)));
    const LedgerBrowseState &ledger = workspace.ledgerBrowsing;
    EXPECT_EQ(workspace.page, WorkspacePage::ledger);
    EXPECT_FALSE(workspace.selectedTransaction);
    EXPECT_TRUE(workspace.ledgerPath.isEmpty());
    EXPECT_FALSE(ledger.selectedPeriod);
    EXPECT_EQ(ledger.month, LedgerMonth(2024, 1));
    // The extra parentheses keep the macro from splitting the braced value at its comma.
    EXPECT_EQ(ledger.dateRange, (LedgerDateRange{ "2024-01-01", "2024-01-04" }));
    EXPECT_EQ(ledger.currency, "USD");
    EXPECT_EQ(ledger.accountID, "b");
    EXPECT_TRUE(ledger.search.isEmpty() && ledger.kind.isEmpty() && ledger.receiptFilter.isEmpty());
    EXPECT_EQ(ledger.flow, LedgerFlowDirection::all);
    EXPECT_EQ(ledger.browsingPeriod().id(), "month:2024-01-01");

    // A week that began in the previous year shows that year's month, as its first day does.
    const LedgerActivityRoute yearEnd{ "c1", "USD",
                                       LedgerPeriod(LedgerPeriodKind::week, at(2025, 1, 2)),
                                       "2025-01-02", "" };
    ASSERT_TRUE(workspace.openLedgerActivity(yearEnd, loadedSnapshot("c1", true)));
    // The week of Thursday 2 January 2025 starts on Monday 30 December 2024. The month field says
    // January 2025, but with no chosen period the range's start decides what is browsed, so
    // browsingPeriod() gives December.
    EXPECT_EQ(workspace.ledgerBrowsing.dateRange, (LedgerDateRange{ "2024-12-30", "2025-01-02" }));
    EXPECT_EQ(workspace.ledgerBrowsing.month, LedgerMonth(2025, 1));
    EXPECT_EQ(workspace.ledgerBrowsing.browsingPeriod().id(), "month:2024-12-01");
}

TEST(LedgerBrowseStateTest, ActivityRouteIsIgnoredOutsideTheLoadedCompanyOrForInactiveMembers)
{
    const LedgerClock::Override clock(fixedNow());
    const LedgerActivityRoute route{ "c1", "USD",
                                     LedgerPeriod(LedgerPeriodKind::month, at(2024, 1, 3)),
                                     "2024-01-31", "" };
    // One row for each ground of refusal: no snapshot, another company, and an inactive member of
    // the right company.
    const std::optional<LedgerSnapshot> refusing[] = {
        std::nullopt,
        loadedSnapshot("c2", true),
        loadedSnapshot("c1", false),
    };
    for (const std::optional<LedgerSnapshot> &snapshot : refusing) {
        // A new workspace for each row, so a change let through by one refusal cannot hide in the
        // next. A refused route must return false and leave the page, selection, path and filters
        // as they were.
        WorkspaceNavigation workspace = busyWorkspace();
        EXPECT_FALSE(workspace.openLedgerActivity(route, snapshot));
        EXPECT_EQ(workspace.page, WorkspacePage::accounts);
        EXPECT_EQ(workspace.selectedTransaction, "t9");
        EXPECT_EQ(workspace.ledgerPath, (QStringList{ "t1", "t2" }));
        EXPECT_EQ(workspace.ledgerBrowsing.search, "coffee");
        EXPECT_EQ(workspace.ledgerBrowsing.flow, LedgerFlowDirection::outflow);
        EXPECT_TRUE(workspace.ledgerBrowsing.selectedPeriod);
    }
}

TEST(LedgerBrowseStateTest, EmployeeRouteShowsTheAccountInTheCurrentMonth)
{
    const LedgerClock::Override clock(fixedNow());
    WorkspaceNavigation workspace = busyWorkspace();
    // Moved away from the clock's month, since otherwise the reset to March 2024 could not be told
    // from a month left alone.
    workspace.ledgerBrowsing.month = LedgerMonth(2020, 5);
    workspace.openEmployeeLedger("reserve", "VND", QStringLiteral("2024-03-02"));
    const LedgerBrowseState &ledger = workspace.ledgerBrowsing;
    EXPECT_EQ(workspace.page, WorkspacePage::ledger);
    EXPECT_FALSE(workspace.selectedTransaction);
    EXPECT_TRUE(workspace.ledgerPath.isEmpty());
    EXPECT_EQ(ledger.month, LedgerMonth(2024, 3));
    // A single day becomes a range that starts and ends on it.
    EXPECT_EQ(ledger.dateRange, (LedgerDateRange{ "2024-03-02", "2024-03-02" }));
    EXPECT_EQ(ledger.accountID, "reserve");
    EXPECT_EQ(ledger.currency, "VND");
    EXPECT_TRUE(ledger.search.isEmpty() && ledger.kind.isEmpty() && ledger.receiptFilter.isEmpty());
    EXPECT_EQ(ledger.flow, LedgerFlowDirection::all);
    EXPECT_FALSE(ledger.selectedPeriod);

    // The call before this one left a range behind, so passing no day must clear it rather than
    // keep it.
    workspace.openEmployeeLedger("reserve", "VND", std::nullopt);
    EXPECT_FALSE(workspace.ledgerBrowsing.dateRange);
}

TEST(LedgerMonthTest, IdsDatesAndFallbacks)
{
    const LedgerClock::Override clock(fixedNow());
    EXPECT_EQ(LedgerMonth(2024, 3).id(), "2024-03");
    EXPECT_EQ(LedgerMonth(999, 12).id(), "0999-12");
    EXPECT_EQ(LedgerMonth(QDateTime()), LedgerMonth(2000, 1));
    // The month of an instant is read in the current zone: 23:30 UTC on 31 January is February
    // in Berlin.
    EXPECT_EQ(LedgerMonth(QDateTime(QDate(2024, 1, 31), QTime(23, 30), QTimeZone::utc())),
              LedgerMonth(2024, 2));
    EXPECT_EQ(LedgerMonth(2024, 2).date(), QDate(2024, 2, 1).startOfDay(kBerlin));
    // A month number outside 1 to 12 gives the present instant, time of day included, not the
    // first of some month.
    EXPECT_EQ(LedgerMonth(2024, 0).date(), at(2024, 3, 15));
}

TEST(LedgerMonthTest, TitlesFollowTheSystemCalendar)
{
    struct Case
    {
        const char *calendar;
        const char *texts[4];
    } cases[] = {
        { "gregorian", { "2024年9月", "September 2024", "tháng 9 năm 2024", "September 2024" } },
        { "buddhist",
          { "佛历2567年9月", "September 2567 EB", "tháng 9 2567 BE", "September 2567 BE" } },
    };
    // The order must match that of texts above, as both are read with the same index.
    const char *const locales[] = { "zh-CN", "id-ID", "vi-VN", "en-US" };
    for (const Case &c : cases) {
        // Only the calendar varies, and no present time is given because the months below are
        // spelled out. The Buddhist year is the Gregorian one plus 543, so 2024 reads 2567.
        const LedgerClock::Override clock({ {}, kBerlin, QString::fromLatin1(c.calendar) });
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(LedgerMonth(2024, 9).title(locales[i]), QString::fromUtf8(c.texts[i]))
                << c.calendar << " " << locales[i];
        // Month ids and periods stay Gregorian whatever the calendar.
        EXPECT_EQ(LedgerMonth(at(2024, 9, 10)).id(), "2024-09");
        EXPECT_EQ(LedgerPeriod(LedgerPeriodKind::month, at(2024, 9, 10)).startID(), "2024-09-01");
    }
}

TEST(LedgerFlowDirectionTest, RawTextsOnlyExactly)
{
    // The list is compared in order, so rearranging the directions fails here too.
    EXPECT_EQ(LedgerFlowDirections::allCases(),
              (QList{ LedgerFlowDirection::all, LedgerFlowDirection::inflow,
                      LedgerFlowDirection::outflow }));
    for (LedgerFlowDirection d : LedgerFlowDirections::allCases())
        EXPECT_EQ(LedgerFlowDirections::fromRawValue(LedgerFlowDirections::rawValue(d)), d);
    // Matching is exact: a capital letter or an empty text yields no direction instead of falling
    // back to all.
    EXPECT_FALSE(LedgerFlowDirections::fromRawValue("All"));
    EXPECT_FALSE(LedgerFlowDirections::fromRawValue(""));
}

} // namespace
