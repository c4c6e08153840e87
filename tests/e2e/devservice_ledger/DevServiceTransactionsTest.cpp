// Recording entries of every kind: their legs, balances, rights and refusals.
#include "LedgerFixture.h"

#include <limits>

namespace {

using TransactionsTest = LedgerTest;

// Opening balances are recorded on a fresh account (the sample accounts have theirs):
// see AccountsFollowTheirOperatorAndArchiveOnlyWhenEmpty.
TEST_F(TransactionsTest, EachKindMovesItsLegsAndBalances)
{
    // The finance member can see and book on all the accounts used here, so the rows test the
    // booking itself and not the rights.
    const AuthResponse finance = demo("finance");
    const LedgerSnapshot start = finance.snapshot;
    const QString main = account(start, kMain).id;
    const QString foreign = account(start, kForeign).id;
    const QString floatID = account(start, kFloat).id;
    const QString usd = account(start, kMain).currencies.first();
    const QString eur = account(start, kForeign).currencies.first();

    // The legs are the expected changes per account, signed: negative where money leaves. They
    // serve twice, compared with the booked entry and then added to the old balances. The purpose
    // stays empty for anything but a transfer.
    struct Case
    {
        const char *name;
        TransactionInput input;
        QList<LedgerLeg> legs;
        std::optional<QString> purpose;
    };
    // Fills in what the kinds share. An absent source or target stays nullopt, and a category is
    // set only for expenses and income.
    auto make = [&](const QString &kind, const QString &currency, qint64 amount,
                    std::optional<QString> source, std::optional<QString> target) {
        TransactionInput input = entry(kind, currency, amount);
        input.sourceAccountID = std::move(source);
        input.targetAccountID = std::move(target);
        if (kind == u"expense" || kind == u"income")
            input.categoryID = categoryOf(start, kind);
        return input;
    };
    // The two legs are in different currencies and need not cancel out: 10000 minor units leave
    // the foreign account in its currency, and 10800 reach the main account in the other.
    TransactionInput exchange = make("exchange", eur, 10000, foreign, main);
    exchange.targetCurrency = usd;
    exchange.targetAmountMinor = 10800;
    TransactionInput refund = make("refund", usd, 2500, main, std::nullopt);
    // Carries blanks on purpose. The refund is the fifth row, so the check after the loop finds it
    // at the starting count + 4; moving or adding rows before it changes that index.
    refund.externalReference = QStringLiteral("  INV-2026-17 ");
    const Case cases[] = {
        { "expense", make("expense", usd, 1234, main, std::nullopt), { { main, usd, -1234 } }, {} },
        { "income", make("income", usd, 5000, std::nullopt, main), { { main, usd, 5000 } }, {} },
        { "transfer into the float",
          make("transfer", usd, 700, main, floatID),
          { { main, usd, -700 }, { floatID, usd, 700 } },
          QStringLiteral("funding") },
        { "exchange", exchange, { { foreign, eur, -10000 }, { main, usd, 10800 } }, {} },
        { "refund by reference", refund, { { main, usd, -2500 } }, {} },
    };
    for (const Case &c : cases) {
        // Read anew for each row, because the rows run on one ledger and every booking shifts the
        // balances the next one starts from.
        const LedgerSnapshot before = current(finance.token);
        const LedgerSnapshot after = snapshotOf(post(finance.token, c.input));
        // Stops the test if nothing was booked; otherwise last() would return an older entry and
        // the checks below would judge the wrong one.
        ASSERT_EQ(after.transactions.size(), before.transactions.size() + 1) << c.name;
        const LedgerTransaction &booked = after.transactions.last();
        EXPECT_EQ(booked.kind, c.input.kind) << c.name;
        EXPECT_EQ(booked.legs, c.legs) << c.name;
        EXPECT_EQ(booked.memberID, finance.snapshot.currentMember.id) << c.name;
        EXPECT_EQ(booked.transferPurpose, c.purpose) << c.name;
        for (const LedgerLeg &leg : c.legs) {
            // Finds the account as it was before the booking. It points into before, which lives
            // as long as this pass of the loop.
            const Account *was = nullptr;
            for (const Account &a : before.accounts)
                was = a.id == leg.accountID ? &a : was;
            ASSERT_TRUE(was);
            for (const Account &a : after.accounts) {
                if (a.id == leg.accountID) {
                    // For the expense of 1234 the leg is -1234, so the new balance must be the old
                    // one plus -1234.
                    EXPECT_EQ(a.balance(leg.currency), was->balance(leg.currency) + leg.amountMinor)
                        << c.name;
                }
            }
        }
    }
    // The reference is kept without the blanks around it.
    EXPECT_EQ(current(finance.token).transactions[start.transactions.size() + 4].externalReference,
              QStringLiteral("INV-2026-17"));
}

// The employee's snapshot lacks the account the money goes back to, so the service lists it
// separately as a destination, with what may be done there. The test takes the target from that
// list, as a client would.
TEST_F(TransactionsTest, AnEmployeeReturnsFundsToAnAccountTheyCannotSee)
{
    const AuthResponse employee = demo("employee");
    const Account &floatAccount = account(employee.snapshot, kFloat);
    ASSERT_TRUE(employee.snapshot.transferDestinations);
    // Exactly one destination, the account the float returns to. A longer list would show the
    // employee more of the company's accounts than the transfer needs.
    ASSERT_EQ(employee.snapshot.transferDestinations->size(), 1);
    const TransferDestination back = employee.snapshot.transferDestinations->first();
    EXPECT_EQ(back.id, floatAccount.returnAccountID);
    EXPECT_TRUE(back.allowsReturn);
    EXPECT_FALSE(back.allowsFunding);
    // Those who see every account need no destinations.
    EXPECT_FALSE(demo("finance").snapshot.transferDestinations);

    const QString usd = floatAccount.currencies.first();
    TransactionInput input = entry("transfer", usd, 100);
    input.sourceAccountID = floatAccount.id;
    input.targetAccountID = back.id;
    const LedgerSnapshot after = snapshotOf(post(employee.token, input));
    // The client sends a plain transfer. The service works out the purpose from the accounts
    // involved: "return" here, "funding" in the opposite direction.
    EXPECT_EQ(after.transactions.last().transferPurpose, "return");
    EXPECT_EQ(after.transactions.last().legs,
              (QList<LedgerLeg>{ { floatAccount.id, usd, -100 }, { back.id, usd, 100 } }));
}

// A refund rests either on an income in the ledger or on an outside reference. The calls build on
// each other, as each accepted refund uses up part of the income or takes a reference.
TEST_F(TransactionsTest, RefundsFollowTheirOriginal)
{
    const AuthResponse finance = demo("finance");
    const QString main = account(finance.snapshot, kMain).id;
    const QString usd = account(finance.snapshot, kMain).currencies.first();
    TransactionInput income = entry("income", usd, 10000);
    income.targetAccountID = main;
    income.categoryID = categoryOf(finance.snapshot, "income");
    const QString incomeID = snapshotOf(post(finance.token, income)).transactions.last().id;
    TransactionInput expense = entry("expense", usd, 10);
    expense.sourceAccountID = main;
    const QString expenseID = snapshotOf(post(finance.token, expense)).transactions.last().id;

    // Sends the refund at once and returns the raw reply, so accepted and refused attempts go
    // through the same code. Each call starts from a new entry().
    auto refund
        = [&](std::optional<QString> original, std::optional<QString> reference, qint64 amount) {
              TransactionInput input = entry("refund", usd, amount);
              input.sourceAccountID = main;
              input.originalTransactionID = std::move(original);
              input.externalReference = std::move(reference);
              return post(finance.token, input);
          };
    // 6000 + 4000 uses up the income of 10000 exactly. Reaching the limit is allowed; the single
    // unit tried in the table goes past it.
    EXPECT_EQ(refund(incomeID, std::nullopt, 6000).status, 200);
    EXPECT_EQ(refund(incomeID, std::nullopt, 4000).status, 200);
    // Here R-1 stands in the place of the original entry, where no such id exists. The refusal
    // does not use up the text, so the next call can still take it as a reference.
    EXPECT_EQ(refund(QStringLiteral("R-1"), QString(), 1).status, 400);
    EXPECT_EQ(refund(std::nullopt, QStringLiteral("R-1"), 1).status, 200);

    // The replies are stored in the table, so the requests are sent while it is being built, from
    // the first row to the last, and the loop below only compares codes. They need the refunds
    // above to have been booked already.
    struct Case
    {
        const char *name;
        RawReply reply;
        const char *code;
    } cases[] = {
        { "more than the income", refund(incomeID, std::nullopt, 1), "refund_limit" },
        { "an expense as original", refund(expenseID, std::nullopt, 1), "invalid_refund_original" },
        { "no basis at all", refund(std::nullopt, QStringLiteral(" \n "), 1),
          "refund_reference_required" },
        { "a reference used before", refund(std::nullopt, QStringLiteral("R-1"), 1),
          "duplicate_refund" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(errorCode(c.reply), c.code) << c.name;

    // An income with refunds cannot be reversed; once it is, it cannot be refunded.
    const Reversal reversal{ QStringLiteral("typo"), newKey(), QStringLiteral("2026-12-02") };
    EXPECT_EQ(errorCode(send("POST", QStringLiteral("v1/transactions/%1/reverse").arg(incomeID),
                             Json::encode(reversal), finance.token)),
              "refunds_exist");
    TransactionInput second = income;
    // Without a new key the copy would be answered as a retry of the first income, and secondID
    // would not name a new entry.
    second.idempotencyKey = newKey();
    const QString secondID = snapshotOf(post(finance.token, second)).transactions.last().id;
    const Reversal undo{ QStringLiteral("typo"), newKey(), QStringLiteral("2026-12-02") };
    EXPECT_EQ(send("POST", QStringLiteral("v1/transactions/%1/reverse").arg(secondID),
                   Json::encode(undo), finance.token)
                  .status,
              200);
    // This income has no refunds, so the amount is not the obstacle: it is refused because the
    // entry has been reversed.
    EXPECT_EQ(errorCode(refund(secondID, std::nullopt, 1)), "refund_original_unavailable");
}

// First come refusals for a single entry, which must leave the ledger as it was. Then a new
// company is set up to show that holding a right on an account is not enough once the account is
// run by someone else.
TEST_F(TransactionsTest, RightsAndLedgerLimitsAreEnforced)
{
    const AuthResponse finance = demo("finance");
    const LedgerSnapshot s = finance.snapshot;
    const QString main = account(s, kMain).id;
    const QString floatID = account(s, kFloat).id;
    const QString usd = account(s, kMain).currencies.first();
    const qint64 mainBalance = account(s, kMain).balance(usd);

    // Sets no category. That does not disturb the rows below, since an expense without one is
    // accepted elsewhere in these tests.
    auto expense = [&](const QString &source, qint64 amount) {
        TransactionInput input = entry("expense", usd, amount);
        input.sourceAccountID = source;
        return input;
    };
    TransactionInput badDay = expense(main, 1);
    // Has the right form but names no real day, as February 2026 ends on the 28th. Checking the
    // pattern alone would let it pass.
    badDay.date = QStringLiteral("2026-02-30");
    // The amount itself still fits into 64 bits. Only adding it to a positive balance goes past
    // the limit, so the sum has to be checked and not just the input.
    TransactionInput huge = entry("income", usd, std::numeric_limits<qint64>::max());
    huge.targetAccountID = main;
    TransactionInput zero = expense(main, 0);
    TransactionInput otherCurrency = expense(main, 1);
    otherCurrency.currency = QStringLiteral("XYZ");

    // The first row asks for one unit more than the balance, the smallest amount that must fail.
    // Malformed input answers 400, a missing right 403, and a request that clashes with the state
    // of the ledger 409.
    struct Case
    {
        const char *name;
        TransactionInput input;
        int status;
        const char *code;
    } cases[] = {
        { "more than the balance", expense(main, mainBalance + 1), 409, "insufficient_funds" },
        { "a balance past 64 bits", huge, 409, "balance_limit" },
        { "no expense right on the float", expense(floatID, 1), 403, "forbidden" },
        { "not a calendar day", badDay, 400, "invalid_input" },
        { "nothing to record", zero, 400, "invalid_input" },
        { "unknown currency", otherCurrency, 400, "invalid_input" },
    };
    for (const Case &c : cases)
        expectRefused(post(finance.token, c.input), c);
    // Checked once after all rows: not one of the refused entries was recorded.
    EXPECT_EQ(current(finance.token).transactions.size(), s.transactions.size());

    // The float is its operator's alone, even for a member granted expenses on it.
    const AuthResponse owner = approvedOwner("mai@example.com", "Mai Trading");
    LedgerSnapshot company = snapshotOf(call(
        "POST", "v1/accounts",
        QJsonObject{ { "name", "Main" }, { "currencies", QJsonArray{ "USD" } } }, owner.token));
    const QString ownerMain = company.accounts.last().id;
    const QString code = invite(owner.token, "budi@example.com", "employee");
    const AuthResponse budiHome = approvedOwner("budi@example.com", "Budi Works");
    // From here Budi is a member of Mai's company, and this snapshot gives his member id there.
    // The handover below needs that id.
    const LedgerSnapshot joined = snapshotOf(
        call("POST", "v1/invites/accept", QJsonObject{ { "code", code } }, budiHome.token));
    // The owner opens the float as its operator (and so holds every action on it), then hands
    // it to Budi: the actions stay granted, the float does not.
    company = snapshotOf(call("POST", "v1/accounts",
                              QJsonObject{ { "name", "Budi float" },
                                           { "currencies", QJsonArray{ "USD" } },
                                           { "purpose", "employee" },
                                           { "operatorMemberID", owner.snapshot.currentMember.id },
                                           { "returnAccountID", ownerMain } },
                              owner.token));
    company = snapshotOf(call("PATCH", "v1/accounts/" + company.accounts.last().id,
                              QJsonObject{ { "operatorMemberID", joined.currentMember.id } },
                              owner.token));
    // Refers into company, which is not assigned again after this point.
    const Account &reserve = company.accounts.last();
    EXPECT_EQ(reserve.ownerMemberID, joined.currentMember.id);
    TransactionInput income = entry("income", "USD", 500);
    income.targetAccountID = reserve.id;
    // The code differs from "forbidden" in the table above: the owner does hold the right to book
    // income, and the refusal comes from the account having another operator.
    EXPECT_EQ(errorCode(post(owner.token, income)), "exclusive_operator");
}

} // namespace
