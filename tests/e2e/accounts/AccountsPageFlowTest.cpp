// The accounts page against the local service: archiving an empty account through its menu and
// confirmation, the archive item of an account that still holds money, and an entry menu item.
#include "AccountsFlowFixture.h"

#include "accounts/AccountsCopy.h"
#include "accounts/AccountsView.h"
#include "entry/TransactionForm.h"
#include "entry/TransactionFormModel.h"
#include "foundation/ButtonMenu.h"
#include "foundation/LedgerSheet.h"
#include "reports/AccountsReportView.h"
#include "shell/WorkspaceSheets.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

namespace {

using AccountsPageFlowTest = AccountsFlowTest;

// Items are found by object name, so the lookup does not depend on the label or the language. The
// result is nullptr both when the button has no menu and when the menu lacks the item.
QAction *menuItem(QToolButton *button, const QString &name)
{
    QMenu *menu = ButtonMenu::menuOf(button);
    if (!menu)
        return nullptr;
    for (QAction *action : menu->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

TEST_F(AccountsPageFlowTest, EmptyAccountIsArchivedThroughMenuAndConfirmation)
{
    auto store = demoStore();
    // The account is made through the store rather than the form, as only the page is under test.
    // Being new it holds no money, which is what allows it to be archived.
    AccountCreate create;
    create.name = QStringLiteral("Spare");
    create.currencies = { QStringLiteral("USD") };
    create.purpose = QStringLiteral("operating");
    ASSERT_EQ(apiErrorOf(settle(store->createAccount(create))), std::nullopt);
    // The id is kept because it still identifies the account after it has moved to the archived
    // list.
    const QString spare = accountsNamed(*store->snapshot(), QStringLiteral("Spare")).first().id;

    AccountsView view(*store, defaults(), false);
    view.resize(900, 700);
    view.show();
    ASSERT_NE(view.createButton(), nullptr); // outside the workspace a manager gets the row
    EXPECT_EQ(view.balanceLabel(spare, QStringLiteral("USD"))->text(), QStringLiteral("0.00"));
    QAction *archive = menuItem(view.accountMenu(spare), QStringLiteral("archive"));
    ASSERT_NE(archive, nullptr);
    EXPECT_TRUE(archive->isEnabled());
    // The note explains why archiving is not possible, so it must be missing where archiving is
    // allowed.
    EXPECT_EQ(menuItem(view.accountMenu(spare), QStringLiteral("archiveNote")), nullptr);
    archive->trigger();
    // The confirmation is read straight after the trigger, so it has to open without blocking the
    // caller; a nested event loop would hold the test up.
    QMessageBox *confirmation = view.archiveConfirmation();
    ASSERT_NE(confirmation, nullptr);
    auto *confirm = confirmation->findChild<QPushButton *>(QStringLiteral("confirmArchive"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), QString::fromUtf8("Archive \u201CSpare\u201D"));
    confirm->click();

    // Archiving goes through the service, so the page is given time to catch up. A count of 1
    // relies on the fresh sample company showing no archived accounts of its own.
    ASSERT_TRUE(waitUntil([&] { return view.lists().archived.size() == 1; }));
    EXPECT_EQ(view.lists().archived.first().id, spare);
    // The page's lists come from the store; this asks the service itself whether the account was
    // archived.
    EXPECT_TRUE(accountsNamed(serviceSnapshot(*store), QStringLiteral("Spare")).first().archived);
    ASSERT_NE(view.archivedToggle(), nullptr);
    EXPECT_EQ(view.archivedToggle()->text(), QString::fromUtf8("Archived · 1"));
    EXPECT_EQ(view.accountMenu(spare), nullptr); // archived: no menu, no settings
}

TEST_F(AccountsPageFlowTest, AccountWithMoneyCannotBeArchivedAndSaysWhy)
{
    auto store = demoStore();
    const Account main = accountWithPurpose(*store->snapshot(), QStringLiteral("operating"));
    // The test depends on this: with a zero balance the archive item could rightly be enabled.
    ASSERT_NE(main.balance(main.currencies.first()), 0);
    AccountsView view(*store, defaults(), true);
    view.show();
    EXPECT_EQ(view.createButton(), nullptr); // the workspace header offers creation instead
    QAction *archive = menuItem(view.accountMenu(main.id), QStringLiteral("archive"));
    // The item stays in the menu but disabled, and a second disabled item beside it gives the
    // reason.
    ASSERT_NE(archive, nullptr);
    EXPECT_FALSE(archive->isEnabled());
    QAction *note = menuItem(view.accountMenu(main.id), QStringLiteral("archiveNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isEnabled());
    EXPECT_EQ(note->text(),
              AccountsCopy::text(QStringLiteral("archiveBalance"), QStringLiteral("en-US")));
    // The direct call gets round the disabled menu item, so the page's own check has to stop it
    // before a confirmation is made.
    view.askToArchive(main); // the page itself refuses too
    EXPECT_EQ(view.archiveConfirmation(), nullptr);
}

TEST_F(AccountsPageFlowTest, EntryMenuOpensTheEntryFormOnItsKindAccountAndCurrency)
{
    auto store = demoStore(QStringLiteral("finance"));
    const Account main = accountWithPurpose(*store->snapshot(), QStringLiteral("operating"));
    const QString code = main.currencies.first();
    AccountsView view(*store, defaults(), true);
    view.show();
    QAction *income = menuItem(view.entryMenu(main.id, code), QStringLiteral("income"));
    ASSERT_NE(income, nullptr);
    income->trigger();
    // The cast gives nullptr both when no sheet opened and when it is some other kind of sheet, so
    // the next line covers the two.
    auto *form = qobject_cast<TransactionForm *>(view.entrySheet());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->model().kind(), QStringLiteral("income"));
    EXPECT_EQ(form->model().initialAccountID(), main.id);
    EXPECT_EQ(form->model().currency(), code);
    // The route exists only as long as the entry sheet does: it names the account here and must be
    // gone once the sheet has been dismissed.
    ASSERT_TRUE(view.entryRoute());
    EXPECT_EQ(view.entryRoute()->accountID, main.id);
    form->dismiss();
    // The sheet may go only after the event loop has run, so its end is waited for before the
    // route is checked.
    ASSERT_TRUE(waitUntil([&] { return !view.entrySheet(); }));
    EXPECT_FALSE(view.entryRoute());
}

TEST_F(AccountsPageFlowTest, ACurrencyRowOpensTheFundDetailsTheHostMakesAndFollowsTheirLedger)
{
    auto store = demoStore(QStringLiteral("owner"));
    const Account main = accountWithPurpose(*store->snapshot(), QStringLiteral("operating"));
    const QString code = main.currencies.first();
    // Without a host the row opens nothing; the workspace registers the reports area's sheet.
    AccountsView::setReportSheet({});
    // The report sheet is set on the class, not on one view, so it was emptied above in case
    // something had registered it earlier in the same process.
    AccountsView view(*store, defaults(), true);
    view.show();
    // A row's object name is "report-", the account's id, a hyphen and the currency code, which
    // picks out one currency of one account.
    auto *row = view.findChild<QPushButton *>(QStringLiteral("report-") + main.id + QLatin1Char('-')
                                              + code);
    ASSERT_NE(row, nullptr);
    row->click();
    EXPECT_EQ(view.reportSheet(), nullptr);

    // The view that is already open uses the new registration on its next click. The registration
    // is not taken back at the end of the test.
    WorkspaceSheets::registerFactories();
    row->click();
    auto *report = qobject_cast<AccountsReportView *>(view.reportSheet());
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    // The ledger asked for from the details is followed once they have closed.
    QList<LedgerActivityRoute> ledger;
    QObject::connect(&view, &AccountsView::ledgerRequested,
                     [&](const LedgerActivityRoute &route) { ledger.append(route); });
    auto *records = report->findChild<QPushButton *>(QStringLiteral("periodRecords"));
    ASSERT_NE(records, nullptr);
    // A click on a disabled button would do nothing, and the wait below would run out without
    // saying why.
    ASSERT_TRUE(records->isEnabled());
    records->click();
    ASSERT_TRUE(waitUntil([&] { return !view.reportSheet(); }));
    // The request must have arrived by the time the sheet is gone, and only once; a second one
    // would send the user to the ledger twice.
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(ledger.first().accountID, main.id);
    EXPECT_EQ(ledger.first().currency, code);
}

TEST_F(AccountsPageFlowTest, EmployeeSeesOnlyTheirAccountWithoutManagement)
{
    auto store = demoStore(QStringLiteral("employee"));
    // This is the setting in which a manager gets the create row, so its absence below comes from
    // the employee's role and not from the workspace header.
    AccountsView view(*store, defaults(), false);
    view.show();
    EXPECT_EQ(view.createButton(), nullptr);
    // Exactly one account may be listed. The check is an ASSERT because first() on an empty list
    // is not allowed.
    ASSERT_EQ(view.lists().active.size(), 1);
    const Account own = view.lists().active.first();
    EXPECT_EQ(own.effectivePurpose(), QStringLiteral("employee"));
    // The management controls are not made at all for an employee, so each lookup gives nullptr
    // rather than a disabled button.
    EXPECT_EQ(view.accountMenu(own.id), nullptr);
    EXPECT_EQ(view.settingsButton(own.id), nullptr);
    EXPECT_EQ(view.addCurrencyButton(own.id), nullptr);
    // Recording entries is not management: the employee keeps the entry menu on their own account.
    EXPECT_NE(view.entryMenu(own.id, own.currencies.first()), nullptr);
}

} // namespace
