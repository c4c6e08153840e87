/*
 * Checks which ledger records a member may reverse and which may take an attachment, with one
 * table of cases for each question. A row names a record and a set of rights; the loop builds a
 * fresh snapshot from those rights, puts the row's record in it and compares the verdict with the
 * expected one. Rights come in two layers that the rows vary separately: actions granted on
 * accounts A and B, and company permissions held by the member. Neighbouring rows often differ in
 * a single right or field, so a failing row points at the rule concerned.
 */
#include "rules/LedgerRecordAccess.h"

#include "RuleFixtures.h"

#include <gtest/gtest.h>

using namespace RuleFixtures;

namespace {

// Accounts A and B; `actions` are granted on both (view included unless left out).
LedgerSnapshot recordAccessSnapshot(const QList<QString> &actions,
                                    std::optional<QList<QString>> permissions = QList<QString>{},
                                    const QString &memberID = "m")
{
    LedgerSnapshot s;
    s.company.id = "c";
    s.currentMember = member(memberID, std::move(permissions));
    // Both accounts get the same actions, so a record with legs on A and B is judged under equal
    // rights on each side.
    for (const char *id : { "A", "B" })
        grant(s.currentMember, id, actions);
    // The list takes a copy of the member, so this has to follow the grants: a grant made later
    // would reach currentMember alone.
    s.members = { s.currentMember };
    s.accounts = { account("A"), account("B") };
    return s;
}

// The id is fixed at "t", which lets a reversal point here through reversalOf; a second record in
// one snapshot needs an id of its own. The default memberID equals the snapshot's default member,
// so a record is the member's own unless another id, such as "x", is passed.
LedgerTransaction recordFor(const char *kind, QList<LedgerLeg> legs, const char *memberID = "m")
{
    LedgerTransaction t = transaction("t", kind, legs);
    t.memberID = memberID;
    return t;
}

const QList<LedgerLeg> kOneLeg{ leg("A", -500) };
const QList<LedgerLeg> kTwoLegs{ leg("A", -500), leg("B", 500) };
// Still balanced (-500 + 300 + 200 = 0) and confined to A and B, so it differs from kTwoLegs in
// the number of legs, not in the accounts or the total.
const QList<LedgerLeg> kThreeLegs{ leg("A", -500), leg("B", 300), leg("B", 200) };

TEST(LedgerRecordAccessTest, ReversalNeedsAPlainUnreversedRecordTheMemberMayCorrect)
{
    const QList<QString> correcting{ "view", "expense", "correct", "transferOut" };
    LedgerTransaction reversed = recordFor("expense", kOneLeg);
    // Neither "r" here nor "orig" below is in the snapshot, which holds just the row's own record,
    // so the filled field has to be enough for a refusal.
    reversed.reversedBy = "r";
    LedgerTransaction reversal = recordFor("reversal", kOneLeg);
    reversal.reversalOf = "orig";
    LedgerTransaction contribution = recordFor("capitalContribution", { leg("A", 500) });
    LedgerTransaction reversedContributionSide = recordFor("reversal", { leg("A", -500) });
    // recordFor gave both records the id "t"; this one is renamed so that its reversalOf can mean
    // the contribution and not itself.
    reversedContributionSide.id = "r2";
    reversedContributionSide.reversalOf = "t";

    struct Case
    {
        const char *name;
        LedgerTransaction transaction;
        QList<QString> actions;
        bool expected;
    };
    // The two transfer rows keep the rights and change the legs from two to three, which turns the
    // verdict from true to false.
    const Case cases[] = {
        { "an expense the member may correct", recordFor("expense", kOneLeg), correcting, true },
        { "without the correcting right",
          recordFor("expense", kOneLeg),
          { "view", "expense" },
          false },
        { "a reversed record", reversed, correcting, false },
        { "a reversal", reversal, correcting, false },
        { "a transfer with two legs", recordFor("transfer", kTwoLegs), correcting, true },
        { "a transfer with three legs", recordFor("transfer", kThreeLegs), correcting, false },
        { "an exchange with one leg", recordFor("exchange", kOneLeg), correcting, false },
        { "a dividend payment", recordFor("distribution", kOneLeg), correcting, false },
        { "a capital contribution", contribution, correcting, false },
    };
    for (const Case &c : cases) {
        LedgerSnapshot s = recordAccessSnapshot(c.actions);
        s.transactions = { c.transaction };
        EXPECT_EQ(LedgerRecordAccess::canReverse(c.transaction, s), c.expected) << c.name;
    }

    // A record that reverses a book's record counts as that book's record.
    LedgerSnapshot s = recordAccessSnapshot(correcting);
    s.transactions = { contribution, reversedContributionSide };
    // The record's own kind is "reversal", so this answer has to come from following reversalOf to
    // the contribution, which is why the snapshot holds both.
    EXPECT_EQ(LedgerRecordAccess::financialKind(reversedContributionSide, s),
              "capitalContribution");
    EXPECT_FALSE(LedgerRecordAccess::canReverse(reversedContributionSide, s));
}

TEST(LedgerRecordAccessTest, ReceiptsGoOnlyToRecordsTheMemberMayStillChange)
{
    // Without "correct", an expense entered by "x" is refused under this set; the same expense
    // passes under `correcting`.
    const QList<QString> recording{ "view", "expense", "transferOut", "exchange" };
    const QList<QString> correcting{ "view", "expense", "correct" };
    // These are company permissions, not account actions. For a payment entered by "x", with
    // "correct" granted on the accounts in both rows, this list gives false and the next one true,
    // so "correctDividends" decides.
    const QList<QString> dividendPosting{ "manageCompany", "postDividends" };
    const QList<QString> dividendCorrecting{ "manageCompany", "postDividends", "correctDividends" };
    LedgerTransaction reversed = recordFor("expense", kOneLeg);
    reversed.reversedBy = "r";
    LedgerTransaction reversal = recordFor("reversal", kOneLeg);
    reversal.reversalOf = "orig";

    struct Case
    {
        const char *name;
        LedgerTransaction transaction;
        QList<QString> actions;
        std::optional<QList<QString>> permissions;
        bool expected;
    };
    const Case cases[] = {
        { "own expense", recordFor("expense", kOneLeg), recording, QList<QString>{}, true },
        { "someone else's expense without correct", recordFor("expense", kOneLeg, "x"), recording,
          QList<QString>{}, false },
        { "someone else's expense with correct", recordFor("expense", kOneLeg, "x"), correcting,
          QList<QString>{}, true },
        { "only view, own record",
          recordFor("expense", kOneLeg),
          { "view" },
          QList<QString>{},
          false },
        { "a hidden account",
          recordFor("expense", kOneLeg),
          { "expense" },
          QList<QString>{},
          false },
        { "reversed", reversed, recording, QList<QString>{}, false },
        { "a reversal", reversal, recording, QList<QString>{}, false },
        { "no legs", recordFor("expense", {}), recording, QList<QString>{}, false },
        { "a transfer with two legs", recordFor("transfer", kTwoLegs), recording, QList<QString>{},
          true },
        { "an exchange with three legs", recordFor("exchange", kThreeLegs), recording,
          QList<QString>{}, false },
        { "own dividend payment with the posting right",
          recordFor("distribution", kOneLeg),
          { "view", "distribution" },
          dividendPosting,
          true },
        { "dividend payment without the distribution action",
          recordFor("distribution", kOneLeg),
          { "view" },
          dividendPosting,
          false },
        { "someone else's payment, posting only",
          recordFor("distribution", kOneLeg, "x"),
          { "view", "distribution", "correct" },
          dividendPosting,
          false },
        { "someone else's payment, correcting",
          recordFor("distribution", kOneLeg, "x"),
          { "view", "distribution", "correct" },
          dividendCorrecting,
          true },
        { "own contribution with the capital posting right",
          recordFor("capitalContribution", { leg("A", 500) }),
          { "view", "capitalContribution" },
          QList<QString>{ "viewCapital", "postCapital" },
          true },
        { "own contribution without it",
          recordFor("capitalContribution", { leg("A", 500) }),
          { "view", "capitalContribution" },
          QList<QString>{ "viewCapital" },
          false },
    };
    for (const Case &c : cases) {
        LedgerSnapshot s = recordAccessSnapshot(c.actions, c.permissions);
        s.transactions = { c.transaction };
        EXPECT_EQ(LedgerRecordAccess::canAttach(c.transaction, s), c.expected) << c.name;
    }

    LedgerSnapshot inactive = recordAccessSnapshot(recording);
    // Clears the flag on currentMember after the copy in `members` was made, so that copy stays
    // active. The same own expense with the same rights is accepted in the first row above.
    inactive.currentMember.active = false;
    EXPECT_FALSE(LedgerRecordAccess::canAttach(recordFor("expense", kOneLeg), inactive));
}

} // namespace
