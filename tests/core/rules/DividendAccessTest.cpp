/*
 * Checks which accounts DividendAccess offers for dividend payments and which dividend commands a
 * member may submit. dividendSnapshot builds one ledger with accounts, grants, movements and
 * transactions, most entries made to fail a single rule, and command() builds the request to test
 * against it. Permissions on the member and grants on an account are separate layers: paying needs
 * both, while settling and managing need no account in these cases. A reversal names only a
 * movement, and its accounts come from the legs of that movement's transaction.
 */
#include "RuleFixtures.h"

#include "rules/DividendAccess.h"

#include <gtest/gtest.h>

namespace {

using namespace RuleFixtures;

// Rights on an account, not on the member: "correct" matters for reversing a payment, where "view"
// and "distribution" alone are not enough.
const QList<QString> kPayer{ "view", "distribution", "correct" };

// Accounts: "pay" (operating, CNY) and "usd" qualify; the rest each break one account rule.
LedgerSnapshot dividendSnapshot(std::optional<QList<QString>> permissions,
                                const QString &role = "employee")
{
    LedgerSnapshot s;
    s.currentMember = member("m", std::move(permissions), role);
    s.accounts = bookAccounts(account("pay"), "x");
    s.accounts << account("noGrant");
    // noGrant must be in the list already but get nothing, since the "locked" transaction below
    // relies on it being an account without rights.
    for (const Account &a : s.accounts) {
        if (a.id != "noGrant")
            grant(s.currentMember, a.id, kPayer);
    }
    DividendState book;
    const auto movement = [](const QString &id, const QString &kind, std::optional<QString> tx) {
        DividendMovement m;
        m.id = id;
        m.kind = kind;
        m.participantID = "p";
        m.currency = "CNY";
        m.amountMinor = 5;
        m.date = "2024-01-01";
        m.transactionID = std::move(tx);
        return m;
    };
    // Most of these fail at one link of the chain from movement to transaction to account.
    // "application" and "noTx" both lack a transaction, but only the advance is refused for it. If
    // the repeated id at the end won over the first, "payment" would turn into a reversal and its
    // row would fail.
    book.movements = {
        movement("payment", "payment", "tx"),
        movement("application", "application", std::nullopt),
        movement("reversal", "reversal", std::nullopt),
        movement("reversed", "payment", "tx"),
        movement("noTx", "advance", std::nullopt),
        movement("missingTx", "return", "gone"),
        movement("wrongKindTx", "advance", "income"),
        movement("noLegs", "payment", "empty"),
        movement("lockedAccount", "payment", "locked"),
        movement("oddPurpose", "payment", "odd"),
        movement("payment", "reversal", std::nullopt), // a repeat; only the first counts
    };
    // Index 3 is "reversed", otherwise the same as "payment", so this mark alone makes it
    // irreversible. A movement inserted before it would shift the mark onto another row.
    book.movements[3].reversedBy = "r";
    s.dividends = book;
    // Added after the loop above, so it needs its own grant. It has every right, yet
    // PaymentAccounts does not expect it while ReversalChain accepts it: paying out is stricter
    // about purpose than reversing.
    Account odd = account("odd", { "CNY" }, "savings");
    s.accounts.append(odd);
    grant(s.currentMember, "odd", kPayer);
    // "income" has a leg on a usable account, so its kind is what rules it out. "locked" pairs a
    // usable account with noGrant, which shows that one good leg is not enough. No transaction is
    // called "gone", the id missingTx points to.
    s.transactions = {
        transaction("tx", "distribution", { leg("pay", -5) }),
        transaction("income", "income", { leg("pay", 5) }),
        transaction("empty", "distribution", {}),
        transaction("locked", "distribution", { leg("pay", -5), leg("noGrant", 5) }),
        transaction("odd", "distribution", { leg("odd", -5) }),
    };
    return s;
}

DividendCommand command(const QString &action, std::optional<QString> accountID = std::nullopt,
                        std::optional<QString> currency = std::nullopt,
                        std::optional<QString> movementID = std::nullopt)
{
    DividendCommand c;
    c.action = action;
    // The revision, date and key are the same in accepted and refused commands, so they never
    // explain a difference between two cases.
    c.expectedRevision = 1;
    c.date = "2024-01-01";
    c.idempotencyKey = "K";
    c.accountID = std::move(accountID);
    c.currency = std::move(currency);
    c.movementID = std::move(movementID);
    return c;
}

// Every member permission used here, so that a refusal under this list has another cause, such as
// an unknown action.
const QList<QString> kEverything{ "viewDividends", "manageCompany", "postDividends",
                                  "settleDividends", "correctDividends" };

TEST(DividendAccessTest, PaymentAccounts)
{
    const LedgerSnapshot s = dividendSnapshot(kEverything);
    EXPECT_EQ(idsOf(DividendAccess::accounts(s, std::nullopt)), (QList<QString>{ "pay", "usd" }));
    EXPECT_EQ(idsOf(DividendAccess::accounts(s, QString("CNY"))), (QList<QString>{ "pay" }));
    EXPECT_TRUE(DividendAccess::accounts(s, QString("EUR")).isEmpty());

    struct Case
    {
        const char *who;
        LedgerSnapshot snapshot;
    };
    LedgerSnapshot inactive = s;
    inactive.currentMember.active = false;
    const Case refused[] = {
        { "inactive", inactive },
        { "owner without a list", dividendSnapshot(std::nullopt, "owner") },
        { "post without view", dividendSnapshot(QList<QString>{ "postDividends" }) },
        { "view without post", dividendSnapshot(QList<QString>{ "viewDividends" }) },
    };
    for (const Case &c : refused)
        EXPECT_TRUE(DividendAccess::accounts(c.snapshot, std::nullopt).isEmpty()) << c.who;
    // manageCompany takes the place of viewDividends here, so this list passes where "post without
    // view" is refused.
    EXPECT_EQ(
        idsOf(DividendAccess::accounts(
            dividendSnapshot(QList<QString>{ "manageCompany", "postDividends" }), QString("CNY"))),
        (QList<QString>{ "pay" }));
}

TEST(DividendAccessTest, CanSubmitPerAction)
{
    struct Case
    {
        const char *what;
        std::optional<QList<QString>> permissions;
        QString role;
        DividendCommand command;
        bool allowed;
    };
    const QList<QString> settler{ "viewDividends", "settleDividends" };
    const QList<QString> poster{ "viewDividends", "postDividends" };
    // Without a list, the owner role covers setParticipant and setVisibility but nothing that
    // moves money or allocates, and admin covers not even setParticipant. Once a list is given it
    // decides: the owner with only settleDividends may not allocate. The four refused pay rows
    // keep the poster's permissions and change only the account or currency.
    const Case cases[] = {
        { "owner sets a participant", std::nullopt, "owner", command("setParticipant"), true },
        { "owner sets visibility", std::nullopt, "owner", command("setVisibility"), true },
        { "owner may not allocate", std::nullopt, "owner", command("allocate"), false },
        { "owner may not pay", std::nullopt, "owner", command("pay", "pay", "CNY"), false },
        { "admin without a list", std::nullopt, "admin", command("setParticipant"), false },
        { "settler allocates", settler, "employee", command("allocate"), true },
        { "settler applies", settler, "employee", command("apply"), true },
        { "settler cancels", settler, "employee", command("cancelBatch"), true },
        { "settler may not set participants", settler, "employee", command("setParticipant"),
          false },
        { "manager sets participants", QList<QString>{ "manageCompany" }, "employee",
          command("setParticipant"), true },
        { "settle without view", QList<QString>{ "settleDividends" }, "owner", command("allocate"),
          false },
        { "poster pays", poster, "employee", command("pay", "pay", "CNY"), true },
        { "poster advances", poster, "employee", command("advance", "pay", "CNY"), true },
        { "poster returns", poster, "employee", command("return", "pay", "CNY"), true },
        { "pay without currency", poster, "employee", command("pay", "pay"), false },
        { "pay without account", poster, "employee", command("pay", std::nullopt, "CNY"), false },
        { "pay in a currency the account lacks", poster, "employee", command("pay", "pay", "USD"),
          false },
        { "pay from an employee account", poster, "employee", command("pay", "reserve", "CNY"),
          false },
        { "unknown action", kEverything, "owner", command("transfer"), false },
        { "action in another case", kEverything, "owner", command("Allocate"), false },
    };
    for (const Case &c : cases) {
        const LedgerSnapshot s = dividendSnapshot(c.permissions, c.role);
        EXPECT_EQ(DividendAccess::canSubmit(c.command, s), c.allowed) << c.what;
    }
    // The same action passes for an active owner even without a list, so the inactive flag is what
    // refuses it.
    LedgerSnapshot inactive = dividendSnapshot(kEverything, "owner");
    inactive.currentMember.active = false;
    EXPECT_FALSE(DividendAccess::canSubmit(command("setParticipant"), inactive));
}

TEST(DividendAccessTest, ReversalChain)
{
    struct Case
    {
        const char *movementID;
        bool allowed;
    };
    const Case cases[] = {
        { "payment", true }, // distribution through an account with every right
        { "application", true }, // needs no account
        { "reversal", false },
        { "reversed", false },
        { "noTx", false },
        { "missingTx", false },
        { "wrongKindTx", false },
        { "noLegs", false },
        { "lockedAccount", false },
        { "oddPurpose", true }, // a purpose other than employee or
                                // refund passes
        { "unknown", false },
    };
    // The commands carry no account id, so the outcome for a payment has to come from the legs
    // found through its movement.
    const LedgerSnapshot s = dividendSnapshot(kEverything);
    for (const Case &c : cases)
        EXPECT_EQ(
            DividendAccess::canSubmit(command("reverse", std::nullopt, "CNY", c.movementID), s),
            c.allowed)
            << c.movementID;

    EXPECT_FALSE(DividendAccess::canSubmit(command("reverse"), s)); // no movement id
    // Without the book there is no movement to look the id up in.
    LedgerSnapshot noBook = s;
    noBook.dividends.reset();
    EXPECT_FALSE(DividendAccess::canSubmit(command("reverse", {}, {}, "application"), noBook));
    // "application" needs no account, so account grants cannot be the cause of this refusal; the
    // member lacks correctDividends.
    const LedgerSnapshot noCorrect = dividendSnapshot(QList<QString>{ "viewDividends" });
    EXPECT_FALSE(DividendAccess::canSubmit(command("reverse", {}, {}, "application"), noCorrect));
    // The member keeps correctDividends; only the account right is taken away. The grants are
    // emptied first because the old one on "pay" includes "correct", then "pay" gets the other two
    // back.
    LedgerSnapshot noCorrectGrant = s;
    noCorrectGrant.currentMember.accountGrants = QList<AccountGrant>{};
    grant(noCorrectGrant.currentMember, "pay", { "view", "distribution" });
    EXPECT_FALSE(DividendAccess::canSubmit(command("reverse", {}, {}, "payment"), noCorrectGrant));
}

} // namespace
