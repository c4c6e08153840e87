/*
 * Checks the rows of opening balances offered on the bookkeeping setup page. A small company is
 * built from accounts, grants and transactions, turned into one block per listed account with a
 * row per currency, and the status of each row is compared with the expected one. The status
 * depends on the recorded openings and their reversals, on whether a start date is confirmed, and
 * on the member's rights. The last test covers the ids of the follow-up destinations and the
 * wording keys of the statuses.
 */
#include "settings/BookkeepingSetupRows.h"
#include "support/SnapshotBuilders.h"

#include <gtest/gtest.h>

namespace {

using namespace SnapshotBuilders;
using Status = SetupOpeningStatus;

// An owner with two accounts (a: CNY and USD, b: USD), a third archived one and a fourth with no
// currency, the start confirmed unless told otherwise.
LedgerSnapshot setupSnapshot(QList<LedgerTransaction> transactions, bool started = true)
{
    LedgerSnapshot s = snapshot(member("m1", "owner"));
    // Every account gets both rights, the archived one and the one without a currency included, so
    // what is missing from the blocks is missing for another reason than a grant.
    s.currentMember.accountGrants = QList<AccountGrant>{ { "a", { "view", "opening" } },
                                                         { "b", { "view", "opening" } },
                                                         { "old", { "view", "opening" } },
                                                         { "bare", { "view", "opening" } } };
    s.accounts = { account("a", { "CNY", "USD" }, {}), account("b", { "USD" }, {}),
                   account("old", { "USD" }, {}), account("bare", {}, {}) };
    // Index 2 is "old"; the order of the list above matters here.
    s.accounts[2].archived = true;
    s.transactions = std::move(transactions);
    if (started) {
        FinancialSettings settings;
        settings.bookkeepingStartDate = QStringLiteral("2026-01-01");
        s.financialSettings = settings;
    }
    return s;
}

// Dated on the confirmed start day that setupSnapshot sets, with a fixed amount of 100, so the
// cases differ only in id, account and currency.
LedgerTransaction openingOn(const char *id, const char *accountID, const char *currency)
{
    return record(id, "opening", "2026-01-01", { leg(accountID, currency, 100) });
}

// Flattens the statuses in block order and then row order. A block without rows adds nothing, so
// the list for the company above has three entries: a/CNY, a/USD and b/USD.
QList<Status> statusesOf(const QList<SetupOpeningBlock> &blocks)
{
    QList<Status> all;
    for (const SetupOpeningBlock &block : blocks) {
        for (const SetupOpeningRow &row : block.rows)
            all.append(row.status);
    }
    return all;
}

TEST(BookkeepingSetupRowsTest, StatusOfEveryAccountAndCurrency)
{
    LedgerTransaction reversed = openingOn("o1", "a", "CNY");
    // The reversal is linked from both ends: the opening names r1, and r1 is built against o1 with
    // the opposite amount, -100 to its 100. With both records present the row goes back to being
    // enterable.
    reversed.reversedBy = QStringLiteral("r1");
    LedgerTransaction reversal = reversalOf("r1", "2026-01-02", "o1", { leg("a", "CNY", -100) });
    LedgerTransaction danglingOpening = openingOn("o2", "a", "CNY");
    // No record with this id is put in the ledger, so whether the opening still counts cannot be
    // settled. Its row must read unknown and not offer a second entry.
    danglingOpening.reversedBy = QStringLiteral("missing");

    struct Case
    {
        const char *what;
        LedgerSnapshot snapshot;
        // One entry per row in the order statusesOf gives. Trouble stays in its own row: two
        // records sharing the id "d" make b/USD unknown while both rows of a remain enterable.
        QList<Status> statuses; // a/CNY, a/USD, b/USD
    } cases[] = {
        { "nothing recorded, start confirmed",
          setupSnapshot({}),
          { Status::enter, Status::enter, Status::enter } },
        { "no start date: recordable rows read not recorded",
          setupSnapshot({}, false),
          { Status::notRecorded, Status::notRecorded, Status::notRecorded } },
        { "one recorded opening",
          setupSnapshot({ openingOn("o1", "a", "USD") }),
          { Status::enter, Status::recorded, Status::enter } },
        { "a reversed opening no longer counts",
          setupSnapshot({ reversed, reversal }),
          { Status::enter, Status::enter, Status::enter } },
        { "a broken reversal link",
          setupSnapshot({ danglingOpening }),
          { Status::unknown, Status::enter, Status::enter } },
        { "two entries under one id",
          setupSnapshot({ openingOn("d", "b", "USD"), openingOn("d", "b", "USD") }),
          { Status::enter, Status::enter, Status::unknown } },
    };
    for (const Case &c : cases) {
        const QList<SetupOpeningBlock> blocks = BookkeepingSetupRows::blocks(c.snapshot);
        // Stops the test on a wrong count, since the lines below index the blocks. Four accounts
        // less the archived one leave a, b and bare.
        ASSERT_EQ(blocks.size(), 3) << c.what; // the archived account is never listed
        EXPECT_EQ(blocks[0].accountID, "a") << c.what;
        EXPECT_EQ(blocks[2].accountID, "bare") << c.what;
        EXPECT_TRUE(blocks[2].rows.isEmpty()) << c.what; // its name only
        EXPECT_EQ(statusesOf(blocks), c.statuses) << c.what;
    }
}

TEST(BookkeepingSetupRowsTest, ListsOnlyAccountsTheMemberMayView)
{
    // Viewing b without the opening right: listed, never offered. Account a is hidden from the
    // member and not named at all, whatever its history.
    LedgerSnapshot s = setupSnapshot({ openingOn("o1", "a", "USD") });
    // Replaces the whole member, so the four grants from setupSnapshot go with it and b is the
    // only account left in view.
    s.currentMember = grantedMember("m2", { AccountGrant{ "b", { "view" } } });
    const QList<SetupOpeningBlock> blocks = BookkeepingSetupRows::blocks(s);
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0].name, "Account b");
    // The start date is confirmed here, so it is the missing opening right alone that turns the
    // status from enter to notRecorded.
    EXPECT_EQ(blocks[0].rows, (QList<SetupOpeningRow>{ { "USD", Status::notRecorded } }));

    // Same ledger and same account; adding the opening right is the only change, and the row
    // becomes enterable.
    s.currentMember = grantedMember("m2", { AccountGrant{ "b", { "view", "opening" } } });
    EXPECT_EQ(statusesOf(BookkeepingSetupRows::blocks(s)), QList<Status>{ Status::enter });
}

TEST(BookkeepingSetupRowsTest, DestinationsAndStatusWords)
{
    EXPECT_EQ(SetupDestination::opening("x7", "EUR").id(), "opening/x7/EUR");
    EXPECT_EQ(SetupDestination::accounts().id(), "accounts");
    EXPECT_EQ(SetupDestination::capital().id(), "capital");
    // Account and currency both belong to a destination's identity. Two openings of x7 that differ
    // only in currency must be unequal and have different ids, or one could be taken for the
    // other.
    EXPECT_NE(SetupDestination::opening("x7", "EUR"), SetupDestination::opening("x7", "USD"));
    EXPECT_NE(SetupDestination::opening("x7", "EUR").id(),
              SetupDestination::opening("x7", "USD").id());
    EXPECT_EQ(SetupDestination::opening("x7", "EUR"), SetupDestination::opening("x7", "EUR"));

    EXPECT_EQ(BookkeepingSetupRows::statusKey(Status::enter), "");
    EXPECT_EQ(BookkeepingSetupRows::statusKey(Status::recorded), "openingRecorded");
    EXPECT_EQ(BookkeepingSetupRows::statusKey(Status::notRecorded), "openingNotRecorded");
    EXPECT_EQ(BookkeepingSetupRows::statusKey(Status::unknown), "openingUnknown");
}

} // namespace
