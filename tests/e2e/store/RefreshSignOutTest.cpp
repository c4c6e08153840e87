// Refreshing the snapshot and signing out against the local service.
#include "support/StoreTesting.h"

#include <QDir>

namespace {

// Checks what a refresh does to a live session and what signing out removes, with the service
// answering, refusing, slow or gone. The interface language is set before a store is made, so that
// shown messages can be compared with the English ones. Signing out and a refresh asked for by the
// user settle without an error even when something went wrong, so those tests read the outcome
// from the message and the snapshot.
class RefreshSignOutTest : public StoreServiceTest
{
protected:
    void SetUp() override
    {
        StoreServiceTest::SetUp();
        m_settings->setValue(QStringLiteral("Vantor.interfaceLanguage"), QStringLiteral("en-US"));
    }
};

TEST_F(RefreshSignOutTest, RefreshShowsTheServiceStateWithoutTheApprovalGate)
{
    const QString application = approvedOwner(kMai, QStringLiteral("Mai Trading"));
    auto store = makeStore();
    ASSERT_EQ(settle(store->login(kMai, kPassword)), nullptr);
    // The rename goes past the store, so the new name can reach its snapshot only through the
    // refresh.
    call("PATCH", QStringLiteral("v1/settings"), QJsonObject{ { "name", "Mai Trading Co" } },
         tokenOf(kMai));
    ASSERT_EQ(settle(store->refresh(false)), nullptr);
    EXPECT_EQ(store->snapshot()->company.name, QStringLiteral("Mai Trading Co"));

    // Without a token nothing is sent.
    auto signedOut = makeStore();
    // Status 0 marks an error that came without an HTTP answer. The plain refresh both returns it
    // and publishes its message.
    EXPECT_EQ(apiErrorOf(settle(signedOut->refresh(true))),
              APIError(0, QStringLiteral("NO_SESSION")));
    EXPECT_EQ(signedOut->errorMessage(), englishMessage(QStringLiteral("NO_SESSION")));

    // The company is no longer approved: the service refuses and the session ends.
    service().decideApplication(application, false);
    // The service refuses with 403, yet nothing is returned: the refusal shows in the message and
    // in the missing snapshot.
    EXPECT_EQ(settle(store->refreshFromUser()), nullptr);
    EXPECT_FALSE(store->snapshot());
    EXPECT_EQ(store->errorMessage(), englishMessage(QStringLiteral("company_pending"), 403));
}

TEST_F(RefreshSignOutTest, RefreshFromUserIsQuietWhileBusy)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    auto store = makeStore();
    ASSERT_EQ(settle(store->login(kMai, kPassword)), nullptr);
    service().armFault("GET", QStringLiteral("v1/snapshot"), QStringLiteral("delay"), 300);
    // A QCoro task starts running as soon as it is called, and the delayed answer keeps it
    // unfinished, so the store is busy when the next line asks for another refresh.
    QCoro::Task<void> running = store->refresh(true);
    EXPECT_EQ(settle(store->refreshFromUser()), nullptr);
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    // The first refresh must still end well, which shows that the second request did not disturb
    // it.
    EXPECT_EQ(settle(std::move(running)), nullptr);
}

TEST_F(RefreshSignOutTest, SignOutForgetsEverythingOnThisDevice)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    auto store = makeStore();
    ASSERT_EQ(settle(store->login(kMai, kPassword)), nullptr);
    // The token and the cache path are read before signing out, because the checks afterwards need
    // them and the store no longer has the token then.
    const QString token = *LedgerStoreTestAccess::token(*store);
    const QString cache = LedgerStoreTestAccess::cacheRoot(store->attachmentCacheNamespace());
    // Nothing was downloaded in this test, so the folder is made by hand. Otherwise its absence at
    // the end would prove nothing.
    ASSERT_TRUE(QDir().mkpath(cache));
    QTemporaryDir exportDir;
    // With automatic removal off, deleting the folder is left to the store's sign-out.
    exportDir.setAutoRemove(false);
    LedgerStoreTestAccess::addTemporaryDirectory(*store, exportDir.path());
    // An older message is put in place to show that a sign-out without trouble clears it.
    store->setErrorMessage(QStringLiteral("older"));

    EXPECT_EQ(settle(store->logout()), nullptr);
    EXPECT_FALSE(store->snapshot());
    EXPECT_FALSE(store->isBusy());
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    EXPECT_FALSE(m_credentials->entries.contains(server()));
    EXPECT_FALSE(QDir(cache).exists());
    EXPECT_FALSE(QDir(exportDir.path()).exists());
    // The service closed the session too.
    EXPECT_EQ(call("GET", QStringLiteral("v1/snapshot"), std::nullopt, token).status, 401);

    // Signing out again sends nothing and changes nothing.
    EXPECT_EQ(settle(store->logout()), nullptr);
    EXPECT_EQ(store->errorMessage(), std::nullopt);
}

TEST_F(RefreshSignOutTest, SignOutWithTheServiceDownStillForgetsTheSession)
{
    // This test stops its service, so it starts a process of its own and leaves the shared one
    // running.
    auto local = std::make_unique<ServiceProcess>();
    ASSERT_TRUE(local->isRunning());
    const QString address = local->baseUrl().toString();
    auto store = makeStore(address);
    ASSERT_EQ(settle(store->startDemo(QStringLiteral("en-US"), QStringLiteral("owner"))), nullptr);
    ASSERT_TRUE(m_credentials->entries.contains(address));
    local.reset(); // the service goes away

    EXPECT_EQ(settle(store->logout()), nullptr);
    EXPECT_FALSE(store->snapshot());
    EXPECT_FALSE(store->isDemo());
    EXPECT_FALSE(m_credentials->entries.contains(address));
    // The session is forgotten on this device although the service could not be told; the network
    // message is what remains of the failure.
    EXPECT_EQ(store->errorMessage(), englishMessage(QStringLiteral("NETWORK")));
}

TEST_F(RefreshSignOutTest, SignOutFailuresAreShownAfterTheSessionIsGone)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    auto store = makeStore();
    ASSERT_EQ(settle(store->login(kMai, kPassword)), nullptr);

    // Refused while another operation runs; the session stays.
    service().armFault("GET", QStringLiteral("v1/snapshot"), QStringLiteral("delay"), 300);
    QCoro::Task<void> running = store->refresh(true);
    // The refusal is shown as a message and not returned, so the null here does not mean that the
    // store signed out.
    EXPECT_EQ(settle(store->logout()), nullptr);
    EXPECT_EQ(store->errorMessage(), englishMessage(QStringLiteral("BUSY")));
    EXPECT_EQ(settle(std::move(running)), nullptr);
    EXPECT_TRUE(store->snapshot());

    // Both the service and the keychain fail: only the keychain message is shown.
    m_credentials->failDeletes = true;
    service().armFault("POST", QStringLiteral("v1/auth/logout"), QStringLiteral("error500"));
    EXPECT_EQ(settle(store->logout()), nullptr);
    EXPECT_FALSE(store->snapshot());
    // The entry stays because its deletion failed, but the session in memory has ended all the
    // same.
    EXPECT_TRUE(m_credentials->entries.contains(server()));
    EXPECT_EQ(store->errorMessage(), englishMessage(QStringLiteral("KEYCHAIN_LOGOUT_UNAVAILABLE")));
}

} // namespace
