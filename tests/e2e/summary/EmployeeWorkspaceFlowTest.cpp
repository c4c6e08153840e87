#include "SummaryFlowFixture.h"

#include "dashboard/EmployeeWorkspaceView.h"
#include "dashboard/SummaryView.h"
#include "entry/EntryCategoryGrid.h"
#include "entry/EntryCompanyDirectoryView.h"
#include "entry/EntryEditors.h"
#include "entry/EntryMoneyPanels.h"
#include "entry/TransactionForm.h"
#include "entry/TransactionFormModel.h"
#include "foundation/LedgerFigureLabel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace {

const Account *employeeFloat(const LedgerStore &store)
{
    for (const Account &account : store.snapshot()->accounts) {
        if (account.purpose == QLatin1String("employee"))
            return &account;
    }
    return nullptr;
}

QAbstractButton *employeeButton(EmployeeWorkspaceView *page, const QString &name)
{
    return page->findChild<QAbstractButton *>(name);
}

} // namespace

TEST_F(SummaryFlowTest, EmployeeSeesTheFloatRecordsAnExpenseAndOpensItInTheLedger)
{
    const auto store = demoStore(QStringLiteral("employee"));
    const auto root = summaryWindow(*store);
    auto *page = summaryPage<EmployeeWorkspaceView>(*root);
    ASSERT_TRUE(page);
    EXPECT_FALSE(summaryPage<SummaryView>(*root));
    const Account *account = employeeFloat(*store);
    ASSERT_TRUE(account);
    const QString accountID = account->id;
    const QString currency = account->currencies.first();

    // The float's balance without the code; its actions: expenses and the return to company.
    QAbstractButton *row = employeeButton(page, "currencyRow-" + accountID + ":" + currency);
    ASSERT_TRUE(row);
    auto *balance = row->findChild<LedgerFigureLabel *>(QStringLiteral("balance"));
    ASSERT_TRUE(balance);
    EXPECT_EQ(balance->figures(),
              EmployeeWorkspaceRules::balanceText(*account, currency, QStringLiteral("en-US")));
    EXPECT_FALSE(balance->figures().startsWith(currency));
    QStringList actions;
    for (QAbstractButton *button : page->actionButtons())
        actions.append(button->text());
    EXPECT_EQ(actions, (QStringList{ "Record expenses", "Return to company" }));
    EXPECT_FALSE(page->findChild<QWidget *>(QStringLiteral("readOnly")));

    // An expense recorded through the form the row opens shows among the recent records. The
    // action is pressed from the keyboard: Return on the button reached with Tab.
    QAbstractButton *expense = employeeButton(page, QStringLiteral("action-expense"));
    ASSERT_TRUE(expense);
    expense->setFocus(Qt::TabFocusReason);
    QTest::keyClick(expense, Qt::Key_Return);
    QPointer<TransactionForm> form = page->findChild<TransactionForm *>();
    ASSERT_TRUE(form);
    ASSERT_TRUE(page->entry());
    EXPECT_EQ(page->entry()->kind, "expense");
    EXPECT_EQ(form->model().kind(), "expense");
    ASSERT_TRUE(form->model().primaryAccount());
    EXPECT_EQ(form->model().primaryAccount()->id, accountID);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->isVisible(); }, 5000));
    // The offscreen platform activates no window by itself (a desktop's window system gives a
    // modal sheet the keyboard); the save shortcut answers only in the active window.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->isActiveWindow(); }, 5000));
    QTest::mouseClick(form->directory()->grid()->tiles().first(), Qt::LeftButton);
    form->moneyPanel()->amountField()->setFocus();
    QTest::keyClicks(form->moneyPanel()->amountField(), "18.40");
    form->supplementary()->noteField()->setFocus();
    QTest::keyClicks(form->supplementary()->noteField(), "Taxi to the client");
    ASSERT_TRUE(form->model().saveEnabled());
    // Saved from the keyboard, where the typing was.
    QTest::keyClick(form->supplementary()->noteField(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form || !form->isVisible(); }, 20000))
        << (form && form->model().formError() ? form->model().formError()->toStdString() : "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->entry(); }, 5000));

    QString recorded;
    QString day;
    for (const LedgerTransaction &t : store->snapshot()->transactions) {
        if (t.note == QLatin1String("Taxi to the client")) {
            recorded = t.id;
            day = t.date;
        }
    }
    ASSERT_FALSE(recorded.isEmpty());
    QAbstractButton *recent = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (recent = employeeButton(page, "recent-" + recorded)) != nullptr; }, 5000));
    EXPECT_LE(page->recentRows().size(), 5);
    // The page rebuilt itself under the form; the keyboard is back on the action it left.
    const QWidget *focused = page->window()->focusWidget();
    EXPECT_EQ(focused ? focused->objectName() : QString(), QStringLiteral("action-expense"));

    // The record opens the ledger on its day, account and currency, from Return as well.
    recent->setFocus(Qt::TabFocusReason);
    QTest::keyClick(recent, Qt::Key_Return);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return root->workspace()->page() == WorkspacePage::ledger; }, 5000));
    const LedgerBrowseState &ledger = root->workspace()->navigation().ledgerBrowsing;
    EXPECT_EQ(ledger.accountID, accountID);
    EXPECT_EQ(ledger.currency, currency);
    EXPECT_EQ(ledger.dateRange, (LedgerDateRange{ day, day }));
}

TEST_F(SummaryFlowTest, EmployeeRowsShowADashWithoutABalanceAndOpenTheirLedger)
{
    const auto store = demoStore(QStringLiteral("employee"));
    // The float also lists a currency the service gave no balance for.
    LedgerSnapshot snapshot = *store->snapshot();
    QString accountID;
    for (Account &account : snapshot.accounts) {
        if (account.purpose == QLatin1String("employee")) {
            account.currencies.append(QStringLiteral("VND"));
            account.balances.remove(QStringLiteral("VND"));
            accountID = account.id;
        }
    }
    LedgerStoreTestAccess::setSnapshot(*store, snapshot);
    const auto root = summaryWindow(*store);
    auto *page = summaryPage<EmployeeWorkspaceView>(*root);
    ASSERT_TRUE(page);
    QAbstractButton *row = employeeButton(page, "currencyRow-" + accountID + ":VND");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->findChild<QLabel *>(QStringLiteral("balance"))->text(), "\u2014");
    EXPECT_TRUE(row->accessibleName().endsWith(" \u00B7 Balance information is incomplete"));

    row->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return root->workspace()->page() == WorkspacePage::ledger; }, 5000));
    EXPECT_EQ(root->workspace()->navigation().ledgerBrowsing.accountID, accountID);
    EXPECT_EQ(root->workspace()->navigation().ledgerBrowsing.currency, "VND");
    EXPECT_FALSE(root->workspace()->navigation().ledgerBrowsing.dateRange);

    // While the store works no action can start.
    root->workspace()->choosePage(WorkspacePage::summary);
    page = summaryPage<EmployeeWorkspaceView>(*root);
    ASSERT_TRUE(page);
    LedgerStoreTestAccess::setBusy(*store, true);
    for (QAbstractButton *button : page->actionButtons())
        EXPECT_FALSE(button->isEnabled());
    LedgerStoreTestAccess::setBusy(*store, false);
    for (QAbstractButton *button : page->actionButtons())
        EXPECT_TRUE(button->isEnabled());
}
