// Restoring the saved session at start, with the real Secret Service of the test session and the
// local service.
#include "support/StoreTesting.h"

#include "service/SessionKeychain.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace {

// Saves a session in the system keychain, makes a store over it and checks what restoreSession
// does with it. The restore settles without an error in each test here, so its outcome is read
// from the snapshot, the message and what is left in the keychain. A session the service refuses
// is deleted, while one that could not be judged or read stays. A store restores once, so a case
// that needs another restore makes another store.
class SessionRestoreTest : public StoreServiceTest
{
protected:
    void SetUp() override
    {
        StoreServiceTest::SetUp();
        m_settings->setValue(QStringLiteral("Vantor.interfaceLanguage"), QStringLiteral("en-US"));
    }
    // The keychain outlives the test, so an entry left under this address could be found by a
    // later one. GoogleTest runs this even after a failed assertion in the test body.
    void TearDown() override { keychain.remove(server()); }

    // A store over the system keychain, as the application makes it.
    std::unique_ptr<LedgerStore> keychainStore(const QString &address = {})
    {
        // No credential store is passed here, which is what makes the store use the system
        // keychain. An empty address stands for the shared local service.
        return std::make_unique<LedgerStore>(QUrl(address.isEmpty() ? server() : address),
                                             *m_settings);
    }

    SessionKeychain keychain;
};

TEST_F(SessionRestoreTest, ValidSavedSessionSignsInOnce)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    // Both passes use the same account and company and differ only in the saved flag, so isDemo
    // must come from the saved session.
    for (bool demo : { false, true }) {
        keychain.save({ tokenOf(kMai), demo }, server());
        auto store = keychainStore();
        EXPECT_EQ(settle(store->restoreSession()), nullptr);
        ASSERT_TRUE(store->snapshot());
        EXPECT_EQ(store->snapshot()->company.name, QStringLiteral("Mai Trading"));
        EXPECT_EQ(store->isDemo(), demo);
        EXPECT_EQ(store->errorMessage(), std::nullopt);
        EXPECT_FALSE(store->isBusy());
    }
}

TEST_F(SessionRestoreTest, NoSavedSessionStaysSignedOutQuietlyAndRunsOnce)
{
    auto store = keychainStore();
    EXPECT_EQ(settle(store->restoreSession()), nullptr);
    EXPECT_FALSE(store->snapshot());
    EXPECT_EQ(store->errorMessage(), std::nullopt);

    // A session saved afterwards is not picked up: the restore ran for this run.
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    keychain.save({ tokenOf(kMai), false }, server());
    // The saved token is valid, so a second look into the keychain would have signed in. The
    // missing snapshot shows that there was none.
    EXPECT_EQ(settle(store->restoreSession()), nullptr);
    EXPECT_FALSE(store->snapshot());
}

TEST_F(SessionRestoreTest, RefusedTokenOrUnapprovedCompanyDeletesTheSavedSession)
{
    struct Case
    {
        const char *name;
        bool rejectCompany;
        // The code "x" is a made-up one, so the message expected for a revoked token follows from
        // status 401.
        QString shown;
    } cases[] = {
        { "revoked token", false, englishMessage(QStringLiteral("x"), 401) },
        { "company no longer approved", true,
          englishMessage(QStringLiteral("company_pending"), 403) },
    };
    for (const Case &c : cases) {
        // The reset lets the same address register again in the second pass.
        service().reset();
        const QString application = approvedOwner(kMai, QStringLiteral("Mai Trading"));
        // The token is taken before the company is rejected or the session closed, so what gets
        // saved was valid once.
        const QString token = tokenOf(kMai);
        keychain.save({ token, false }, server());
        if (c.rejectCompany)
            service().decideApplication(application, false);
        else
            call("POST", QStringLiteral("v1/auth/logout"), QJsonObject{}, token);

        auto store = keychainStore();
        EXPECT_EQ(settle(store->restoreSession()), nullptr) << c.name;
        EXPECT_FALSE(store->snapshot()) << c.name;
        EXPECT_FALSE(LedgerStoreTestAccess::token(*store)) << c.name;
        EXPECT_EQ(store->errorMessage(), c.shown) << c.name;
        // Reading gives no value when there is no entry, which differs from an entry that can't be
        // read, where it throws.
        EXPECT_EQ(keychain.read(server()), std::nullopt) << c.name;
    }
}

TEST_F(SessionRestoreTest, NetworkFailureKeepsTheSavedSessionForTheNextStart)
{
    // A port nothing listens on: the token is never judged, so it is kept.
    const QString nowhere = QStringLiteral("http://127.0.0.1:9");
    keychain.save({ QStringLiteral("tok"), false }, nowhere);
    auto store = keychainStore(nowhere);
    EXPECT_EQ(settle(store->restoreSession()), nullptr);
    EXPECT_FALSE(store->snapshot());
    EXPECT_FALSE(LedgerStoreTestAccess::token(*store));
    EXPECT_EQ(store->errorMessage(), englishMessage(QStringLiteral("NETWORK")));
    EXPECT_EQ(keychain.read(nowhere), (SavedSession{ QStringLiteral("tok"), false }));
    // TearDown removes the entry of the local service's address, not of this one, so it is removed
    // here.
    keychain.remove(nowhere);
}

TEST_F(SessionRestoreTest, UnreadableKeychainEntryIsReportedAndLeftInPlace)
{
    // The entry is written with the keychain library itself, under the same service name and key
    // that SessionKeychain reads. Its content has a token and nothing else, which SessionKeychain
    // does not accept as a session.
    QKeychain::WritePasswordJob job(SessionKeychain::kServiceName);
    // The job lives on the stack, so it must not delete itself when it finishes, as QtKeychain
    // jobs do by default.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(server());
    job.setBinaryData(QByteArrayLiteral("{\"token\":\"t\"}"));
    QEventLoop loop;
    // The connection is made before the job starts, so the loop can't miss the signal that ends
    // it.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    ASSERT_EQ(job.error(), QKeychain::NoError);

    auto store = keychainStore();
    EXPECT_EQ(settle(store->restoreSession()), nullptr);
    EXPECT_FALSE(store->snapshot());
    EXPECT_EQ(store->errorMessage(),
              englishMessage(QStringLiteral("KEYCHAIN_RESTORE_UNAVAILABLE")));
    EXPECT_THROW((void)keychain.read(server()), APIError); // still there, still unreadable
}

TEST_F(SessionRestoreTest, RestoreWaitsWhileBusyOrAnApplicationIsShown)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    keychain.save({ tokenOf(kMai), false }, server());
    auto store = keychainStore();
    // Busy: a sign-in is on its way.
    service().armFault("POST", QStringLiteral("v1/auth/login"), QStringLiteral("delay"), 300);
    // The password is wrong on purpose: the sign-in has to fail, so that the store is still signed
    // out when the second restore is tried.
    QCoro::Task<void> signingIn = store->login(kMai, QStringLiteral("wrong password"));
    // The sign-in is still waiting for its delayed answer, so this call does nothing. It must not
    // use up the one restore of this store either, or the call at the end would not sign in.
    EXPECT_EQ(settle(store->restoreSession()), nullptr);
    EXPECT_NE(settle(std::move(signingIn)), nullptr);
    EXPECT_FALSE(store->snapshot());
    // Not busy any more: the restore still runs, once.
    EXPECT_EQ(settle(store->restoreSession()), nullptr);
    EXPECT_TRUE(store->snapshot());
}

} // namespace
