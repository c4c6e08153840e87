/*
 * Checks the two data sets behind the dashboard: the accounts a member may view, with their
 * currencies and owner names, and the newest records of a period. Account rows are built straight
 * from a book, while the activity list also needs FinanceOverviewData computed from that book
 * beforehand. Viewing rights are read from the book's current member, so the tests swap that
 * member to change what is visible. The pinned clock and kDashboardNow agree on 15 June 2025,
 * which makes June the running month and July a future one.
 */
#include "dashboard/DashboardAccountsData.h"
#include "support/FinanceTesting.h"
#include "support/RecordIds.h"

#include <gtest/gtest.h>

using namespace FinanceTesting;

namespace {

const QDateTime kDashboardNow = noonOf("2025-06-15");

LedgerPeriod dashboardJune()
{
    return periodOf(LedgerPeriodKind::month, "2025-06-10");
}

// Builds a record with a chosen creation time, which decides the order among records of the same
// day. Legs are passed in whole, so one record can touch several accounts or currencies.
LedgerTransaction dashboardRecord(const char *id, const char *date, const char *createdAt,
                                  QList<LedgerLeg> legs, const char *kind = "expense")
{
    LedgerTransaction t = SnapshotBuilders::record(id, kind, date, std::move(legs));
    t.createdAt = createdAt;
    return t;
}

} // namespace

TEST(DashboardAccountsDataTest, ListsViewableAccountsWithDistinctSortedCurrencies)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    // USD is given twice and ahead of EUR, to show that the row drops the duplicate and sorts by
    // code. The account is also archived, which must not remove it from the list.
    Account archived = cashAccount("b", { "USD", "EUR", "USD" });
    archived.archived = true;
    LedgerSnapshot book = ownerBook({ cashAccount("a"), archived, cashAccount("hidden") }, {});
    book.currentMember = SnapshotBuilders::grantedMember(
        "m1", { AccountGrant{ "a", { "view" } }, AccountGrant{ "b", { "view" } } });

    const DashboardAccountsData data(book, dashboardJune(), kDashboardNow);
    ASSERT_EQ(data.rows.size(), 2);
    EXPECT_EQ(data.rows[0].account.id, "a");
    EXPECT_EQ(data.rows[1].account.id, "b");
    ASSERT_EQ(data.rows[1].currencies.size(), 2);
    EXPECT_EQ(data.rows[1].currencies[0].currency, "EUR");
    EXPECT_EQ(data.rows[1].currencies[1].currency, "USD");
    // The addresses are compared: entry returns a pointer into the row's own list, not to a copy,
    // so it must not be used after the data is gone. A currency the account lacks gives null.
    EXPECT_EQ(data.rows[1].entry("USD"), &data.rows[1].currencies[1]);
    EXPECT_EQ(data.rows[1].entry("CNY"), nullptr);

    // A member without grants gets no rows, not rows with blank figures.
    book.currentMember = SnapshotBuilders::grantedMember("m1", {});
    EXPECT_TRUE(DashboardAccountsData(book, dashboardJune(), kDashboardNow).rows.isEmpty());
}

TEST(DashboardAccountsDataTest, OwnerNameFollowsWhatTheViewerMaySee)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    Account own = cashAccount("own");
    own.ownerMemberID = "m1";
    Account other = cashAccount("other");
    other.ownerMemberID = "m2";
    Account gone = cashAccount("gone");
    // Nobody in the book has the id m9, so even an owner sees no name for this account, and the
    // raw id is not shown in its place.
    gone.ownerMemberID = "m9";
    const Account none = cashAccount("none");

    struct Case
    {
        const char *name;
        Member viewer;
        std::optional<QString> own, other, gone, none;
    };
    // The grants cover all four accounts, so both viewers get four rows and differ only in the
    // names they see.
    const QList<AccountGrant> grants = { { "own", { "view" } },
                                         { "other", { "view" } },
                                         { "gone", { "view" } },
                                         { "none", { "view" } } };
    // Same id and role as the first case below, so the inactive state alone accounts for the empty
    // list at the end.
    Member inactive = SnapshotBuilders::member("m1", "owner", false);
    const Case cases[] = {
        { "owner sees every name", SnapshotBuilders::member("m1", "owner"), "Name m1", "Name m2",
          std::nullopt, std::nullopt },
        { "granted member sees only their own", SnapshotBuilders::grantedMember("m1", grants),
          "Name m1", std::nullopt, std::nullopt, std::nullopt },
    };
    for (const Case &c : cases) {
        LedgerSnapshot book = ownerBook({ own, other, gone, none }, {});
        book.members
            = { SnapshotBuilders::member("m1", "owner"), SnapshotBuilders::member("m2", "member") };
        book.currentMember = c.viewer;
        const DashboardAccountsData data(book, dashboardJune(), kDashboardNow);
        // Must hold before the rows are indexed; the accounts come back in the order of the book.
        ASSERT_EQ(data.rows.size(), 4) << c.name;
        EXPECT_EQ(data.rows[0].ownerName, c.own) << c.name;
        EXPECT_EQ(data.rows[1].ownerName, c.other) << c.name;
        EXPECT_EQ(data.rows[2].ownerName, c.gone) << c.name;
        EXPECT_EQ(data.rows[3].ownerName, c.none) << c.name;
    }
    // An inactive member may view nothing at all.
    LedgerSnapshot book = ownerBook({ own }, {});
    book.currentMember = inactive;
    EXPECT_TRUE(DashboardAccountsData(book, dashboardJune(), kDashboardNow).rows.isEmpty());
}

TEST(DashboardActivityDataTest, KeepsTheNewestWithinTheLimitAndCountsThemAll)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    using SnapshotBuilders::leg;
    QList<LedgerTransaction> records;
    // Seven plain expenses, r1 to r7, on 1 to 7 June. They are older than everything added below,
    // so a limit of five pushes them all out of the list, but not out of the count.
    for (int day = 1; day <= 7; ++day) {
        const QByteArray id = QByteArray("r") + QByteArray::number(day);
        const QByteArray date = QByteArray("2025-06-0") + QByteArray::number(day);
        records.append(dashboardRecord(id.constData(), date.constData(),
                                       (date + "T10:00:00Z").constData(),
                                       { leg("a", "CNY", -100) }));
    }
    // Same day: later creation first; same creation: larger id first.
    records.append(
        dashboardRecord("s1", "2025-06-10", "2025-06-10T09:00:00Z", { leg("a", "CNY", -1) }));
    records.append(
        dashboardRecord("s2", "2025-06-10", "2025-06-10T11:00:00Z", { leg("a", "CNY", -1) }));
    records.append(
        dashboardRecord("s3", "2025-06-10", "2025-06-10T09:00:00Z", { leg("a", "CNY", -1) }));
    // A transfer between two scope accounts brings both legs; an exchange only its CNY leg.
    records.append(dashboardRecord("t", "2025-06-11", "2025-06-11T10:00:00Z",
                                   { leg("a", "CNY", -50), leg("b", "CNY", 50) }, "transfer"));
    records.append(dashboardRecord("x", "2025-06-12", "2025-06-12T10:00:00Z",
                                   { leg("a", "CNY", -70), leg("b", "USD", 10) }, "exchange"));
    // A CNY leg on an account that does not hold CNY never matches.
    records.append(
        dashboardRecord("u", "2025-06-13", "2025-06-13T10:00:00Z", { leg("c", "CNY", -5) }));
    const LedgerSnapshot book = ownerBook(
        { cashAccount("a"), cashAccount("b", { "CNY", "USD" }), cashAccount("c", { "USD" }) },
        records);
    const FinanceOverviewData data(book, dashboardJune(), "", "CNY", kDashboardNow, true,
                                   std::nullopt);

    // Newest day first: x on the 12th, t on the 11th, then the three of the 10th. Of those s2 was
    // created last, at 11:00, and s3 precedes s1 because both were created at 09:00 and the larger
    // id wins.
    const DashboardActivityData five(book, data, "CNY", "", 5);
    EXPECT_EQ(idsOf(five.records), (QList<QString>{ "x", "t", "s2", "s3", "s1" }));
    // Seven r records, three s records, t and x make 12. The limit cuts the records but not the
    // ids, so a total can be shown beside a short list.
    EXPECT_EQ(five.recordIDs.size(), 12);
    EXPECT_FALSE(five.recordIDs.contains("u"));
    // Legs are filtered too: x keeps its CNY leg on "a" and loses the USD leg on "b", while t
    // keeps both of its CNY legs.
    EXPECT_EQ(five.records[0].legs.size(), 1);
    EXPECT_EQ(five.records[1].legs.size(), 2);

    struct Case
    {
        const char *name;
        QString currency;
        QString accountID;
        int limit;
        qsizetype records;
        qsizetype ids;
    };
    // A negative limit acts like zero: no records, but still 12 ids. An empty currency or an
    // unknown account matches nothing at all, rather than standing for everything; an empty
    // account id does mean every account in view.
    const Case cases[] = {
        { "negative limit", "CNY", "", -3, 0, 12 },
        { "empty currency", "", "", 5, 0, 0 },
        { "one account", "CNY", "b", 5, 1, 1 }, // the transfer; the exchange pays USD there
        { "unknown account", "CNY", "nope", 5, 0, 0 },
    };
    for (const Case &c : cases) {
        // The same CNY overview serves every case, so the differences come from the currency,
        // account and limit passed here.
        const DashboardActivityData activity(book, data, c.currency, c.accountID, c.limit);
        EXPECT_EQ(activity.records.size(), c.records) << c.name;
        EXPECT_EQ(activity.recordIDs.size(), c.ids) << c.name;
    }

    const FinanceOverviewData july(book, periodOf(LedgerPeriodKind::month, "2025-07-10"), "", "CNY",
                                   kDashboardNow, true, std::nullopt);
    // July has not begun on 15 June; the check makes sure that the empty result below is that of a
    // future period.
    ASSERT_TRUE(july.isFuturePeriod);
    EXPECT_TRUE(DashboardActivityData(book, july, "CNY", "", 5).recordIDs.isEmpty());
}

TEST(DashboardActivityDataTest, AnAccountTheMemberMayNotViewMatchesNothing)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    LedgerSnapshot book
        = ownerBook({ cashAccount("a"), cashAccount("hidden") },
                    { dashboardRecord("h", "2025-06-02", "2025-06-02T10:00:00Z",
                                      { SnapshotBuilders::leg("hidden", "CNY", -100) }) });
    // Computed before the member is swapped, so this data still stems from the earlier member's
    // view.
    const FinanceOverviewData data(book, dashboardJune(), "", "CNY", kDashboardNow, true,
                                   std::nullopt);
    book.currentMember = SnapshotBuilders::grantedMember("m1", { AccountGrant{ "a", { "view" } } });
    // The rights are checked again against the book as it is now: neither naming the account nor
    // asking for all accounts brings up its record.
    EXPECT_TRUE(DashboardActivityData(book, data, "CNY", "hidden", 5).recordIDs.isEmpty());
    EXPECT_TRUE(DashboardActivityData(book, data, "CNY", "", 5).recordIDs.isEmpty());
}
