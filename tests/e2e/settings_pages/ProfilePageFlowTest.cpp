// The profile page against the local service: a save whose answer is lost and the check that
// settles it, a rename from another session, and the service's own name rule.
#include "SettingsPagesFixture.h"

#include "settings/ProfileForm.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using ProfilePageFlowTest = SettingsPagesTest;

// Replaces the field's text as typing would.
void retypeProfileName(ProfileForm &page, const QString &text)
{
    // keyClicks inserts at the cursor, so the old text has to be selected and deleted first or the
    // new name would be mixed into it. Key events also make the line edit emit textEdited, which
    // setText does not.
    page.nameField()->selectAll();
    QTest::keyClick(page.nameField(), Qt::Key_Delete);
    QTest::keyClicks(page.nameField(), text);
}

TEST_F(ProfilePageFlowTest, ADroppedReplyGoesPendingAndTheCheckClosesThePage)
{
    auto store = demoStore();
    auto directory = directoryWith(*store, SettingsSheet::profile);
    // The cast gives null if the directory opened some other page, and the assertion then ends the
    // test before the pointer is used.
    auto *page = qobject_cast<ProfileForm *>(directory->page());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->emailLabel()->text(), store->snapshot()->currentMember.email);
    EXPECT_EQ(page->nameField()->text(), store->snapshot()->currentMember.name);
    EXPECT_FALSE(page->saveButton()->isEnabled()) << "nothing changed yet";

    // The padding is deliberate: the pending name checked below is "Lan Pham" without the outer
    // spaces, so trimming happens before the name is held as sent.
    retypeProfileName(*page, QStringLiteral("  Lan Pham "));
    EXPECT_TRUE(page->saveButton()->isEnabled());
    EXPECT_TRUE(directory->navigationLocked()) << "typing holds the directory";
    // The fault has to be armed before the key that saves, or the PATCH would get its normal
    // answer.
    service().armFault("PATCH", QStringLiteral("v1/me/profile"), QStringLiteral("drop"));
    QTest::keyClick(page->nameField(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return !page->state().submitting(); }));

    EXPECT_EQ(page->state().draft().pendingName, QStringLiteral("Lan Pham"));
    EXPECT_FALSE(page->nameField()->isEnabled());
    EXPECT_FALSE(page->saveButton()->isEnabled());
    EXPECT_TRUE(page->checkButton()->isVisibleTo(page));
    EXPECT_TRUE(page->visibleTexts().contains(
        QStringLiteral("The save result is unconfirmed. Check your current profile before making "
                       "changes that might overwrite other updates.")));
    EXPECT_TRUE(directory->navigationLocked());
    // Counted here and again after the check, so that a check which settled the matter by sending
    // a second PATCH would show up as 2.
    EXPECT_EQ(service().requestCount("PATCH", QStringLiteral("v1/me/profile")), 1);

    page->checkButton()->click();
    // An empty sheet() means the page has closed, so from here on the test reads the directory,
    // the store and the service, and no longer touches the page pointer.
    ASSERT_TRUE(waitUntil([&] { return !directory->sheet(); })) << "the check found it saved";
    EXPECT_EQ(store->snapshot()->currentMember.name, QStringLiteral("Lan Pham"));
    EXPECT_FALSE(directory->navigationLocked());
    EXPECT_EQ(service().requestCount("PATCH", QStringLiteral("v1/me/profile")), 1)
        << "the page never sends again by itself";
}

TEST_F(ProfilePageFlowTest, ARenameFromAnotherSessionShowsTheConflict)
{
    auto store = demoStore();
    auto directory = directoryWith(*store, SettingsSheet::profile);
    auto *page = qobject_cast<ProfileForm *>(directory->page());
    ASSERT_TRUE(page);
    // The draft must exist before the other name arrives, because the conflict is between an
    // unsaved edit and a changed profile.
    retypeProfileName(*page, QStringLiteral("Lan Draft"));

    // This request goes straight to the service with the member's own token, past the page and the
    // store; the refresh below then brings the new name into the store.
    const RawReply renamed
        = call("PATCH", QStringLiteral("v1/me/profile"),
               QJsonObject{ { "name", QStringLiteral("Lan Elsewhere") } }, tokenOf(*store));
    ASSERT_EQ(renamed.status, 200) << renamed.body.toStdString();
    ASSERT_FALSE(settle(store->refresh(false)));

    // Comparing pointers shows that it is the same page object, which still holds the draft and
    // can still be used below.
    ASSERT_EQ(directory->page(), page) << "a new name alone does not close the page";
    EXPECT_TRUE(page->useCurrentButton()->isVisibleTo(page));
    EXPECT_TRUE(page->visibleTexts().contains(QStringLiteral("Lan Elsewhere")));
    EXPECT_FALSE(page->saveButton()->isEnabled()) << "no save over a change not seen";

    page->keepDraftButton()->click();
    EXPECT_EQ(page->nameField()->text(), QStringLiteral("Lan Draft"));
    EXPECT_FALSE(page->useCurrentButton()->isVisibleTo(page));
    // Asserted rather than expected, since a click on a disabled button does nothing and the wait
    // below would only time out.
    ASSERT_TRUE(page->saveButton()->isEnabled());
    page->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !directory->sheet(); }));
    EXPECT_EQ(serviceSnapshot(*store).currentMember.name, QStringLiteral("Lan Draft"));
}

// The counterpart of the dropped reply: there the check finds the new name and closes the page,
// here it finds the old one, clears the pending name and gives the draft back for editing.
TEST_F(ProfilePageFlowTest, AnUnavailableServiceLeavesTheOutcomeToTheCheck)
{
    auto store = demoStore();
    auto directory = directoryWith(*store, SettingsSheet::profile);
    auto *page = qobject_cast<ProfileForm *>(directory->page());
    ASSERT_TRUE(page);
    retypeProfileName(*page, QStringLiteral("Lan Pham"));
    service().armFault("PATCH", QStringLiteral("v1/me/profile"), QStringLiteral("unavailable"));
    page->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !page->state().submitting(); }));
    // 503 is 500 or above: the outcome counts as unknown even though nothing was done.
    EXPECT_TRUE(page->state().draft().pendingName);
    page->checkButton()->click();
    // The check runs under the same submitting() state as a save, so the same wait serves for
    // both.
    ASSERT_TRUE(waitUntil([&] { return !page->state().submitting(); }));
    EXPECT_FALSE(page->state().draft().pendingName);
    EXPECT_TRUE(page->visibleTexts().contains(
        QStringLiteral("Your profile still has the original name. Your draft has been kept; "
                       "review it before saving again.")));
    EXPECT_TRUE(page->nameField()->isEnabled());
    EXPECT_EQ(page->nameField()->text(), QStringLiteral("Lan Pham"));
    EXPECT_TRUE(page->saveButton()->isEnabled());
    EXPECT_FALSE(store->errorMessage()) << "the page reports inline only";
}

TEST_F(ProfilePageFlowTest, TheServiceTakesOneToOneHundredTwentyCharactersTrimmed)
{
    auto store = demoStore();
    const QString token = tokenOf(*store);
    // Four emoji held together by three joiners: 7 code points and 11 UTF-16 units, yet one
    // character to a reader. 120 of them are 1320 units and still pass, so the limit can't be
    // counting QString's size().
    const QString family = QString::fromUtf8("👨‍👩‍👧‍👦");
    const QString accent = QStringLiteral("e\u0301");
    struct Case
    {
        const char *label;
        QString sent;
        bool accepted;
    };
    // Each limit is tried on both sides, 120 against 121. The padded case has 122 characters as
    // sent and 120 once trimmed, so it passes only if trimming comes before counting; the blank
    // one trims to nothing and falls below the minimum of one.
    const Case cases[] = {
        { "120 families", family.repeated(120), true },
        { "121 families", family.repeated(121), false },
        { "120 combining accents in spaces",
          QStringLiteral(" ") + accent.repeated(120) + QStringLiteral("\n"), true },
        { "121 combining accents", accent.repeated(121), false },
        { "blank", QStringLiteral(" \t\n"), false },
        { "one letter", QStringLiteral("X"), true },
    };
    for (const Case &c : cases) {
        // Read anew for each case because an accepted name stays in place for the next: the 121
        // families must leave the 120 from the case before.
        const QString before = serviceSnapshot(*store).currentMember.name;
        const RawReply reply = call("PATCH", QStringLiteral("v1/me/profile"),
                                    QJsonObject{ { "name", c.sent } }, token);
        const QString after = serviceSnapshot(*store).currentMember.name;
        if (c.accepted) {
            EXPECT_EQ(reply.status, 200) << c.label;
            EXPECT_EQ(after, c.sent.trimmed()) << c.label;
        } else {
            EXPECT_EQ(reply.status, 400) << c.label;
            EXPECT_EQ(json(reply).value("error").toObject().value("code").toString(),
                      QStringLiteral("invalid_input"))
                << c.label;
            EXPECT_EQ(after, before) << c.label;
        }
    }
}

} // namespace
