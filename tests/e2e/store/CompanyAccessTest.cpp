// Company choice, invitations and the one-step invitation sign-in against the local service.
#include "support/StoreTesting.h"

#include <QElapsedTimer>

namespace {

// Exercises listing, applying, switching and inviting directly on the store, with Mai and Budi
// each owning an approved company on the local service. One person's token issues an invitation
// and the other's store uses it, so the company name in the snapshot tells whether a join took
// effect. Besides the results, the tests watch the session token, the saved credentials and the
// error message, which show what a call leaves behind. Faults armed on the service and a sign-out
// made past the store cover the failure paths.
class CompanyAccessTest : public StoreServiceTest
{
protected:
    void SetUp() override
    {
        StoreServiceTest::SetUp();
        // Set before the store is made; later checks compare the member's locale and an error text
        // in this language.
        m_settings->setValue(QStringLiteral("Vantor.interfaceLanguage"), QStringLiteral("en-US"));
        approvedOwner(kMai, QStringLiteral("Mai Trading"));
        approvedOwner(kBudi, QStringLiteral("Budi Works"));
        store = makeStore();
    }
    std::unique_ptr<LedgerStore> store;
};

TEST_F(CompanyAccessTest, WithoutASessionEveryRequestIsRefusedBeforeSending)
{
    EXPECT_EQ(apiErrorOf(settle(store->listCompanies()).error),
              APIError(0, QStringLiteral("NO_SESSION")));
    EXPECT_EQ(store->errorMessage(), std::nullopt); // direct requests publish nothing
    // The id plays no part, as the absent session is noticed first.
    EXPECT_EQ(apiErrorOf(settle(store->switchCompany(QStringLiteral("co_1")))),
              APIError(0, QStringLiteral("NO_SESSION")));
    EXPECT_TRUE(store->errorMessage()); // switching runs under the discipline
}

TEST_F(CompanyAccessTest, SwitchingToAnotherOwnCompanyKeepsTheSavedSession)
{
    ASSERT_EQ(settle(store->login(kMai, kPassword)), nullptr);
    const auto application = settle(
        store->createAnotherCompany(QStringLiteral("Mai Export"), QStringLiteral("req-1")));
    ASSERT_TRUE(application.value);
    EXPECT_EQ(application.value->status, QStringLiteral("pending"));
    EXPECT_FALSE(store->pendingCompanyRegistration()); // only the page holds it
    // Approved on the service itself, so that the list asked for next holds two companies.
    service().decideApplication(application.value->applicationID, true);

    const auto companies = settle(store->listCompanies());
    ASSERT_TRUE(companies.value);
    ASSERT_EQ(companies.value->companies.size(), 2);
    // The new company is expected after the first one; the name check below guards that order.
    const CompanyChoice other = companies.value->companies.at(1);
    EXPECT_EQ(other.name, QStringLiteral("Mai Export"));

    // Both are noted before the switch. The same token and an unchanged write count show that
    // switching keeps the session and only changes its company, with nothing to save again.
    const auto token = LedgerStoreTestAccess::token(*store);
    const int writes = m_credentials->writes;
    ASSERT_EQ(settle(store->switchCompany(other.id)), nullptr);
    EXPECT_EQ(store->snapshot()->company.id, other.id);
    EXPECT_EQ(LedgerStoreTestAccess::token(*store), token);
    EXPECT_EQ(m_credentials->writes, writes);
}

TEST_F(CompanyAccessTest, PreviewThenAcceptJoinsTheInvitingCompany)
{
    const QString code = invite(tokenOf(kMai), kBudi);
    ASSERT_EQ(settle(store->login(kBudi, kPassword)), nullptr);
    const auto preview = settle(store->previewInvitation(code));
    ASSERT_TRUE(preview.value);
    EXPECT_EQ(preview.value->companyName, QStringLiteral("Mai Trading"));
    EXPECT_EQ(preview.value->email, kBudi);

    // Accepting also moves the store into the inviting company, without a separate
    // switchCompany().
    ASSERT_EQ(settle(store->acceptCompanyInvitation(code)), nullptr);
    EXPECT_EQ(store->snapshot()->company.name, QStringLiteral("Mai Trading"));
    EXPECT_EQ(store->snapshot()->currentMember.locale, QStringLiteral("en-US"));
}

TEST_F(CompanyAccessTest, OneStepInvitationSignIn)
{
    const QString code = invite(tokenOf(kMai), kBudi);
    // The store is signed out here: this one call logs Budi in and accepts the code.
    ASSERT_EQ(settle(store->loginAndAcceptInvitation(kBudi, kPassword, code)), nullptr);
    EXPECT_EQ(store->snapshot()->company.name, QStringLiteral("Mai Trading"));
    // The saved token has to be the one in use, or a later start would restore a different
    // session.
    EXPECT_EQ(m_credentials->entries.value(server()),
              (SavedSession{ *LedgerStoreTestAccess::token(*store), false }));
}

TEST_F(CompanyAccessTest, LostAcceptReplyIsResolvedByReadingTheSessionBack)
{
    const QString code = invite(tokenOf(kMai), kBudi);
    // The service joins Budi to the company and the connection drops before the answer.
    service().armFault("POST", QStringLiteral("v1/invites/accept"), QStringLiteral("drop"));
    // A dropped connection does not tell whether the join happened. Budi's own company is Budi
    // Works, so ending in Mai Trading without an error shows that the store found out.
    ASSERT_EQ(settle(store->loginAndAcceptInvitation(kBudi, kPassword, code)), nullptr);
    EXPECT_EQ(store->snapshot()->company.name, QStringLiteral("Mai Trading"));
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    EXPECT_TRUE(m_credentials->entries.contains(server()));
}

TEST_F(CompanyAccessTest, RefusedAcceptClosesTheNewSessionBeforeFailing)
{
    // The clean-up sign-out is held back by the service; the operation waits for it.
    service().armFault("POST", QStringLiteral("v1/auth/logout"), QStringLiteral("delay"), 400);
    QElapsedTimer timer;
    timer.start();
    // The log-in itself succeeds and only the code is refused, which leaves a fresh session to be
    // closed.
    const auto error = apiErrorOf(
        settle(store->loginAndAcceptInvitation(kBudi, kPassword, QStringLiteral("NOPE"))));
    // The sign-out is delayed by 400 ms, so a shorter time would mean that the operation returned
    // without waiting for it.
    EXPECT_GE(timer.elapsed(), 400);
    ASSERT_TRUE(error);
    // The caller gets the reason for the refused code, not anything from the clean-up.
    EXPECT_EQ(error->code(), QStringLiteral("invalid_invitation"));
    EXPECT_FALSE(store->snapshot());
    EXPECT_FALSE(LedgerStoreTestAccess::token(*store));
    // Zero writes over the whole operation: the session is not saved before the invitation has
    // been accepted.
    EXPECT_EQ(m_credentials->writes, 0);
    EXPECT_EQ(store->errorMessage(), error->friendlyMessage(QStringLiteral("en-US")));
    EXPECT_FALSE(store->isBusy());
}

TEST_F(CompanyAccessTest, ExpiredSessionOnSwitchSignsOutButNotOnTheList)
{
    ASSERT_EQ(settle(store->login(kMai, kPassword)), nullptr);
    // Ends the session on the service behind the store's back; the store still holds its token and
    // snapshot.
    call("POST", QStringLiteral("v1/auth/logout"), QJsonObject{},
         *LedgerStoreTestAccess::token(*store));
    // The list comes first because it only reports the 401. After the switch the store is signed
    // out, and a list request would then fail with NO_SESSION instead.
    EXPECT_EQ(apiErrorOf(settle(store->listCompanies()).error)->status(), 401);
    EXPECT_TRUE(store->snapshot());
    EXPECT_EQ(apiErrorOf(settle(store->switchCompany(QStringLiteral("co_1"))))->status(), 401);
    EXPECT_FALSE(store->snapshot());
    // The saved session goes too, so the dead token is not picked up again.
    EXPECT_FALSE(m_credentials->entries.contains(server()));
}

TEST_F(CompanyAccessTest, ManagerListsAndRevokesInvitations)
{
    ASSERT_EQ(settle(store->login(kMai, kPassword)), nullptr);
    // Issued straight on the service with Mai's token, so the store learns of it only by loading
    // the list.
    invite(tokenOf(kMai), kBudi);
    const auto listed = settle(store->loadInvitations(true));
    ASSERT_TRUE(listed.value);
    ASSERT_EQ(listed.value->size(), 1);
    EXPECT_EQ(listed.value->at(0).email, kBudi);
    // Revoking answers with the invitations that remain; the only one was revoked, so the list is
    // empty.
    const auto rest = settle(store->revokeInvitation(listed.value->at(0).id, true));
    ASSERT_TRUE(rest.value);
    EXPECT_TRUE(rest.value->isEmpty());
}

} // namespace
