/*
 * Checks the rules that decide what a member's employee workspace offers and shows, calling them
 * on snapshots built in memory, with no widgets. One small book of accounts is changed case by
 * case to see which actions an account offers and whether its funds can be returned; these two
 * answers are also checked against each other. The remaining tests cover balance text, the choice
 * and order of recent records, and the ledger target a record opens. Each table case builds its
 * own book, so a change made for one case can't leak into the next.
 */
#include "dashboard/EmployeeWorkspaceData.h"
#include "support/QStringPrinting.h"
#include "support/SnapshotBuilders.h"

#include <gtest/gtest.h>

using namespace SnapshotBuilders;

namespace {

// The signed-in member "m2" with grants on the employee account "float" and the operating
// account "ops"; the company's operating account "main" takes returned funds.
struct EmployeeBook
{
    // The member starts without account grants; the constructor body fills them in once the
    // accounts exist.
    LedgerSnapshot snapshot = SnapshotBuilders::snapshot(grantedMember("m2", {}));

    // With the defaults every condition for a return except the grants is met: "float" is an
    // employee account run by "m2", and its return account is an operating one holding both
    // currencies. A test therefore only has to break the one condition it is about.
    EmployeeBook(QList<QString> floatGrants, QList<QString> opsGrants = {})
    {
        Account main = account("main", { "CNY", "USD" }, {});
        main.purpose = QStringLiteral("operating");
        Account floatAccount = account("float", { "CNY", "USD" }, {});
        floatAccount.purpose = QStringLiteral("employee");
        floatAccount.operatorMemberID = QStringLiteral("m2");
        floatAccount.returnAccountID = QStringLiteral("main");
        Account ops = account("ops", { "CNY" }, {});
        ops.purpose = QStringLiteral("operating");
        snapshot.accounts = { main, floatAccount, ops };
        snapshot.currentMember.accountGrants
            = QList<AccountGrant>{ AccountGrant{ "float", floatGrants },
                                   AccountGrant{ "ops", opsGrants } };
    }
    // Returns a reference into the snapshot, so tests edit the book through it. Assigning a new
    // list to `snapshot.accounts` would leave an earlier reference dangling. An unknown id throws,
    // which fails the test instead of checking a wrong account.
    Account &get(const char *id)
    {
        for (Account &candidate : snapshot.accounts) {
            if (candidate.id == QLatin1String(id))
                return candidate;
        }
        throw std::logic_error("no such account");
    }
    // Asks the rules anew on each call, so the result reflects edits made through `get` just
    // before.
    QStringList actions(const char *id, const char *currency = "CNY")
    {
        return EmployeeWorkspaceRules::actions(snapshot, get(id), QString::fromLatin1(currency));
    }
};

// The id doubles as the account id that a return account is matched against; the name only has to
// be filled in.
TransferDestination destination(const char *id, QList<QString> currencies, bool allowsReturn)
{
    TransferDestination d;
    d.id = id;
    d.name = QStringLiteral("Destination %1").arg(id);
    d.currencies = std::move(currencies);
    d.allowsReturn = allowsReturn;
    return d;
}

} // namespace

// The lists are compared in order, so the sequence expense, income, transfer is part of what is
// checked. The grant "transferOut" shows up as the action "transfer", and "view" adds no action.
TEST(EmployeeWorkspaceDataTest, ActionRowNeedsTheGrantAndTheAccountKind)
{
    const QStringList all{ "view", "expense", "income", "transferOut" };
    struct Case
    {
        const char *name;
        QList<QString> floatGrants;
        QList<QString> opsGrants;
        const char *account;
        // For "ops" all four grants still yield no "transfer", because that action stands for
        // returning funds from an employee account.
        QStringList expected;
    } cases[] = {
        { "operator with expense and return",
          { "view", "expense", "transferOut" },
          {},
          "float",
          { "expense", "transfer" } },
        // Its operator may take income into an employee account when granted.
        { "operator with every grant", all, {}, "float", { "expense", "income", "transfer" } },
        { "no grants", { "view" }, {}, "float", {} },
        { "operating account", {}, all, "ops", { "expense", "income" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EmployeeBook book(c.floatGrants, c.opsGrants);
        EXPECT_EQ(book.actions(c.account), c.expected);
    }

    // Somebody else operates the float: the template refuses all three, grants or not.
    EmployeeBook other(all);
    // Only the operator changes here; the grants stay complete, so the empty result comes from the
    // operator alone.
    other.get("float").operatorMemberID = QStringLiteral("m9");
    EXPECT_TRUE(other.actions("float").isEmpty());
    // Without a snapshot nothing is offered.
    EXPECT_TRUE(EmployeeWorkspaceRules::actions(std::nullopt, other.get("float"), "CNY").isEmpty());
}

TEST(EmployeeWorkspaceDataTest, ReturningFundsNeedsAReturnAccountTakingTheCurrency)
{
    // The same grants serve every case, so a false result comes from the case's change, not from a
    // right missing at the start.
    const QList<QString> grants{ "view", "expense", "transferOut" };
    struct Case
    {
        const char *name;
        std::function<void(EmployeeBook &)> change;
        const char *currency;
        bool canReturn;
    } cases[] = {
        { "active operating return account", [](EmployeeBook &) {}, "CNY", true },
        { "no return account", [](EmployeeBook &b) { b.get("float").returnAccountID.reset(); },
          "CNY", false },
        { "archived return account", [](EmployeeBook &b) { b.get("main").archived = true; }, "CNY",
          false },
        { "return account is no operating account",
          [](EmployeeBook &b) { b.get("main").purpose = QStringLiteral("employee"); }, "CNY",
          false },
        { "purpose missing counts as operating",
          [](EmployeeBook &b) { b.get("main").purpose.reset(); }, "USD", true },
        { "currency not held there", [](EmployeeBook &b) { b.get("main").currencies = { "USD" }; },
          "CNY", false },
        { "no right to move money out",
          [](EmployeeBook &b) {
              // Replaces the whole grant list, which takes "transferOut" away from "float" and
              // leaves everything else able to receive the return.
              b.snapshot.currentMember.accountGrants
                  = QList<AccountGrant>{ AccountGrant{ "float", { "view", "expense" } } };
          },
          "CNY", false },
        // With destinations the accounts list is not asked at all.
        { "destination allows the return",
          [](EmployeeBook &b) {
              // Archiving "main" alone makes the answer false, as an earlier case shows; true here
              // means the destination entry decided.
              b.get("main").archived = true;
              b.snapshot.transferDestinations
                  = QList<TransferDestination>{ destination("main", { "CNY" }, true) };
          },
          "CNY", true },
        { "a refusing match does not end the search",
          [](EmployeeBook &b) {
              // The first entry has the right id and currency but refuses, the second allows but
              // lacks CNY, and only the third satisfies all three. Stopping at the first matching
              // id would give false.
              b.snapshot.transferDestinations
                  = QList<TransferDestination>{ destination("main", { "CNY" }, false),
                                                destination("main", { "USD" }, true),
                                                destination("main", { "CNY" }, true) };
          },
          "CNY", true },
        { "destinations without the currency",
          [](EmployeeBook &b) {
              // Each entry meets only one half: "main" lacks CNY, and "other" takes CNY but is not
              // the return account.
              b.snapshot.transferDestinations
                  = QList<TransferDestination>{ destination("main", { "USD" }, true),
                                                destination("other", { "CNY" }, true) };
          },
          "CNY", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EmployeeBook book(grants);
        c.change(book);
        EXPECT_EQ(EmployeeWorkspaceRules::canReturn(book.snapshot, book.get("float"),
                                                    QString::fromLatin1(c.currency)),
                  c.canReturn);
        // The action row must agree with `canReturn` in every case, so the button can't appear for
        // a return that the rule refuses.
        EXPECT_EQ(book.actions("float", c.currency).contains("transfer"), c.canReturn);
    }
    // Never on an operating account, even with a return account set.
    EmployeeBook operating({}, { "view", "transferOut" });
    // "main" could take the money and "transferOut" is granted.
    operating.get("ops").returnAccountID = QStringLiteral("main");
    EXPECT_FALSE(
        EmployeeWorkspaceRules::canReturn(operating.snapshot, operating.get("ops"), "CNY"));
}

TEST(EmployeeWorkspaceDataTest, BalancesDropTheCodeAndShowADashWithoutAnEntry)
{
    // Balances are in hundredths: -125050 CNY reads as 1,250.50 with a true minus sign, and
    // 1500000 IDR as 15000 without decimals, grouped with a dot in Indonesian. VND is a listed
    // currency with no balance entry, which must not read as zero.
    Account reserve
        = account("r", { "CNY", "VND", "IDR" }, { { "CNY", -125050 }, { "IDR", 1500000 } });
    reserve.name = QStringLiteral("Travel float");
    EXPECT_EQ(EmployeeWorkspaceRules::balanceText(reserve, "CNY", "en-US"), "\u22121,250.50");
    EXPECT_EQ(EmployeeWorkspaceRules::balanceText(reserve, "IDR", "id-ID"), "15.000");
    EXPECT_EQ(EmployeeWorkspaceRules::balanceText(reserve, "VND", "en-US"), "\u2014");
    EXPECT_EQ(EmployeeWorkspaceRules::balanceAccessibleText(reserve, "CNY", "en-US"),
              "Travel float \u00B7 CNY \u22121,250.50");
    // The spoken form replaces the dash with a sentence and leaves out the currency code.
    EXPECT_EQ(EmployeeWorkspaceRules::balanceAccessibleText(reserve, "VND", "en-US"),
              "Travel float \u00B7 Balance information is incomplete");
}

TEST(EmployeeWorkspaceDataTest, RecentRecordsAreTheFiveNewestWithTiesBrokenByCreationThenId)
{
    // The member's visible part of the books, as the workspace hands it in.
    LedgerSnapshot visible = SnapshotBuilders::snapshot(member("m2", "owner"));
    visible.accounts = { account("a", { "CNY" }, {}), account("b", { "CNY" }, {}) };
    // Takes the record by value and returns the stamped copy, so it can wrap a builder call inside
    // the list.
    auto at = [](LedgerTransaction t, const char *created) {
        t.createdAt = created;
        return t;
    };
    const LedgerLeg leg = SnapshotBuilders::leg("a", "CNY", -100);
    // Deliberately out of order, so the result can't come from the input order. The transfer sits
    // at index 5, which the target check below relies on.
    visible.transactions = {
        record("old1", "expense", "2025-01-01", { leg }),
        at(record("same-early", "expense", "2025-03-02", { leg }), "2025-03-02T08:00:00Z"),
        at(record("same-late", "expense", "2025-03-02", { leg }), "2025-03-02T09:00:00Z"),
        at(record("tie-a", "expense", "2025-03-01", { leg }), "2025-03-01T09:00:00Z"),
        at(record("tie-b", "expense", "2025-03-01", { leg }), "2025-03-01T09:00:00Z"),
        record("newest", "transfer", "2025-04-01",
               { SnapshotBuilders::leg("b", "CNY", -300), SnapshotBuilders::leg("a", "CNY", 300) }),
        record("old2", "expense", "2025-01-02", { leg }),
    };
    QStringList ids;
    for (const LedgerTransaction &t : EmployeeWorkspaceRules::recentRecords(visible))
        ids.append(t.id);
    // Of seven records the two from January drop out. The day decides first, then the later
    // creation time (09:00 before 08:00 on March 2), and on a full tie the greater id, so "tie-b"
    // precedes "tie-a".
    EXPECT_EQ(ids, (QStringList{ "newest", "same-late", "same-early", "tie-b", "tie-a" }));

    // A transfer opens the ledger on its first leg's account; a record without a counted leg
    // on every account, both on the record's day.
    EXPECT_EQ(EmployeeWorkspaceRules::recordTarget(visible.transactions.at(5), visible, "en-US"),
              (EmployeeLedgerTarget{ "b", "CNY", QStringLiteral("2025-04-01") }));
    // With no legs there is no account or currency to take, so both stay empty and only the day
    // narrows the ledger.
    const LedgerTransaction bare = record("bare", "expense", "2025-02-02", {});
    EXPECT_EQ(EmployeeWorkspaceRules::recordTarget(bare, visible, "en-US"),
              (EmployeeLedgerTarget{ "", "", QStringLiteral("2025-02-02") }));
    visible.transactions.clear();
    EXPECT_TRUE(EmployeeWorkspaceRules::recentRecords(visible).isEmpty());
}
