// The account creation form against the local service: single, multi-currency and employee
// accounts, a draft that Escape does not drop, and a creation whose answer was lost.
#include "AccountsFlowFixture.h"

#include "accounts/AccountForm.h"
#include "accounts/AccountFormModel.h"
#include "accounts/AccountFormSections.h"
#include "accounts/AccountsCopy.h"
#include "rules/ReserveFundingPlan.h"
#include "shared/SignInPrimaryButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using AccountCreationFlowTest = AccountsFlowTest;

// Saves through the button and waits for the sheet to close.
void createThrough(AccountForm &form)
{
    // A click on a disabled button does nothing, so an incomplete form fails here at once instead
    // of after the ten-second wait. A failed ASSERT leaves only this helper; the calling test goes
    // on to its own checks.
    ASSERT_TRUE(form.saveButton()->isEnabled());
    // The spy has to listen before the click, or a sheet that closes early would go uncounted.
    QSignalSpy finished(&form, &QDialog::finished);
    form.saveButton()->click();
    // Waiting runs the event loop, which the service's reply needs to arrive. If the sheet stays
    // open, the form's own error is printed with the failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 10000))
        << form.model().formError().value_or("").toStdString();
}

// The name is typed with two spaces before it and one after. The model keeps it exactly so while
// the form is open, and the account made from it is called "Cash box".
TEST_F(AccountCreationFlowTest, SingleCurrencyAccountAfterEscapeKeepsTheDraft)
{
    auto store = demoStore();
    AccountForm form(*store);
    form.show();
    QTest::keyClicks(form.nameField(), QStringLiteral("  Cash box "));
    pick(form.currencyPicker(), QStringLiteral("EUR"));

    // Escape with a draft asks first; keeping the draft leaves everything as it was.
    QTest::keyClick(&form, Qt::Key_Escape);
    // The pointer is used two lines further down, so a missing question has to end the test here.
    ASSERT_NE(form.discardConfirmation(), nullptr);
    EXPECT_TRUE(form.isVisible());
    // Rejecting the question means the draft is kept. The same form is then saved below, which
    // shows that it still works after the interrupted Escape.
    form.discardConfirmation()->reject();
    EXPECT_EQ(form.model().name(), QStringLiteral("  Cash box "));

    createThrough(form);
    // accountsNamed compares whole names, so a match in the service's own snapshot also proves
    // that the spaces were trimmed.
    const QList<Account> made = accountsNamed(serviceSnapshot(*store), QStringLiteral("Cash box"));
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0].currencies, QList<QString>{ "EUR" });
    // Neither purpose nor operator was picked, so this line and the next one check what the form
    // sends by default.
    EXPECT_EQ(made[0].purpose, QStringLiteral("operating"));
    EXPECT_FALSE(made[0].operatorMemberID);
    // No refresh is asked for here: by the time the sheet has closed, the store's own snapshot
    // must hold the new account, and hold it once.
    EXPECT_EQ(accountsNamed(*store->snapshot(), QStringLiteral("Cash box")).size(), 1);
}

TEST_F(AccountCreationFlowTest, MultiCurrencyAccountChosenThroughTheSearch)
{
    auto store = demoStore();
    AccountForm form(*store);
    form.show();
    QTest::keyClicks(form.nameField(), QStringLiteral("Travel"));
    form.multiButton()->click();
    QTest::keyClicks(form.searchField(), QStringLiteral("yen"));
    // The search narrows the list to matching rows. A row that is filtered out is reported as
    // nullptr, so the JPY row is checked before it is clicked.
    EXPECT_EQ(form.currencyRow(QStringLiteral("USD")), nullptr);
    ASSERT_NE(form.currencyRow(QStringLiteral("JPY")), nullptr);
    form.currencyRow(QStringLiteral("JPY"))->click();
    EXPECT_FALSE(form.saveButton()->isEnabled()); // one currency is not enough
    // Emptying the search brings the other rows back, THB among them. The JPY chosen under the
    // filter must survive this, since the saved account has both currencies.
    form.searchField()->selectAll();
    QTest::keyClick(form.searchField(), Qt::Key_Backspace);
    form.currencyRow(QStringLiteral("THB"))->click();
    createThrough(form);

    const QList<Account> made = accountsNamed(serviceSnapshot(*store), QStringLiteral("Travel"));
    ASSERT_EQ(made.size(), 1);
    // The comparison depends on order: JPY was clicked first and comes first. The extra
    // parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(made[0].currencies, (QList<QString>{ "JPY", "THB" }));
}

TEST_F(AccountCreationFlowTest, EmployeeAccountWithOperatorReturnAccountAndFunding)
{
    auto store = demoStore();
    // This is a copy, so the ids and accounts picked from it stay as they were when the creation
    // changes the store's snapshot.
    const LedgerSnapshot before = *store->snapshot();
    const QString employee = memberWithRole(before, QStringLiteral("employee"));
    const Account main = accountWithPurpose(before, QStringLiteral("operating"));
    AccountForm form(*store);
    form.show();
    QTest::keyClicks(form.nameField(), QStringLiteral("Field float"));
    // The float takes a currency of the main account because that account is chosen as its return
    // account below, and the service refuses a return account that lacks the currency.
    pick(form.currencyPicker(), main.currencies.first());
    pick(form.assignment()->purposePicker(), QStringLiteral("employee"));
    // The sample owner holds no transfer right, so nobody is chosen by default; the finance
    // member may send from the main account and is offered.
    const QString finance = memberWithRole(before, QStringLiteral("finance"));
    EXPECT_TRUE(form.model().fundingMemberIDs().isEmpty());
    // A member who may not fund the account has no switch at all, rather than one that is off or
    // disabled.
    EXPECT_EQ(form.funding()->memberSwitch(before.currentMember.id), nullptr);
    ASSERT_NE(form.funding()->memberSwitch(finance), nullptr);
    form.funding()->memberSwitch(finance)->click();
    ASSERT_TRUE(
        waitUntil([&] { return form.model().fundingMemberIDs() == QSet<QString>{ finance }; }));
    EXPECT_FALSE(form.saveButton()->isEnabled()); // an employee account needs its operator
    // pick fails the test when the value is not among the entries, so this also checks that the
    // employee is offered as operator.
    pick(form.assignment()->operatorPicker(), employee);
    pick(form.assignment()->returnPicker(), main.id);
    createThrough(form);

    const LedgerSnapshot after = serviceSnapshot(*store);
    const QList<Account> made = accountsNamed(after, QStringLiteral("Field float"));
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0].purpose, QStringLiteral("employee"));
    EXPECT_EQ(made[0].operatorMemberID, employee);
    EXPECT_EQ(made[0].returnAccountID, main.id);
    // The funding members are worked out from the service's snapshot for the new account's id, so
    // the choice made on the switch must have been stored with the account.
    EXPECT_EQ(ReserveFundingPlan::fundingMemberIDs(after, made[0].id), QSet<QString>{ finance });
}

TEST_F(AccountCreationFlowTest, LostAnswerLocksTheFormWithCloseOnly)
{
    auto store = demoStore();
    // The fault is armed after signing in and before the save, so it meets the form's own POST.
    // The request is still carried out and only its answer is lost, as the refresh further down
    // shows.
    service().armFault("POST", QStringLiteral("v1/accounts"), QStringLiteral("drop"));
    AccountForm form(*store);
    form.show();
    QTest::keyClicks(form.nameField(), QStringLiteral("Once only"));
    pick(form.currencyPicker(), QStringLiteral("USD"));
    form.saveButton()->click();
    // The wait is for the submission to end, not for the sheet to close, because the sheet must
    // stay open here.
    ASSERT_TRUE(waitUntil([&] { return !form.model().submitting(); }));

    EXPECT_TRUE(form.model().resultUnknown());
    EXPECT_TRUE(form.unknownNotice()->isVisible());
    EXPECT_EQ(form.unknownNotice()->text(),
              AccountsCopy::text(QStringLiteral("unknownCreation"), QStringLiteral("en-US")));
    EXPECT_TRUE(form.formError()->isVisible());
    EXPECT_TRUE(form.closeButton()->isVisible());
    EXPECT_FALSE(form.saveButton()->isVisible());
    EXPECT_FALSE(form.cancelButton()->isVisible());
    EXPECT_FALSE(form.nameField()->isEnabled());
    // The name and currency are still filled in, yet saving is ruled out: sending the same
    // creation again could make a second account.
    EXPECT_FALSE(form.model().canSave());

    // The service did create it; a refresh shows exactly one.
    EXPECT_EQ(apiErrorOf(settle(store->refresh(false))), std::nullopt);
    EXPECT_EQ(accountsNamed(*store->snapshot(), QStringLiteral("Once only")).size(), 1);

    // Escape is Close now, without asking.
    QSignalSpy finished(&form, &QDialog::finished);
    QTest::keyClick(&form, Qt::Key_Escape);
    // The count is read without waiting, so the key press itself has to close the sheet.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(form.discardConfirmation(), nullptr);
}

TEST_F(AccountCreationFlowTest, RefusedCreationKeepsTheFormEditable)
{
    auto store = demoStore();
    AccountForm form(*store);
    form.show();
    QTest::keyClicks(form.nameField(), QStringLiteral("Travel float"));
    pick(form.currencyPicker(), QStringLiteral("USD"));
    // An operator the service no longer takes: another manager deactivated them after the
    // snapshot the form reads.
    const QString operatorID = memberWithRole(*store->snapshot(), QStringLiteral("finance"));
    ASSERT_FALSE(operatorID.isEmpty());
    form.model().setOperatorID(operatorID);
    // The change goes over plain HTTP, past the store, so the snapshot behind the form still lists
    // the operator as active.
    ASSERT_EQ(call("PATCH", QStringLiteral("v1/members/") + operatorID,
                   QJsonObject{ { "active", false } }, tokenOf(*store))
                  .status,
              200);
    // The form cannot know of the deactivation yet, so it lets the save go out and the refusal
    // comes from the service.
    ASSERT_TRUE(form.saveButton()->isEnabled());
    form.saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !form.model().submitting(); }));
    // A refusal is a definite answer: nothing was created, so the form may unlock for another try,
    // unlike after a lost answer.
    EXPECT_FALSE(form.model().resultUnknown());
    EXPECT_TRUE(form.formError()->isVisible());
    EXPECT_EQ(accountsNamed(*store->snapshot(), QStringLiteral("Travel float")).size(), 0);
    EXPECT_TRUE(form.nameField()->isEnabled());
    EXPECT_TRUE(form.saveButton()->isEnabled());
}

} // namespace
