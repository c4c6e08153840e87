// The two account sheets on the offscreen platform: what their editors take while the store is
// busy or a command is held, and what they show once the snapshot changes under them.
#include "AccountsFixture.h"

#include "accounts/AccountCurrencyChoice.h"
#include "accounts/AccountForm.h"
#include "accounts/AccountFormModel.h"
#include "accounts/AccountFormSections.h"
#include "accounts/AccountSettingsForm.h"
#include "accounts/AccountSettingsModel.h"
#include "shared/PermissionToggleRow.h"
#include "support/FormEditing.h"
#include "support/QStringPrinting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using AccountFormEditorsTest = AccountsStoreTest;

// Returns a copy of the account. A missing id records a non-fatal failure and gives back a default
// Account, so the caller still runs on with an empty one.
Account accountWithID(const LedgerSnapshot &snapshot, const QString &id)
{
    for (const Account &account : snapshot.accounts) {
        if (account.id == id)
            return account;
    }
    ADD_FAILURE() << "no account " << id.toStdString();
    return {};
}

// The pickers and switches both sheets embed, against the draft they were given.
void expectSectionsShow(const QString &form, QWidget *sheet, AccountAssignmentFields *assignment,
                        AccountFundingFields *funding, const QString &purpose,
                        const QString &operatorID, const QString &returnAccountID,
                        const QSet<QString> &fundingIDs)
{
    // The pickers are compared by the id each entry carries, which stays the same when a member or
    // an account is renamed; the shown text is checked separately.
    EXPECT_EQ(assignment->purposePicker()->currentData().toString(), purpose) << form.toStdString();
    EXPECT_EQ(assignment->operatorPicker()->currentData().toString(), operatorID)
        << form.toStdString();
    EXPECT_EQ(assignment->returnPicker()->currentData().toString(), returnAccountID)
        << form.toStdString();
    // The member's name as the snapshot has it now.
    EXPECT_EQ(editorText(sheet, QStringLiteral("operatorPicker")), QStringLiteral("Eka Putri"))
        << form.toStdString();
    // Each switch on show must be on exactly when the draft funds from that member. The ASSERT
    // leaves only this helper, so the calling test carries on after it.
    for (const Member &member : funding->displayedMembers()) {
        QCheckBox *toggle = funding->memberSwitch(member.id);
        ASSERT_TRUE(toggle) << form.toStdString() << " " << member.id.toStdString();
        EXPECT_EQ(toggle->isChecked(), fundingIDs.contains(member.id))
            << form.toStdString() << " " << member.id.toStdString();
    }
    // The other direction: the loop above sees only displayed members, so a funding id in the
    // draft whose member lost its switch would go unnoticed there.
    for (const QString &id : fundingIDs)
        EXPECT_TRUE(funding->memberSwitch(id)) << form.toStdString() << " " << id.toStdString();
}

// The fixture's company as another manager leaves it: Eka renamed, Fin gone inactive, a new
// employee, the main account renamed and the old float gone.
LedgerSnapshot changedElsewhere()
{
    // Edits a fresh fixture by position, so the indexes here depend on the order in which the
    // fixture lists its members and accounts. Ids are left alone: a draft holding "e1" or "ops"
    // still points at a member or account that exists, now under another name.
    LedgerSnapshot s = AccountsFixture::company();
    s.members[1].active = false;
    s.members[2].name = QStringLiteral("Eka Putri");
    Member newcomer = SnapshotBuilders::member("e3", "employee");
    newcomer.name = QStringLiteral("Nia");
    newcomer.permissions = QList<QString>{};
    s.members.append(newcomer);
    s.accounts[0].name = QStringLiteral("Head office");
    s.accounts.removeLast();
    return s;
}

} // namespace

// Both sheets go through the same steps: open, fill, go busy, go idle, be held. At each stage no
// editor may take typing, and the text built from what would be sent must equal the text taken
// right after filling.
TEST_F(AccountFormEditorsTest, NothingCanBeTypedWhileTheStoreIsBusyOrACommandIsHeld)
{
    struct Case
    {
        const char *name;
        // A function rather than a finished sheet, because the sheet has to be built after the
        // loop has set its snapshot; the settings row looks up its account at that moment.
        std::function<std::unique_ptr<LedgerSheet>()> open;
        std::function<void(LedgerSheet &)> fill;
        // What the sheet would send now, as text.
        std::function<QString(const LedgerSheet &)> sent;
        // Puts the model straight into the state that follows a lost answer, without sending
        // anything.
        std::function<void(LedgerSheet &)> hold;
    } cases[] = {
        { "creation", [this] { return std::make_unique<AccountForm>(store()); },
          [](LedgerSheet &sheet) {
              // The cast holds because this row's open makes an AccountForm; each row's functions
              // may only be given the sheet its own open made.
              AccountFormModel &model = static_cast<AccountForm &>(sheet).model();
              model.setName(QStringLiteral("Travel float"));
              model.setSingleCurrency(QStringLiteral("CNY"));
              model.setPurpose(QStringLiteral("employee"));
              model.setOperatorID(QStringLiteral("e1"));
              model.setReturnAccountID(QStringLiteral("ops"));
          },
          [](const LedgerSheet &sheet) {
              // Fields are joined without separators, so "Travel float" and "CNY" become "Travel
              // floatCNY". An absent optional reads as empty text.
              const AccountCreate body = static_cast<const AccountForm &>(sheet).model().body();
              return body.name + body.currencies.join(',') + body.purpose.value_or(QString())
                  + body.operatorMemberID.value_or(QString())
                  + body.returnAccountID.value_or(QString())
                  + body.fundingMemberIDs.value_or(QList<QString>()).join(',');
          },
          [](LedgerSheet &sheet) {
              static_cast<AccountForm &>(sheet).model().showUnknownResult(
                  QStringLiteral("The answer was lost."));
          } },
        { "settings",
          [this] {
              return std::make_unique<AccountSettingsForm>(
                  store(), accountWithID(*store().snapshot(), QStringLiteral("emp")));
          },
          [](LedgerSheet &sheet) {
              AccountSettingsModel &model = static_cast<AccountSettingsForm &>(sheet).model();
              model.setName(QStringLiteral("Petty cash Hanoi"));
              model.setCurrencyAdded(QStringLiteral("USD"), true);
              model.setAcknowledgeCurrencyAccess(true);
              model.setOperatorID(QStringLiteral("boss"));
          },
          [](const LedgerSheet &sheet) {
              // The currency acknowledgement is read from the model and the other values from the
              // request; when it is on, it shows as a trailing "+".
              const AccountSettingsModel &model
                  = static_cast<const AccountSettingsForm &>(sheet).model();
              const AccountSettingsRequest request = model.request();
              // The funding ids are sorted so that their order alone cannot make two equal
              // requests differ as text.
              return request.account.name + request.account.currencies.join(',')
                  + request.account.operatorMemberID.value_or(QString())
                  + AccountCurrencyChoice::sorted(request.fundingMemberIDs).join(',')
                  + (model.acknowledgeCurrencyAccess() ? QStringLiteral("+") : QString());
          },
          [](LedgerSheet &sheet) {
              static_cast<AccountSettingsForm &>(sheet).model().showUnconfirmed(
                  QStringLiteral("The answer was lost."));
          } },
    };
    for (const Case &c : cases) {
        // Each row starts from the unchanged fixture, whatever the row before it did.
        setSnapshot(AccountsFixture::company());
        const std::unique_ptr<LedgerSheet> sheet = c.open();
        sheet->show();
        QApplication::processEvents();
        // The idle sheet takes typing: the checks below are not empty by construction.
        EXPECT_FALSE(typableEditors(sheet.get()).isEmpty()) << c.name;
        // Filling goes through the model and comes after the idle check, so that check sees the
        // sheet as it opened.
        c.fill(*sheet);
        // The baseline for both comparisons below.
        const QString sent = c.sent(*sheet);

        // Another operation of the store runs (this sheet's own save among them).
        LedgerStoreTestAccess::setBusy(store(), true);
        QApplication::processEvents();
        EXPECT_EQ(typableEditors(sheet.get()), QStringList()) << c.name << " busy";
        // Busy ends before the hold begins; otherwise the held check could pass on the busy state
        // alone.
        LedgerStoreTestAccess::setBusy(store(), false);
        EXPECT_EQ(c.sent(*sheet), sent) << c.name << " busy";

        // An answer that was lost: the sheet holds what it sent until it is checked or closed.
        c.hold(*sheet);
        QApplication::processEvents();
        EXPECT_EQ(typableEditors(sheet.get()), QStringList()) << c.name << " held";
        EXPECT_EQ(c.sent(*sheet), sent) << c.name << " held";
        sheet->dismiss();
    }
}

// Each half fills a sheet, swaps the snapshot while the sheet is open, then compares the editors
// with the model and the model with what was entered.
TEST_F(AccountFormEditorsTest, AfterASnapshotChangeEveryFieldShowsTheDraft)
{
    // Creation: an employee account run by Eka, funded by the owner, returning to the main
    // account.
    {
        AccountForm form(store());
        form.show();
        QApplication::processEvents();
        // The name goes in by keyboard and the other values through the model, so both directions
        // between editor and draft are used.
        QTest::keyClicks(form.nameField(), QStringLiteral("Travel float"));
        AccountFormModel &model = form.model();
        model.setSingleCurrency(QStringLiteral("CNY"));
        model.setPurpose(QStringLiteral("employee"));
        model.setOperatorID(QStringLiteral("e1"));
        model.setReturnAccountID(QStringLiteral("ops"));
        // Nothing above sets the funding, so this pins the starting value that the switches are
        // compared with later.
        ASSERT_EQ(model.fundingMemberIDs(), QSet<QString>{ QStringLiteral("boss") });

        setSnapshot(changedElsewhere());
        QApplication::processEvents();

        // Editor against model, then model against the literal: the first check alone would pass
        // if the refresh had reset both.
        EXPECT_EQ(editorText(&form, QStringLiteral("accountName")), model.name());
        EXPECT_EQ(model.name(), QStringLiteral("Travel float"));
        EXPECT_EQ(form.currencyPicker()->currentData().toString(), QStringLiteral("CNY"));
        EXPECT_EQ(model.currencies(), QSet<QString>{ QStringLiteral("CNY") });
        expectSectionsShow(QStringLiteral("creation"), &form, form.assignment(), form.funding(),
                           model.purpose(), model.operatorID(), model.returnAccountID(),
                           model.fundingMemberIDs());
        // The draft still holds "ops", and the picker must show that account's new name.
        EXPECT_EQ(editorText(&form, QStringLiteral("returnPicker")), QStringLiteral("Head office"));
        form.dismiss();
    }

    // Settings of the employee account: renamed, a currency added, handed to the owner.
    {
        // The first half left the changed company in the store, so the original is put back before
        // this sheet opens.
        setSnapshot(AccountsFixture::company());
        AccountSettingsForm form(store(),
                                 accountWithID(*store().snapshot(), QStringLiteral("emp")));
        form.show();
        QApplication::processEvents();
        // Selecting the old name first makes the typed one replace it instead of being added to
        // it.
        form.nameField()->selectAll();
        QTest::keyClicks(form.nameField(), QStringLiteral("Petty cash Hanoi"));
        AccountSettingsModel &model = form.model();
        // Stops here if the switch is missing, since the next line dereferences it.
        ASSERT_TRUE(form.currencySwitch(QStringLiteral("USD")));
        form.currencySwitch(QStringLiteral("USD"))->click();
        form.currencyAccessSwitch()->toggle()->click();
        model.setAcknowledgeHistory(true);

        setSnapshot(changedElsewhere());
        QApplication::processEvents();

        EXPECT_EQ(editorText(&form, QStringLiteral("accountName")), model.name());
        EXPECT_EQ(model.name(), QStringLiteral("Petty cash Hanoi"));
        EXPECT_EQ(model.addedCurrencies(), QSet<QString>{ QStringLiteral("USD") });
        for (const QString &code : model.addedCurrencies()) {
            // Looked up again after the snapshot change, not kept from before, so the check is on
            // the switch the form has now.
            QCheckBox *added = form.currencySwitch(code);
            ASSERT_TRUE(added) << code.toStdString();
            EXPECT_TRUE(added->isChecked()) << code.toStdString();
        }
        // A currency that was not picked must stay off, so a refresh that turned every switch on
        // would fail here.
        EXPECT_FALSE(form.currencySwitch(QStringLiteral("EUR"))->isChecked());
        EXPECT_EQ(form.currencyAccessSwitch()->isOn(), model.acknowledgeCurrencyAccess());
        // Without this, the comparison above would also pass with both sides off, the click having
        // been lost.
        EXPECT_TRUE(model.acknowledgeCurrencyAccess());
        EXPECT_EQ(form.handoverSwitch()->isOn(), model.acknowledgeHistory());
        expectSectionsShow(QStringLiteral("settings"), &form, form.assignment(), form.funding(),
                           model.purpose(), model.operatorID(), model.returnAccountID(),
                           model.fundingMemberIDs());
        form.dismiss();
    }
}
