// Recording through the entry form against the local service: every kind, the remembered
// choices, refusals, and the one command a form may send after an uncertain answer.
#include "EntryServiceFixture.h"

#include "entry/EntryPreferences.h"
#include "model/FinancialSettingsCommand.h"
#include "model/JsonCodec.h"
#include "model/LedgerDay.h"
#include "period/LedgerClock.h"

#include <QJsonDocument>
#include <QUuid>

namespace {

QString newKey()
{
    // The service ties a key to one body, so a command with other contents needs a key of its own.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

TEST_F(EntryServiceTest, EachKindIsRecordedOnceAndRemembersItsAccount)
{
    const auto store = demoStore(QStringLiteral("finance"));
    const Account main = holding(*store, "expense", "USD");
    const Account foreign = holding(*store, "income", "EUR");
    const Account floatAccount = employeeFloat(*store);
    const QString expenseCategory = store->entryCategories("expense").value(0).id;
    const QString incomeCategory = store->entryCategories("income").value(0).id;

    struct Kind
    {
        const char *kind;
        QString account;
        QString currency;
        // Fills in what the kind needs beyond its account, currency and note. The lambdas hold
        // references to the IDs above, which live until the end of the test.
        std::function<void(TransactionFormModel &)> fill;
        QString rememberedAccount;
    } kinds[] = {
        { "expense", main.id, "USD",
          [&](TransactionFormModel &m) {
              m.selectCategory(expenseCategory);
              m.setAmount("12.50");
          },
          main.id },
        { "income", foreign.id, "EUR",
          [&](TransactionFormModel &m) {
              m.selectCategory(incomeCategory);
              m.setAmount("80");
          },
          foreign.id },
        { "transfer", main.id, "USD",
          [&](TransactionFormModel &m) {
              // The `true` picks the target side; the source is the account the form was opened
              // with.
              m.chooseAccount(true, floatAccount.id);
              m.setAmount("20");
          },
          main.id },
        { "exchange", main.id, "USD",
          [&](TransactionFormModel &m) {
              m.chooseAccount(true, foreign.id);
              m.setAmount("100");
              // An exchange takes two amounts, one for what leaves the source and one for what
              // reaches the target.
              m.setTargetAmount("91.5");
          },
          main.id },
        { "refund", main.id, "USD",
          [&](TransactionFormModel &m) {
              // An ASSERT inside a lambda leaves only the lambda. The loop would go on and submit
              // the half-filled form, and the checks there would fail as well.
              ASSERT_FALSE(m.refundableIncomeIDs().isEmpty());
              m.setOriginalIncomeID(m.refundableIncomeIDs().first());
              m.setAmount("1");
          },
          main.id },
        { "refund", main.id, "USD",
          [&](TransactionFormModel &m) {
              // This refund names no recorded income and gives a reference instead. The spaces
              // around it are there on purpose: the last check of the test expects them to be
              // trimmed.
              m.setRefundReference(" RMA-42 ");
              m.setAmount("2");
          },
          main.id },
    };
    int n = 0;
    for (const Kind &k : kinds) {
        // The numbers follow the order of the table, and the checks after the loop rely on it: 3
        // is the transfer and 6 the refund with a reference. A row inserted before them shifts
        // both.
        const QString note = QStringLiteral("Through the form %1").arg(++n);
        const auto model = form(*store, k.kind, k.account, k.currency);
        k.fill(*model);
        model->setNote(note);
        // The form's error is read only when the expectation fails, so a successful save, which
        // has no error to show, does not touch it.
        EXPECT_TRUE(submitAndWait(*model)) << k.kind << " " << model->formError()->toStdString();
        const QList<LedgerTransaction> recorded = withNote(*store, note);
        ASSERT_EQ(recorded.size(), 1) << k.kind;
        EXPECT_EQ(recorded.first().kind, k.kind);
        // The choices are loaded afresh from the settings for this company and member, which shows
        // that they were stored and not just kept in the form. Each kind overwrites them, so they
        // are checked inside the loop.
        const EntryPreferences remembered = EntryPreferences::load(
            *m_settings, store->snapshot()->company.id, store->snapshot()->currentMember.id);
        EXPECT_EQ(remembered.accountID, k.rememberedAccount) << k.kind;
        EXPECT_EQ(remembered.currency, k.currency) << k.kind;
    }
    const LedgerTransaction funding = withNote(*store, "Through the form 3").first();
    // The form was never told a purpose. It follows from the accounts: money moving from an
    // ordinary account into an employee's float is funding.
    EXPECT_EQ(funding.transferPurpose, "funding");
    EXPECT_EQ(withNote(*store, "Through the form 6").first().externalReference, "RMA-42");
}

TEST_F(EntryServiceTest, TheEmployeeReturnsTheFloatToItsPresetDestination)
{
    const auto store = demoStore(QStringLiteral("employee"));
    const Account floatAccount = employeeFloat(*store);
    // No target is chosen anywhere in this test. The form has to take it from the float's return
    // account, and the user has nothing left to select.
    const auto model = form(*store, "transfer", floatAccount.id);
    ASSERT_EQ(model->target(), *floatAccount.returnAccountID);
    EXPECT_FALSE(model->targetNeedsSelection());
    EXPECT_EQ(model->saveTitle(), "Confirm return");
    model->setAmount("1");
    model->setNote("Back to the company");
    EXPECT_TRUE(submitAndWait(*model));
    const QList<LedgerTransaction> recorded = withNote(*store, "Back to the company");
    ASSERT_EQ(recorded.size(), 1);
    // This is the same kind of entry as the funding in the test above, but the money leaves the
    // float, so the purpose is the opposite one.
    EXPECT_EQ(recorded.first().transferPurpose, "return");
}

TEST_F(EntryServiceTest, ARefusalForRightsReadsTheCompanyAgain)
{
    const auto store = demoStore(QStringLiteral("finance"));
    const Account floatAccount = employeeFloat(*store);
    // The snapshot on this side still believes the member may spend from the float.
    LedgerSnapshot believed = *store->snapshot();
    // The right is added in two places of the copy, the member's grants and the float's operator.
    // The service knows of neither, so the form lets the entry go and the service refuses it.
    for (AccountGrant &grant : *believed.currentMember.accountGrants)
        if (grant.accountID == floatAccount.id)
            grant.actions.append("expense");
    for (Account &account : believed.accounts)
        if (account.id == floatAccount.id)
            account.operatorMemberID = believed.currentMember.id;
    LedgerStoreTestAccess::setSnapshot(*store, believed);

    const auto model = form(*store, "expense", floatAccount.id);
    model->selectCategory(store->entryCategories("expense").value(0).id);
    model->setAmount("1");
    EXPECT_FALSE(submitAndWait(*model));
    // The added rights exist only in the copy, so a snapshot read from the service cannot equal
    // it. Were the two still equal, the refusal would have left the wrong belief in place.
    EXPECT_NE(store->snapshot(), believed); // read again after the refusal
    EXPECT_FALSE(model->uncertainInput()); // a refusal is definite
    EXPECT_FALSE(model->locked());
    EXPECT_TRUE(model->formError().has_value());
}

// Drop: the service booked the entry but the answer was lost. Unavailable: nothing was booked.
TEST_F(EntryServiceTest, AfterAnUncertainAnswerTheRetryIsTheSameCommandAndBooksOnce)
{
    for (const char *fault : { "drop", "unavailable" }) {
        const auto store = demoStore(QStringLiteral("finance"));
        const Account main = holding(*store, "expense", "USD");
        const QString note = QStringLiteral("Late-night %1").arg(QLatin1String(fault));
        const QDate today = QDate::currentDate();
        // Kept outside the inner block because the command is sent once more after the form is
        // gone.
        std::optional<TransactionInput> kept;
        {
            // The first press falls ten seconds before midnight and the retry ten seconds after
            // it. A retry built anew would carry tomorrow's date, so the date checked below tells
            // whether the kept command was used.
            LedgerClock::Override beforeMidnight(
                { QDateTime(today, QTime(23, 59, 50)), std::nullopt, std::nullopt });
            const auto model = form(*store, "expense", main.id, QStringLiteral("USD"));
            model->selectCategory(store->entryCategories("expense").value(0).id);
            model->setAmount("7.25");
            model->setNote(note);
            // The fault is used up by the first submit, so the retry meets a service that answers
            // normally.
            service().armFault("POST", "v1/transactions", fault);
            EXPECT_FALSE(submitAndWait(*model)) << fault;
            ASSERT_TRUE(model->uncertainInput()) << fault;
            kept = model->uncertainInput();
            EXPECT_TRUE(model->locked());
            EXPECT_EQ(model->saveTitle(), "Retry original request");

            LedgerClock::Override afterMidnight(
                { QDateTime(today.addDays(1), QTime(0, 0, 10)), std::nullopt, std::nullopt });
            model->setAmount("99"); // locked fields: the edit does not reach the command
            EXPECT_TRUE(submitAndWait(*model)) << fault;
            EXPECT_FALSE(model->uncertainInput());
        }
        const QList<LedgerTransaction> recorded = withNote(*store, note);
        // One record is right in both cases, for different reasons. After "drop" the first send
        // had booked it and the retry adds nothing; after "unavailable" the retry is what books
        // it.
        ASSERT_EQ(recorded.size(), 1) << fault;
        EXPECT_EQ(recorded.first().date,
                  LedgerDay::localGregorian(QDateTime(today, QTime(23, 59, 50)),
                                            QTimeZone::systemTimeZone()));
        // 7.25 USD is 725 minor units, negative because the money leaves the account. Had the edit
        // to 99 reached the command, this would be -9,900.
        EXPECT_EQ(recorded.first().legs.first().amountMinor, -725);
        // The service replays a key only for the same body: the kept command, sent once more,
        // gets the first answer back instead of a refusal, so the retry carried that very body.
        const RawReply again
            = call("POST", "v1/transactions", QJsonDocument::fromJson(Json::encode(*kept)).object(),
                   tokenOf(*store));
        EXPECT_EQ(again.status, 200) << fault << again.body.toStdString();
    }
}

TEST_F(EntryServiceTest, ADefiniteRefusalOfARetryKeepsTheCommand)
{
    const auto store = demoStore(QStringLiteral("finance"));
    const Account main = holding(*store, "expense", "USD");
    const qint64 balance = main.balance("USD");
    const auto model = form(*store, "expense", main.id, QStringLiteral("USD"));
    model->selectCategory(store->entryCategories("expense").value(0).id);
    // The division drops the cents, because the field takes whole units here: a balance of 123,456
    // is entered as 1234, which is 123,400 minor units and so still covered at the first press.
    model->setAmount(QStringLiteral("%1").arg(balance / 100));
    model->setNote("Everything we have");
    service().armFault("POST", "v1/transactions", "unavailable");
    EXPECT_FALSE(submitAndWait(*model));
    ASSERT_TRUE(model->uncertainInput());
    const TransactionInput kept = *model->uncertainInput();

    // Meanwhile the money goes elsewhere, so the retry is refused for lack of funds (409).
    TransactionInput other = kept;
    // The amount and note differ from the kept command, so its key cannot be used again for this
    // one.
    other.idempotencyKey = newKey();
    other.note = "Spent elsewhere";
    // All but one minor unit is spent. With a balance of 123,456 the other entry takes 123,455 and
    // leaves 1, far too little for the retry.
    other.amountMinor = balance - 1;
    ASSERT_EQ(call("POST", "v1/transactions", QJsonDocument::fromJson(Json::encode(other)).object(),
                   tokenOf(*store))
                  .status,
              200);

    EXPECT_FALSE(submitAndWait(*model));
    // A refused first send leaves nothing held, but a refused retry does not release the command.
    // The form still offers only the original request, with its fields locked.
    EXPECT_EQ(model->uncertainInput(), kept);
    EXPECT_TRUE(model->locked());
    EXPECT_EQ(model->saveTitle(), "Retry original request");
    EXPECT_TRUE(model->formError().has_value());
    EXPECT_TRUE(withNote(*store, "Everything we have").isEmpty());
}

TEST_F(EntryServiceTest, TwoQuickPressesSendOneCommand)
{
    const auto store = demoStore(QStringLiteral("finance"));
    const Account main = holding(*store, "expense", "USD");
    const auto model = form(*store, "expense", main.id, QStringLiteral("USD"));
    model->selectCategory(store->entryCategories("expense").value(0).id);
    model->setAmount("3");
    model->setNote("Pressed twice");
    // The delay holds back the answer to the first command, so the second press surely comes while
    // it is still under way.
    service().armFault("POST", "v1/transactions", "delay", 200);
    // submitAndWait() presses only once and waits for the answer, so the two presses are made by
    // hand, with no event loop running between them.
    model->submit();
    model->submit();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !model->submitting(); }, 20000));
    // Counted by the note that both presses share: a second command, even under a key of its own,
    // would show up here as a second record.
    EXPECT_EQ(withNote(*store, "Pressed twice").size(), 1);
}

TEST_F(EntryServiceTest, AnOpeningTakesTheStartDateAndIsRefusedWhileOneIsActive)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    auto store = makeStore();
    ASSERT_EQ(apiErrorOf(settle(store->login(kMai, kPassword))), std::nullopt);
    AccountCreate create;
    create.name = "Bank";
    create.currencies = { "USD" };
    ASSERT_EQ(apiErrorOf(settle(store->createAccount(create))), std::nullopt);
    const QString accountID = store->snapshot()->accounts.last().id;
    // A start ten days back cannot be confused with today, so the date check below shows where the
    // form took its date from.
    const QString start = LedgerDay::localGregorian(QDateTime::currentDateTime().addDays(-10),
                                                    QTimeZone::systemTimeZone());
    FinancialSettingsCommand initialize;
    initialize.action = "initialize";
    // A company without financial settings has no revision yet, and the command then expects 0.
    initialize.expectedRevision
        = store->snapshot()->financialSettings ? store->snapshot()->financialSettings->revision : 0;
    initialize.idempotencyKey = newKey();
    initialize.bookkeepingStartDate = start;
    initialize.initializationMode = "fromExisting";
    ASSERT_EQ(apiErrorOf(settle(store->submitFinancialSettings(initialize, false))), std::nullopt);

    const auto first = form(*store, "opening", accountID, QStringLiteral("USD"));
    first->setAmount("1000");
    first->setNote("Opening");
    EXPECT_TRUE(submitAndWait(*first));
    const QList<LedgerTransaction> recorded = withNote(*store, "Opening");
    ASSERT_EQ(recorded.size(), 1);
    EXPECT_EQ(recorded.first().date, start);
    // 1,000 USD are 100,000 minor units, positive because an opening adds to the account.
    EXPECT_EQ(recorded.first().legs.first().amountMinor, 100000);

    const auto second = form(*store, "opening", accountID, QStringLiteral("USD"));
    second->setAmount("5");
    // The fault serves as a tripwire. The form should refuse by itself, and any request it did
    // send would use the fault up.
    service().armFault("POST", "v1/transactions", "error500");
    EXPECT_FALSE(submitAndWait(*second));
    EXPECT_EQ(second->formError(),
              "An opening balance cannot be entered for this account right now. Check your "
              "permissions or existing opening balance records.");
    // Nothing was sent: the armed fault still waits for the next request.
    EXPECT_EQ(call("GET", "v1/snapshot", std::nullopt, tokenOf(*store)).status, 200);
    // The empty body does not matter. A 500 shows that the fault was still armed, and the GET
    // before it does not set it off because it was armed for this POST alone.
    EXPECT_EQ(call("POST", "v1/transactions", QJsonObject{}, tokenOf(*store)).status, 500);
}

} // namespace
