// The member form against the local service: inviting with the activation code, an invitation
// whose answer was unreadable, grants edited in the advanced sheet, an update whose answer was
// lost and its check, and a member changed by somebody else.
#include "MembersFlowFixture.h"

#include "members/MemberAccountGrants.h"
#include "members/MemberAdvancedSheet.h"
#include "members/MemberForm.h"
#include "members/MemberFormView.h"
#include "members/MemberInvitationSection.h"
#include "shared/ManagementRecoveryPanel.h"
#include "shared/PermissionToggleRow.h"
#include "shared/SettingsNavigation.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using MemberFormFlowTest = MembersFlowTest;

// Picks a role in the form's picker and answers the confirmation.
void chooseRole(MemberFormView &view, const QString &role, bool confirm)
{
    // Gtest's ASSERT macros leave only the current function, so a failure in here ends the helper
    // while the calling test runs on. Callers therefore check the model's role themselves
    // afterwards.
    QComboBox *picker = view.rolePicker();
    const int index = picker->findData(role);
    ASSERT_GE(index, 0) << role.toStdString();
    // Emitting the signal by hand runs the view's handler as a user's pick would, but does not
    // move the picker's own index. The answer has to come from the confirmation box.
    emit picker->activated(index);
    QMessageBox *question = view.roleConfirmation();
    ASSERT_NE(question, nullptr);
    // Nothing changes before the answer.
    EXPECT_EQ(picker->currentData().toString(), view.model().role());
    // The picked role is parked in pendingTemplate while the question is open, and either answer
    // clears it again.
    EXPECT_EQ(view.pendingTemplate(), role);
    const QList<QAbstractButton *> buttons = question->buttons();
    for (QAbstractButton *button : buttons) {
        // With confirm true this matches the button in AcceptRole, with confirm false the first
        // button in another role. The break ensures a single click, since that click already
        // answers the question.
        if ((question->buttonRole(button) == QMessageBox::AcceptRole) == confirm) {
            button->click();
            break;
        }
    }
    EXPECT_FALSE(view.pendingTemplate().has_value());
}

// Walks one invitation from typed fields to the stored record. Role, recording and account are set
// in that order because each step makes the next control usable.
TEST_F(MemberFormFlowTest, InviteShowsTheCodeOnceCopiesItAsSecretAndLeavesItPending)
{
    auto store = demoStore();
    const QString main = accountNamed(*store->snapshot(), false);
    // Passing nullopt instead of a member makes this an invitation. The model is declared before
    // the view that refers to it, so the view is destroyed first.
    MemberFormModel model(*store, std::nullopt);
    MemberFormView view(model);
    view.resize(520, 460);
    view.show();
    EXPECT_TRUE(model.loaded());

    // The spaces around the name do not survive saving: the pending invitation read back below
    // holds "Lan Pham".
    QTest::keyClicks(view.nameField(), QStringLiteral("  Lan Pham "));
    QTest::keyClicks(view.emailField(), QStringLiteral("lan@example.com"));
    // An invitee starts as an employee: no company account can be ticked yet.
    EXPECT_EQ(view.accountToggle(main), nullptr);
    EXPECT_FALSE(view.recordingToggle()->isEnabled());
    // Declining must leave the role as it was. The same helper then confirms finance, so both
    // answers are covered on one form.
    chooseRole(view, QStringLiteral("partner"), false);
    EXPECT_EQ(model.role(), QStringLiteral("employee"));
    chooseRole(view, QStringLiteral("finance"), true);
    EXPECT_EQ(model.role(), QStringLiteral("finance"));
    // Confirming a role brings its permissions along. For finance on a new invitation that is
    // exactly exportData, with no account ticked by hand yet.
    EXPECT_EQ(model.permissions(), QSet<QString>{ "exportData" });
    view.recordingToggle()->click();
    // The toggle is looked up afresh because the earlier lookup, made while the role was employee,
    // returned null.
    ASSERT_NE(view.accountToggle(main), nullptr);
    view.accountToggle(main)->click();
    // One click on the account grants three actions at once: view, income and expense.
    EXPECT_EQ(model.grants().value(main), (QSet<QString>{ "view", "income", "expense" }));
    ASSERT_TRUE(model.valid());

    // waitFor spins the event loop until the coroutine has finished, so the checks below see the
    // final state of the save.
    QCoro::waitFor(model.save());
    ASSERT_TRUE(model.invitation().has_value())
        << model.recoveryMessage().value_or("").toStdString();
    const QString code = *model.invitation();
    EXPECT_FALSE(code.isEmpty());
    // Once the code exists the draft counts as saved, although the form stays open to show it.
    EXPECT_FALSE(model.dirty());
    MemberInvitationSection *section = view.invitationSection();
    EXPECT_TRUE(section->isVisibleTo(&view));
    EXPECT_EQ(section->codeText(), code);
    EXPECT_TRUE(section->texts().contains(QStringLiteral("lan@example.com")));
    EXPECT_FALSE(view.rolePicker()->isVisibleTo(&view));

    section->copyButton()->click();
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), code);
    // Clipboard managers that honour this KDE hint keep a value marked "secret" out of their
    // history, so the code is offered as text without being recorded there.
    EXPECT_EQ(copied->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
    EXPECT_TRUE(model.invitationCopied());
    EXPECT_EQ(section->copyButton()->text(), QStringLiteral("Copied"));

    // Done closes without sending anything more.
    QSignalSpy closed(&model, &MemberFormModel::dismissRequested);
    QCoro::waitFor(model.save());
    EXPECT_EQ(closed.count(), 1);
    // The list is read after the second save. One entry shows that save() only closes the form
    // once a code is present, and does not invite again.
    const auto pending = settle(store->loadInvitations(false));
    ASSERT_TRUE(pending.value);
    ASSERT_EQ(pending.value->size(), 1);
    const PendingInvitation &invitation = pending.value->first();
    EXPECT_EQ(invitation.name, QStringLiteral("Lan Pham"));
    EXPECT_EQ(invitation.email, QStringLiteral("lan@example.com"));
    EXPECT_EQ(invitation.role, QStringLiteral("finance"));
    EXPECT_EQ(invitation.permissions, QList<QString>{ "exportData" });
    // These are lists, so order counts: the actions are stored alphabetically as expense, income,
    // view. The form's own grants were compared as a set above.
    EXPECT_EQ(invitation.accountGrants,
              (QList<AccountGrant>{ { main, { "expense", "income", "view" } } }));
    // The clipboard outlives this test, so the code is removed before another test can read it.
    QGuiApplication::clipboard()->clear();
}

// An invitation form in its sheet over a window, the sheet active.
struct MemberFormSheetHost
{
    explicit MemberFormSheetHost(LedgerStore &store)
        : form(new MemberForm(store, std::nullopt)), sheet(form, &window)
    {
        window.resize(1160, 760);
        window.show();
        // The sheet is a member of this struct, not a heap object. With delete-on-close left on,
        // closing it would delete memory the struct still owns and destroys itself.
        sheet.setAttribute(Qt::WA_DeleteOnClose, false);
        sheet.open();
        sheet.activateWindow();
    }

    void pressEscape()
    {
        // The key goes to the focused widget, as a real key press would, and has to find its way
        // up to the sheet from there. The sheet itself is the fallback when nothing has focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &sheet,
                        Qt::Key_Escape);
        // Lets queued events run, so that a close set off by the key has happened before the
        // caller looks at visibility.
        QApplication::processEvents();
    }

    // Members are built in this order and destroyed in reverse. The window must exist before the
    // sheet is given its address, and the sheet goes before the window.
    QWidget window;
    MemberForm *form;
    SettingsPageSheet sheet;
};

// Tries Escape, reject() and close() in turn while a code is shown. Each must leave the sheet
// open, and only the save button, now labelled Done, may end it.
TEST_F(MemberFormFlowTest, BesideTheCodeOnlyDoneClosesTheSheet)
{
    auto store = demoStore();
    MemberFormSheetHost host(*store);
    // Keyboard focus depends on an active window, so pressEscape needs this wait to reach the
    // widget a user would be typing in.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.sheet));
    MemberForm *form = host.form;
    form->model().setName(QStringLiteral("Lan"));
    form->model().setEmail(QStringLiteral("lan@example.com"));
    QCoro::waitFor(form->model().save());
    ASSERT_TRUE(form->model().invitation().has_value());
    EXPECT_FALSE(form->cancelButton()->isVisible());
    EXPECT_EQ(form->saveButton()->text(), QStringLiteral("Done"));

    // Escape and the window's own means would lose a code that is shown only once.
    host.pressEscape();
    EXPECT_TRUE(host.sheet.isVisible());
    host.sheet.reject();
    EXPECT_FALSE(host.sheet.close());
    EXPECT_TRUE(host.sheet.isVisible());
    EXPECT_TRUE(form->model().invitation().has_value());

    form->saveButton()->click();
    EXPECT_TRUE(waitUntil([&] { return !host.sheet.isVisible(); }));
    // The result is Accepted, which tells closing through Done apart from a rejected dialog.
    EXPECT_EQ(host.sheet.result(), QDialog::Accepted);
}

// The counterpart of the test above: with no code shown and nothing typed, the same Escape closes
// the sheet without a question.
TEST_F(MemberFormFlowTest, EscapeLeavesAnUntouchedForm)
{
    auto store = demoStore();
    MemberFormSheetHost host(*store);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.sheet));
    host.pressEscape();
    EXPECT_TRUE(waitUntil([&] { return !host.sheet.isVisible(); }));
}

TEST_F(MemberFormFlowTest, UnreadableInvitationAnswerLocksTheFormAndMakesOneCode)
{
    auto store = demoStore();
    MemberFormModel model(*store, std::nullopt);
    MemberFormView view(model);
    view.show();
    model.setName(QStringLiteral("Lan"));
    model.setEmail(QStringLiteral("lan@example.com"));
    // The fault spoils only the answer. The service still creates the invitation, as the list at
    // the end shows, so the form faces a success it cannot read.
    service().armFault("POST", QStringLiteral("v1/invites"), QStringLiteral("garbled"));

    QCoro::waitFor(model.save());
    EXPECT_FALSE(model.invitation().has_value());
    // Unconfirmed is a state of its own, neither a code nor a plain failure. It locks the form,
    // because sending again could create a second code.
    EXPECT_TRUE(model.invitationUnconfirmed());
    EXPECT_TRUE(model.locked());
    EXPECT_FALSE(model.canSave());
    // Closing needs no confirmation: nothing may be sent again.
    EXPECT_FALSE(model.hasChanges());
    EXPECT_TRUE(view.visibleTexts().contains(
        QStringLiteral("No invitation code was received and the result is unconfirmed. Close "
                       "this page. Generating again creates a new code and cannot recover this "
                       "result.")));
    QCoro::waitFor(model.save());
    const auto pending = settle(store->loadInvitations(false));
    ASSERT_TRUE(pending.value);
    // One entry means that the first request took effect and that the second save() sent nothing.
    EXPECT_EQ(pending.value->size(), 1);
}

TEST_F(MemberFormFlowTest, GrantsEditedInTheAdvancedSheetAreSaved)
{
    auto store = demoStore();
    const LedgerSnapshot before = *store->snapshot();
    const Member finance = *memberOf(before, QStringLiteral("finance"));
    // Index 0 and index 2 count only the accounts that are not employee accounts, in snapshot
    // order. An index past the end would give an empty id.
    const QString main = accountNamed(before, false, 0);
    const QString cash = accountNamed(before, false, 2);
    MemberFormModel model(*store, finance);
    MemberFormView view(model);
    view.show();
    ASSERT_TRUE(model.valid());

    view.openAdvanced();
    MemberAdvancedSheet *sheet = view.advancedSheet();
    ASSERT_NE(sheet, nullptr);
    MemberAccountGrants *grants = sheet->accountGrants();
    // Rows are found by account and responsibility name, but saved under action names:
    // responsibilityDividend ends up as "distribution" and responsibilityOpening as "opening" in
    // the checks below.
    PermissionToggleRow *dividend = grants->responsibilityRow(main, "responsibilityDividend");
    PermissionToggleRow *opening = grants->responsibilityRow(cash, "responsibilityOpening");
    ASSERT_NE(dividend, nullptr);
    ASSERT_NE(opening, nullptr);
    // The sample's finance operator pays dividends from the operating accounts.
    EXPECT_TRUE(dividend->isOn());
    EXPECT_TRUE(opening->isOn());
    dividend->toggle()->click();
    opening->toggle()->click();
    sheet->permissionRow(QStringLiteral("exportDividends"))->toggle()->click();
    sheet->doneButton()->click();
    EXPECT_TRUE(model.dirty());

    QSignalSpy closed(&model, &MemberFormModel::dismissRequested);
    QCoro::waitFor(model.save());
    EXPECT_EQ(closed.count(), 1) << model.recoveryMessage().value_or("").toStdString();
    // Read through serviceSnapshot rather than from the form's draft, so the checks cover what was
    // stored.
    const Member saved = *byID(serviceSnapshot(*store), finance.id);
    EXPECT_FALSE(saved.can(QStringLiteral("distribution"), main));
    EXPECT_FALSE(saved.can(QStringLiteral("opening"), cash));
    // Income on the same account and viewDividends were not touched. They must survive, which
    // shows that the save removes only what was switched off.
    EXPECT_TRUE(saved.can(QStringLiteral("income"), cash));
    EXPECT_FALSE(saved.permissions->contains(QStringLiteral("exportDividends")));
    EXPECT_TRUE(saved.permissions->contains(QStringLiteral("viewDividends")));
}

TEST_F(MemberFormFlowTest, LostUpdateAnswerLocksUntilTheCheckFindsItSaved)
{
    auto store = demoStore();
    const Member finance = *memberOf(*store->snapshot(), QStringLiteral("finance"));
    MemberFormModel model(*store, finance);
    MemberFormView view(model);
    view.resize(520, 460);
    view.show();
    view.activeToggle()->click();
    EXPECT_TRUE(view.visibleTexts().contains(QStringLiteral(
        "After saving, this member will no longer be able to access company services. "
        "Historical records are retained.")));
    // The path carries the member's id, so only this member's update is hit. The change is applied
    // and just its answer is lost, which is why the later check can find it saved.
    service().armFault("PATCH", QStringLiteral("v1/members/") + finance.id, QStringLiteral("drop"));

    QSignalSpy closed(&model, &MemberFormModel::dismissRequested);
    QCoro::waitFor(model.save());
    // The model keeps the update it could not confirm. While that value is set the form stays open
    // and locked, and the recovery panel is shown.
    ASSERT_TRUE(model.unconfirmedUpdate().has_value());
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(model.locked());
    EXPECT_FALSE(model.canSave());
    ManagementRecoveryPanel *panel = view.recoveryPanel();
    EXPECT_TRUE(panel->isVisibleTo(&view));
    EXPECT_FALSE(view.activeToggle()->isEnabledTo(&view));
    // Another save is refused while the outcome is unknown.
    QCoro::waitFor(model.save());

    // The check compares the member's present state with the kept update. Finding it saved, it
    // clears the update and closes the form, so the single dismissal comes from here and not from
    // either save.
    panel->checkButton()->click();
    EXPECT_TRUE(waitUntil([&] { return closed.count() == 1; }));
    EXPECT_FALSE(model.unconfirmedUpdate().has_value());
    EXPECT_FALSE(byID(*store->snapshot(), finance.id)->active);
}

TEST_F(MemberFormFlowTest, MemberChangedElsewhereIsRefusedBeforeAnythingIsSent)
{
    auto store = demoStore();
    const Member finance = *memberOf(*store->snapshot(), QStringLiteral("finance"));
    MemberFormModel model(*store, finance);
    MemberFormView view(model);
    view.show();
    // An unsaved edit, made so that the test can tell whether a refused save keeps the draft.
    model.setPermission(QStringLiteral("viewCapital"), true);

    // The very same grants in another order, written behind the form's back.
    QJsonArray reversed;
    for (const AccountGrant &grant : *finance.accountGrants) {
        QJsonArray actions;
        for (const QString &action : grant.actions)
            actions.append(action);
        // Prepending turns accounts A, B, C into C, B, A, while the actions inside each grant keep
        // their order. The member has the same rights, yet its grants no longer equal the list the
        // form was opened with.
        reversed.prepend(QJsonObject{ { "accountID", grant.accountID }, { "actions", actions } });
    }
    ASSERT_EQ(call("PATCH", QStringLiteral("v1/members/") + finance.id,
                   QJsonObject{ { "accountGrants", reversed } }, tokenOf(*store))
                  .status,
              200);
    // After this refresh the store knows the reordered member, while the form still holds the one
    // it was opened with. That difference is what save() must notice.
    ASSERT_EQ(apiErrorOf(settle(store->refresh(false))), std::nullopt);
    // Armed only after the direct update above, which would otherwise have used it up. It now
    // waits for the next PATCH to this member, whoever sends it.
    service().armFault("PATCH", QStringLiteral("v1/members/") + finance.id,
                       QStringLiteral("error500"));

    QCoro::waitFor(model.save());
    EXPECT_EQ(model.recoveryMessage(),
              QStringLiteral("Your permissions have changed. Review them and reopen settings."));
    // Nothing was sent, so there is no unknown outcome to lock the form for.
    EXPECT_FALSE(model.locked());
    EXPECT_FALSE(model.submitting());
    EXPECT_TRUE(model.permission(QStringLiteral("viewCapital"))) << "the draft is kept";
    // The armed fault is still there: the form sent nothing.
    EXPECT_EQ(
        call("PATCH", QStringLiteral("v1/members/") + finance.id, QJsonObject{}, tokenOf(*store))
            .status,
        500);
}

} // namespace
