// Retries after lost answers, reused keys, and reversals.
#include "LedgerFixture.h"

namespace {

using IdempotencyTest = LedgerTest;

// Loses the answer in three different ways and repeats the request each time. A client that heard
// nothing cannot know whether its entry was booked, so sending the same key again must be harmless
// in either case.
TEST_F(IdempotencyTest, ARetryAfterALostAnswerRecordsOnce)
{
    const AuthResponse finance = demo("finance");
    const Account &main = account(finance.snapshot, kMain);
    // Taken from the account rather than written out, so the test does not depend on which
    // currency the sample account lists first.
    const QString usd = main.currencies.first();
    TransactionInput input = entry("expense", usd, 4200);
    input.sourceAccountID = main.id;
    input.categoryID = categoryOf(finance.snapshot, "expense");

    for (const char *mode : { "drop", "error500", "garbled" }) {
        // One key per mode, shared by the three posts inside the loop. Keeping the key of the
        // previous round would make the new posts retries of an entry already booked.
        input.idempotencyKey = newKey();
        const qsizetype before = current(finance.token).transactions.size();
        // The fault strikes the next matching request only: the retry below goes through although
        // nothing disarms it.
        svc().armFault("POST", "v1/transactions", mode);
        const RawReply lost = post(finance.token, input);
        // Each mode shows itself differently, as a broken connection, a status other than 200 or a
        // body too short to be a snapshot. One of these signs is enough to prove that the fault
        // took effect.
        EXPECT_TRUE(lost.transportFailed || lost.status != 200 || lost.body.size() < 100) << mode;
        // The input is unchanged, key included. The count must be before + 1 whether the lost
        // request was booked or not, and the third post below must not raise it either.
        const LedgerSnapshot retried = snapshotOf(post(finance.token, input));
        EXPECT_EQ(retried.transactions.size(), before + 1) << mode;
        EXPECT_EQ(snapshotOf(post(finance.token, input)).transactions.size(), before + 1) << mode;
    }
    // Nine posts were sent, but only one per mode counts: 3 * 4200 = 12600 minor units leave the
    // account.
    EXPECT_EQ(account(current(finance.token), kMain).balance(usd), main.balance(usd) - 3 * 4200);
}

// A key is tied to the path and contents it was first used with. The test changes the amount, the
// key's letter case and the path, one at a time.
TEST_F(IdempotencyTest, AKeyBelongsToItsFirstRequest)
{
    const AuthResponse finance = demo("finance");
    const Account &main = account(finance.snapshot, kMain);
    TransactionInput input = entry("expense", main.currencies.first(), 100);
    input.sourceAccountID = main.id;
    ASSERT_EQ(post(finance.token, input).status, 200);

    TransactionInput other = input;
    // The copy keeps the key, and 101 instead of 100 is the only difference. Answering it as a
    // retry would hide from the client that its new amount was never booked.
    other.amountMinor = 101;
    const RawReply refused = post(finance.token, other);
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(errorCode(refused), "idempotency_key_reused");

    // Keys are compared exactly: another letter case is another key.
    TransactionInput cased = input;
    cased.idempotencyKey = input.idempotencyKey.toLower();
    EXPECT_EQ(post(finance.token, cased).status, 200);
    // Two more entries: the first input and the one with the lower-case key. The refused one left
    // no trace.
    EXPECT_EQ(current(finance.token).transactions.size(), finance.snapshot.transactions.size() + 2);

    // The same key under another path is another request.
    const Reversal reversal{ QStringLiteral("wrong"), input.idempotencyKey,
                             QStringLiteral("2026-12-01") };
    // This is the entry booked under the lower-case key. It has not been reversed, so the refusal
    // below can only come from the reused key.
    const QString id = current(finance.token).transactions.last().id;
    EXPECT_EQ(errorCode(send("POST", QStringLiteral("v1/transactions/%1/reverse").arg(id),
                             Json::encode(reversal), finance.token)),
              "idempotency_key_reused");
}

// Reverses a transfer, with the first answer lost, and checks that exactly one opposite entry
// exists and that both entries point at each other. The table then covers what can no longer be
// reversed.
TEST_F(IdempotencyTest, AReversalNegatesTheLegsOnce)
{
    const AuthResponse finance = demo("finance");
    const Account &main = account(finance.snapshot, kMain);
    const Account &floatAccount = account(finance.snapshot, kFloat);
    const QString usd = main.currencies.first();
    TransactionInput input = entry("transfer", usd, 900);
    input.sourceAccountID = main.id;
    input.targetAccountID = floatAccount.id;
    const QString id = snapshotOf(post(finance.token, input)).transactions.last().id;
    const QString path = QStringLiteral("v1/transactions/%1/reverse").arg(id);
    // Built once, so that the dropped request and its retry carry the same key. With a new key the
    // retry would be a second reversal and be refused.
    const Reversal reversal{ QStringLiteral("Booked twice"), newKey(),
                             QStringLiteral("2026-12-03") };

    // The path includes the entry's id, so the fault is armed for this one reversal.
    svc().armFault("POST", path, "drop");
    EXPECT_TRUE(send("POST", path, Json::encode(reversal), finance.token).transportFailed);
    const LedgerSnapshot after
        = snapshotOf(send("POST", path, Json::encode(reversal), finance.token));
    // One more for the transfer and one for its reversal. A total of three would mean that the
    // retry had been booked as well.
    ASSERT_EQ(after.transactions.size(), finance.snapshot.transactions.size() + 2);
    const LedgerTransaction &undo = after.transactions.last();
    EXPECT_EQ(undo.kind, "reversal");
    EXPECT_EQ(undo.reversalOf, id);
    EXPECT_EQ(undo.note, "Booked twice");
    // The transfer booked -900 on the main account and 900 on the float. The reversal keeps the
    // order of the legs and flips each sign, so every balance returns to its starting value.
    EXPECT_EQ(undo.legs,
              (QList<LedgerLeg>{ { main.id, usd, 900 }, { floatAccount.id, usd, -900 } }));
    EXPECT_EQ(transaction(after, id)->reversedBy, undo.id);
    EXPECT_EQ(account(after, kMain).balance(usd), main.balance(usd));
    EXPECT_EQ(account(after, kFloat).balance(usd), floatAccount.balance(usd));

    // Each body has a fresh key, so no row is taken for a retry. An entry that has been reversed
    // and an entry that is itself a reversal are told apart by their codes, although both answer
    // 409.
    struct Case
    {
        const char *name;
        QString target;
        Reversal body;
        int status;
        const char *code;
    } cases[] = {
        { "twice", id, { "again", newKey(), "2026-12-03" }, 409, "already_reversed" },
        { "the reversal itself",
          undo.id,
          { "again", newKey(), "2026-12-03" },
          409,
          "transaction_reversed" },
        { "no reason", id, { "  ", newKey(), "2026-12-03" }, 400, "invalid_input" },
        { "unknown entry", "txn_none", { "x", newKey(), "2026-12-03" }, 404, "not_found" },
    };
    for (const Case &c : cases)
        expectRefused(send("POST", QStringLiteral("v1/transactions/%1/reverse").arg(c.target),
                           Json::encode(c.body), finance.token),
                      c);
}

// Being allowed to book an entry does not include undoing it. The employee's expense on the float
// is accepted, yet reversing that same entry is forbidden.
TEST_F(IdempotencyTest, AReversalNeedsTheCorrectRight)
{
    const AuthResponse employee = demo("employee");
    const Account &floatAccount = account(employee.snapshot, kFloat);
    TransactionInput input = entry("expense", floatAccount.currencies.first(), 10);
    input.sourceAccountID = floatAccount.id;
    const QString id = snapshotOf(post(employee.token, input)).transactions.last().id;
    const Reversal reversal{ QStringLiteral("mine"), newKey(), QStringLiteral("2026-12-03") };
    const RawReply reply = send("POST", QStringLiteral("v1/transactions/%1/reverse").arg(id),
                                Json::encode(reversal), employee.token);
    EXPECT_EQ(reply.status, 403);
    EXPECT_EQ(errorCode(reply), "forbidden");
}

} // namespace
