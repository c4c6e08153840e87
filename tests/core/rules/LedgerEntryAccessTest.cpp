/*
 * Exercises the rules that decide which accounts a member can pick for an entry, where a transfer
 * or exchange may go, which incomes can be refunded, and who may correct or reverse a transaction.
 * The tests build a snapshot around member "m", grant actions account by account, and compare the
 * ids LedgerEntryAccess returns, order included. Grants are stored in the member, so the member
 * has to be assigned before the first grant.
 */
#include "RuleFixtures.h"

#include "rules/LedgerEntryAccess.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace RuleFixtures;

// No action named "reversal" is listed, which fits the empty result expected for that kind below.
const QList<QString> kAll{ "view",     "income", "expense", "transferOut", "transferIn",
                           "exchange", "refund", "opening", "correct" };

// Member "m" holds every action on every account; each account tests one responsibility rule.
LedgerSnapshot entrySnapshot()
{
    LedgerSnapshot s;
    s.currentMember = member("m");
    QList<Account> accounts{
        account("op", { "CNY", "USD" }),
        account("emp", { "CNY" }, "employee"),
        account("empOther", { "CNY" }, "employee"),
        account("refund", { "CNY" }, "refund"),
        account("owned", { "CNY" }),
        account("ownedOperated", { "CNY" }, "operating"),
        account("orphan", { "CNY" }, "employee"),
        account("archived", { "CNY" }),
        account("usd", { "USD" }),
    };
    // The indexes follow the order of the list above, so an account inserted in the middle would
    // shift these roles onto the wrong entries. "orphan" is left without an operator on purpose.
    accounts[1].operatorMemberID = "m";
    accounts[2].operatorMemberID = "other";
    accounts[3].operatorMemberID = "m";
    accounts[4].ownerMemberID = "m";
    accounts[5].ownerMemberID = "m";
    accounts[5].operatorMemberID = "other"; // the operator, not the owner, is responsible
    accounts[7].archived = true;
    // The snapshot takes a copy, so changes to the local list have to be finished by now.
    s.accounts = accounts;
    // Archived and foreign accounts get full rights too, so when one is missing from a result the
    // cause is its state or its responsible member, not a missing grant.
    for (const Account &a : accounts)
        grant(s.currentMember, a.id, kAll);
    return s;
}

TEST(LedgerEntryAccessTest, ActionOfAKind)
{
    // A transfer is judged by the right to send, since the account being picked is the one the
    // money leaves. The other two kinds keep their own name.
    EXPECT_EQ(LedgerEntryAccess::action("transfer"), "transferOut");
    EXPECT_EQ(LedgerEntryAccess::action("refund"), "refund");
    EXPECT_EQ(LedgerEntryAccess::action("reversal"), "reversal");
}

TEST(LedgerEntryAccessTest, AccountsOfferedPerKind)
{
    struct Case
    {
        const char *kind;
        QList<QString> expected;
    };
    // Employee accounts need "m" as operator: "emp" passes, "empOther" and "orphan" do not.
    // "owned" passes through its owner, but "ownedOperated" fails because its operator is someone
    // else. The refund account can pay out yet takes no income, and exchange leaves out the
    // employee, refund and owned accounts.
    const Case cases[] = {
        { "income", { "op", "emp", "owned", "usd" } },
        { "expense", { "op", "emp", "refund", "owned", "usd" } },
        { "transfer", { "op", "emp", "refund", "owned", "usd" } },
        { "opening", { "op", "emp", "refund", "owned", "usd" } },
        { "exchange", { "op", "usd" } },
        { "refund", { "op", "refund", "usd" } },
        { "reversal", {} },
    };
    const LedgerSnapshot s = entrySnapshot();
    for (const Case &c : cases)
        EXPECT_EQ(idsOf(LedgerEntryAccess::accounts(s, c.kind)), c.expected) << c.kind;

    // Works on a copy with all grants intact, so the inactive flag alone empties every list.
    LedgerSnapshot inactive = s;
    inactive.currentMember.active = false;
    for (const Case &c : cases)
        EXPECT_TRUE(LedgerEntryAccess::accounts(inactive, c.kind).isEmpty()) << c.kind;
}

TEST(LedgerEntryAccessTest, AccountsNeedViewAndTheKindsAction)
{
    LedgerSnapshot s;
    s.currentMember = member("m");
    s.accounts = { account("a"), account("b"), account("c") };
    // Both rights are needed on the same account: "a" has them, "b" cannot be viewed, and "c" has
    // view but only the income action.
    grant(s.currentMember, "a", { "view", "expense" });
    grant(s.currentMember, "b", { "expense" }); // no view
    grant(s.currentMember, "c", { "view", "income" });
    EXPECT_EQ(idsOf(LedgerEntryAccess::accounts(s, "expense")), (QList<QString>{ "a" }));
}

TEST(LedgerEntryAccessTest, ExchangeTargetsHoldAnotherCurrency)
{
    const LedgerSnapshot s = entrySnapshot();
    // A target needs some currency other than the one given up. From CNY, "op" qualifies through
    // its own USD, so an account can exchange within itself. From USD, "usd" drops out because it
    // holds nothing else.
    EXPECT_EQ(idsOf(LedgerEntryAccess::destinations(s, "exchange", "op", "CNY")),
              (QList<QString>{ "op", "usd" }));
    EXPECT_EQ(idsOf(LedgerEntryAccess::destinations(s, "exchange", "op", "USD")),
              (QList<QString>{ "op" }));
    // The source must itself be open to exchange; "emp" is not, so there are no targets even
    // though "op" and "usd" hold USD.
    EXPECT_TRUE(LedgerEntryAccess::destinations(s, "exchange", "emp", "CNY").isEmpty());
    // For an expense the source and currency do not narrow anything, and "op" itself stays in the
    // list.
    EXPECT_EQ(idsOf(LedgerEntryAccess::destinations(s, "expense", "op", "CNY")),
              idsOf(LedgerEntryAccess::accounts(s, "expense")));
}

TEST(LedgerEntryAccessTest, TransferTargetsFromACompanyAccount)
{
    LedgerSnapshot s;
    s.currentMember = member("m");
    s.accounts = { account("src"), account("in"), account("noIn"), account("usd", { "USD" }),
                   account("hidden") };
    // Only "in" meets all conditions among the visible accounts: "noIn" may not receive, "usd"
    // lacks CNY, and "hidden" has no grant at all.
    grant(s.currentMember, "src", { "view", "transferOut" });
    grant(s.currentMember, "in", { "view", "transferIn" });
    grant(s.currentMember, "noIn", { "view" });
    grant(s.currentMember, "usd", { "view", "transferIn" });
    // These two ids match no account in the snapshot, so they can be offered only through the
    // destination list. Both may receive, which leaves the listing's flags to tell them apart.
    grant(s.currentMember, "extra", { "transferIn" });
    grant(s.currentMember, "in2", { "transferIn" });
    // The first flag opens a destination to funding, the second to returns. A company account
    // sends funding, so "extra" is offered and "in2" is not.
    TransferDestination extra{ "extra", "Reserve", { "CNY" }, true, false };
    TransferDestination duplicate{ "in", "Shadow", { "CNY" }, true, false };
    TransferDestination noFunding{ "in2", "Other", { "CNY" }, false, true };
    s.transferDestinations = QList<TransferDestination>{ extra, duplicate, noFunding };

    const auto targets = LedgerEntryAccess::destinations(s, "transfer", "src", "CNY");
    // Visible accounts come first, then the listed ones, and an id found in both appears once.
    EXPECT_EQ(idsOf(targets), (QList<QString>{ "in", "extra" }));
    EXPECT_EQ(targets[0].name, "Account in"); // the visible account, not the listed shadow
    // An account made from a listing is only a shell: its purpose is derived from the funding use,
    // and balances and owner stay empty.
    EXPECT_EQ(targets[1].purpose, "employee");
    EXPECT_TRUE(targets[1].balances.isEmpty());
    EXPECT_FALSE(targets[1].ownerMemberID);
    // "in" can receive but has no right to send, so it offers no destinations as a source.
    EXPECT_TRUE(LedgerEntryAccess::destinations(s, "transfer", "in", "CNY").isEmpty());
}

TEST(LedgerEntryAccessTest, TransferFromAnEmployeeAccountGoesToItsReturnAccount)
{
    // Every call builds the same valid setup and applies the change last, so each case differs
    // from the base in just that change. Index 0 is the reserve and index 1 its return account.
    const auto snapshotWith = [](const std::function<void(LedgerSnapshot &)> &change) {
        LedgerSnapshot s;
        s.currentMember = member("m");
        Account reserve = account("reserve", { "CNY" }, "employee");
        reserve.operatorMemberID = "m";
        reserve.returnAccountID = "company";
        s.accounts = { reserve, account("company"), account("other") };
        grant(s.currentMember, "reserve", { "view", "transferOut" });
        grant(s.currentMember, "company", { "view" }); // no transferIn needed
        // "other" would be a valid target from a company account; its absence from the base result
        // shows that an employee account may send to its return account only.
        grant(s.currentMember, "other", { "view", "transferIn" });
        change(s);
        return LedgerEntryAccess::destinations(s, "transfer", "reserve", "CNY");
    };
    EXPECT_EQ(idsOf(snapshotWith([](LedgerSnapshot &) {})), (QList<QString>{ "company" }));
    EXPECT_TRUE(
        snapshotWith([](LedgerSnapshot &s) { s.accounts[0].returnAccountID.reset(); }).isEmpty());
    EXPECT_TRUE(
        snapshotWith([](LedgerSnapshot &s) { s.accounts[1].currencies = { "USD" }; }).isEmpty());
    // Archived and not listed by the service: no target.
    EXPECT_TRUE(snapshotWith([](LedgerSnapshot &s) { s.accounts[1].archived = true; }).isEmpty());
    // Not visible but listed as accepting returns: offered as an operating account.
    const auto listed = snapshotWith([](LedgerSnapshot &s) {
        // The id is listed twice, first with neither flag and then with returns allowed. The
        // search must not stop at the first match, and the result still holds one entry.
        s.accounts[1].archived = true;
        s.transferDestinations = QList<TransferDestination>{
            { "company", "Company", { "CNY" }, false, false },
            { "company", "Company", { "CNY" }, false, true },
        };
    });
    ASSERT_EQ(idsOf(listed), (QList<QString>{ "company" }));
    EXPECT_EQ(listed[0].purpose, "operating");
    // A return account that is itself an employee account is no target.
    EXPECT_TRUE(
        snapshotWith([](LedgerSnapshot &s) { s.accounts[1].ownerMemberID = "x"; }).isEmpty());
}

TEST(LedgerEntryAccessTest, RefundableIncomes)
{
    LedgerSnapshot s;
    s.currentMember = member("m");
    // "hidden" gets no grant, while "arch" is archived but viewable: an income there can still be
    // refunded, although archived accounts are not offered for new entries.
    s.accounts = { account("a", { "CNY", "USD" }), account("arch"), account("hidden") };
    s.accounts[1].archived = true;
    grant(s.currentMember, "a", { "view" });
    grant(s.currentMember, "arch", { "view" });
    LedgerTransaction reversed = transaction("reversed", "income", { leg("a", 5) });
    reversed.reversedBy = "r";
    // Every leg must be visible and in the requested currency, so one bad leg rules out the whole
    // income, as in "halfHidden" and "wrongCurrency". "noLegs" needs its own check, because a test
    // over all legs would pass when there are none.
    s.transactions = {
        transaction("ok", "income", { leg("a", 5) }),
        transaction("onArchived", "income", { leg("arch", 5) }),
        transaction("halfHidden", "income", { leg("a", 5), leg("hidden", 5) }),
        reversed,
        transaction("expense", "expense", { leg("a", -5) }),
        transaction("usd", "income", { leg("a", 5, "USD") }),
        transaction("wrongCurrency", "income", { leg("arch", 5, "USD"), leg("a", 5) }),
        transaction("noLegs", "income", {}),
    };
    EXPECT_EQ(idsOf(LedgerEntryAccess::refundableIncomes(s, "CNY")),
              (QList<QString>{ "ok", "onArchived" }));
    // The question about one income answers as the list does, for every record and a stranger.
    for (const char *currency : { "CNY", "USD" }) {
        // The CNY result is pinned above; here the single-id question is held against the list, so
        // the two cannot drift apart. "unknown" stands for an id with no transaction.
        const QList<QString> listed = idsOf(LedgerEntryAccess::refundableIncomes(s, currency));
        for (const QString id : { "ok", "onArchived", "halfHidden", "reversed", "expense", "usd",
                                  "wrongCurrency", "noLegs", "unknown" })
            EXPECT_EQ(LedgerEntryAccess::isRefundableIncome(s, currency, id), listed.contains(id))
                << currency << " " << id.toStdString();
    }
    s.currentMember.active = false;
    EXPECT_TRUE(LedgerEntryAccess::refundableIncomes(s, "CNY").isEmpty());
    EXPECT_FALSE(LedgerEntryAccess::isRefundableIncome(s, "CNY", "ok"));
}

TEST(LedgerEntryAccessTest, TransferPurpose)
{
    const Account company = account("c");
    Account reserve = account("r", { "CNY" }, "employee");
    Account owned = account("o");
    // An owner is enough to make an account count as an employee's, whatever its purpose. The
    // source is decisive: leaving an employee account is a return even when the target is another
    // one, and two company accounts yield no purpose.
    owned.ownerMemberID = "m";
    EXPECT_EQ(LedgerEntryAccess::transferPurpose(company, reserve), "funding");
    EXPECT_EQ(LedgerEntryAccess::transferPurpose(reserve, company), "return");
    EXPECT_EQ(LedgerEntryAccess::transferPurpose(reserve, owned), "return");
    EXPECT_EQ(LedgerEntryAccess::transferPurpose(company, owned), "funding");
    EXPECT_FALSE(LedgerEntryAccess::transferPurpose(company, company));
}

TEST(LedgerEntryAccessTest, CorrectionAndReversalRights)
{
    LedgerSnapshot s;
    s.currentMember = member("m");
    // The grants are deliberately thin: "company" can be corrected, "reserve" may only receive and
    // is not viewable, and "seen" is viewable but not correctable.
    grant(s.currentMember, "company", { "view", "correct" });
    grant(s.currentMember, "reserve", { "transferIn" });
    grant(s.currentMember, "seen", { "view" });

    const LedgerTransaction expense = transaction("e", "expense", { leg("company", -5) });
    // One leg on "seen" blocks both correction and reversal, since the right to correct is needed
    // on every leg.
    const LedgerTransaction mixed
        = transaction("x", "expense", { leg("company", -5), leg("seen", 5) });
    LedgerTransaction funding
        = transaction("f", "transfer", { leg("company", -5), leg("reserve", 5) });
    funding.transferPurpose = "funding";
    // The return swaps the signs, yet asks for the same rights as the funding: correct on
    // "company" and transferIn on "reserve".
    LedgerTransaction returned = funding;
    returned.transferPurpose = "return";
    returned.legs = { leg("reserve", -5), leg("company", 5) };
    LedgerTransaction noIncoming = funding;
    // Without a leg that receives money the transfer rule has no second account to check, so the
    // right to correct "company" settles it.
    noIncoming.legs = { leg("company", -5) };
    LedgerTransaction alreadyReversed = expense;
    alreadyReversed.reversedBy = "r";
    const LedgerTransaction reversal = transaction("r", "reversal", { leg("company", 5) });

    EXPECT_TRUE(LedgerEntryAccess::canCorrect(expense, s.currentMember));
    EXPECT_FALSE(LedgerEntryAccess::canCorrect(mixed, s.currentMember));
    // A transaction without legs offers no account to check a right on, and the answer is no.
    EXPECT_FALSE(LedgerEntryAccess::canCorrect(transaction("n", "expense", {}), s.currentMember));

    EXPECT_TRUE(LedgerEntryAccess::canReverse(expense, s));
    EXPECT_FALSE(LedgerEntryAccess::canReverse(mixed, s));
    EXPECT_TRUE(LedgerEntryAccess::canReverse(funding, s)); // no view on the reserve needed
    EXPECT_TRUE(LedgerEntryAccess::canReverse(returned, s));
    EXPECT_TRUE(LedgerEntryAccess::canReverse(noIncoming, s)); // judged by correction
    EXPECT_FALSE(LedgerEntryAccess::canReverse(alreadyReversed, s));
    EXPECT_FALSE(LedgerEntryAccess::canReverse(reversal, s));
    LedgerTransaction swapped = funding;
    // These are the legs that pass as a return above. Labelled as funding, the paying side is
    // "reserve", where "m" lacks the right to correct, so purpose and signs have to match.
    swapped.legs = { leg("reserve", -5), leg("company", 5) }; // funding out of the reserve
    EXPECT_FALSE(LedgerEntryAccess::canReverse(swapped, s));

    // Comes last because it changes the shared member. canCorrect receives that member directly
    // and canReverse reads it from the snapshot, so one flag switches off both.
    s.currentMember.active = false;
    EXPECT_FALSE(LedgerEntryAccess::canCorrect(expense, s.currentMember));
    EXPECT_FALSE(LedgerEntryAccess::canReverse(funding, s));
}

} // namespace
