/*
 * Checks when an opening balance may be recorded for an account and currency, which date it would
 * carry, and which day is the earliest a member can see. Eligibility has separate parts: authority
 * over the account, a history whose reversals agree with what they reverse, and the ids of
 * openings still in force. Recording needs authority, a complete history and no active opening.
 * The tables vary the transactions under fixed rights; the tests after them vary the rights, the
 * settings or the dates.
 */
#include "RuleFixtures.h"

#include "rules/OpeningBalancePolicy.h"

#include <gtest/gtest.h>

namespace {

using namespace RuleFixtures;

LedgerSnapshot openingSnapshot(const QList<LedgerTransaction> &transactions)
{
    LedgerSnapshot s;
    s.currentMember = member("m");
    // "hidden" exists but gets no grant, so it stands for an account the member cannot see. "a"
    // holds two currencies so that a USD entry can be shown not to affect the CNY verdict.
    s.accounts = { account("a", { "CNY", "USD" }), account("hidden") };
    grant(s.currentMember, "a", { "view", "opening" });
    s.transactions = transactions;
    return s;
}

LedgerTransaction opening(const QString &id, std::optional<QString> reversedBy = std::nullopt)
{
    LedgerTransaction t = transaction(id, "opening", { leg("a", 100) });
    t.reversedBy = std::move(reversedBy);
    return t;
}

// `of` is optional so that a reversal naming no record can be built, a case that makes the history
// incomplete.
LedgerTransaction reversal(const QString &id, std::optional<QString> of)
{
    LedgerTransaction t = transaction(id, "reversal", { leg("a", -100) });
    t.reversalOf = std::move(of);
    return t;
}

TEST(OpeningBalancePolicyTest, Eligibility)
{
    struct Case
    {
        const char *what;
        QList<LedgerTransaction> transactions;
        QList<QString> active;
        bool complete;
    };
    // A reversal clears an opening only when both ends agree: o1 has reversedBy "r1" and r1 has
    // reversalOf "o1", so nothing is active and recording is allowed again. If r1 is absent, is an
    // expense or names "o9", o1 is still not listed as active, but the history is incomplete and
    // recording stays refused. The second row gives o2 before o1 and expects them sorted by id.
    const Case cases[] = {
        { "no history", {}, {}, true },
        { "one unreversed opening", { opening("o2"), opening("o1") }, { "o1", "o2" }, true },
        { "reversed and pointing back", { opening("o1", "r1"), reversal("r1", "o1") }, {}, true },
        { "reversal missing", { opening("o1", "r1") }, {}, false },
        { "reversed by a non-reversal",
          { opening("o1", "r1"), transaction("r1", "expense", { leg("a", -1) }) },
          {},
          false },
        { "reversal points elsewhere", { opening("o1", "r1"), reversal("r1", "o9") }, {}, false },
        { "reversal without reversalOf", { reversal("r1", std::nullopt) }, {}, false },
        { "reversal of another kind pointing back",
          { [] {
               // opening() sets the kind to "opening", so this expense is built in place. Its link
               // and r1's agree, so r1 leaves the opening history complete.
               LedgerTransaction t = transaction("e1", "expense", { leg("a", -5) });
               t.reversedBy = "r1";
               return t;
           }(),
            reversal("r1", "e1") },
          {},
          true },
        { "duplicate ids", { opening("o1"), opening("o1") }, {}, false },
        { "other currency ignored",
          { transaction("u", "opening", { leg("a", 5, "USD") }) },
          {},
          true },
        { "two legs of one entry count once",
          { transaction("x", "opening", { leg("a", 5), leg("a", 5) }) },
          { "x" },
          true },
    };
    for (const Case &c : cases) {
        const auto e = OpeningBalancePolicy::evaluate(openingSnapshot(c.transactions), "a", "CNY");
        EXPECT_EQ(e.accountID, "a");
        EXPECT_EQ(e.currency, "CNY");
        EXPECT_TRUE(e.hasAuthority) << c.what;
        EXPECT_EQ(e.activeOpeningIDs, c.active) << c.what;
        EXPECT_EQ(e.historyComplete, c.complete) << c.what;
        EXPECT_EQ(e.canRecord(), c.complete && c.active.isEmpty()) << c.what;

        // The one-pass verdicts of the whole list agree with the single ones, row by row.
        const LedgerSnapshot snapshot = openingSnapshot(c.transactions);
        // Gathers a/CNY, a/USD and hidden/CNY in that order. List equality compares positions too,
        // so evaluateAll must follow the order of accounts and of their currencies, and must
        // include accounts without authority.
        QList<OpeningBalanceEligibility> single;
        for (const Account &account : snapshot.accounts) {
            for (const QString &currency : account.currencies)
                single.append(OpeningBalancePolicy::evaluate(snapshot, account.id, currency));
        }
        EXPECT_EQ(OpeningBalancePolicy::evaluateAll(snapshot), single) << c.what;
    }
}

TEST(OpeningBalancePolicyTest, EligibilityWithoutAuthority)
{
    LedgerSnapshot s = openingSnapshot({});
    // A currency the account lacks, an unknown account, an account not visible: nothing allowed.
    for (const auto &[accountID, currency] : QList<std::pair<QString, QString>>{
             { "a", "EUR" }, { "zz", "CNY" }, { "hidden", "CNY" } }) {
        const auto e = OpeningBalancePolicy::evaluate(s, accountID, currency);
        EXPECT_FALSE(e.hasAuthority);
        EXPECT_FALSE(e.historyComplete);
        EXPECT_FALSE(e.canRecord());
    }
    // Archiving takes away authority but not the reading of the history: with no transactions it
    // is complete, unlike in the rows above, and recording is still refused.
    s.accounts[0].archived = true;
    const auto archived = OpeningBalancePolicy::evaluate(s, "a", "CNY");
    EXPECT_FALSE(archived.hasAuthority);
    EXPECT_TRUE(archived.historyComplete);
    EXPECT_FALSE(archived.canRecord());

    LedgerSnapshot viewOnly = openingSnapshot({});
    // openingSnapshot already granted "opening" and grant() only appends, so the old grants are
    // dropped first. The new value is an empty list and not nullopt because grant() writes into an
    // existing list.
    viewOnly.currentMember.accountGrants = QList<AccountGrant>{};
    grant(viewOnly.currentMember, "a", { "view" });
    EXPECT_FALSE(OpeningBalancePolicy::evaluate(viewOnly, "a", "CNY").canRecord());
    viewOnly.transactions = { opening("o1"), opening("o1") };
    EXPECT_FALSE(OpeningBalancePolicy::evaluate(viewOnly, "a", "CNY").hasAuthority);
}

TEST(OpeningBalancePolicyTest, RecordingDate)
{
    struct Case
    {
        const char *what;
        std::optional<QString> startDate;
        // Tells a snapshot without settings from one whose settings have no start date; both give
        // today. A stored start that is no real date, such as month 13, gives nothing and does not
        // fall back to today.
        bool withSettings;
        QString today;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        { "no settings: today", std::nullopt, false, "2024-05-01", "2024-05-01" },
        { "no settings, invalid today", std::nullopt, false, "2024-02-30", std::nullopt },
        { "settings without a start: today", std::nullopt, true, "2024-05-01", "2024-05-01" },
        { "stored start wins", "2023-01-01", true, "2024-05-01", "2023-01-01" },
        { "invalid stored start gives nothing", "2023-13-01", true, "2024-05-01", std::nullopt },
    };
    for (const Case &c : cases) {
        LedgerSnapshot s;
        if (c.withSettings) {
            FinancialSettings settings;
            settings.bookkeepingStartDate = c.startDate;
            s.financialSettings = settings;
        }
        EXPECT_EQ(OpeningBalancePolicy::recordingDate(s, c.today), c.expected) << c.what;
    }
}

TEST(OpeningBalancePolicyTest, EarliestVisibleTransactionDay)
{
    // The three records to be skipped are dated 2023, before the expected day, so counting one of
    // them would change the result. "early" has one hidden and one visible leg, and the visible
    // one is enough for it to count.
    LedgerSnapshot s = openingSnapshot({
        transaction("late", "income", { leg("a", 5) }, "2024-03-01"),
        transaction("hidden", "income", { leg("hidden", 5) }, "2023-01-01"),
        transaction("gone", "income", { leg("removed", 5) }, "2023-01-02"),
        transaction("badDate", "income", { leg("a", 5) }, "2023-02-30"),
        transaction("early", "income", { leg("hidden", 5), leg("a", 5) }, "2024-01-15"),
    });
    // With "view" granted, "gone" can be skipped only because the snapshot has no account
    // "removed", not for want of a right.
    grant(s.currentMember, "removed", { "view" });
    EXPECT_EQ(OpeningBalancePolicy::earliestVisibleTransactionDay(s), "2024-01-15");
    s.transactions.clear();
    EXPECT_FALSE(OpeningBalancePolicy::earliestVisibleTransactionDay(s));
}

} // namespace
