// The busy and error discipline of store operations and the identifier check, against the local
// service.
#include "support/StoreTesting.h"

#include "service/APICancelled.h"

#include <QSignalSpy>
#include <QTimer>

namespace {

using LedgerStoreOperationTest = StoreServiceTest;

// Gives each test a store with a live session and its saved credentials. A fatal failure in SetUp
// keeps the test body from running, so the tests may use the snapshot and token without checking
// them first.
class SignedInStore : public LedgerStoreOperationTest
{
protected:
    void SetUp() override
    {
        LedgerStoreOperationTest::SetUp();
        approvedOwner(kMai, QStringLiteral("Mai Trading"));
        // Set before the store is made, so that its messages are in English and can be compared
        // with englishMessage().
        m_settings->setValue(QStringLiteral("Vantor.interfaceLanguage"), QStringLiteral("en-US"));
        store = makeStore();
        ASSERT_EQ(settle(store->login(kMai, kPassword)), nullptr);
        ASSERT_TRUE(store->snapshot());
        // Credentials are filed under the service address, which is the key the tests below look
        // up.
        ASSERT_TRUE(m_credentials->entries.contains(server()));
    }
    std::unique_ptr<LedgerStore> store;
};

TEST_F(SignedInStore, SecondOperationWhileOneRunsIsRefusedWithBusyAndPublishesNothing)
{
    // The answer is held back for 400 ms, which keeps the refresh running while the other calls
    // are tried.
    service().armFault("GET", QStringLiteral("v1/snapshot"), QStringLiteral("delay"), 400);
    store->setErrorMessage(QStringLiteral("earlier"));
    // A QCoro task starts at the call and runs to its first suspension, so the busy flag can be
    // checked before any event loop turns.
    QCoro::Task<void> running = store->refresh(true);
    EXPECT_TRUE(store->isBusy());
    EXPECT_EQ(store->errorMessage(), std::nullopt); // cleared when the operation started

    // An operation that starts clears the message, so this text surviving shows that the refused
    // one never got that far.
    store->setErrorMessage(QStringLiteral("from a page"));
    const auto refused = apiErrorOf(settle(store->switchCompany(QStringLiteral("co_x"))));
    EXPECT_EQ(refused, APIError(0, QStringLiteral("BUSY")));
    // The refused call must not switch off the flag, which belongs to the refresh still running.
    EXPECT_TRUE(store->isBusy());
    EXPECT_EQ(store->errorMessage(), QStringLiteral("from a page"));

    // Requests that only return a record to the page do not look at the flag.
    const auto companies = settle(store->listCompanies());
    EXPECT_EQ(companies.error, nullptr);
    EXPECT_TRUE(store->isBusy());

    // The refresh is waited for to its end: it must succeed despite the refused call, and only
    // then may the flag go off.
    EXPECT_EQ(settle(std::move(running)), nullptr);
    EXPECT_FALSE(store->isBusy());
}

TEST_F(SignedInStore, FailuresArePublishedOnlyWhenAsked)
{
    struct Case
    {
        bool publish;
        std::optional<QString> message;
    } cases[] = { { false, std::nullopt }, { true, englishMessage(QStringLiteral("x"), 500) } };
    for (const Case &c : cases) {
        // An armed fault is used up by the answer it spoils, so each pass arms its own.
        service().armFault("GET", QStringLiteral("v1/snapshot"), QStringLiteral("error500"));
        // Gives the unpublished case something to lose: the old message is cleared at the start
        // and nothing replaces it.
        store->setErrorMessage(QStringLiteral("older"));
        const auto error = apiErrorOf(settle(store->refresh(c.publish)));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->status(), 500);
        EXPECT_EQ(store->errorMessage(), c.message);
        EXPECT_FALSE(store->isBusy());
        EXPECT_TRUE(store->snapshot()); // a server error keeps the session
    }
}

TEST_F(SignedInStore, ForbiddenKeepsTheSessionAndUnknownFailuresReadAsUnknown)
{
    // Listing invitations is for managers; the owner may, a finance member may not.
    const QString owner = tokenOf(kMai);
    joinedMember(owner, QStringLiteral("budi@example.com"));
    auto budi = makeStore();
    // Both stores share these credentials and the same address, so the owner's entry is removed
    // before Budi signs in.
    m_credentials->entries.clear();
    ASSERT_EQ(settle(budi->login(QStringLiteral("budi@example.com"), kPassword)), nullptr);
    const auto refused = settle(budi->loadInvitations(true));
    EXPECT_EQ(apiErrorOf(refused.error), APIError(403, QStringLiteral("forbidden")));
    // Unlike a 401, a 403 says nothing against the session itself, so the snapshot stays.
    EXPECT_TRUE(budi->snapshot());
    EXPECT_EQ(budi->errorMessage(), englishMessage(QStringLiteral("forbidden"), 403));

    // A page's own work that fails with something else shows the "unknown" text.
    auto failing = []() -> QCoro::Task<void> {
        throw std::runtime_error("disk full");
        // Never reached, but it makes the lambda a coroutine, so the exception travels in the task
        // instead of leaving the call directly.
        co_return;
    };
    // perform() keeps the failure to itself: the caller sees success and only the message tells of
    // it.
    EXPECT_EQ(settle(store->perform(failing)), nullptr);
    EXPECT_EQ(store->errorMessage(), englishMessage(QStringLiteral("UNKNOWN")));
}

TEST_F(SignedInStore, ExpiredSessionIsDroppedBeforeTheMessageIsShown)
{
    for (bool publish : { false, true }) {
        // The first pass ends signed out, so the second has to sign in again.
        if (!store->snapshot()) {
            ASSERT_EQ(settle(store->login(kMai, kPassword)), nullptr);
        }
        // The service forgets the token behind the store's back.
        call("POST", QStringLiteral("v1/auth/logout"), QJsonObject{},
             *LedgerStoreTestAccess::token(*store));

        // Written anew at each notification, so it holds the state at the last change of the
        // message. By then the snapshot, the saved credentials and the token must all be gone.
        bool clearedFirst = false;
        const auto connection
            = QObject::connect(store.get(), &LedgerStore::errorMessageChanged, store.get(), [&] {
                  clearedFirst = !store->snapshot() && !m_credentials->entries.contains(server())
                      && !LedgerStoreTestAccess::token(*store);
              });
        const auto error = apiErrorOf(settle(store->refresh(publish)));
        // The slot refers to a variable of this pass and must not outlive it.
        QObject::disconnect(connection);

        ASSERT_TRUE(error);
        EXPECT_EQ(error->status(), 401);
        EXPECT_FALSE(store->snapshot());
        EXPECT_FALSE(m_credentials->entries.contains(server()));
        EXPECT_FALSE(store->isBusy());
        if (publish) {
            EXPECT_TRUE(clearedFirst);
            EXPECT_EQ(store->errorMessage(), englishMessage(QStringLiteral("x"), 401));
        } else {
            EXPECT_EQ(store->errorMessage(), std::nullopt);
        }
    }
}

TEST_F(SignedInStore, KeychainFailureWhileDroppingStillForgetsTheSession)
{
    // Removing the saved credentials now fails. The caller and the message must still report the
    // 401, not this second failure.
    m_credentials->failDeletes = true;
    call("POST", QStringLiteral("v1/auth/logout"), QJsonObject{},
         *LedgerStoreTestAccess::token(*store));
    EXPECT_EQ(apiErrorOf(settle(store->refresh(true)))->status(), 401);
    EXPECT_FALSE(store->snapshot());
    EXPECT_EQ(store->errorMessage(), englishMessage(QStringLiteral("x"), 401));
}

// Uses the plain fixture because the store must hold no token when the sign-in fails.
TEST_F(LedgerStoreOperationTest, FailedSignInWithoutATokenClearsNothing)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    auto store = makeStore();
    m_credentials->entries.insert(QStringLiteral("http://other.invalid"),
                                  { QStringLiteral("t"), false });
    const auto error = apiErrorOf(settle(store->login(kMai, QStringLiteral("wrong password"))));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->status(), 400);
    // Counts the attempts instead of looking at the entries: a removal under this service's
    // address would leave the other entry in place and go unnoticed.
    EXPECT_EQ(m_credentials->deletes, 0);
    EXPECT_TRUE(store->errorMessage());
}

TEST_F(SignedInStore, CancelledOperationShowsNothingAndKeepsTheSession)
{
    // The delay is far longer than the 50 ms until the cancel, so the request is still open when
    // it comes.
    service().armFault("GET", QStringLiteral("v1/snapshot"), QStringLiteral("delay"), 2000);
    store->setErrorMessage(QStringLiteral("older"));
    QCoro::Task<void> running = store->refresh(true);
    const APIClient client = LedgerStoreTestAccess::client(*store);
    // The timer fires while settle() below waits. The lambda holds its own copy of the client, and
    // cancelling through it has to reach the store's request.
    QTimer::singleShot(50, [client] { client.cancelAll(); });
    const auto failure = settle(std::move(running));
    EXPECT_THROW(std::rethrow_exception(failure), APICancelled);
    EXPECT_FALSE(store->isBusy());
    EXPECT_TRUE(store->snapshot());
    // The older text went when the operation started, and a cancel puts nothing in its place
    // although publishing was asked for.
    EXPECT_EQ(store->errorMessage(), std::nullopt);
}

// The check returns a good identifier unchanged and throws for the rest. Refused are the empty
// string, the dot names, a letter outside ASCII and characters with a meaning in a URL, such as
// the slash, the question mark and the percent sign.
TEST(LedgerStoreSegmentTest, RefusesAnythingButAsciiLettersDigitsUnderscoreAndHyphen)
{
    struct Case
    {
        QString id;
        bool accepted;
    } cases[] = { { QStringLiteral("acc_1-B"), true },
                  { QStringLiteral("."), false },
                  { QStringLiteral(".."), false },
                  { QStringLiteral("a/b"), false },
                  { QString(), false },
                  { QStringLiteral("é"), false },
                  { QStringLiteral("a b"), false },
                  { QStringLiteral("a%2Fb"), false },
                  { QStringLiteral("a?x"), false } };
    for (const Case &c : cases) {
        if (c.accepted) {
            EXPECT_EQ(LedgerStore::segment(c.id), c.id);
            continue;
        }
        try {
            (void)LedgerStore::segment(c.id);
            // Reached only when the call above did not throw, which would otherwise pass in
            // silence.
            ADD_FAILURE() << "accepted " << c.id.toStdString();
        } catch (const APIError &error) {
            EXPECT_EQ(error, APIError(0, QStringLiteral("INVALID_ID")));
        }
    }
}

TEST_F(SignedInStore, InvalidIdentifierFailsBeforeAnyRequest)
{
    // Status 0 with INVALID_ID shows that the store refused the identifier itself, and the failure
    // must leave neither the busy flag set nor the session dropped.
    const auto outcome = settle(store->revokeInvitation(QStringLiteral(".."), true));
    EXPECT_EQ(apiErrorOf(outcome.error), APIError(0, QStringLiteral("INVALID_ID")));
    EXPECT_FALSE(store->isBusy());
    EXPECT_TRUE(store->snapshot());
}

} // namespace
