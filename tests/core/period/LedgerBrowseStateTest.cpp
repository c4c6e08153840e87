/*
 * Tests the state behind browsing a ledger and its summary: which period is shown, which filters
 * survive a change of accounts, and how months and flow directions are named. Most tests first pin
 * the clock with a LedgerClock::Override, because new states, and months that don't exist, take
 * their values from the current time and zone. The states are then changed through their public
 * fields and asked for a period or reconciled against a list of accounts. Ledger and summary
 * states run through the same reconcile table, and a separate test shows where they part.
 */
#include "period/LedgerBrowseState.h"
#include "model/Account.h"
#include "model/LedgerSnapshot.h"
#include "period/LedgerActivityRoute.h"
#include "period/LedgerClock.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

const QTimeZone kBerlin("Europe/Berlin");

// Local time in Berlin, at half past the given hour. The default hour makes at(2024, 3, 15) the
// very instant that fixedNow() reports.
QDateTime at(int y, int m, int d, int hour = 15)
{
    return QDateTime(QDate(y, m, d), QTime(hour, 30), kBerlin);
}

// 15 March 2024, 15:30 in Berlin.
LedgerClock::Override::Values fixedNow()
{
    // The order is current instant, time zone, calendar name. Other tests leave the first or the
    // last one empty when they don't depend on it.
    return { at(2024, 3, 15), kBerlin, QStringLiteral("gregorian") };
}

// Only the id, name and currencies are set; the id and the currencies are what the reconcile tests
// vary.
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
    // Must exist before the states below are made, since their default month and period are read
    // from the clock on construction.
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
    // The hour differs from the pinned 15:30 on purpose: a period keeps the day of its anchor and
    // not the time, so the two are equal.
    EXPECT_EQ(summary.period, LedgerPeriod(LedgerPeriodKind::month, at(2024, 3, 15, 8)));
    EXPECT_TRUE(summary.accountID.isEmpty() && summary.currency.isEmpty());
}

// A chosen period wins over a date range, and a range over the month. From a range only the start
// day is used, so 2024-01-20 to 2024-02-25 gives January. A start that can't be read, such as
// "2024-01", is passed over and the month decides. A month other than the current one is anchored
// on its first day.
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
        // The id names only the start of the period, so the anchor is checked apart: both March
        // rows have the id "month:2024-03-01", with the anchor on the 15th.
        EXPECT_EQ(period.dayID(period.anchor()), c.expectedAnchorDay) << c.what;
    }
}

// Account and currency are checked independently. An unknown account is cleared while a known
// currency stays, and the other way round. Clearing means the empty string, which is also the
// value for no filter.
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

        // The summary state has to follow the same table as the ledger state.
        SummaryBrowseState summary;
        summary.accountID = c.accountID;
        summary.currency = c.currency;
        // Kept to show that reconciling touches the filters and leaves the period alone.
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
    // With the range set, as a route leaves it, reconcile keeps an account and a currency that are
    // not in the list. Without it, the "unknown account" row above shows the same account filter
    // being cleared.
    ledger.dateRange = LedgerDateRange{ "2024-03-01", "2024-03-15" };
    ledger.reconcile({ account("a", { "IDR" }) });
    EXPECT_EQ(ledger.accountID, "hidden");
    EXPECT_EQ(ledger.currency, "SGD");

    // The summary state gets no such exemption, so its unlisted account is dropped.
    SummaryBrowseState summary;
    summary.accountID = "hidden";
    summary.reconcile({ account("a", { "IDR" }) });
    EXPECT_EQ(summary.accountID, "");
}

TEST(LedgerMonthTest, IdsDatesAndFallbacks)
{
    const LedgerClock::Override clock(fixedNow());
    EXPECT_EQ(LedgerMonth(2024, 3).id(), "2024-03");
    EXPECT_EQ(LedgerMonth(999, 12).id(), "0999-12");
    // An invalid instant gives a fixed month, January 2000, and not the current one.
    EXPECT_EQ(LedgerMonth(QDateTime()), LedgerMonth(2000, 1));
    // The month of an instant is read in the current zone: 23:30 UTC on 31 January is February
    // in Berlin.
    EXPECT_EQ(LedgerMonth(QDateTime(QDate(2024, 1, 31), QTime(23, 30), QTimeZone::utc())),
              LedgerMonth(2024, 2));
    EXPECT_EQ(LedgerMonth(2024, 2).date(), QDate(2024, 2, 1).startOfDay(kBerlin));
    // There is no month 0, so the date falls back to the pinned instant with its time of day,
    // 15:30, rather than to the start of a day.
    EXPECT_EQ(LedgerMonth(2024, 0).date(), at(2024, 3, 15));
}

// The title alone follows the calendar of the system. The Buddhist year runs 543 ahead, so 2024 is
// shown as 2567, with the era written in the way of each language.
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
    const char *const locales[] = { "zh-CN", "id-ID", "vi-VN", "en-US" };
    for (const Case &c : cases) {
        // Made anew in each pass so that the calendar of one row does not reach the next. No
        // current instant is given, as the dates below are all explicit.
        const LedgerClock::Override clock({ {}, kBerlin, QString::fromLatin1(c.calendar) });
        // The index joins the two arrays, so the texts of a row must stand in the order of the
        // locales.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(LedgerMonth(2024, 9).title(locales[i]), QString::fromUtf8(c.texts[i]))
                << c.calendar << " " << locales[i];
        // Month ids and periods stay Gregorian whatever the calendar.
        EXPECT_EQ(LedgerMonth(at(2024, 9, 10)).id(), "2024-09");
        EXPECT_EQ(LedgerPeriod(LedgerPeriodKind::month, at(2024, 9, 10)).startID(), "2024-09-01");
    }
}

// The order of allCases() is part of the check. Raw texts must survive the round trip, and text
// that differs only in letter case gives no value.
TEST(LedgerFlowDirectionTest, RawTextsOnlyExactly)
{
    EXPECT_EQ(LedgerFlowDirections::allCases(),
              (QList{ LedgerFlowDirection::all, LedgerFlowDirection::inflow,
                      LedgerFlowDirection::outflow }));
    for (LedgerFlowDirection d : LedgerFlowDirections::allCases())
        EXPECT_EQ(LedgerFlowDirections::fromRawValue(LedgerFlowDirections::rawValue(d)), d);
    EXPECT_FALSE(LedgerFlowDirections::fromRawValue("All"));
    EXPECT_FALSE(LedgerFlowDirections::fromRawValue(""));
}

} // namespace
