/*
 * Checks the state behind the profile page's name field without opening a page. A state starts
 * from the snapshot the page opened with, takes typing through setName, and is then given the
 * store's current snapshot with each question or step, so edits made elsewhere and changes of
 * member show up as a difference between the two. A save runs from beginSave to saveSucceeded or
 * saveFailed. A failure with an uncertain outcome leaves the sent name pending until beginCheck
 * and checkSucceeded settle it, which can end in a conflict for the user to resolve.
 */
#include "settings/ProfileFormState.h"
#include "support/SnapshotBuilders.h"

#include <gtest/gtest.h>

namespace {

using ProfileSnapshot = std::optional<LedgerSnapshot>;

// Builds a store snapshot for one member. With the defaults, two calls describe the same active
// member of the same company, so a test changes just the argument it is about, such as "c2" for
// another company.
ProfileSnapshot profileSnapshot(const QString &name, const char *company = "c1",
                                const char *member = "m1", bool active = true)
{
    LedgerSnapshot snapshot
        = SnapshotBuilders::snapshot(SnapshotBuilders::member(member, "partner", active));
    snapshot.company.id = QLatin1String(company);
    // The name is set on the snapshot's current member after building; the tests below expect the
    // state to take its original name from there.
    snapshot.currentMember.name = name;
    return snapshot;
}

TEST(ProfileFormStateTest, SaveNeedsAValidChangedNameOfTheSameMember)
{
    struct Case
    {
        const char *label;
        QString typed;
        ProfileSnapshot now;
        // The two answers are independent. A draft can differ from the original and still not be
        // savable, as with 121 characters, so the page can know of unsaved typing that it may not
        // send.
        bool canSave, hasChanges;
    };
    const ProfileSnapshot opened = profileSnapshot(QStringLiteral("Lan"));
    // Names are compared and measured after trimming: "  Lan \n" equals the original "Lan" and is
    // no change, while three spaces become an empty name, which is a change but not a valid one.
    // The limit includes 120 characters. From "another company" on, the typed name is fine and the
    // current snapshot is what forbids saving.
    const Case cases[] = {
        { "a new name", QStringLiteral("Lan Pham"), opened, true, true },
        { "the same name in spaces", QStringLiteral("  Lan \n"), opened, false, false },
        { "only spaces", QStringLiteral("   "), opened, false, true },
        { "121 characters", QString(121, QLatin1Char('a')), opened, false, true },
        { "120 characters", QString(120, QLatin1Char('a')), opened, true, true },
        { "a line feed inside", QStringLiteral("Lan\nPham"), opened, false, true },
        { "an escape inside", QStringLiteral("Lan\x1b[31mPham"), opened, false, true },
        { "a tab inside", QStringLiteral("Lan\tPham"), opened, false, true },
        { "another company", QStringLiteral("Lan Pham"), profileSnapshot("Lan", "c2"), false,
          true },
        { "another member", QStringLiteral("Lan Pham"), profileSnapshot("Lan", "c1", "m2"), false,
          true },
        { "deactivated", QStringLiteral("Lan Pham"), profileSnapshot("Lan", "c1", "m1", false),
          false, true },
        { "signed out", QStringLiteral("Lan Pham"), std::nullopt, false, true },
        { "renamed elsewhere", QStringLiteral("Lan Pham"), profileSnapshot("Lan T."), false, true },
    };
    for (const Case &c : cases) {
        // The state always opens on the same snapshot, and c.now stands for what the store holds
        // later. The two differ in the last five cases.
        ProfileFormState state(opened);
        state.setName(c.typed);
        EXPECT_EQ(state.canSave(c.now), c.canSave) << c.label;
        // hasChanges takes no snapshot: it compares the draft with the name the page opened with,
        // so signing out or a rename elsewhere does not hide the user's typing.
        EXPECT_EQ(state.hasChanges(), c.hasChanges) << c.label;
    }
}

// The note under the field says why the name cannot be saved: its length, or a control
// character in it; nothing while it can be.
TEST(ProfileFormStateTest, TheNameProblemSaysWhyTheNameCannotBeSaved)
{
    const QString length = QStringLiteral("Enter a display name containing 1–120 characters.");
    const QString control = QStringLiteral(
        "The name must not contain line breaks, tabs, text direction controls, or other control "
        "characters.");
    // Where a character stands decides the result: line breaks around the name are trimmed away
    // and accepted, but a line feed or U+2028 inside is refused. A lone zero-width space is one
    // code unit, yet it gets the length message, as a blank name does. The combining marks show
    // that counting what a reader sees as characters is not enough, since 20,001 code units would
    // then pass as one.
    const struct
    {
        const char *label;
        QString typed;
        std::optional<QString> problem;
    } cases[] = {
        { "a good name", QStringLiteral("Lan Pham"), std::nullopt },
        { "line breaks around it", QStringLiteral("\u2028Lan Pham\r\n"), std::nullopt },
        { "blank", QStringLiteral(" "), length },
        { "121 characters", QString(121, QLatin1Char('a')), length },
        { "a line feed inside", QStringLiteral("Lan\nPham"), control },
        { "DEL inside", QStringLiteral("Lan\x7fPham"), control },
        { "a line separator inside", QStringLiteral("Lan\u2028Pham"), control },
        { "a first strong isolate inside", QStringLiteral("Lan\u2068Pham"), control },
        { "only a zero-width space", QStringLiteral("\u200b"), length },
        // One character to a reader, 40 KB in every member's snapshot.
        { "one letter and 20,000 combining marks",
          QStringLiteral("a") + QString(20000, QChar(0x0301)), length },
    };
    for (const auto &c : cases) {
        ProfileFormState state(profileSnapshot(QStringLiteral("Lan")));
        state.setName(c.typed);
        EXPECT_EQ(state.nameProblem(QStringLiteral("en-US")), c.problem) << c.label;
        // nameValid must agree with nameProblem in each case, so a name is never refused without a
        // reason or given a reason while it is accepted.
        EXPECT_EQ(state.nameValid(), !c.problem.has_value()) << c.label;
    }
    // The language comes from the locale passed with the call, not from the state, so the same
    // state can answer in another language.
    ProfileFormState state(profileSnapshot(QStringLiteral("Lan")));
    state.setName(QStringLiteral("Lan\tPham"));
    EXPECT_EQ(state.nameProblem(QStringLiteral("vi-VN")),
              QStringLiteral("Tên không được chứa dấu xuống dòng, tab, ký tự điều khiển hướng chữ "
                             "hoặc ký tự điều khiển khác."));
}

TEST(ProfileFormStateTest, OpenedWithoutSnapshotNeverSaves)
{
    // Opened without a snapshot, the state has no member to hold the later snapshot against. It
    // therefore refuses even a signed-in member and a valid name, and beginSave returns nothing to
    // send.
    ProfileFormState state(std::nullopt);
    EXPECT_EQ(state.email(), QString());
    EXPECT_EQ(state.draft(), (ProfileNameDraft{ {}, {}, std::nullopt }));
    state.setName(QStringLiteral("Lan"));
    EXPECT_FALSE(state.canSave(profileSnapshot(QStringLiteral("Lan"))));
    EXPECT_FALSE(state.beginSave(profileSnapshot(QStringLiteral("Lan")), false));
}

TEST(ProfileFormStateTest, SendsTheTrimmedNameOnceAndClosesOnSuccess)
{
    const ProfileSnapshot opened = profileSnapshot(QStringLiteral("Lan"));
    ProfileFormState state(opened);
    state.setName(QStringLiteral("  Lan Pham\n"));
    // The second argument says whether the store is busy. A refusal must leave the state
    // untouched, because the next line starts the same save successfully.
    EXPECT_FALSE(state.beginSave(opened, true)) << "the store is busy";
    // The result is the name to send, already trimmed: "  Lan Pham\n" goes out as "Lan Pham". An
    // empty optional means that no save was started.
    EXPECT_EQ(state.beginSave(opened, false), QStringLiteral("Lan Pham"));
    EXPECT_TRUE(state.submitting());
    EXPECT_FALSE(state.beginSave(opened, false)) << "one save at a time";
    EXPECT_EQ(state.saveSucceeded(profileSnapshot(QStringLiteral("Lan Pham"))),
              ProfileFormState::Next::close);
    EXPECT_FALSE(state.submitting());

    // A save that ends after the member changed closes nothing and says nothing.
    ProfileFormState late(opened);
    late.setName(QStringLiteral("Lan Pham"));
    ASSERT_TRUE(late.beginSave(opened, false));
    // The snapshot now belongs to company c2, so the finished save is not about the member on
    // screen and the page has to stay open.
    EXPECT_EQ(late.saveSucceeded(profileSnapshot("Lan", "c2")), ProfileFormState::Next::stay);
    ProfileFormState lateFailure(opened);
    lateFailure.setName(QStringLiteral("Lan Pham"));
    ASSERT_TRUE(lateFailure.beginSave(opened, false));
    // Reported as uncertain, but for another company: no message is shown and no name is left
    // pending. Submitting still has to end, or the state would stay stuck in a save.
    lateFailure.saveFailed(profileSnapshot("Lan", "c2"), true, QStringLiteral("lost"));
    EXPECT_FALSE(lateFailure.message());
    EXPECT_FALSE(lateFailure.draft().pendingName);
    EXPECT_FALSE(lateFailure.submitting());
}

TEST(ProfileFormStateTest, AFailureKeepsTheTypingAndOnlyAnUncertainOneLocks)
{
    const ProfileSnapshot opened = profileSnapshot(QStringLiteral("Lan"));
    for (bool uncertain : { false, true }) {
        ProfileFormState state(opened);
        state.setName(QStringLiteral(" Lan Pham "));
        ASSERT_TRUE(state.beginSave(opened, false));
        // The failure arrives with the same member still signed in, so the message is kept. The
        // uncertain flag alone decides whether the user may try again or has to check first.
        state.saveFailed(opened, uncertain, QStringLiteral("failed"));
        EXPECT_EQ(state.message(), QStringLiteral("failed"));
        EXPECT_EQ(state.draft().name, QStringLiteral(" Lan Pham "));
        EXPECT_EQ(state.draft().originalName, QStringLiteral("Lan"));
        EXPECT_EQ(state.showsUnknownOutcome(), uncertain);
        // After a definite failure the draft can be sent again at once. While the outcome is
        // unknown a second save is refused, as the first may have gone through.
        EXPECT_EQ(state.canSave(opened), !uncertain);
        EXPECT_TRUE(state.hasChanges());
        if (uncertain) {
            // The pending name is the trimmed one that was sent, while the draft keeps the spaces
            // as typed. A later check compares against what was sent, so the two are stored apart.
            EXPECT_EQ(state.draft().pendingName, QStringLiteral("Lan Pham"));
            state.setName(QStringLiteral("typed while locked"));
            EXPECT_EQ(state.draft().name, QStringLiteral(" Lan Pham ")) << "the field is locked";
            // The sent name showing up is no conflict while it may be this page's own save.
            EXPECT_FALSE(state.showsConflict(profileSnapshot(QStringLiteral("Lan Pham"))));
        }
    }
}

// Walks a save with an unknown outcome through a check. The name found in the store decides among
// three results: the sent name closes the page, the original name allows another try, and any
// other name is a conflict.
TEST(ProfileFormStateTest, TheCheckSettlesAnUnknownOutcomeByTheNameFound)
{
    struct Case
    {
        const char *label;
        const char *found;
        ProfileFormState::Next next;
        // The draft fields are the original name, the typed name and the pending name, in that
        // order. In the conflict case the pending name stays set, as the user has yet to decide;
        // the other two results clear it.
        ProfileNameDraft draft;
        bool message, conflict;
        const char *compared;
    };
    const Case cases[] = {
        { "the sent name: saved",
          "Lan Pham",
          ProfileFormState::Next::close,
          { "Lan Pham", "Lan Pham", std::nullopt },
          false,
          false,
          nullptr },
        { "the original: not saved",
          "Lan",
          ProfileFormState::Next::stay,
          { "Lan", "Lan Pham", std::nullopt },
          true,
          false,
          nullptr },
        { "a third name: conflict",
          "Lan T.",
          ProfileFormState::Next::stay,
          { "Lan", "Lan Pham", QStringLiteral("Lan Pham") },
          false,
          true,
          "Lan T." },
    };
    const ProfileSnapshot opened = profileSnapshot(QStringLiteral("Lan"));
    for (const Case &c : cases) {
        ProfileFormState state(opened);
        state.setName(QStringLiteral("Lan Pham"));
        ASSERT_TRUE(state.beginSave(opened, false));
        state.saveFailed(opened, true, QStringLiteral("lost"));
        EXPECT_FALSE(state.beginCheck(opened, true)) << "the store is busy";
        // The refused call above must not have started anything, or this one would fail.
        ASSERT_TRUE(state.beginCheck(opened, false)) << c.label;
        EXPECT_FALSE(state.message()) << "a check starts without the old message";
        const ProfileSnapshot now = profileSnapshot(QString::fromUtf8(c.found));
        EXPECT_EQ(state.checkSucceeded(now, QStringLiteral("en-US")), c.next) << c.label;
        EXPECT_EQ(state.draft(), c.draft) << c.label;
        EXPECT_EQ(state.message().has_value(), c.message) << c.label;
        // Only finding the original name leaves a message: the page stays open with the draft, and
        // the user has to learn that nothing was saved.
        if (c.message) {
            EXPECT_EQ(*state.message(),
                      QStringLiteral("Your profile still has the original name. Your draft has "
                                     "been kept; review it before saving again."));
        }
        EXPECT_EQ(state.showsConflict(now), c.conflict) << c.label;
        // The compared name is the one found in the store, here "Lan T.", and is set only for a
        // conflict. In the other cases there is nothing to set beside the draft.
        EXPECT_EQ(state.comparedName(),
                  c.compared ? std::optional<QString>(QString::fromUtf8(c.compared)) : std::nullopt)
            << c.label;
        EXPECT_FALSE(state.submitting());
    }

    // A failed check keeps the name pending, to check again.
    ProfileFormState state(opened);
    state.setName(QStringLiteral("Lan Pham"));
    ASSERT_TRUE(state.beginSave(opened, false));
    state.saveFailed(opened, true, QStringLiteral("lost"));
    ASSERT_TRUE(state.beginCheck(opened, false));
    // A failed check proves nothing about the save, so the state replaces the message, ends the
    // check and keeps "Lan Pham" pending. The last line shows that another check can start right
    // away.
    state.checkFailed(opened, QStringLiteral("unreachable"));
    EXPECT_EQ(state.message(), QStringLiteral("unreachable"));
    EXPECT_EQ(state.draft().pendingName, QStringLiteral("Lan Pham"));
    EXPECT_TRUE(state.beginCheck(opened, false));
}

TEST(ProfileFormStateTest, AConflictIsResolvedEitherWay)
{
    const ProfileSnapshot opened = profileSnapshot(QStringLiteral("Lan"));
    const ProfileSnapshot renamed = profileSnapshot(QStringLiteral("Lan T."));
    for (bool keep : { false, true }) {
        ProfileFormState state(opened);
        // The conflict comes from the store's name differing from the one the page opened with,
        // "Lan T." against "Lan", so it needs no typing.
        EXPECT_TRUE(state.showsConflict(renamed)) << "even with nothing typed";
        state.setName(QStringLiteral("Lan Pham"));
        EXPECT_FALSE(state.canSave(renamed));
        // Both answers take the store's name as the new original, which is what ends the conflict.
        // They differ in the draft: keepDraft leaves "Lan Pham" and useCurrentName replaces it
        // with "Lan T.".
        if (keep)
            state.keepDraft(renamed);
        else
            state.useCurrentName(renamed);
        EXPECT_FALSE(state.showsConflict(renamed));
        EXPECT_EQ(state.draft().originalName, QStringLiteral("Lan T."));
        EXPECT_EQ(state.draft().name, keep ? QStringLiteral("Lan Pham") : QStringLiteral("Lan T."));
        // Saving compares the draft with the new original. A kept "Lan Pham" differs from "Lan T."
        // and can be sent; the adopted name is equal to it, so there is nothing to save.
        EXPECT_EQ(state.canSave(renamed), keep);
    }
    // Without a snapshot neither answer does anything.
    ProfileFormState state(opened);
    state.setName(QStringLiteral("Lan Pham"));
    // With no current name to take over, both calls must leave the original and the draft as they
    // were, so the user's typing is not lost.
    state.useCurrentName(std::nullopt);
    state.keepDraft(std::nullopt);
    EXPECT_EQ(state.draft(), (ProfileNameDraft{ "Lan", "Lan Pham", std::nullopt }));
}

} // namespace
