// Invitations, members, the member's profile and the company settings through the store,
// against the local service.
#include "StoreWritesFixture.h"

namespace {

using StoreTeamWritesTest = StoreWritesTest;

// The invitation these tests send through the store. Everything but the email is fixed, so a test
// tells invitations apart by email alone. The role and permission are ones the service accepts; a
// test that wants a refusal changes just the field in question, as the owner case does.
Invite invitationOf(const QString &email)
{
    Invite invitation;
    invitation.name = QStringLiteral("Budi");
    invitation.email = email;
    invitation.role = QStringLiteral("finance");
    invitation.permissions = QList<QString>{ QStringLiteral("viewCompany") };
    return invitation;
}

TEST_F(StoreTeamWritesTest, InviteReturnsTheCodeAndLeavesTheSnapshot)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    auto store = signedIn(kMai);
    // A copy, not a reference, so the later comparison sets the whole snapshot from before the
    // invitation against whatever the store holds afterwards.
    const LedgerSnapshot before = *store->snapshot();

    const auto code = settle(store->invite(invitationOf(kBudi), false));
    ASSERT_TRUE(code.value) << apiErrorOf(code.error)->code().toStdString();
    EXPECT_FALSE(code.value->isEmpty());
    EXPECT_EQ(store->snapshot(), before);

    const auto listed = settle(store->loadInvitations(true));
    ASSERT_TRUE(listed.value);
    // The size is asserted before first() is used, because first() must not be called on an empty
    // list.
    ASSERT_EQ(listed.value->size(), 1);
    EXPECT_EQ(listed.value->first().email, kBudi);

    // A refusal reaches the caller; with publishing off the message stays empty.
    Invite owner = invitationOf(QStringLiteral("lan@example.com"));
    owner.role = QStringLiteral("owner");
    const auto refused = settle(store->invite(owner, false));
    ASSERT_TRUE(apiErrorOf(refused.error));
    EXPECT_EQ(apiErrorOf(refused.error)->status(), 403); // nobody is made an owner
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    EXPECT_FALSE(store->isBusy());
}

TEST_F(StoreTeamWritesTest, AcceptingAnInvitationOpensTheInvitingCompany)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    approvedOwner(kBudi, QStringLiteral("Budi Works"));
    // Mai invites with her token alone; only Budi has a store here. Budi already owns a company,
    // so accepting has to move his store from one company to another, and the check on "Budi
    // Works" fixes that starting point.
    const QString code = invite(tokenOf(kMai), kBudi);
    auto budi = signedIn(kBudi);
    ASSERT_EQ(budi->snapshot()->company.name, QStringLiteral("Budi Works"));

    ASSERT_EQ(apiErrorOf(settle(budi->acceptInvitation(code))), std::nullopt);
    EXPECT_EQ(budi->snapshot()->company.name, QStringLiteral("Mai Trading"));
    EXPECT_EQ(budi->snapshot()->currentMember.email, kBudi);

    // A used code is the service's refusal, published.
    const auto again = apiErrorOf(settle(budi->acceptInvitation(code)));
    ASSERT_TRUE(again);
    EXPECT_TRUE(budi->errorMessage());
}

TEST_F(StoreTeamWritesTest, RevokingLeavesTheRemainingListAndAMalformedIdSendsNothing)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    auto store = signedIn(kMai);
    ASSERT_TRUE(settle(store->invite(invitationOf(kBudi), true)).value);
    ASSERT_TRUE(settle(store->invite(invitationOf(QStringLiteral("lan@example.com")), true)).value);
    const auto listed = settle(store->loadInvitations(true));
    ASSERT_EQ(listed.value->size(), 2);

    // Revoking the first entry must leave lan's, so the test relies on the list keeping the order
    // of the two calls above: Budi's first, then lan's.
    const auto remaining = settle(store->revokeInvitation(listed.value->first().id, true));
    ASSERT_TRUE(remaining.value);
    ASSERT_EQ(remaining.value->size(), 1);
    EXPECT_EQ(remaining.value->first().email, QStringLiteral("lan@example.com"));

    // Created after the successful calls, whose busy periods would otherwise be counted. A count
    // of 0 shows that the store refused the ids without ever becoming busy.
    QSignalSpy busy(store.get(), &LedgerStore::isBusyChanged);
    // A message set beforehand shows that a local refusal neither replaces nor clears it, even
    // though the calls below ask for publishing.
    store->setErrorMessage(QStringLiteral("kept"));
    for (const QString &id : { QStringLiteral("inv/1"), QStringLiteral("inv 1"), QString() }) {
        const auto refused = settle(store->revokeInvitation(id, true));
        EXPECT_EQ(apiErrorOf(refused.error), localRefusal(0, "INVALID_ID"));
    }
    EXPECT_EQ(busy.count(), 0);
    EXPECT_EQ(store->errorMessage(), QStringLiteral("kept"));
}

TEST_F(StoreTeamWritesTest, UpdatingAMemberSendsOnlyTheGivenFields)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    const QString budiID
        = joinedMember(tokenOf(kMai), kBudi, QJsonArray{ QStringLiteral("viewCompany") });
    auto store = signedIn(kMai);
    // Looks the member up in the store's present snapshot on each call, so the same lambda serves
    // before and after the update. A missing id is reported with ADD_FAILURE and an empty member,
    // since the ASSERT macros cannot be used in a function that returns a value.
    const auto memberOf = [&](const QString &id) -> Member {
        for (const Member &member : store->snapshot()->members) {
            if (member.id == id)
                return member;
        }
        ADD_FAILURE() << "no member " << id.toStdString();
        return {};
    };
    const Member before = memberOf(budiID);
    ASSERT_TRUE(before.active);

    MemberUpdate deactivate;
    deactivate.active = false;
    // A field left unset must be absent from the JSON; if it were sent as empty or null, the
    // request would say something about the role or the rights too.
    EXPECT_EQ(Json::encode(deactivate), R"({"active":false})");
    ASSERT_EQ(apiErrorOf(settle(store->updateMember(budiID, deactivate, false))), std::nullopt);
    // The old member with one field changed is compared as a whole, so a side effect on another
    // field fails the test as well.
    Member expected = before;
    expected.active = false;
    EXPECT_EQ(memberOf(budiID), expected); // role, rights and accounts untouched

    QSignalSpy busy(store.get(), &LedgerStore::isBusyChanged);
    EXPECT_EQ(apiErrorOf(settle(store->updateMember(QStringLiteral("mem/1"), deactivate, true))),
              localRefusal(0, "INVALID_ID"));
    EXPECT_EQ(busy.count(), 0);
}

TEST_F(StoreTeamWritesTest, AMemberWithoutTheManageRightIsRefusedByTheService)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    joinedMember(tokenOf(kMai), kBudi, QJsonArray{ QStringLiteral("viewCompany") });
    auto budi = signedIn(kBudi);
    SettingsUpdate rename;
    rename.name = QStringLiteral("Budi's now");
    // The store does not judge the right itself: the 403 is the service's answer. This call has no
    // publishing argument, and its refusal shows up in errorMessage() as the en-US text.
    const auto refused = apiErrorOf(settle(budi->updateSettings(rename)));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status(), 403);
    EXPECT_EQ(budi->errorMessage(), refused->friendlyMessage(QStringLiteral("en-US")));
    EXPECT_EQ(budi->snapshot()->company.name, QStringLiteral("Mai Trading"));
}

TEST_F(StoreTeamWritesTest, SettingsAndProfileChangesComeBackInTheSnapshot)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    auto store = signedIn(kMai);

    SettingsUpdate settings;
    settings.name = QStringLiteral("Mai Trading JSC");
    settings.countries = QList<QString>{ QStringLiteral("VN"), QStringLiteral("SG") };
    ASSERT_EQ(apiErrorOf(settle(store->updateSettings(settings))), std::nullopt);
    EXPECT_EQ(store->snapshot()->company.name, QStringLiteral("Mai Trading JSC"));
    // The extra parentheses keep the commas inside the braces from being read as separators
    // between macro arguments.
    EXPECT_EQ(store->snapshot()->company.countries,
              (QList<QString>{ QStringLiteral("VN"), QStringLiteral("SG") }));

    ASSERT_EQ(apiErrorOf(settle(store->updateProfile(QStringLiteral("Trần Thị Mai"), true))),
              std::nullopt);
    EXPECT_EQ(store->snapshot()->currentMember.name, QStringLiteral("Trần Thị Mai"));
    EXPECT_EQ(store->errorMessage(), std::nullopt);

    // A refused name is the service's answer, reported only when asked.
    const auto empty = apiErrorOf(settle(store->updateProfile(QString(), false)));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->status(), 400);
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    // The name from the successful change above is still there, so the refused one left the
    // snapshot's name alone.
    EXPECT_EQ(store->snapshot()->currentMember.name, QStringLiteral("Trần Thị Mai"));
}

} // namespace
