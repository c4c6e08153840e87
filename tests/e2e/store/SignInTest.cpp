// Sign-in, sign-up and the sample company against the local service.
#include "support/CodePointText.h"
#include "support/StoreTesting.h"

#include "model/TeamRequests.h"

namespace {

// Runs the ways into a session against the local service: signing in, signing up with and without
// an invitation, and opening the sample company. The tests compare three places that have to
// agree: the store's snapshot and messages, the token it holds and the session saved in the
// credential store. SetUp fixes the language and then makes a signed-out store, which the tests
// use directly or replace. The address tests also count the service's requests, to tell a refusal
// in the store from one by the service.
class SignInTest : public StoreServiceTest
{
protected:
    void SetUp() override
    {
        StoreServiceTest::SetUp();
        m_settings->setValue(QStringLiteral("Vantor.interfaceLanguage"), QStringLiteral("en-US"));
        store = makeStore();
    }
    std::unique_ptr<LedgerStore> store;
};

TEST_F(SignInTest, LoginSavesTheSessionAndRefusesASecondSignIn)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    // An older notice is put in place to show that a successful sign-in clears it.
    store->setNoticeMessage(QStringLiteral("older notice"));
    ASSERT_EQ(settle(store->login(kMai, kPassword)), nullptr);
    ASSERT_TRUE(store->snapshot());
    EXPECT_EQ(store->snapshot()->currentMember.email, kMai);
    EXPECT_FALSE(store->isDemo());
    EXPECT_EQ(store->noticeMessage(), std::nullopt);
    const auto token = LedgerStoreTestAccess::token(*store);
    ASSERT_TRUE(token);
    EXPECT_EQ(m_credentials->entries.value(server()), (SavedSession{ *token, false }));

    // The password is right, so the refusal comes from the open session alone. That session must
    // go on with the same token.
    const auto again = apiErrorOf(settle(store->login(kMai, kPassword)));
    EXPECT_EQ(again, APIError(0, QStringLiteral("ALREADY_AUTHENTICATED")));
    EXPECT_EQ(LedgerStoreTestAccess::token(*store), token);
    EXPECT_TRUE(store->errorMessage());
}

TEST_F(SignInTest, FailedLoginStoresNothingAndPublishesTheMessage)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    const auto error = apiErrorOf(settle(store->login(kMai, QStringLiteral("not the password"))));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->status(), 400);
    EXPECT_FALSE(store->snapshot());
    // The count covers writes and not just entries, so a session that was saved and then removed
    // again would show up too.
    EXPECT_EQ(m_credentials->writes, 0);
    EXPECT_EQ(store->errorMessage(), error->friendlyMessage(QStringLiteral("en-US")));
}

TEST_F(SignInTest, UnsavableSessionStillSignsInWithANotice)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    // A session that can't be saved still counts as a sign-in. The failure is shown as a notice,
    // and the saved entries stay empty.
    m_credentials->failWrites = true;
    ASSERT_EQ(settle(store->login(kMai, kPassword)), nullptr);
    EXPECT_TRUE(store->snapshot());
    EXPECT_EQ(store->noticeMessage(),
              APIError(0, QStringLiteral("KEYCHAIN_UNAVAILABLE"))
                  .friendlyMessage(QStringLiteral("en-US")));
    EXPECT_TRUE(m_credentials->entries.isEmpty());
}

TEST_F(SignInTest, RegistrationEndsInAnApplicationAwaitingReview)
{
    // A code of nothing but white space must act like no code at all: both passes end in an
    // application, not in an attempt to join.
    for (const std::optional<QString> &code :
         { std::optional<QString>(), std::optional<QString>(QStringLiteral(" \n")) }) {
        // The second pass registers the same address again, which takes an emptied service and a
        // store without an application.
        service().reset();
        store = makeStore();
        ASSERT_EQ(settle(store->registerAccount(QStringLiteral("Mai"), kMai, kPassword,
                                                QStringLiteral("Mai Trading"),
                                                { QStringLiteral("VN") }, code)),
                  nullptr);
        ASSERT_TRUE(store->pendingCompanyRegistration());
        EXPECT_EQ(store->pendingCompanyRegistration()->status, QStringLiteral("pending"));
        EXPECT_EQ(store->pendingCompanyRegistration()->companyName, QStringLiteral("Mai Trading"));
        EXPECT_FALSE(store->snapshot());
        EXPECT_FALSE(LedgerStoreTestAccess::token(*store));
        // No session exists before the approval, so there is no token and nothing to save.
        EXPECT_EQ(m_credentials->writes, 0);

        // Signing in while the company is still pending is refused and clears the application.
        const auto refused = apiErrorOf(settle(store->login(kMai, kPassword)));
        EXPECT_EQ(refused->code(), QStringLiteral("company_pending"));
        EXPECT_FALSE(store->pendingCompanyRegistration());
    }
}

TEST_F(SignInTest, RegistrationWithAnInvitationSignsInToTheInvitingCompany)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    // The invitation is made for the same address that signs up with its code below.
    const QString code = invite(tokenOf(kMai), kBudi);
    ASSERT_EQ(settle(store->registerAccount(QStringLiteral("Budi"), kBudi, kPassword, QString(), {},
                                            code)),
              nullptr);
    ASSERT_TRUE(store->snapshot());
    EXPECT_EQ(store->snapshot()->company.name, QStringLiteral("Mai Trading"));
    EXPECT_EQ(store->snapshot()->currentMember.email, kBudi);
    EXPECT_FALSE(store->pendingCompanyRegistration());
    EXPECT_EQ(m_credentials->entries.value(server()).token, *LedgerStoreTestAccess::token(*store));
}

// An address is refused before anything is sent wherever the service would refuse it, with the
// refusal the forms word as wrong input: a control character or a separator by every operation
// that sends an address; a format character, another invisible character or a space inside by
// those that make an account or an invitation (sign-up, a join's code, an invitation), while
// signing in and a reset send it, as an account may have been made with one.
TEST_F(SignInTest, AnAddressIsRefusedWithoutARequestWhereverTheServiceWouldRefuseIt)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    const QString loginPath = QStringLiteral("v1/auth/login");
    const QString startPath = QStringLiteral("v1/auth/access/start");
    // The counts come back in the order of this list, and later lines rely on it: before[2] is the
    // start of an access request and before[3] an invitation.
    const auto requests = [] {
        QList<int> counts;
        for (const char *path : { "v1/auth/login", "v1/auth/register", "v1/auth/access/start",
                                  "v1/invites", "v1/invites/accept" })
            counts.append(service().requestCount("POST", QString::fromLatin1(path)));
        return counts;
    };
    // The counts are taken after the owner was set up, so the requests of that set-up don't
    // disturb the comparison.
    const QList<int> before = requests();
    const APIError refused(0, APIErrorCode::kInvalidInput);
    // These two calls are kept together because they refuse both groups of characters below, while
    // signing in and a reset refuse just the first group.
    const auto makingRefused = [&](const QString &address) {
        EXPECT_EQ(
            apiErrorOf(settle(store->registerAccount(QStringLiteral("Mai"), address, kPassword,
                                                     QStringLiteral("Other"), {}, std::nullopt))),
            refused);
        EXPECT_EQ(apiErrorOf(settle(store->startAccess(address, QStringLiteral("C"),
                                                       QStringLiteral("join")))
                                 .error),
                  refused);
    };
    // Besides the ASCII controls the list has two from the range 0x80 to 0x9f and the line and
    // paragraph separators, U+2028 and U+2029.
    const char32_t controls[]
        = { u'\n', u'\r', u'\t', u'\0', 0x1f, 0x7f, 0x85, 0x9f, 0x2028, 0x2029 };
    for (const char32_t character : controls) {
        SCOPED_TRACE(int(character));
        const QString address
            = QStringLiteral("mai") + codePointText(character) + QStringLiteral("@x.com");
        // The message is cleared in each pass, so an older one can't stand in for the one that
        // this sign-in has to publish.
        store->setErrorMessage(std::nullopt);
        EXPECT_EQ(apiErrorOf(settle(store->login(address, kPassword))), refused);
        EXPECT_EQ(store->errorMessage(), englishMessage(APIErrorCode::kInvalidInput));
        EXPECT_EQ(apiErrorOf(settle(
                      store->loginAndAcceptInvitation(address, kPassword, QStringLiteral("C")))),
                  refused);
        EXPECT_EQ(
            apiErrorOf(
                settle(store->startAccess(address, QString(), QStringLiteral("reset"))).error),
            refused);
        makingRefused(address);
    }
    // The list mixes direction marks, joiners, fillers and kinds of space. 0xe0020 lies above
    // 0xffff and takes two UTF-16 units, DB40 and DC20, so a check that goes unit by unit would
    // not recognise it.
    const char32_t invisible[]
        = { 0x202b, 0x2067, 0x061c, 0x200f, 0x200c, 0x2060, 0xfeff, 0xe0020, 0xad,
            0x034f, 0xfe0f, 0x3164, 0x20,   0xa0,   0x2009, 0x202f, 0x3000 };
    for (const char32_t character : invisible) {
        SCOPED_TRACE(int(character));
        makingRefused(QStringLiteral("mai") + codePointText(character) + QStringLiteral("@x.com"));
    }
    // The five counters are unchanged after both loops, so the refusals came from the store and
    // not from the service.
    EXPECT_EQ(requests(), before);

    for (const char32_t character : invisible) {
        SCOPED_TRACE(int(character));
        const QString address
            = QStringLiteral("mai") + codePointText(character) + QStringLiteral("@x.com");
        const int signIns = service().requestCount("POST", loginPath);
        // Status 400 is the service's own answer, in contrast to the status 0 of the refusals
        // above, and the request count goes up by one to match.
        EXPECT_EQ(apiErrorOf(settle(store->login(address, kPassword)))->status(), 400);
        EXPECT_EQ(service().requestCount("POST", loginPath), signIns + 1);
        const auto started
            = settle(store->startAccess(address, QString(), QStringLiteral("reset")));
        EXPECT_EQ(started.error, nullptr);
    }
    // The list has 17 characters, so 17 resets were started. The refused join attempts use the
    // same call and add nothing to the count.
    EXPECT_EQ(service().requestCount("POST", startPath), before[2] + int(std::size(invisible)));

    // The white space around an address is no part of it.
    ASSERT_EQ(settle(store->login(QStringLiteral(" mai@example.com\n"), kPassword)), nullptr);
    Invite invitation;
    invitation.name = QStringLiteral("Lan");
    invitation.role = QStringLiteral("finance");
    // One control character, one kind of space and one filler stand for the two groups above.
    for (const char32_t character : { char32_t(0x85), char32_t(0xa0), char32_t(0x3164) }) {
        invitation.email
            = QStringLiteral("lan") + codePointText(character) + QStringLiteral("@example.com");
        EXPECT_EQ(apiErrorOf(settle(store->invite(invitation, false)).error), refused);
    }
    EXPECT_EQ(service().requestCount("POST", QStringLiteral("v1/invites")), before[3]);
}

// An account kept under an address a new account may no longer have (a soft hyphen, as an older
// service kept it) signs in through the store and gets its reset code.
TEST_F(SignInTest, AnAccountKeptWithASoftHyphenSignsInAndStartsAReset)
{
    const QString older = QString::fromUtf8("ma\u00adi@example.com");
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    // Signing up under the older address would be refused, so the account is made under the usual
    // one and its address is then changed in the service.
    service().storeOlderAddress(kMai, older);
    const auto started = settle(store->startAccess(older, QString(), QStringLiteral("reset")));
    ASSERT_EQ(started.error, nullptr);
    EXPECT_FALSE(service().lastAccessCode(older).isEmpty());
    // The old password still works, so starting a reset does not change it.
    ASSERT_EQ(settle(store->login(older, kPassword)), nullptr);
    ASSERT_TRUE(store->snapshot());
    // The soft hyphen comes back in the address, so it was not dropped on the way.
    EXPECT_EQ(store->snapshot()->currentMember.email, older);
}

TEST_F(SignInTest, SampleCompanyOpensInTheInterfaceLanguage)
{
    store->setAppLanguage(QStringLiteral("vi-VN"));
    // No locale is passed, so the sample company has to take it from the store. SetUp chose en-US,
    // which means vi-VN can only come from the line above.
    ASSERT_EQ(settle(store->startDemo(std::nullopt, QStringLiteral("owner"))), nullptr);
    ASSERT_TRUE(store->snapshot());
    EXPECT_TRUE(store->isDemo());
    ASSERT_TRUE(store->snapshot()->company.demo);
    EXPECT_EQ(store->snapshot()->company.demo->locale, QStringLiteral("vi-VN"));
    EXPECT_FALSE(store->isLegacyDemo());
    EXPECT_TRUE(m_credentials->entries.value(server()).isDemo);
}

TEST_F(SignInTest, SampleCompanyRefusesALocaleOutsideTheFourWithoutPublishing)
{
    // The refusal goes back to the caller and is not published, so this older message must still
    // be there afterwards.
    store->setErrorMessage(QStringLiteral("older"));
    const auto error
        = apiErrorOf(settle(store->startDemo(QStringLiteral("fr-FR"), QStringLiteral("owner"))));
    EXPECT_EQ(error, APIError(0, QStringLiteral("INVALID_INPUT")));
    EXPECT_EQ(store->errorMessage(), QStringLiteral("older"));
    // The early refusal must not leave the store marked as busy, as that would hold up what is
    // tried next.
    EXPECT_FALSE(store->isBusy());
}

} // namespace
