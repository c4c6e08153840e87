// The members page as a window against the local service: what a viewer is offered, the
// question before a code is revoked, and the member form opened from the page.
#include "MembersFlowFixture.h"

#include "foundation/LedgerFormSection.h"
#include "members/CompanyMembersView.h"
#include "members/MemberForm.h"
#include "members/MemberFormModel.h"
#include "members/MemberRows.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

using MembersPageViewTest = MembersFlowTest;

Invite pageInvitation(const QString &name, const QString &email)
{
    Invite invitation;
    invitation.name = name;
    invitation.email = email;
    invitation.role = QStringLiteral("finance");
    return invitation;
}

// Finds the button by its object name, not its label. A null box or an unknown name gives null, so
// callers assert the box before they click.
QPushButton *messageButton(QMessageBox *box, const char *name)
{
    return box ? box->findChild<QPushButton *>(QLatin1String(name)) : nullptr;
}

TEST_F(MembersPageViewTest, ViewerSeesMembersOnlyWithoutCreateOrPermissions)
{
    auto store = demoStore(QStringLiteral("viewer"));
    CompanyMembersView page(*store, false);
    page.resize(720, 640);
    page.show();
    // Waits for loading to end rather than for loaded(), because a viewer's page does not become
    // loaded.
    ASSERT_TRUE(waitUntil([&] { return !page.model().loading(); }));

    // The two are withheld differently: the create button does not exist for a viewer, while the
    // pending section exists but is hidden.
    EXPECT_EQ(page.createButton(), nullptr);
    EXPECT_EQ(page.actionButtons().size(), 2);
    EXPECT_FALSE(page.pendingSection()->isVisibleTo(&page));
    // One row for each member in the snapshot, so a viewer sees everybody and lacks only the
    // permissions button on each row.
    ASSERT_EQ(page.memberRows().size(), store->snapshot()->members.size());
    for (MemberRow *row : page.memberRows())
        EXPECT_FALSE(row->permissionsButton()->isVisibleTo(&page));
    // The sample company shows no addresses.
    EXPECT_TRUE(page.visibleTexts().contains(QStringLiteral("Trial account")));
    EXPECT_FALSE(page.visibleTexts().contains(QStringLiteral("Awaiting activation")));
}

// Two invitations are needed here: one answer is Cancel on Lan's row, the other confirms on
// Minh's, and Lan's must be the one left.
TEST_F(MembersPageViewTest, RevokeAsksFirstAndOnlyTheConfirmedCodeGoes)
{
    auto store = demoStore();
    ASSERT_TRUE(settle(store->invite(pageInvitation("Lan", "lan@example.com"), false)).value);
    ASSERT_TRUE(settle(store->invite(pageInvitation("Minh", "minh@example.com"), false)).value);
    CompanyMembersView page(*store, false);
    page.resize(720, 760);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return page.model().loaded(); }));
    ASSERT_EQ(page.invitationRows().size(), 2);
    EXPECT_TRUE(page.visibleTexts().contains(QStringLiteral("Minh")));

    // Pressing Revoke only asks; answering Cancel sends nothing.
    page.invitationRows().first()->revokeButton()->click();
    QMessageBox *question = page.revokeConfirmation();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(), QStringLiteral("Revoke this account's activation code?"));
    EXPECT_TRUE(question->informativeText().startsWith(QStringLiteral("Lan · lan@example.com\n")));
    // The model remembers which invitation is being asked about while the question is open. Cancel
    // clears it, so a later answer cannot act on an old target.
    ASSERT_TRUE(page.model().revokeTarget().has_value());
    messageButton(question, "cancel")->click();
    EXPECT_FALSE(page.model().revokeTarget().has_value());
    // Asked through the store again, not read from the page, so a revocation sent despite Cancel
    // would show here.
    EXPECT_EQ(settle(store->loadInvitations(false)).value->size(), 2);

    page.invitationRows().at(1)->revokeButton()->click();
    ASSERT_NE(page.revokeConfirmation(), nullptr);
    messageButton(page.revokeConfirmation(), "revoke")->click();
    // loaded() was already true before the click, so waiting for it alone could pass before the
    // revocation has finished.
    ASSERT_TRUE(waitUntil([&] { return page.model().loaded() && !page.model().revoking(); }));
    ASSERT_EQ(page.model().invitations().size(), 1);
    EXPECT_EQ(page.model().invitations().first().email, QStringLiteral("lan@example.com"));
    const auto remaining = settle(store->loadInvitations(false));
    ASSERT_EQ(remaining.value->size(), 1);
    EXPECT_EQ(remaining.value->first().email, QStringLiteral("lan@example.com"));
}

TEST_F(MembersPageViewTest, InvitationRowsOutliveTheirOwnClickAndAStoreRefresh)
{
    auto store = demoStore();
    ASSERT_TRUE(settle(store->invite(pageInvitation("Lan", "lan@example.com"), false)).value);
    CompanyMembersView page(*store, false);
    page.resize(720, 760);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return page.model().loaded(); }));
    ASSERT_EQ(page.invitationRows().size(), 1);
    // A QPointer turns null when its object is deleted, so the test can notice a destroyed row
    // without touching freed memory.
    const QPointer<InvitationRow> row = page.invitationRows().first();

    // Asking to revoke changes what the page shows while the row's click is still running.
    bool aliveAfterHandlers = false;
    // Slots run in the order they were connected. This one comes after the page's own, so it
    // records whether the row is still alive once they have changed the page.
    QObject::connect(row->revokeButton(), &QPushButton::clicked, &page,
                     [&] { aliveAfterHandlers = !row.isNull(); });
    row->revokeButton()->click();
    EXPECT_TRUE(aliveAfterHandlers);
    ASSERT_NE(page.revokeConfirmation(), nullptr);
    messageButton(page.revokeConfirmation(), "cancel")->click();

    // A refresh of the company leaves the row in place.
    EXPECT_FALSE(settle(store->refresh(false)));
    // deleteLater() only posts an event. Delivering these events now makes a row that was merely
    // scheduled for deletion disappear before the check, instead of passing it by luck.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(row);
    // The same object is expected, not an equal replacement: the refresh must not rebuild rows
    // whose invitation is unchanged.
    EXPECT_EQ(page.invitationRows().first(), row.data());
    EXPECT_TRUE(row->revokeButton()->isEnabled());
    EXPECT_TRUE(row->texts().contains(QStringLiteral("lan@example.com")));
}

// Follows the lock on navigation through a whole visit to the form: free before, held while the
// form is open, free again once it is closed and the page has reloaded.
TEST_F(MembersPageViewTest, CreateOpensTheFormAndClosingItReloads)
{
    auto store = demoStore();
    CompanyMembersView page(*store, false);
    page.resize(720, 760);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return page.model().loaded(); }));
    ASSERT_NE(page.createButton(), nullptr);
    EXPECT_FALSE(page.navigationLocked());

    page.createButton()->click();
    MemberForm *form = page.memberForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), QStringLiteral("Create account"));
    EXPECT_TRUE(page.navigationLocked());
    // Nothing else starts while the form is open.
    page.openForm(std::nullopt);
    // The same pointer shows that the second openForm() was ignored and did not replace the open
    // form along with whatever had been typed.
    EXPECT_EQ(page.memberForm(), form);

    // The form's own Cancel closes it (nothing typed, nothing asked) and the page reloads.
    form->cancelButton()->click();
    // Closing is complete only when the page has let go of the form, so the test waits for
    // memberForm() to become null before looking at the reload.
    ASSERT_TRUE(waitUntil([&] { return page.memberForm() == nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return page.model().loaded(); }));
    EXPECT_FALSE(page.navigationLocked());

    // A manager opens the form of a non-owner member from its row.
    MemberRow *finance = nullptr;
    const QList<Member> members = store->snapshot()->members;
    // Rows and members share one order, so index i in the snapshot is also row i on the page. If
    // several members had the finance role, the last would be taken.
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (members.at(i).role == u"finance")
            finance = page.memberRows().at(i);
    }
    ASSERT_NE(finance, nullptr);
    ASSERT_TRUE(finance->permissionsButton()->isVisibleTo(&page));
    finance->permissionsButton()->click();
    ASSERT_NE(page.memberForm(), nullptr);
    EXPECT_EQ(page.memberForm()->title(), QStringLiteral("Permissions"));
    // The form carries the member of the clicked row, which together with the other title shows it
    // was opened for editing and not for a new account.
    EXPECT_EQ(page.memberForm()->model().member()->role, QStringLiteral("finance"));
}

} // namespace
