/*
 * Drives the member form through its widgets and checks that what is picked, clicked or inserted
 * reaches the form model, and that the model's verdicts return as visible hints, enabled controls
 * and picker entries. A test builds a model on the fixture's store, from no member for an
 * invitation or from an existing member for an edit, then puts a view over it with shown(). The
 * model is declared before the view, so it is destroyed after the view that refers to it. SetUp()
 * seeds the store with a company whose owner is signed in; tests that need another snapshot or
 * language change that same store.
 */
#include "MembersFixture.h"
#include "support/CodePointText.h"

#include "foundation/LedgerTextSize.h"
#include "members/MemberAccountGrants.h"
#include "members/MemberAdvancedSheet.h"
#include "members/MemberFormModel.h"
#include "members/MemberFormView.h"
#include "shared/PermissionToggleRow.h"
#include "support/TestFonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace MembersFixture;
using SnapshotBuilders::member;

namespace {

// The signed-in owner faces an administrator, a finance member and a second owner, so a test can
// pick the kind of record it edits by its place in m_others.
class MemberFormViewTest : public MembersStoreTest
{
protected:
    void SetUp() override
    {
        MembersStoreTest::SetUp();
        Member boss = member("boss", "owner");
        m_others = { member("adm", "admin"), member("fin", "finance"), member("own2", "owner") };
        // The finance member starts with one explicit company permission and may only view account
        // A. The bookkeeping and management tests count on this start: no daily actions, and no
        // viewCompany.
        m_others[1].permissions = QList<QString>{ "exportData" };
        m_others[1].accountGrants = QList<AccountGrant>{ grant("A", { "view" }) };
        // A and B can be offered to a partner, while E, of the employee kind, is there to prove
        // that it is left out.
        setSnapshot(company(boss, m_others,
                            { operating("A"), operating("B"), reserve("E", "employee", "fin") }));
    }

    // The view takes the model by reference, so the caller must declare the model before the
    // returned pointer.
    std::unique_ptr<MemberFormView> shown(MemberFormModel &model)
    {
        auto view = std::make_unique<MemberFormView>(model);
        view->resize(520, 460);
        view->show();
        return view;
    }

    // Lists the texts in picker order, so comparing the whole list also catches an extra, missing
    // or moved entry.
    static QStringList entries(const QComboBox *picker)
    {
        QStringList texts;
        for (int i = 0; i < picker->count(); ++i)
            texts.append(picker->itemText(i));
        return texts;
    }

    // Plays a user who picks the role at index and then answers the question it raises. The index
    // counts the picker's own entries, so 0 is Partner in an invitation.
    static void answer(MemberFormView &view, int index, bool confirm)
    {
        // Qt emits activated for a user's choice and not for setCurrentIndex(), so the signal is
        // raised by hand.
        emit view.rolePicker()->activated(index);
        // A failed ASSERT leaves this helper only; the calling test carries on with its next line.
        ASSERT_NE(view.roleConfirmation(), nullptr);
        for (QAbstractButton *button : view.roleConfirmation()->buttons()) {
            // Both sides are booleans: confirm true finds the accepting button, and confirm false
            // finds the first button with another role.
            if ((view.roleConfirmation()->buttonRole(button) == QMessageBox::AcceptRole)
                == confirm) {
                button->click();
                // The click answers the question, so the loop must not ask the view for its
                // confirmation again.
                return;
            }
        }
    }

    // Index 0 is the administrator, 1 the finance member and 2 the second owner; the tests rely on
    // this order.
    QList<Member> m_others;
};

TEST_F(MemberFormViewTest, InvitationStartsAsEmployeeAndOpensUpAfterAConfirmedRole)
{
    // Passing no member makes this an invitation rather than an edit.
    MemberFormModel model(store(), std::nullopt);
    auto view = shown(model);
    ASSERT_NE(view->nameField(), nullptr);
    // The toggle does not exist at all here, unlike the scope picker and the advanced button
    // below, which exist but are hidden.
    EXPECT_EQ(view->activeToggle(), nullptr);
    // Neither an owner nor an administrator can be invited through this list.
    EXPECT_EQ(entries(view->rolePicker()), (QStringList{ "Partner", "Finance", "Employee" }));
    EXPECT_EQ(view->rolePicker()->currentText(), QStringLiteral("Employee"));
    const QStringList texts = view->visibleTexts();
    EXPECT_TRUE(texts.contains("Own dedicated accounts"));
    // isVisibleTo() tells whether the widget would show if the form did, so the answer does not
    // depend on the state of the window.
    EXPECT_FALSE(view->scopePicker()->isVisibleTo(view.get()));
    EXPECT_FALSE(view->recordingToggle()->isEnabled());
    EXPECT_FALSE(view->advancedButton()->isVisibleTo(view.get()));
    EXPECT_FALSE(texts.contains("Existing permissions are retained. Review them under more "
                                "permissions; role changes require confirmation."));
    EXPECT_TRUE(texts.contains("No accounts yet")) << "no employee account suits an invitee";
    EXPECT_TRUE(texts.contains(QString::fromUtf8(
        "Give the code to the user. They should select “Join company” on the login page and set "
        "their own password. No email has been sent.")));

    // Cancelling only forgets the choice.
    answer(*view, 0, false);
    // The model keeps the old role until the question is accepted, so after a cancel the model and
    // the picker still agree.
    EXPECT_EQ(model.role(), QStringLiteral("employee"));
    EXPECT_EQ(view->rolePicker()->currentText(), QStringLiteral("Employee"));
    answer(*view, 0, true);
    EXPECT_EQ(model.role(), QStringLiteral("partner"));
    // A partner's scope is shown but fixed: the picker appears with its one answer and stays
    // disabled.
    EXPECT_TRUE(view->scopePicker()->isVisibleTo(view.get()));
    EXPECT_EQ(view->scopePicker()->currentText(), QStringLiteral("Whole company"));
    EXPECT_FALSE(view->scopePicker()->isEnabled());
    EXPECT_TRUE(view->advancedButton()->isVisibleTo(view.get()));
    EXPECT_NE(view->accountToggle("A"), nullptr);
    EXPECT_EQ(view->accountToggle("E"), nullptr) << "an employee account is never offered";
}

// An invitation that cannot be sent for its e-mail says why under the field, for as long as
// the e-mail keeps the save unavailable.
TEST_F(MemberFormViewTest, AnEmailWithoutAtSaysWhyTheInvitationCannotBeSent)
{
    MemberFormModel model(store(), std::nullopt);
    auto view = shown(model);
    // The name is filled in first, so that only the address can decide whether the invitation can
    // be saved.
    QTest::keyClicks(view->nameField(), "Anna");
    struct Case
    {
        const char *typed;
        // Whether the hint is expected under the field. An empty address shows none, since nothing
        // wrong has been typed yet.
        bool refused;
    };
    // "anna example" has two faults, a space and no @, and the missing @ is the one reported.
    // Spaces around an address do no harm, and a lone @ is enough to pass.
    const Case cases[] = { { "", false },
                           { "anna.example.com", true },
                           { "anna example", true },
                           { " anna@example.com ", false },
                           { "@", false } };
    for (const Case &c : cases) {
        view->emailField()->clear();
        QTest::keyClicks(view->emailField(), QString::fromUtf8(c.typed));
        // The model holds the text exactly as typed, outer spaces included; they are disregarded
        // only when the address is judged.
        EXPECT_EQ(model.email(), QString::fromUtf8(c.typed));
        EXPECT_EQ(view->emailProblem()->isVisibleTo(view.get()), c.refused) << c.typed;
        if (c.refused) {
            EXPECT_FALSE(model.canSave()) << c.typed;
            EXPECT_EQ(view->emailProblem()->text(), "The email address must contain @.");
        } else if (*c.typed) {
            EXPECT_TRUE(model.canSave()) << c.typed;
        }
    }

    // Pasted: a control character, a separator, a format or other invisible character or a space
    // inside the address refuses it, for the reason it is (the service would refuse it too); the
    // line breaks around an address are no part of it.
    const QString at = QStringLiteral("@example.com");
    const QString invisible
        = QStringLiteral("The email address cannot contain spaces or invisible characters.");
    // Code points are held in 32 bits because some of them, such as U+E0041 and U+E0100, do not
    // fit in one 16-bit unit.
    for (const char32_t refused :
         { U'\n',     U'\r',         U'\t',     U'\0',     U'\x1f',       U'\x7f',   U'\x85',
           U'\x9f',   U'\u2028',     U'\u2029', U'\u202e', U'\u2066',     U'\u061c', U'\u200e',
           U'\u200b', U'\u200d',     U'\u2060', U'\ufeff', U'\U000E0041', U'\u00ad', U'\u034f',
           U'\ufe0f', U'\U000E0100', U'\u3164', U'\u115f', U'\uffa0',     U' ',      U'\u00a0',
           U'\u2009', U'\u202f',     U'\u3000' }) {
        // The character goes between the word and the @, since at either end some of these would
        // count as surrounding space and be accepted.
        const QString typed = QStringLiteral("anna") + codePointText(refused) + at;
        view->emailField()->clear();
        // insert() puts the whole text in at once, as pasting does, without going through key
        // events.
        view->emailField()->insert(typed);
        // The refused character stays in the model: the form reports it instead of silently
        // removing it. The number in the message identifies a character that could not be read in
        // print.
        EXPECT_EQ(model.email(), typed) << int(refused);
        EXPECT_FALSE(model.canSave()) << int(refused);
        EXPECT_TRUE(view->emailProblem()->isVisibleTo(view.get())) << int(refused);
        EXPECT_EQ(view->emailProblem()->text(), invisible) << int(refused);
    }
    view->emailField()->clear();
    // The leading tab and the trailing line break are among the characters refused above, but
    // around the address they are ignored.
    view->emailField()->insert(QStringLiteral("\tanna") + at + QStringLiteral("\r\n"));
    EXPECT_TRUE(model.canSave());
    EXPECT_FALSE(view->emailProblem()->isVisibleTo(view.get()));
    // Real addresses, the joiners IDNA2008 lets a word need among them, are taken.
    for (const QString &real :
         { QStringLiteral("Anna.Lee+Books@Example.COM"), QString::fromUtf8("用户@例子.广告"),
           QString::fromUtf8("info@\u0646\u06cc\u0645\u200c\u0641\u0627\u0635\u0644\u0647.ir"),
           QString::fromUtf8("user@\u0915\u094d\u200d\u0937.\u092d\u093e\u0930\u0924") }) {
        view->emailField()->clear();
        // U+200D was refused after "anna" above but passes here between Devanagari letters, so a
        // joiner is judged by its neighbours and cannot simply be banned.
        view->emailField()->insert(real);
        EXPECT_TRUE(model.canSave()) << real.toStdString();
        EXPECT_FALSE(view->emailProblem()->isVisibleTo(view.get())) << real.toStdString();
    }

    // In the interface language.
    view->emailField()->clear();
    QTest::keyClicks(view->emailField(), "anna");
    store().setAppLanguage(QStringLiteral("id-ID"));
    // Emitting changed() makes the view read its texts again, now in the store's new language.
    emit model.changed();
    EXPECT_EQ(view->emailProblem()->text(), "Alamat email harus memuat @.");
    view->emailField()->clear();
    // This address has its @, so the space is the remaining fault and the second message is
    // reached.
    QTest::keyClicks(view->emailField(), "anna @example.com");
    EXPECT_EQ(view->emailProblem()->text(),
              "Alamat email tidak boleh memuat spasi atau karakter tak terlihat.");
}

// A name pasted with a control character or a separator says why under the name field, and the
// invitation cannot be sent, however good the address; the line breaks around a name are no
// part of it.
TEST_F(MemberFormViewTest, ANameHoldingAControlCharacterSaysWhyTheInvitationCannotBeSent)
{
    MemberFormModel model(store(), std::nullopt);
    auto view = shown(model);
    // A good address comes first, leaving the name as the only reason for a refusal. The name is
    // still empty at this point, and that alone raises no hint.
    QTest::keyClicks(view->emailField(), "anna@example.com");
    EXPECT_FALSE(view->nameProblem()->isVisibleTo(view.get()));
    for (const char16_t refused :
         { u'\n', u'\r', u'\t', u'\0', u'\x1b', u'\x7f', u'\x85', u'\x9b', u'\u2028', u'\u2029' }) {
        // The character stands inside the name, because a line break or tab at either end would be
        // ignored.
        const QString typed
            = QStringLiteral("Anna") + QChar(refused) + QStringLiteral("Code 000000");
        view->nameField()->clear();
        view->nameField()->insert(typed);
        EXPECT_EQ(model.name(), typed) << int(refused);
        EXPECT_FALSE(model.canSave()) << int(refused);
        EXPECT_TRUE(view->nameProblem()->isVisibleTo(view.get())) << int(refused);
        EXPECT_EQ(view->nameProblem()->text(),
                  "The name must not contain line breaks, tabs, text direction controls, or other "
                  "control "
                  "characters.");
        // Each field answers for itself: a bad name must not raise the hint under the address.
        EXPECT_FALSE(view->emailProblem()->isVisibleTo(view.get()));
    }
    view->nameField()->clear();
    // The outer tab and line break are ignored, and the joiner U+200D is allowed inside a name,
    // although it is no ordinary letter.
    view->nameField()->insert(QStringLiteral("\tAnna \u200dPham\r\n"));
    EXPECT_TRUE(model.canSave());
    EXPECT_FALSE(view->nameProblem()->isVisibleTo(view.get()));

    // In the interface language.
    view->nameField()->insert(QStringLiteral("\n"));
    // Until now the line breaks stood at the end, where they are ignored. The x after them moves
    // them inside the name, and the hint returns.
    view->nameField()->insert(QStringLiteral("x"));
    store().setAppLanguage(QStringLiteral("id-ID"));
    emit model.changed();
    EXPECT_EQ(
        view->nameProblem()->text(),
        "Nama tidak boleh memuat baris baru, tab, kontrol arah teks, atau karakter kontrol lain.");
}

TEST_F(MemberFormViewTest, EditedRecordsShowTheirRoleAndWhoMayChangeWhat)
{
    {
        // The signed-in owner opens their own record: role, scope and activity are all shown but
        // locked.
        MemberFormModel model(store(), store().snapshot()->currentMember);
        auto view = shown(model);
        EXPECT_EQ(view->rolePicker()->currentText(), QStringLiteral("Company owner"));
        EXPECT_FALSE(view->rolePicker()->isEnabled());
        EXPECT_FALSE(view->scopePicker()->isEnabled());
        EXPECT_FALSE(view->activeToggle()->isEnabled()) << "nobody deactivates themselves";
    }
    {
        MemberFormModel model(store(), m_others[0]);
        auto view = shown(model);
        // The administrator role cannot be given anew, so it is added as a fourth entry just for a
        // member who already has it; that entry, at index 3, is the selected one.
        EXPECT_EQ(entries(view->rolePicker()),
                  (QStringList{ "Partner", "Finance", "Employee",
                                "Administrator · Existing role (permissions retained)" }));
        EXPECT_EQ(view->rolePicker()->currentIndex(), 3);
        EXPECT_TRUE(view->activeToggle()->isEnabled());
        const QString effect = "After saving, this member will no longer be able to access "
                               "company services. Historical records are retained.";
        EXPECT_FALSE(view->visibleTexts().contains(effect));
        // The click switches the member off in the form only, and the warning appears before
        // anything is saved.
        view->activeToggle()->click();
        EXPECT_TRUE(view->visibleTexts().contains(effect));
    }
}

TEST_F(MemberFormViewTest, BookkeepingSwitchFollowsTheGrants)
{
    MemberFormModel model(store(), m_others[1]);
    auto view = shown(model);
    // The finance member may only view A, which does not count as bookkeeping.
    EXPECT_FALSE(view->recordingToggle()->isChecked());
    // The only chosen account is A; bookkeeping gives it the daily actions.
    view->recordingToggle()->click();
    EXPECT_EQ(model.grants().value("A"), (QSet<QString>{ "view", "income", "expense" }));
    view->recordingToggle()->click();
    // Switching off takes back income and expense but leaves the right to view.
    EXPECT_EQ(model.grants().value("A"), QSet<QString>{ "view" });

    // Giving an action in the advanced sheet switches it on, taking it back off.
    view->openAdvanced();
    // The sheet edits the same model as the form, so a change in one has to show in the other
    // while both are open.
    MemberAdvancedSheet *sheet = view->advancedSheet();
    ASSERT_NE(sheet, nullptr);
    PermissionToggleRow *books
        = sheet->accountGrants()->responsibilityRow("A", "responsibilityBookkeeping");
    ASSERT_NE(books, nullptr);
    books->toggle()->click();
    EXPECT_TRUE(view->recordingToggle()->isChecked());
    books->toggle()->click();
    EXPECT_FALSE(view->recordingToggle()->isChecked());
    sheet->doneButton()->click();

    // Switching on when no chosen account can keep books leaves the switch on and asks for one.
    model.tickAccount("A", false);
    view->recordingToggle()->click();
    EXPECT_TRUE(view->recordingToggle()->isChecked());
    EXPECT_TRUE(view->visibleTexts().contains("Select at least one assigned account"));
    // The switch staying on is a wish not yet met, so the form remains invalid until an account is
    // chosen.
    EXPECT_FALSE(model.valid());
}

TEST_F(MemberFormViewTest, ManagementSwitchOnlyForAnOwnerAndNeverOnAnOwner)
{
    MemberFormModel model(store(), m_others[1]);
    auto view = shown(model);
    view->openAdvanced();
    MemberAdvancedSheet *sheet = view->advancedSheet();
    PermissionToggleRow *manage = sheet->permissionRow("manageCompany");
    ASSERT_NE(manage, nullptr);
    EXPECT_TRUE(manage->isEnabled());
    EXPECT_FALSE(sheet->showsManagementNeedsView());
    manage->toggle()->click();
    // The member's list holds only exportData, so managing without viewing the company is reported
    // and makes the form invalid.
    EXPECT_TRUE(sheet->showsManagementNeedsView());
    EXPECT_FALSE(model.valid());
    // Set on the model behind the open sheet, which must drop its notice without being reopened.
    model.setPermission("viewCompany", true);
    EXPECT_FALSE(sheet->showsManagementNeedsView());
    EXPECT_TRUE(model.valid());
    sheet->doneButton()->click();

    // Signed in as a manager who is not the owner: the switch is off limits.
    Member manager = member("boss", "finance");
    // This manager holds manageCompany, which still does not allow handing it on to the finance
    // member.
    manager.permissions = QList<QString>{ "viewCompany", "manageCompany" };
    setSnapshot(company(manager, m_others, { operating("A") }));
    MemberFormModel other(store(), m_others[1]);
    EXPECT_TRUE(other.managementSwitchDisabled());
    MemberFormModel owner(store(), m_others[2]);
    EXPECT_TRUE(owner.managementSwitchDisabled());
}

} // namespace

// The invitation summary's permissions line stands even when the invitee is given no company
// permission: present, and empty.
TEST_F(MemberFormViewTest, TheInvitationSummaryKeepsItsPermissionsLineWhenThereAreNone)
{
    for (const bool granted : { false, true }) {
        SCOPED_TRACE(granted ? "one permission" : "none");
        MemberFormModel model(store(), std::nullopt);
        auto view = shown(model);
        MemberFormPreview preview;
        preview.invitation = QStringLiteral("K7PMQ2XWHD");
        model.showPreview(preview);
        // The loop walks a copy, because setPermission() changes the set that the model returns.
        // Clearing everything first makes the outcome independent of what the role starts with.
        for (const QString &word : QSet<QString>(model.permissions()))
            model.setPermission(word, false);
        if (granted)
            model.setPermission(QStringLiteral("exportData"), true);
        // Lets pending events run, so that the summary is looked at after any delayed update.
        QApplication::processEvents();
        auto *line = view->findChild<QLabel *>(QStringLiteral("invitationPermissions"));
        ASSERT_TRUE(line);
        // Visibility is checked apart from the text, since an empty line could easily have been
        // hidden.
        EXPECT_TRUE(line->isVisibleTo(view.get()));
        EXPECT_EQ(line->text(), granted ? QStringLiteral("Download authorized data") : QString());
    }
}

namespace {

// The way to the advanced permissions shows its key at 17 points and its chevron in the
// caption's size, both growing with the member's text size.
TEST_F(MemberFormViewTest, TheAdvancedRowsSymbolsFollowTheTextSize)
{
    for (const double scale : { 1.0, LedgerTextSize::kAccessibilityFactor }) {
        SCOPED_TRACE(scale);
        // The size is set before the view is built, at 13 points times the scale, rounded up.
        const ScopedTextSize size(int(std::ceil(13 * scale)));
        MemberFormModel model(store(), std::nullopt);
        auto view = shown(model);
        QList<int> sides;
        for (const QLabel *label : view->advancedButton()->findChildren<QLabel *>()) {
            const QPixmap pixmap = label->pixmap();
            // Labels without a pixmap carry words and are skipped. Dividing by the pixel ratio
            // gives logical size: 34 pixels at a ratio of 2 are 17.
            if (!pixmap.isNull())
                sides.append(int(std::lround(pixmap.width() / pixmap.devicePixelRatio())));
        }
        // Sorting makes the check independent of the order in which the labels are found; the
        // chevron is the smaller of the two.
        std::sort(sides.begin(), sides.end());
        const int chevron
            = int(std::lround(LedgerTextSize::points(LedgerTextSize::TextStyle::caption)));
        EXPECT_EQ(sides, (QList<int>{ chevron, int(std::lround(17 * scale)) }));
    }
}

} // namespace
