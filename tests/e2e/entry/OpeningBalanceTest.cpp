// The opening-balance form against the local service: its availability, its date, the command a
// retry may send, and how it leaves when the company or the member changes.
#include "EntryServiceFixture.h"

#include "entry/OpeningBalanceModel.h"
#include "model/FinancialSettingsCommand.h"
#include "model/LedgerDay.h"
#include "period/LedgerClock.h"

#include <QUuid>

namespace {

// Shown while a command is held whose outcome is not known. The tests compare against it both
// ways: it must stay after a retry that was not sent and must go after a final refusal.
const char *const kUnknown
    = "The result is unconfirmed. Checking again only checks the same request. Do not repeat the "
      "operation.";
const char *const kDateChanged
    = "The bookkeeping start date has changed. Your amount and note have been kept. Load the "
      "latest date and review them.";
// The same sentence the entry form gives for an opening that is not available.
const char *const kUnavailable
    = "An opening balance cannot be entered for this account right now. Check your permissions or "
      "existing opening balance records.";

// ownCompany() has to run first in each test: it creates the account and sets `accountID`, which
// opening() and failedOpening() read.
class OpeningBalanceTest : public EntryServiceTest
{
protected:
    // Mai's own company with a fresh USD account; the start date confirmed when given.
    std::unique_ptr<LedgerStore> ownCompany(const std::optional<QString> &start)
    {
        approvedOwner(kMai, QStringLiteral("Mai Trading"));
        auto store = makeStore();
        EXPECT_EQ(apiErrorOf(settle(store->login(kMai, kPassword))), std::nullopt);
        AccountCreate create;
        create.name = "Bank";
        // Two currencies on one account let a test show that an opening in USD does not block one
        // in JPY, and that each currency has its own number of decimals.
        create.currencies = { "USD", "JPY" };
        EXPECT_EQ(apiErrorOf(settle(store->createAccount(create))), std::nullopt);
        accountID = store->snapshot()->accounts.last().id;
        // Without a start date the company keeps no confirmed one, which is the case where the
        // form falls back to today.
        if (start) {
            FinancialSettingsCommand initialize;
            initialize.action = "initialize";
            initialize.idempotencyKey
                = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
            initialize.bookkeepingStartDate = *start;
            initialize.initializationMode = "fromExisting";
            EXPECT_EQ(apiErrorOf(settle(store->submitFinancialSettings(initialize, false))),
                      std::nullopt);
        }
        return store;
    }

    std::unique_ptr<OpeningBalanceModel> opening(LedgerStore &store,
                                                 const QString &currency = "USD")
    {
        auto model = std::make_unique<OpeningBalanceModel>(store, accountID, currency);
        // appear() must run before the model is used, as it does when the form is shown.
        model->appear();
        return model;
    }

    static bool saveAndWait(OpeningBalanceModel &model)
    {
        // The spy is set up before the save, so a request to close cannot be missed however early
        // it comes.
        QSignalSpy closed(&model, &OpeningBalanceModel::dismissRequested);
        model.save();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !model.saving(); }, 20000));
        // Exactly one request counts as closed. A form that asked twice would read as not closed
        // and fail the test.
        return closed.count() == 1;
    }

    // The form with 250 USD (and `note`) after a first save that met `fault` at the service.
    std::unique_ptr<OpeningBalanceModel> failedOpening(LedgerStore &store, const char *fault,
                                                       const QString &note = {})
    {
        auto model = opening(store);
        model->setAmount("250");
        if (!note.isEmpty())
            model->setNote(note);
        // The fault meets only this first save. A later saveAndWait() on the returned model
        // reaches a service that answers normally.
        service().armFault("POST", "v1/transactions", fault);
        EXPECT_FALSE(saveAndWait(*model));
        return model;
    }

    static QString daysAgo(int days)
    {
        return LedgerDay::localGregorian(QDateTime::currentDateTime().addDays(-days),
                                         QTimeZone::systemTimeZone());
    }

    QString accountID;
};

TEST_F(OpeningBalanceTest, RecordsOnTheStartDate)
{
    const QString start = daysAgo(10);
    const auto store = ownCompany(start);
    const auto model = opening(*store);
    EXPECT_EQ(model->recordingDate(), start);
    EXPECT_EQ(model->notice(), OpeningBalanceModel::Notice::none);
    // Empty, zero, negative and non-numeric input each keep saving off, so none of them can reach
    // the service.
    for (const char *refused : { "", "0", "-5", "abc" }) {
        model->setAmount(refused);
        EXPECT_FALSE(model->canSave()) << refused;
    }
    model->setAmount("1000");
    // A note of blanks is allowed and is stored as typed; the lookup below finds it by the same
    // two spaces.
    model->setNote("  ");
    EXPECT_TRUE(model->canSave());
    EXPECT_FALSE(model->mayDismissDirectly());
    EXPECT_TRUE(saveAndWait(*model));
    const QList<LedgerTransaction> recorded = withNote(*store, "  ");
    ASSERT_EQ(recorded.size(), 1);
    EXPECT_EQ(recorded.first().kind, "opening");
    EXPECT_EQ(recorded.first().date, start);
    EXPECT_EQ(recorded.first().legs.first().amountMinor, 100000);

    // The account now has an active opening in USD, so a second form is refused as it opens,
    // before anything is typed.
    const auto second = opening(*store);
    EXPECT_EQ(second->notice(), OpeningBalanceModel::Notice::unavailable);
    EXPECT_EQ(second->noticeText(), kUnavailable);
    second->setAmount("5");
    EXPECT_FALSE(second->canSave());

    // The account is the same, but the opening above was in USD, so yen can still be entered.
    const auto yen = opening(*store, "JPY");
    yen->setAmount("1.5");
    EXPECT_FALSE(yen->canSave()); // JPY has no minor digits
    yen->setAmount("15");
    EXPECT_TRUE(yen->canSave());
}

TEST_F(OpeningBalanceTest, WithoutAStartDateTodayIsUsed)
{
    const auto store = ownCompany(std::nullopt);
    const auto model = opening(*store);
    EXPECT_EQ(model->recordingDate(),
              LedgerDay::localGregorian(QDateTime::currentDateTime(), QTimeZone::systemTimeZone()));
    // Today is used as the date to record on, but it is not passed off as a start date of the
    // company.
    EXPECT_FALSE(model->startDate());
}

TEST_F(OpeningBalanceTest, AChangedStartDateIsOfferedAndOnlyARealDayIsTaken)
{
    const auto store = ownCompany(daysAgo(10));
    const auto model = opening(*store);
    model->setAmount("10");
    model->setNote("kept");

    LedgerSnapshot moved = *store->snapshot();
    // Going through the pointer is fine because ownCompany() was given a start date, so the
    // settings exist.
    moved.financialSettings->bookkeepingStartDate = daysAgo(20);
    // The open form follows the store's snapshot at once, which is why the notice is checked
    // without waiting.
    LedgerStoreTestAccess::setSnapshot(*store, moved);
    EXPECT_EQ(model->notice(), OpeningBalanceModel::Notice::dateChanged);
    // Saving stays off until the new date has been loaded, so an entry cannot go out under a date
    // the user has not seen.
    EXPECT_FALSE(model->canSave());
    model->loadLatestDate();
    EXPECT_EQ(model->recordingDate(), daysAgo(20));
    EXPECT_EQ(model->amount(), "10");
    EXPECT_EQ(model->note(), "kept");
    EXPECT_EQ(model->notice(), OpeningBalanceModel::Notice::none);

    // A start date that is no real day is offered too; loading it takes nothing.
    LedgerSnapshot impossible = moved;
    // 2023 is not a leap year, so February ends on the 28th and this day does not exist.
    impossible.financialSettings->bookkeepingStartDate = "2023-02-29";
    LedgerStoreTestAccess::setSnapshot(*store, impossible);
    EXPECT_EQ(model->notice(), OpeningBalanceModel::Notice::dateChanged);
    EXPECT_EQ(model->noticeText(), kDateChanged);
    model->loadLatestDate();
    // The form keeps the last real date it had. That date still differs from the company's, so
    // saving stays off.
    EXPECT_EQ(model->recordingDate(), daysAgo(20));
    EXPECT_FALSE(model->canSave());
}

TEST_F(OpeningBalanceTest, AnUncertainAnswerKeepsTheCommandForTheRetry)
{
    const auto store = ownCompany(daysAgo(5));
    const auto model = failedOpening(*store, "drop");
    ASSERT_TRUE(model->pending());
    const TransactionInput kept = *model->pending();
    EXPECT_EQ(model->message(), kUnknown);
    EXPECT_TRUE(model->locked());
    EXPECT_EQ(model->primaryTitle(), "Check original request result");
    // The fields are locked but the button works: it can send only the kept command, not a new
    // one.
    EXPECT_TRUE(model->canSave());
    EXPECT_FALSE(model->mayDismissDirectly());
    EXPECT_TRUE(saveAndWait(*model));
    // The service had booked the first send and only its answer was lost, so the retry must not
    // leave a second record.
    EXPECT_EQ(withNote(*store, kept.note).size(), 1);
}

TEST_F(OpeningBalanceTest, ARetryRefusedBeforeSendingKeepsTheCommand)
{
    const auto store = ownCompany(daysAgo(5));
    const auto model = failedOpening(*store, "unavailable");
    ASSERT_TRUE(model->pending());
    const TransactionInput kept = *model->pending();

    // The store turns busy between the press and the post: the post is refused with "BUSY".
    bool started = false;
    // The task is kept outside the lambda so that the refresh lives on after the signal handler
    // has returned.
    std::optional<QCoro::Task<void>> refresh;
    // The handler starts the refresh as soon as the form says it is saving, before it posts.
    // `started` limits that to one refresh, so the last retry below is not disturbed as well.
    QObject::connect(model.get(), &OpeningBalanceModel::changed, [&] {
        if (model->saving() && !started) {
            started = true;
            refresh.emplace(store->refresh(false));
        }
    });
    EXPECT_FALSE(saveAndWait(*model));
    EXPECT_TRUE(started);
    EXPECT_EQ(model->pending(), kept); // still held, fields still locked
    EXPECT_TRUE(model->locked());
    EXPECT_EQ(model->message(), kUnknown);
    // Another press while the refresh is running would be refused as busy again, so the store has
    // to be idle first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store->isBusy(); }, 10000));
    EXPECT_TRUE(saveAndWait(*model));
}

TEST_F(OpeningBalanceTest, ARetryRefusedForGoodUnlocksTheFieldsWithTheirText)
{
    const auto store = ownCompany(daysAgo(5));
    const auto model = failedOpening(*store, "unavailable", "first try");
    ASSERT_TRUE(model->pending());

    // Meanwhile the account is archived elsewhere: the retry is refused for good (400).
    auto elsewhere = makeStore();
    // The second store has a session of its own, so the first one does not learn of the archived
    // account until its retry is refused.
    ASSERT_EQ(apiErrorOf(settle(elsewhere->login(kMai, kPassword))), std::nullopt);
    ASSERT_EQ(apiErrorOf(settle(elsewhere->archiveAccount(accountID))), std::nullopt);
    EXPECT_FALSE(saveAndWait(*model));
    // Unlike the entry form, which keeps its command after a refused retry, this form lets go of
    // it and opens the fields with the typed text still in them.
    EXPECT_FALSE(model->pending());
    EXPECT_FALSE(model->locked());
    EXPECT_NE(model->message(), kUnknown);
    EXPECT_TRUE(model->message().has_value());
    EXPECT_EQ(model->amount(), "250");
    EXPECT_EQ(model->note(), "first try");
}

TEST_F(OpeningBalanceTest, LeavingWithTheCompanyReportsAHeldCommand)
{
    const auto store = ownCompany(daysAgo(5));
    const auto model = failedOpening(*store, "unavailable");
    ASSERT_TRUE(model->pending());
    // The spy is made after the failed save, so it counts only the request caused by the change of
    // company.
    QSignalSpy closed(model.get(), &OpeningBalanceModel::dismissRequested);
    LedgerSnapshot other = *store->snapshot();
    other.company.id = "elsewhere";
    LedgerStoreTestAccess::setSnapshot(*store, other);
    // The request comes while the snapshot is being set, so no wait is needed before counting it.
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(model->pending());
    // The form is leaving and can no longer show a message, so the warning about the unconfirmed
    // entry goes to the store's notice.
    EXPECT_EQ(store->noticeMessage(),
              "The entry may already have been saved. Close and refresh the ledger to check "
              "before entering the same transaction again.");
}

TEST_F(OpeningBalanceTest, LosingTheViewRightClosesTheForm)
{
    const auto store = ownCompany(daysAgo(5));
    const auto model = opening(*store);
    QSignalSpy closed(model.get(), &OpeningBalanceModel::dismissRequested);
    LedgerSnapshot renamed = *store->snapshot();
    renamed.currentMember.name = "Mai T.";
    LedgerStoreTestAccess::setSnapshot(*store, renamed);
    EXPECT_EQ(closed.count(), 0); // another change of the member leaves it open
    LedgerSnapshot blind = renamed;
    // Permissions and account grants are both emptied, so neither can still give the member a view
    // of the account.
    blind.currentMember.permissions = QList<QString>{};
    blind.currentMember.accountGrants = QList<AccountGrant>{};
    LedgerStoreTestAccess::setSnapshot(*store, blind);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(store->noticeMessage()); // nothing was held
}

TEST_F(OpeningBalanceTest, ClosingAsksOnlyWhenSomethingWouldBeLost)
{
    const auto store = ownCompany(daysAgo(5));
    const auto model = opening(*store);
    QSignalSpy closed(model.get(), &OpeningBalanceModel::dismissRequested);
    // Nothing has been typed, so the form asks to leave at once and shows no question.
    model->close();
    EXPECT_EQ(closed.count(), 1);
    const auto typed = opening(*store);
    QSignalSpy typedClosed(typed.get(), &OpeningBalanceModel::dismissRequested);
    typed->setAmount("1");
    typed->close();
    EXPECT_TRUE(typed->confirmClose());
    EXPECT_EQ(typedClosed.count(), 0);
    typed->setConfirmClose(false); // "keep editing"
    EXPECT_EQ(typed->amount(), "1");
    // Closing again after "keep editing" only raises the question again. The single request
    // counted at the end comes from closeConfirmed().
    typed->close();
    typed->closeConfirmed();
    EXPECT_EQ(typedClosed.count(), 1);
}

} // namespace
