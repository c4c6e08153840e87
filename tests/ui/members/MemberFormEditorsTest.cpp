// The member form and its advanced permissions on the offscreen platform: what their editors
// take while the store is busy or an outcome is unconfirmed, and what they show once the
// snapshot changes under them.
#include "MembersFixture.h"

#include "members/MemberAccountGrants.h"
#include "members/MemberAdvancedSheet.h"
#include "members/MemberForm.h"
#include "members/MemberFormModel.h"
#include "members/MemberFormView.h"
#include "shared/PermissionToggleRow.h"
#include "support/FormEditing.h"
#include "support/QStringPrinting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace MembersFixture;
using SnapshotBuilders::member;

namespace {

// The permissions that have a row of their own in the advanced sheet. The test below uses the row
// of each word without a null check, so a word without a row would crash it. "viewCompany" is
// absent because the form's scope picker stands for it.
const QList<QString> kAdvancedWords{ "exportData",      "manageCompany", "viewDividends",
                                     "settleDividends", "postDividends", "correctDividends",
                                     "exportDividends", "viewCapital",   "postCapital",
                                     "correctCapital",  "exportCapital" };

// Gives each test an owner as the signed-in member and one finance member to edit, whose record
// lacks "viewCompany" and holds a grant on A only. That leaves the scope picker, account B and
// most permissions free to be changed from a known start.
class MemberFormEditorsTest : public MembersStoreTest
{
protected:
    void SetUp() override
    {
        MembersStoreTest::SetUp();
        Member fin = member("fin", "finance");
        fin.name = QStringLiteral("Fin");
        fin.permissions = QList<QString>{ "exportData" };
        fin.accountGrants = QList<AccountGrant>{ grant("A", { "view", "income" }) };
        // Kept so that a test can open the form on the same record that the snapshot holds, and
        // can put that record unchanged into a later snapshot.
        m_fin = fin;
        setSnapshot(company(member("boss", "owner"), { fin },
                            { operating("A"), operating("B"), reserve("E", "employee", "fin") }));
    }

    // Opens an invitation for an empty optional and an edit form for a member. Showing the form is
    // what makes it read its draft, so the events are processed before the caller touches the
    // model or a field. The caller owns the form and its end closes it.
    std::unique_ptr<MemberForm> shownForm(std::optional<Member> edited)
    {
        auto form = std::make_unique<MemberForm>(store(), std::move(edited));
        form->resize(520, 460);
        form->show();
        QApplication::processEvents();
        return form;
    }

    // Flattens the draft into one string, so that a single comparison notices a change in any part
    // of it. For the untouched member the permissions and grants read "exportData|A:income,view".
    // An inactive draft gets a suffix, an active one none.
    static QString sent(const MemberFormModel &model)
    {
        QStringList grants;
        for (const AccountGrant &grant : model.serializedGrants())
            grants.append(grant.accountID + QLatin1Char(':') + grant.actions.join(','));
        // The permissions come from a set, whose order is not fixed; unsorted, two equal drafts
        // could give different strings. The grants already arrive in a fixed order.
        QList<QString> permissions(model.permissions().cbegin(), model.permissions().cend());
        std::sort(permissions.begin(), permissions.end());
        return model.name() + QLatin1Char('|') + model.email() + QLatin1Char('|') + model.role()
            + QLatin1Char('|') + permissions.join(',') + QLatin1Char('|') + grants.join(';')
            + (model.active() ? QString() : QStringLiteral("|inactive"));
    }

    Member m_fin;
};

} // namespace

TEST_F(MemberFormEditorsTest, NothingCanBeTypedWhileTheStoreIsBusyOrAnOutcomeIsUnconfirmed)
{
    // Runs the same checks on an invitation and on an edit, because the two set different flags
    // when an outcome is unconfirmed.
    for (const bool editing : { false, true }) {
        const char *name = editing ? "edit" : "invite";
        const std::unique_ptr<MemberForm> form
            = shownForm(editing ? std::optional(m_fin) : std::nullopt);
        MemberFormModel &model = form->model();
        // Both branches leave unsaved changes in the draft, so anything that resets it while the
        // form is locked shows up as a different string. The invitation is filled by key presses
        // in the real fields, the edit through the model.
        if (editing) {
            model.tickAccount(QStringLiteral("B"), true);
            model.setPermission(QStringLiteral("viewCompany"), true);
        } else {
            QTest::keyClicks(form->view()->nameField(), QStringLiteral("Nia"));
            QTest::keyClicks(form->view()->emailField(), QStringLiteral("nia@example.com"));
        }
        // The reference for the rest of this pass: neither going busy and back nor the held state
        // may alter the draft.
        const QString before = sent(model);

        // A save runs, with the advanced permissions open over the form or not.
        for (const bool advanced : { false, true }) {
            // The second round opens the sheet over the form and leaves it open, so fields in both
            // are covered by the search for editors that still take typing.
            if (advanced) {
                form->view()->openAdvanced();
                QApplication::processEvents();
                ASSERT_TRUE(form->view()->advancedSheet()) << name;
                ASSERT_TRUE(form->view()->advancedSheet()->isVisible()) << name;
            }
            // Sets the flag directly, without a request. The widgets follow it through events, so
            // these must run before the editors are looked at.
            LedgerStoreTestAccess::setBusy(store(), true);
            QApplication::processEvents();
            EXPECT_EQ(typableEditors(form.get()), QStringList())
                << name << (advanced ? " busy, advanced" : " busy");
            LedgerStoreTestAccess::setBusy(store(), false);
            QApplication::processEvents();
            EXPECT_EQ(sent(model), before) << name;
        }
        // Closes the sheet left open by the second round; the held state is then checked on the
        // form alone.
        form->view()->advancedSheet()->doneButton()->click();
        QApplication::processEvents();

        // The answer was lost: the form holds the request until it is checked or closed.
        MemberFormPreview held;
        held.invitationUnconfirmed = !editing;
        held.unconfirmedUpdate = editing;
        held.recoveryMessage = QStringLiteral("The answer was lost.");
        model.showPreview(held);
        // Makes sure that the preview really locks the model before the editors are judged.
        ASSERT_TRUE(model.locked()) << name;
        QApplication::processEvents();
        EXPECT_EQ(typableEditors(form.get()), QStringList()) << name << " held";
        EXPECT_EQ(sent(model), before) << name << " held";
    }
}

// Edits the draft through the widgets, replaces the snapshot underneath and then compares every
// editor with the model. The edits must survive, while names and the list of accounts come from
// the new snapshot.
TEST_F(MemberFormEditorsTest, AfterASnapshotChangeEveryFieldShowsTheDraft)
{
    const std::unique_ptr<MemberForm> form = shownForm(m_fin);
    MemberFormModel &model = form->model();
    MemberFormView &view = *form->view();
    ASSERT_TRUE(view.accountToggle(QStringLiteral("B")));
    view.accountToggle(QStringLiteral("B"))->click();
    // The member lacks "viewCompany", so the picker starts at index 0; one key down moves it to 1,
    // which grants the permission. From any other start the key would not prove this.
    ASSERT_EQ(view.scopePicker()->currentIndex(), 0);
    QTest::keyClick(view.scopePicker(), Qt::Key_Down);
    view.activeToggle()->click();
    view.openAdvanced();
    QApplication::processEvents();
    MemberAdvancedSheet *sheet = view.advancedSheet();
    ASSERT_TRUE(sheet);
    sheet->permissionRow(QStringLiteral("viewCapital"))->toggle()->click();

    // Another manager renames account A and adds C; B is archived meanwhile.
    Account renamed = operating("A");
    renamed.name = QStringLiteral("Alpha");
    // The member's own record stays the same, so differences can come only from the draft or from
    // the accounts. B is archived after it was ticked, to show that a choice already made is not
    // lost.
    setSnapshot(company(
        member("boss", "owner"), { m_fin },
        { renamed, operating("B", true), operating("C"), reserve("E", "employee", "fin") }));
    QApplication::processEvents();

    // Compares the role code stored with the entry, not its displayed text.
    EXPECT_EQ(view.rolePicker()->currentData().toString(), model.role());
    EXPECT_EQ(view.scopePicker()->currentIndex() == 1,
              model.permission(QStringLiteral("viewCompany")));
    EXPECT_TRUE(model.permission(QStringLiteral("viewCompany")));
    EXPECT_EQ(view.recordingToggle()->isChecked(), model.recording());
    EXPECT_EQ(view.activeToggle()->isChecked(), model.active());
    EXPECT_FALSE(model.active());
    for (const Account &account : model.offeredAccounts()) {
        QCheckBox *toggle = view.accountToggle(account.id);
        ASSERT_TRUE(toggle) << account.id.toStdString();
        EXPECT_EQ(toggle->text(), account.name) << account.id.toStdString();
        EXPECT_EQ(toggle->isChecked(), model.selectedAccounts().contains(account.id))
            << account.id.toStdString();
    }
    // B is still chosen although it is now archived, and the new account C is not chosen by
    // itself.
    EXPECT_EQ(model.selectedAccounts(), (QSet<QString>{ "A", "B" }));

    for (const QString &word : kAdvancedWords)
        EXPECT_EQ(sheet->permissionRow(word)->isOn(), model.permission(word)) << word.toStdString();
    EXPECT_TRUE(model.permission(QStringLiteral("viewCapital")));
    MemberAccountGrants *grants = sheet->accountGrants();
    // Goes through the snapshot's accounts rather than the offered ones, so the sheet must have a
    // switch for the archived B and the unchosen accounts too.
    for (const Account &account : store().snapshot()->accounts) {
        QCheckBox *chosen = grants->accountSwitch(account.id);
        ASSERT_TRUE(chosen) << account.id.toStdString();
        EXPECT_EQ(chosen->isChecked(), model.selectedAccounts().contains(account.id))
            << account.id.toStdString();
        for (const AccountPermissionResponsibility &group :
             AccountPermissionResponsibility::available(account, model.memberID(),
                                                        model.grants().value(account.id))) {
            // Rows for responsibilities are required only under a chosen account; for the others
            // just the switch above is checked.
            if (!model.selectedAccounts().contains(account.id))
                continue;
            PermissionToggleRow *row = grants->responsibilityRow(account.id, group.id);
            ASSERT_TRUE(row) << account.id.toStdString() << " " << group.id.toStdString();
            EXPECT_EQ(row->isOn(), model.responsibilityOn(group, account.id))
                << account.id.toStdString() << " " << group.id.toStdString();
        }
    }
    // Closes the sheet before the form that it lies over is destroyed at the end of the test.
    sheet->doneButton()->click();
}
