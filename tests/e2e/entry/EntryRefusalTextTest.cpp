// What the entry form says when an entry cannot be booked: a note longer than the books keep is
// told before sending, and an ordinary account that cannot cover the amount is told as such, once;
// a reversal and an imported row that would leave an account short are told by the same rule.
#include "EntryServiceFixture.h"

#include "csv/LedgerImportCSV.h"
#include "exchange/LedgerImportCopy.h"
#include "exchange/LedgerImportView.h"
#include "foundation/LedgerError.h"
#include "ledger/TransactionDetailView.h"
#include "model/AccountRequests.h"
#include "model/JsonCodec.h"
#include "model/LedgerDay.h"
#include "money/Money.h"
#include "support/RawHttp.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUuid>

namespace {

// What an ordinary account that cannot cover an amount is told, in English.
QString plainShortText()
{
    return QStringLiteral("The account's balance in this currency is not enough for this amount.");
}

// The limit is inclusive: 2,000 characters are booked and 2,001 are the first to be refused. The
// case at 2,550 shows that the same sentence comes however far over the note is.
TEST_F(EntryServiceTest, ANoteLongerThanTheBooksKeepIsToldBeforeSending)
{
    const auto store = demoStore(QStringLiteral("finance"));
    const Account main = holding(*store, "expense", "USD");
    struct Case
    {
        const char *name;
        QString note;
        const char *message; // English; empty when the entry is booked
    } cases[] = {
        { "one over the limit", QString(2001, QLatin1Char('n')),
          "The note cannot be longer than 2,000 characters." },
        { "far over the limit", QString(2550, QLatin1Char('m')),
          "The note cannot be longer than 2,000 characters." },
        { "at the limit", QString(2000, QLatin1Char('k')), "" },
    };
    // Each case opens a form of its own, so a note refused in one case leaves no message or text
    // behind for the next.
    for (const Case &c : cases) {
        const auto model = form(*store, "expense", main.id, QStringLiteral("USD"));
        model->selectCategory(store->entryCategories("expense").value(0).id);
        model->setAmount(QStringLiteral("1.25"));
        model->setNote(c.note);
        const bool booked = submitAndWait(*model);
        // The first character of an empty message is the terminator, so `!*c.message` is true just
        // for the case that is to be booked. The same test picks the expected record count on the
        // next line.
        EXPECT_EQ(booked, !*c.message) << c.name;
        // The notes differ in both letter and length, so a search for one case's whole note cannot
        // find a record of another case.
        EXPECT_EQ(withNote(*store, c.note).size(), *c.message ? 0 : 1) << c.name;
        if (!*c.message)
            continue;
        EXPECT_EQ(model->formError(), QLatin1String(c.message)) << c.name;
        // A refusal that comes back from the service is also published by the store, as the next
        // test checks. An unset store message here is the sign that the form stopped the note
        // itself.
        EXPECT_FALSE(store->errorMessage()) << c.name;
        // The fields stay open with their text, so the user can shorten the note and press save
        // again without typing the rest anew.
        EXPECT_FALSE(model->locked()) << c.name;
        EXPECT_EQ(model->note(), c.note) << c.name;
        EXPECT_EQ(model->amount(), QStringLiteral("1.25")) << c.name;
    }
}

TEST_F(EntryServiceTest, AnExpenseBeyondTheAccountsBalanceIsToldAsSuch)
{
    const auto store = demoStore(QStringLiteral("finance"));
    const Account main = holding(*store, "expense", "USD");
    // An employee account is told another text for the same error, so the test means nothing
    // unless this account is an ordinary one.
    ASSERT_NE(main.purpose, QStringLiteral("employee"));
    const qint64 balance = main.balance("USD");
    // Balances count minor units, so adding 100 asks for 1.00 USD more than there is: a balance of
    // 50,000 (500.00) gives an entry of 501.00.
    const QString amount = Money::decimalString(balance + 100, QStringLiteral("USD"));
    const auto model = form(*store, "expense", main.id, QStringLiteral("USD"));
    model->selectCategory(store->entryCategories("expense").value(0).id);
    model->setAmount(amount);
    model->setNote(QStringLiteral("More than we have"));
    EXPECT_FALSE(submitAndWait(*model));

    const QString ordinary = plainShortText();
    EXPECT_EQ(model->formError(), ordinary);
    // Not the employee-fund text of the shared table, neither on the sheet nor in the alert the
    // store publishes with it.
    EXPECT_NE(model->formError(),
              ledgerError(std::make_exception_ptr(APIError(409, "insufficient_funds")),
                          QStringLiteral("en-US")));
    EXPECT_EQ(store->errorMessage(), ordinary);
    // A refusal is a definite answer. Nothing may have been booked, so the form holds no command
    // for a retry and does not lock its fields.
    EXPECT_FALSE(model->uncertainInput());
    EXPECT_FALSE(model->locked());
    EXPECT_EQ(model->amount(), amount);
    EXPECT_EQ(model->note(), QStringLiteral("More than we have"));
    EXPECT_TRUE(withNote(*store, QStringLiteral("More than we have")).isEmpty());
}

TEST_F(EntryServiceTest, AFailureThatEndsTheSessionIsStillToldByTheWindow)
{
    const auto store = demoStore(QStringLiteral("finance"));
    const Account main = holding(*store, "expense", "USD");
    const auto model = form(*store, "expense", main.id, QStringLiteral("USD"));
    model->selectCategory(store->entryCategories("expense").value(0).id);
    model->setAmount(QStringLiteral("1"));
    // The raw call ends the session with the store's own token but behind its back. The store
    // still takes itself for signed in, and the form's submit is the first to meet the 401.
    ASSERT_EQ(call("POST", "v1/auth/logout", QJsonObject{}, tokenOf(*store)).status, 200);
    EXPECT_FALSE(submitAndWait(*model));
    // The snapshot is gone once the session ends. withNote() reads through the snapshot, so this
    // test cannot look for the record the way the others do.
    EXPECT_FALSE(store->snapshot());
    // Here the store's message is the one of the shared table, unlike a short balance, which is
    // worded for the account.
    EXPECT_EQ(store->errorMessage(),
              ledgerError(std::make_exception_ptr(APIError(401, "unauthorized")),
                          QStringLiteral("en-US")));
}

// Mai's own company: "Main", an ordinary account holding 1,000.00 USD, and "Float", an employee
// fund she operates and funds from Main, holding 100.00; an expense category to spend with.
class ShortBalanceTextTest : public EntryServiceTest
{
protected:
    // The order matters: the owner must be approved before signing in, Main must exist before the
    // fund that returns its money there, and the category must exist before an expense is posted.
    // When an assertion fails here, GoogleTest does not run the test body, so the tests may rely
    // on all the IDs being set.
    void SetUp() override
    {
        EntryServiceTest::SetUp();
        approvedOwner(kMai, QStringLiteral("Mai Trading"));
        store = makeStore();
        ASSERT_EQ(apiErrorOf(settle(store->login(kMai, kPassword))), std::nullopt);
        AccountCreate main;
        main.name = QStringLiteral("Main");
        main.currencies = { QStringLiteral("USD") };
        ASSERT_EQ(apiErrorOf(settle(store->createAccount(main))), std::nullopt);
        // The ID is taken right after the account is created, while the new account is the last in
        // the snapshot. Creating another account first would make this the wrong one.
        mainID = store->snapshot()->accounts.last().id;
        // The fund starts as a copy of Main and so keeps its USD currency. What makes it an
        // employee fund is set below.
        AccountCreate fund = main;
        fund.name = QStringLiteral("Float");
        fund.purpose = QStringLiteral("employee");
        fund.operatorMemberID = store->snapshot()->currentMember.id;
        fund.returnAccountID = mainID;
        fund.fundingMemberIDs = QList<QString>{ store->snapshot()->currentMember.id };
        ASSERT_EQ(apiErrorOf(settle(store->createAccount(fund))), std::nullopt);
        floatID = store->snapshot()->accounts.last().id;
        const auto created = settle(store->createCategory(
            QStringLiteral("expense"), { { QStringLiteral("en-US"), QStringLiteral("Supplies") } },
            QStringLiteral("cart"), std::nullopt, std::nullopt));
        ASSERT_TRUE(created.value);
        categoryID = *created.value;
        // The income must come first, since the transfer is paid out of it. Of the 100,000 minor
        // units brought in, 10,000 move on, so each test starts with 90,000 in Main and 10,000 in
        // Float.
        post(QStringLiteral("income"), {}, mainID, 100'000);
        post(QStringLiteral("transfer"), mainID, floatID, 10'000);
    }

    // The reference points into the store's snapshot, so it should be used before the next post or
    // refresh, not kept across one. An unknown ID is recorded as a failure, and the first account
    // stands in because a function with a result cannot use ASSERT.
    const Account &account(const QString &id) const
    {
        for (const Account &a : store->snapshot()->accounts) {
            if (a.id == id)
                return a;
        }
        ADD_FAILURE() << "no account " << id.toStdString();
        return store->snapshot()->accounts.first();
    }
    qint64 balance(const QString &id) const { return account(id).balance(QStringLiteral("USD")); }

    // Records an entry through the store and hands back the record.
    LedgerTransaction post(const QString &kind, const QString &source, const QString &target,
                           qint64 amount)
    {
        TransactionInput input;
        input.kind = kind;
        input.date
            = LedgerDay::localGregorian(QDateTime::currentDateTime(), QTimeZone::systemTimeZone());
        // The random note is what finds this one record again below, and later shows whether it
        // has been reversed.
        input.note = QUuid::createUuid().toString();
        // An empty ID leaves that side unset: an income names only its target, an expense only its
        // source, a transfer both.
        if (!source.isEmpty())
            input.sourceAccountID = source;
        if (!target.isEmpty())
            input.targetAccountID = target;
        if (kind == QLatin1String("expense"))
            input.categoryID = categoryID;
        input.currency = QStringLiteral("USD");
        input.amountMinor = amount;
        // Each post gets a new key, so two posts with equal amounts stay two commands and are not
        // taken for a repeat of one.
        input.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const auto failure = apiErrorOf(settle(store->postTransaction(input, false)));
        // The streamed text is evaluated only when the expectation fails, and then `failure` holds
        // a value, so reading it through the pointer is fine on success too.
        EXPECT_EQ(failure, std::nullopt) << failure->code().toStdString();
        return withNote(*store, input.note).value(0);
    }

    // The reversal of money brought into the account and spent since.
    QString reversalRefusal(const QString &accountID)
    {
        // Main always gets the money first. For the fund it is passed on, and `brought` then
        // becomes the transfer, so the entry reversed is the one that filled the account under
        // test.
        LedgerTransaction brought = post(QStringLiteral("income"), {}, mainID, 5'000);
        if (accountID != mainID)
            brought = post(QStringLiteral("transfer"), mainID, accountID, 5'000);
        // The whole balance is spent, not just the 5,000. For Main in the first case that is
        // 90,000 + 5,000 = 95,000, which leaves 0, so taking the 5,000 back cannot be covered.
        post(QStringLiteral("expense"), accountID, {}, balance(accountID));
        TransactionDetailView detail(*store, brought, {});
        // The old message is cleared first, because the wait below ends as soon as the store is
        // idle and has any message.
        store->setErrorMessage(std::nullopt);
        detail.reverse(QStringLiteral("Entered twice"));
        EXPECT_TRUE(waitUntil([&] { return !store->isBusy() && store->errorMessage(); }));
        // `brought` is a copy from before the attempt, so the record is looked up again in the
        // current snapshot to see that it was not reversed.
        EXPECT_FALSE(withNote(*store, brought.note).value(0).reversedBy);
        return store->errorMessage().value_or(QString());
    }

    // An imported expense row of one cent more than the account holds, after the run's own
    // opening words.
    QString importRefusal(const QString &accountID)
    {
        QString text = LedgerImportCSV::templateText();
        text += LedgerImportCSV::csv(
            { LedgerDay::localGregorian(QDateTime::currentDateTime(), QTimeZone::systemTimeZone()),
              QStringLiteral("expense"), account(accountID).name, QStringLiteral("USD"),
              Money::decimalString(balance(accountID) + 1, QStringLiteral("USD")), QString(),
              QStringLiteral("Imported"), QString(), QString(), QString() });
        // The account ID in the file name keeps the two import cases from writing to the same
        // file.
        const QString path = folder.filePath(QStringLiteral("%1.csv").arg(accountID));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        // Closing flushes the buffered text, so the view reads the complete row when it loads the
        // file.
        file.close();
        LedgerImportView view(*store, false);
        EXPECT_EQ(settle(view.load(path)), nullptr);
        EXPECT_TRUE(view.plan() && view.plan()->isValid());
        // A refused row does not make the run itself fail. The task ends without an exception and
        // the cause is found in the view's message.
        EXPECT_EQ(settle(view.runImport()), nullptr);
        const QString opening = LedgerImportCopy::text(QStringLiteral("interrupted"),
                                                       store->locale(), { QStringLiteral("0") })
            + u' ';
        const QString message = view.message().value_or(QString());
        EXPECT_TRUE(message.startsWith(opening)) << message.toStdString();
        // Cutting off the opening leaves just the cause, which can then be compared with the very
        // text a reversal gives.
        return message.mid(opening.size());
    }

    std::unique_ptr<LedgerStore> store;
    QString mainID;
    QString floatID;
    QString categoryID;
    // The directory is removed together with the fixture, so the written CSV files do not outlive
    // the test.
    QTemporaryDir folder;
};

TEST_F(ShortBalanceTextTest, EveryPathNamesTheCauseOfTheAccountItWouldLeaveShort)
{
    const QString ordinary = plainShortText();
    const QString employeeFund = ledgerError(
        std::make_exception_ptr(APIError(409, "insufficient_funds")), QStringLiteral("en-US"));
    // If both texts were the same, the comparisons below would pass whichever account was named.
    ASSERT_NE(ordinary, employeeFund);
    // (The entry form never sends an expense beyond an employee fund's balance: it tells the
    // fund's available balance itself.)
    enum class Path { reversal, import };
    struct Case
    {
        const char *name;
        Path path;
        bool fund;
    } cases[] = {
        { "reversal, ordinary account", Path::reversal, false },
        { "reversal, employee fund", Path::reversal, true },
        { "import, ordinary account", Path::import, false },
        { "import, employee fund", Path::import, true },
    };
    // The cases share one company, so their order decides the balances. Each reversal case empties
    // its account, and the imports then start from 0 and ask for 0 + 1 minor unit, which is 0.01
    // USD.
    for (const Case &c : cases) {
        const QString accountID = c.fund ? floatID : mainID;
        const QString told
            = c.path == Path::reversal ? reversalRefusal(accountID) : importRefusal(accountID);
        EXPECT_EQ(told.toStdString(), (c.fund ? employeeFund : ordinary).toStdString()) << c.name;
    }
}

// The sheet publishes a refused save through the store, which words a short balance for the
// account the entry was sent from, as the sheet does.
TEST_F(ShortBalanceTextTest, TheSheetAndTheStoreTellTheAccountTheEntryWasSentFrom)
{
    const QString employeeFund = ledgerError(
        std::make_exception_ptr(APIError(409, "insufficient_funds")), QStringLiteral("en-US"));
    struct Case
    {
        const char *name;
        bool fund;
    } cases[] = { { "ordinary account", false }, { "employee fund", true } };
    for (const Case &c : cases) {
        const QString accountID = c.fund ? floatID : mainID;
        const qint64 shown = balance(accountID);
        // Money spent in another window: the sheet still sees the balance it showed, which an
        // employee fund's own check lets pass, and the service refuses.
        TransactionInput elsewhere;
        elsewhere.kind = QStringLiteral("expense");
        elsewhere.date
            = LedgerDay::localGregorian(QDateTime::currentDateTime(), QTimeZone::systemTimeZone());
        elsewhere.sourceAccountID = accountID;
        elsewhere.categoryID = categoryID;
        elsewhere.currency = QStringLiteral("USD");
        // Half is spent elsewhere and the full shown balance is asked for below. Main shows 90,000
        // while the service has 45,000 left; Float shows 10,000 while 5,000 are left.
        elsewhere.amountMinor = shown / 2;
        elsewhere.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The request goes past the store, so the store's snapshot keeps the old balance. The
        // assertion after it makes sure of that, since a refreshed balance would let the form
        // refuse a fund's expense by itself.
        ASSERT_EQ(rawRequest(service().baseUrl(), "POST", QStringLiteral("v1/transactions"),
                             Json::encode(elsewhere), tokenOf(*store))
                      .status,
                  200)
            << c.name;
        ASSERT_EQ(balance(accountID), shown) << c.name;

        const auto model = form(*store, "expense", accountID, QStringLiteral("USD"));
        model->selectCategory(categoryID);
        // The amount is exactly the shown balance. One minor unit more would be stopped by the
        // fund's own check and never reach the service.
        model->setAmount(Money::decimalString(shown, QStringLiteral("USD")));
        EXPECT_FALSE(submitAndWait(*model)) << c.name;
        const QString expected = c.fund ? employeeFund : plainShortText();
        EXPECT_EQ(model->formError().value_or(QString()).toStdString(), expected.toStdString())
            << c.name;
        EXPECT_EQ(store->errorMessage().value_or(QString()).toStdString(), expected.toStdString())
            << c.name;
        EXPECT_FALSE(model->locked()) << c.name;
        // The message is cleared and the snapshot read again, so the next case cannot pass on this
        // one's text and starts from balances the service agrees with.
        store->setErrorMessage(std::nullopt);
        ASSERT_FALSE(settle(store->refresh(false))) << c.name;
    }
}

} // namespace
