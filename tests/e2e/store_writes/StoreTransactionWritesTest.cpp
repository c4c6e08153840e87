// Postings, imports and reversals through the store, against the local service.
#include "StoreWritesFixture.h"

#include "model/LedgerDay.h"
#include "rules/LedgerEntryAccess.h"

#include "service/APICancelled.h"

#include <QTimer>
#include <QUuid>

namespace {

// Each test starts with a signed-in finance store and one account that may pay expenses. expense()
// spends from that account in its chosen currency and balance() reads the same pair, so an
// accepted amount shows up as an equal drop in the balance. The tests settle a store call first
// and then read the store's snapshot; where the store's view is not proof enough, they ask the
// service directly with token().
class StoreTransactionWritesTest : public StoreWritesTest
{
protected:
    // The order matters: the base fixture comes first, then the store, and the account is chosen
    // from the store's snapshot. The assertions guard the dereferences after them, and GoogleTest
    // does not run the test body when one fails here.
    void SetUp() override
    {
        StoreWritesTest::SetUp();
        // The finance member of the sample company records entries on the operating accounts.
        store = demoStore(QStringLiteral("finance"));
        ASSERT_TRUE(store->snapshot());
        const QList<Account> usable
            = LedgerEntryAccess::accounts(*store->snapshot(), QStringLiteral("expense"));
        ASSERT_FALSE(usable.isEmpty());
        account = usable.first();
        currency = account.currencies.first();
    }

    // Every call draws a new idempotency key, so two calls with equal arguments are two separate
    // postings. A test that repeats a command must keep the returned input and send that again.
    TransactionInput expense(qint64 amountMinor, const QString &note) const
    {
        TransactionInput input;
        input.kind = QStringLiteral("expense");
        input.date = LedgerDay::localGregorian(QDateTime::currentDateTime().addDays(-2),
                                               QTimeZone::systemTimeZone());
        input.note = note;
        input.sourceAccountID = account.id;
        input.currency = currency;
        input.amountMinor = amountMinor;
        input.idempotencyKey = freshKey();
        return input;
    }

    // The entries of the store's snapshot with this note.
    QList<LedgerTransaction> withNote(const QString &note) const
    {
        // Searches what the store holds now. An entry the service has booked but the store has not
        // yet read is therefore missing, which the lost-reply test depends on.
        QList<LedgerTransaction> found;
        for (const LedgerTransaction &t : store->snapshot()->transactions) {
            if (t.note == note)
                found.append(t);
        }
        return found;
    }
    // Minor units, looked up by id in the current snapshot; the account member is a copy made in
    // SetUp and its balances go stale after the first posting. An account that is no longer listed
    // counts as 0.
    qint64 balance() const
    {
        for (const Account &each : store->snapshot()->accounts) {
            if (each.id == account.id)
                return each.balance(currency);
        }
        return 0;
    }
    // Needs a signed-in store, because the token is dereferenced unchecked.
    QString token() const { return *LedgerStoreTestAccess::token(*store); }
    // Changes the member's name behind the store's back, so a re-read shows.
    void renameBehindTheStore(const QString &name)
    {
        // Sent straight to the service with the store's own token, so the store keeps showing the
        // old name until it reads the snapshot again.
        const RawReply reply = call("PATCH", QStringLiteral("v1/me/profile"),
                                    QJsonObject{ { "name", name } }, token());
        // A failed assertion here ends this helper only; the calling test carries on, already
        // marked as failed.
        ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    }

    std::unique_ptr<LedgerStore> store;
    Account account;
    QString currency;
};

TEST_F(StoreTransactionWritesTest, PostingRecordsTheEntryAndTakesTheNewSnapshot)
{
    const qint64 before = balance();
    ASSERT_EQ(apiErrorOf(settle(store->postTransaction(expense(1500, "Printer paper"), true))),
              std::nullopt);
    const auto posted = withNote(QStringLiteral("Printer paper"));
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.first().kind, QStringLiteral("expense"));
    EXPECT_EQ(balance(), before - 1500);
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    EXPECT_FALSE(store->isBusy());
}

TEST_F(StoreTransactionWritesTest, LostReplyThenRetryRecordsOnce)
{
    const qint64 before = balance();
    // Kept in a variable so that both attempts carry the same key. Calling expense() again for the
    // retry would make it a second posting.
    const TransactionInput input = expense(2500, QStringLiteral("Courier"));
    service().armFault("POST", QStringLiteral("v1/transactions"), QStringLiteral("drop"));
    const auto lost = apiErrorOf(settle(store->postTransaction(input, true)));
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->code(), QStringLiteral("NETWORK"));
    EXPECT_TRUE(withNote(QStringLiteral("Courier")).isEmpty()); // the store has not seen it yet

    // The same command again: the service answers with the first result.
    ASSERT_EQ(apiErrorOf(settle(store->postTransaction(input, true))), std::nullopt);
    EXPECT_EQ(withNote(QStringLiteral("Courier")).size(), 1);
    // One charge of 2500, not 5000: the first attempt was booked although its answer was lost, and
    // the retry added nothing.
    EXPECT_EQ(balance(), before - 2500);
}

TEST_F(StoreTransactionWritesTest, AnswerArrivingAfterTheMemberChangedIsDiscarded)
{
    // The answer is held back for 300 ms and the member is swapped after 100 ms, so the swap falls
    // between sending and answering. The task already runs when postTransaction() returns, and
    // settle() then waits for it while the timer fires.
    service().armFault("POST", QStringLiteral("v1/transactions"), QStringLiteral("delay"), 300);
    LedgerSnapshot someoneElse = *store->snapshot();
    someoneElse.currentMember.id = QStringLiteral("mem_other");
    QCoro::Task<void> posting = store->postTransaction(expense(100, "Late"), true);
    QTimer::singleShot(100, store.get(),
                       [&] { LedgerStoreTestAccess::setSnapshot(*store, someoneElse); });
    EXPECT_EQ(apiErrorOf(settle(std::move(posting))), localRefusal(0, "INVALID_RESPONSE"));
    // The late answer must not overwrite the other member's snapshot, and the caller learns of it
    // as INVALID_RESPONSE with status 0.
    EXPECT_EQ(store->snapshot(), someoneElse);
}

TEST_F(StoreTransactionWritesTest, RefusalForRightsRereadsTheSnapshotButAShortfallDoesNot)
{
    // The float account takes transfers in only; an expense from it is refused with 403.
    std::optional<QString> floatID;
    for (const Account &each : store->snapshot()->accounts) {
        if (each.purpose == QStringLiteral("employee"))
            floatID = each.id;
    }
    ASSERT_TRUE(floatID);

    // The new name is a marker: the store has not read it, so seeing it after the refusal proves
    // that the snapshot was fetched again.
    renameBehindTheStore(QStringLiteral("Renamed once"));
    TransactionInput forbidden = expense(100, QStringLiteral("Not mine"));
    forbidden.sourceAccountID = floatID;
    const auto refused = apiErrorOf(settle(store->postTransaction(forbidden, true)));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status(), 403);
    EXPECT_FALSE(refused->message().isEmpty()); // the service's own refusal reaches the caller
    EXPECT_EQ(store->snapshot()->currentMember.name, QStringLiteral("Renamed once"));
    EXPECT_EQ(store->errorMessage(), refused->friendlyMessage(QStringLiteral("en-US")));

    renameBehindTheStore(QStringLiteral("Renamed twice"));
    const auto shortfall
        = apiErrorOf(settle(store->postTransaction(expense(balance() + 1, "Too much"), false)));
    ASSERT_TRUE(shortfall);
    EXPECT_EQ(shortfall->code(), QStringLiteral("insufficient_funds"));
    // Still the first marker and not "Renamed twice", so this refusal caused no new read.
    EXPECT_EQ(store->snapshot()->currentMember.name, QStringLiteral("Renamed once"));
    // The 403 above had left a message, so its absence shows that the next command cleared it and,
    // with publishing off, put none in its place.
    EXPECT_EQ(store->errorMessage(), std::nullopt);
}

TEST_F(StoreTransactionWritesTest, ImportPostsEveryRowInOrderWithProgress)
{
    const qint64 before = balance();
    QList<qint64> progress;
    const auto error = apiErrorOf(settle(store->importTransactions(
        { expense(100, "Row 1"), expense(200, "Row 2"), expense(300, "Row 3") }, [&](qint64 done) {
            // The callback receives the number of rows done so far, counted from 1, not the index
            // of a row.
            progress.append(done);
            EXPECT_TRUE(store->isBusy()); // one busy period for the whole import
        })));
    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(progress, (QList<qint64>{ 1, 2, 3 }));
    // The snapshot may lag behind the count while rows go out; the last row's is in place at
    // the end.
    for (const char *note : { "Row 1", "Row 2", "Row 3" })
        EXPECT_EQ(withNote(QLatin1String(note)).size(), 1) << note;
    EXPECT_EQ(balance(), before - 600);
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    EXPECT_FALSE(store->isBusy());
}

TEST_F(StoreTransactionWritesTest, ImportStopsAtTheFirstRefusedRowAndKeepsTheRowsBefore)
{
    const qint64 before = balance();
    QList<qint64> progress;
    const auto error = apiErrorOf(settle(store->importTransactions(
        { expense(100, "Kept"), expense(before + 1, "Refused"), expense(300, "Never sent") },
        [&](qint64 done) { progress.append(done); })));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), QStringLiteral("insufficient_funds"));
    EXPECT_EQ(progress, QList<qint64>{ 1 });
    EXPECT_EQ(withNote(QStringLiteral("Kept")).size(), 1);
    EXPECT_EQ(store->errorMessage(), std::nullopt);

    // The service holds the first row only.
    const QJsonArray held = json(call("GET", QStringLiteral("v1/snapshot"), std::nullopt, token()))
                                .value("transactions")
                                .toArray();
    int kept = 0;
    for (const QJsonValue &t : held) {
        const QString note = t.toObject().value("note").toString();
        EXPECT_NE(note, QStringLiteral("Refused"));
        EXPECT_NE(note, QStringLiteral("Never sent"));
        // The comparison adds 1 or 0, so a second booking of the row would give 2 and fail the
        // check below.
        kept += note == QStringLiteral("Kept");
    }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(balance(), before - 100);

    // Nothing to import is refused before anything is sent.
    EXPECT_EQ(apiErrorOf(settle(store->importTransactions({}, nullptr))),
              localRefusal(0, "INVALID_INPUT"));
}

TEST_F(StoreTransactionWritesTest, ImportedRowsAreBookedOnceWhateverTheRunsSend)
{
    // Built once, outside the lambda, so both runs send identical keys. Building the rows inside
    // record() would book them twice.
    const QList<TransactionInput> rows{ expense(110, "Once 1"), expense(120, "Once 2"),
                                        expense(130, "Once 3") };
    const qint64 before = balance();
    QList<qsizetype> replayed;
    const auto record = [&] {
        // This callback names a row by its index from 0, unlike the progress count, which starts
        // at 1. Passing no progress callback is allowed.
        return apiErrorOf(settle(store->importTransactions(
            rows, nullptr, [&](qsizetype index) { replayed.append(index); })));
    };
    ASSERT_EQ(record(), std::nullopt);
    EXPECT_TRUE(replayed.isEmpty());
    // The same rows again carry the same keys: the service answers each with its books and
    // records nothing, and the import names every row as one it already held.
    ASSERT_EQ(record(), std::nullopt);
    // The list is not cleared between the runs; as it was empty after the first, these three
    // indices all come from the second.
    EXPECT_EQ(replayed, (QList<qsizetype>{ 0, 1, 2 }));
    for (const char *note : { "Once 1", "Once 2", "Once 3" })
        EXPECT_EQ(withNote(QLatin1String(note)).size(), 1) << note;
    // 110 + 120 + 130 = 360, taken once; a second booking would have made it 720.
    EXPECT_EQ(balance(), before - 360);
    // What the store shows at the end is what the service holds.
    const QJsonArray held = json(call("GET", QStringLiteral("v1/snapshot"), std::nullopt, token()))
                                .value("transactions")
                                .toArray();
    EXPECT_EQ(store->snapshot()->transactions.size(), held.size());
}

TEST_F(StoreTransactionWritesTest, CancelledImportSendsNoFurtherRowAndShowsNothing)
{
    // The first row's answer needs 300 ms and the cancellation comes after 100 ms, so the import
    // is stopped while that row is under way and before the second one's turn.
    service().armFault("POST", QStringLiteral("v1/transactions"), QStringLiteral("delay"), 300);
    QList<qint64> progress;
    QCoro::Task<void> importing
        = store->importTransactions({ expense(100, "First"), expense(200, "Second") },
                                    [&](qint64 done) { progress.append(done); });
    QTimer::singleShot(100, store.get(),
                       [&] { LedgerStoreTestAccess::client(*store).cancelAll(); });
    const std::exception_ptr failure = settle(std::move(importing));
    ASSERT_TRUE(failure);
    // Cancelling surfaces as its own exception type, so the pointer is rethrown and checked by
    // type instead of being read as an API error.
    EXPECT_THROW(std::rethrow_exception(failure), APICancelled);
    // No answer was taken in, so no row counts as done, whether or not the service booked the
    // first.
    EXPECT_TRUE(progress.isEmpty());
    EXPECT_FALSE(store->isBusy());
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    ASSERT_TRUE(store->snapshot()); // the session stays

    // The first row may have been recorded by the service; the second was never sent.
    const QJsonArray held = json(call("GET", QStringLiteral("v1/snapshot"), std::nullopt, token()))
                                .value("transactions")
                                .toArray();
    for (const QJsonValue &t : held)
        EXPECT_NE(t.toObject().value("note").toString(), QStringLiteral("Second"));
}

TEST_F(StoreTransactionWritesTest, ReversalAfterALostReplyIsRecordedOnce)
{
    ASSERT_EQ(apiErrorOf(settle(store->postTransaction(expense(700, "Taxi"), true))), std::nullopt);
    const QString id = withNote(QStringLiteral("Taxi")).first().id;
    // Taken after the taxi was paid, so the later difference of +700 measures the reversal alone.
    const qint64 before = balance();

    // The fault is armed for this one entry's path, so the id has to be known first.
    const QString path = QStringLiteral("v1/transactions/%1/reverse").arg(id);
    service().armFault("POST", path, QStringLiteral("drop"));
    const auto lost = apiErrorOf(settle(store->reverseTransaction(id, QStringLiteral("Typo"))));
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->code(), QStringLiteral("NETWORK"));
    EXPECT_TRUE(store->errorMessage()); // reversals always publish

    // The retry sends the kept request; the service recognises it and moves no money twice.
    ASSERT_EQ(apiErrorOf(settle(store->reverseTransaction(id, QStringLiteral("Typo")))),
              std::nullopt);
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    const auto reversals = withNote(QStringLiteral("Typo"));
    ASSERT_EQ(reversals.size(), 1);
    // The link is checked from both ends: the reversal names the entry it undoes, and the entry
    // names its reversal.
    EXPECT_EQ(reversals.first().reversalOf, id);
    EXPECT_EQ(withNote(QStringLiteral("Taxi")).first().reversedBy, reversals.first().id);
    EXPECT_EQ(balance(), before + 700);

    // Once it succeeded, another attempt is a new request, which the service refuses.
    const auto again = apiErrorOf(settle(store->reverseTransaction(id, QStringLiteral("Typo"))));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->code(), QStringLiteral("already_reversed"));
}

TEST_F(StoreTransactionWritesTest, ReversalWithAMalformedIdSendsNothing)
{
    QSignalSpy busy(store.get(), &LedgerStore::isBusyChanged);
    // The id becomes part of the request path: "txn/1" would give v1/transactions/txn/1/reverse,
    // with one segment too many, and an empty id would leave a gap between two slashes. Each is
    // refused with status 0 before the store turns busy.
    for (const QString &id : { QString(), QStringLiteral("txn/1"), QStringLiteral("txn 1") }) {
        EXPECT_EQ(apiErrorOf(settle(store->reverseTransaction(id, QStringLiteral("r")))),
                  localRefusal(0, "INVALID_ID"));
    }
    EXPECT_EQ(busy.count(), 0);
}

} // namespace
