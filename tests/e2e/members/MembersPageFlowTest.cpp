// The members page's own loading and revoking against the local service.
#include "MembersFlowFixture.h"

#include "members/CompanyMembersModel.h"

#include <QSignalSpy>

namespace {

using MembersPageFlowTest = MembersFlowTest;

Invite invitationOf(const QString &email)
{
    Invite invitation;
    invitation.name = QStringLiteral("Lan");
    invitation.email = email;
    invitation.role = QStringLiteral("finance");
    return invitation;
}

TEST_F(MembersPageFlowTest, LoadsThePendingListAndRevokesDownToNone)
{
    auto store = demoStore();
    CompanyMembersModel page(*store);
    // appear() starts the load and returns at once, so loading() is already true on the next line
    // and the result has to be waited for.
    page.appear();
    EXPECT_TRUE(page.loading());
    ASSERT_TRUE(waitUntil([&] { return !page.loading(); }));
    EXPECT_TRUE(page.loaded());
    EXPECT_TRUE(page.invitations().isEmpty());

    // This invitation goes through the store, not the page, so the page lists it only after the
    // reload below.
    ASSERT_TRUE(settle(store->invite(invitationOf("lan@example.com"), false)).value);
    QCoro::waitFor(page.reload(true));
    ASSERT_EQ(page.invitations().size(), 1);
    // A copy, because revoking changes the list that first() refers into.
    const PendingInvitation only = page.invitations().first();

    QCoro::waitFor(page.revoke(only));
    // Loaded with an empty list means "none pending", which is different from not loaded.
    EXPECT_TRUE(page.loaded());
    EXPECT_TRUE(page.invitations().isEmpty());
    EXPECT_FALSE(page.message().has_value());
}

TEST_F(MembersPageFlowTest, AnswerForAnotherCompanyIsDroppedAndThePageResets)
{
    auto store = demoStore();
    // Gives the first company an entry, so that an answer wrongly accepted after the switch would
    // show up as a row.
    ASSERT_TRUE(settle(store->invite(invitationOf("lan@example.com"), false)).value);
    auto other = demoStore();
    const LedgerSnapshot elsewhere = *other->snapshot();

    CompanyMembersModel page(*store);
    QSignalSpy resets(&page, &CompanyMembersModel::identityReset);
    // Must be armed before appear(): the delay keeps the request under way while the snapshot is
    // swapped below.
    service().armFault("GET", QStringLiteral("v1/invites"), QStringLiteral("delay"), 1500);
    page.appear();
    ASSERT_TRUE(page.loading());
    const QString first = page.identity();
    // The store moves to another company while the list is on its way.
    LedgerStoreTestAccess::setSnapshot(*store, elsewhere);
    EXPECT_NE(page.identity(), first);
    // The reset is announced during the swap itself, before the event loop runs again and before
    // the late answer arrives.
    EXPECT_EQ(resets.count(), 1);
    ASSERT_TRUE(waitUntil([&] { return !page.loading(); }));
    // The dropped answer leaves no list, no loaded state and no message, since it is neither a
    // result nor an error for the new company.
    EXPECT_TRUE(page.invitations().isEmpty());
    EXPECT_FALSE(page.loaded());
    EXPECT_FALSE(page.message().has_value());
}

TEST_F(MembersPageFlowTest, UncertainRevocationSaysSoAndAViewerLoadsNothing)
{
    auto store = demoStore();
    ASSERT_TRUE(settle(store->invite(invitationOf("lan@example.com"), false)).value);
    CompanyMembersModel page(*store);
    page.appear();
    ASSERT_TRUE(waitUntil([&] { return page.loaded(); }));
    const PendingInvitation target = page.invitations().first();
    service().armFault("POST", QStringLiteral("v1/invites/%1/revoke").arg(target.id),
                       QStringLiteral("drop"));
    QCoro::waitFor(page.revoke(target));
    EXPECT_EQ(page.message(),
              QStringLiteral("The revocation result is unconfirmed. Refresh the "
                             "activation list and check."));
    // With the outcome unknown the page cannot say whether the code still works, so it empties the
    // list and counts as not loaded until it is refreshed.
    EXPECT_TRUE(page.invitations().isEmpty());
    EXPECT_FALSE(page.loaded());

    auto viewer = demoStore(QStringLiteral("viewer"));
    CompanyMembersModel readOnly(*viewer);
    // The page's identity also carries the access level, here ending in "/read".
    EXPECT_TRUE(readOnly.identity().endsWith(QStringLiteral("/read")));
    readOnly.appear();
    ASSERT_TRUE(waitUntil([&] { return !readOnly.loading(); }));
    EXPECT_FALSE(readOnly.loaded());
    EXPECT_FALSE(readOnly.message().has_value());
}

} // namespace
