// The account settings form against the local service: a rename, and saves whose outcome is
// unknown, settled by the check: applied, not applied, or changed by somebody else meanwhile.
#include "AccountsFlowFixture.h"

#include "accounts/AccountFormSections.h"
#include "accounts/AccountSettingsForm.h"
#include "accounts/AccountSettingsModel.h"
#include "shared/ManagementRecoveryCopy.h"
#include "shared/ManagementRecoveryPanel.h"
#include "shared/PermissionToggleRow.h"
#include "ui/ScrolledIntoView.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

class AccountSettingsFlowTest : public AccountsFlowTest
{
protected:
    // Opens the form on the main account and types a new name.
    std::unique_ptr<AccountSettingsForm> renameMain(LedgerStore &store, const QString &name)
    {
        m_main = accountWithPurpose(*store.snapshot(), QStringLiteral("operating"));
        auto form = std::make_unique<AccountSettingsForm>(store, m_main);
        form->show();
        form->nameField()->selectAll();
        QTest::keyClicks(form->nameField(), name);
        EXPECT_TRUE(form->saveButton()->isEnabled());
        return form;
    }

    // Saves and waits for the answer; the sheet is either closed or settled.
    static void saveAndSettle(AccountSettingsForm &form)
    {
        form.saveButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.model().submitting(); }, 10000));
    }

    static void checkAndSettle(AccountSettingsForm &form)
    {
        ASSERT_TRUE(form.recoveryPanel()->isVisible());
        form.recoveryPanel()->checkButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.model().submitting(); }, 10000));
    }

    QString accountPath() const { return QStringLiteral("v1/accounts/") + m_main.id; }

    Account m_main;
};

QString recoveryText(const char *key)
{
    return ManagementRecoveryCopy::text(QString::fromLatin1(key), QStringLiteral("en-US"));
}

TEST_F(AccountSettingsFlowTest, RenameIsSavedAndTheSheetCloses)
{
    auto store = demoStore();
    auto form = renameMain(*store, QStringLiteral("Head office"));
    QSignalSpy finished(form.get(), &QDialog::finished);
    saveAndSettle(*form);
    EXPECT_EQ(finished.count(), 1) << form->model().errorMessage().value_or("").toStdString();
    const LedgerSnapshot after = serviceSnapshot(*store);
    EXPECT_EQ(accountsNamed(after, QStringLiteral("Head office")).size(), 1);
}

TEST_F(AccountSettingsFlowTest, LostAnswerThenTheCheckFindsItAppliedAndCloses)
{
    auto store = demoStore();
    auto form = renameMain(*store, QStringLiteral("Head office"));
    service().armFault("PATCH", accountPath(), QStringLiteral("drop"));
    saveAndSettle(*form);
    ASSERT_TRUE(form->model().unconfirmedRequest());
    EXPECT_TRUE(form->message()->isVisible());
    EXPECT_EQ(form->cancelButton()->text(), QStringLiteral("Close"));
    EXPECT_FALSE(form->saveButton()->isEnabled());
    EXPECT_FALSE(form->nameField()->isEnabled());

    QSignalSpy finished(form.get(), &QDialog::finished);
    checkAndSettle(*form);
    EXPECT_EQ(finished.count(), 1) << form->model().errorMessage().value_or("").toStdString();
    EXPECT_FALSE(form->model().unconfirmedRequest());
}

TEST_F(AccountSettingsFlowTest, UnavailableServiceThenTheCheckUnlocksWithTheEditsKept)
{
    auto store = demoStore();
    auto form = renameMain(*store, QStringLiteral("Head office"));
    service().armFault("PATCH", accountPath(), QStringLiteral("unavailable"));
    saveAndSettle(*form);
    ASSERT_TRUE(form->model().unconfirmedRequest()); // a 503 may have been applied

    checkAndSettle(*form);
    EXPECT_FALSE(form->model().unconfirmedRequest());
    EXPECT_EQ(form->model().errorMessage(), recoveryText("unchanged"));
    EXPECT_FALSE(form->recoveryPanel()->isVisible());
    EXPECT_EQ(form->nameField()->text(), QStringLiteral("Head office"));
    EXPECT_TRUE(form->nameField()->isEnabled());
    EXPECT_TRUE(form->saveButton()->isEnabled());
    EXPECT_EQ(accountsNamed(serviceSnapshot(*store), m_main.name).size(), 1);

    // Saving again now goes through.
    QSignalSpy finished(form.get(), &QDialog::finished);
    saveAndSettle(*form);
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(AccountSettingsFlowTest, ChangeMadeMeanwhileLeavesTheFormLockedWithConflict)
{
    auto store = demoStore();
    auto form = renameMain(*store, QStringLiteral("Head office"));
    service().armFault("PATCH", accountPath(), QStringLiteral("drop"));
    saveAndSettle(*form);
    ASSERT_TRUE(form->model().unconfirmedRequest());
    // Somebody else renames the account before the check.
    const RawReply other
        = call("PATCH", accountPath(), QJsonObject{ { "name", QStringLiteral("Branch office") } },
               tokenOf(*store));
    ASSERT_EQ(other.status, 200);

    checkAndSettle(*form);
    EXPECT_TRUE(form->model().unconfirmedRequest());
    EXPECT_EQ(form->model().errorMessage(), recoveryText("conflict"));
    EXPECT_TRUE(form->recoveryPanel()->isVisible());
    EXPECT_FALSE(form->saveButton()->isEnabled());
    EXPECT_FALSE(form->nameField()->isEnabled());
}

// Whether the operator's role suits the account is the service's to say: an employee account
// run by a member in the employee role, switched to an operating account, may be saved, and the
// service's refusal appears on the form in the member's language. Nothing changes on the service
// and the form stays editable.
TEST_F(AccountSettingsFlowTest, AnEmployeeKeptAsOperatorOfAnOperatingAccountIsToldWhyNot)
{
    struct Case
    {
        const char *locale;
        const char *text;
    } cases[] = {
        { "en-US", "An employee can only operate an employee account." },
        { "zh-CN", "员工角色的成员只能担任员工专属账户的经办人。" },
        { "id-ID",
          "Anggota berperan karyawan hanya dapat menjadi pelaksana akun khusus karyawan." },
        { "vi-VN",
          "Thành viên có vai trò nhân viên chỉ có thể phụ trách tài khoản dành riêng cho nhân "
          "viên." },
    };
    auto store = demoStore();
    const Account fund = accountWithPurpose(*store->snapshot(), QStringLiteral("employee"));
    const QString operatorID = fund.responsibleMemberID().value_or(QString());
    ASSERT_EQ(operatorID, memberWithRole(*store->snapshot(), QStringLiteral("employee")));
    for (const Case &c : cases) {
        store->setAppLanguage(QString::fromLatin1(c.locale));
        AccountSettingsForm form(*store, fund);
        form.show();
        pick(form.assignment()->purposePicker(), QStringLiteral("operating"));
        ASSERT_EQ(form.model().operatorID(), operatorID) << c.locale;
        ASSERT_TRUE(form.handoverSwitch()->isVisible()) << c.locale;
        form.handoverSwitch()->toggle()->click();
        ASSERT_TRUE(form.saveButton()->isEnabled()) << c.locale;

        saveAndSettle(form);
        EXPECT_FALSE(form.model().unconfirmedRequest()) << c.locale;
        EXPECT_EQ(form.model().errorMessage(), QString::fromUtf8(c.text)) << c.locale;
        EXPECT_TRUE(form.message()->isVisible()) << c.locale;
        EXPECT_EQ(form.message()->text(), QString::fromUtf8(c.text)) << c.locale;
        // The message stands below the form's last section: the form scrolls to it, and a
        // screen reader reads it.
        QApplication::processEvents();
        EXPECT_TRUE(scrolledIntoView(*form.message())) << c.locale;
        const QAccessibleInterface *line = QAccessible::queryAccessibleInterface(form.message());
        ASSERT_TRUE(line) << c.locale;
        EXPECT_EQ(line->text(QAccessible::Name), QString::fromUtf8(c.text)) << c.locale;
        EXPECT_TRUE(form.saveButton()->isEnabled()) << c.locale;
        EXPECT_TRUE(form.isVisible()) << c.locale;
        const QList<Account> after = accountsNamed(serviceSnapshot(*store), fund.name);
        ASSERT_EQ(after.size(), 1) << c.locale;
        EXPECT_EQ(after.first().purpose, QStringLiteral("employee")) << c.locale;
        store->setErrorMessage(std::nullopt);
        form.dismiss();
    }
}

} // namespace
