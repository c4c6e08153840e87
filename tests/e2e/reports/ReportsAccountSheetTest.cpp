// Narrowing the accounts of the analysis through the account sheet, with the keyboard as a
// user without a mouse would: the focus stays where the user was, the page follows at once.
#include "ReportsFlowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>

TEST_F(ReportsFlowTest, AccountSheetNarrowsTheScopeFromTheKeyboard)
{
    auto store = confirmedStore();
    ASSERT_TRUE(store->snapshot());
    const LedgerSnapshot snapshot = *store->snapshot();
    const QString currency = firstAccount(snapshot).currencies.value(0);
    // The accounts that hold the report's currency, and one employee account among them.
    QStringList holding;
    QString employee;
    for (const Account &account : snapshot.accounts) {
        if (account.archived || !account.currencies.contains(currency))
            continue;
        holding.append(account.id);
        if (account.isEmployeeAccount())
            employee = account.id;
    }
    ASSERT_GE(holding.size(), 2);
    ASSERT_FALSE(employee.isEmpty()) << "the sample's float holds the main currency";

    FinancialReportsView page(*store, browsingIn(currency, FinancialReportKind::incomeExpense));
    page.resize(1000, 800);
    page.show();
    page.openAccountSheet();
    QPointer<LedgerSheet> sheet = page.accountSheet();
    ASSERT_TRUE(sheet && sheet->isVisible());
    sheet->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));

    // Space on an account's box takes it out of the scope; the box that replaces it keeps the
    // focus, so Tab goes on to the next account instead of back to the top of the sheet.
    const QString name = QStringLiteral("account-") + employee;
    auto *box = sheet->findChild<QCheckBox *>(name);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isChecked());
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Space);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(page.browsing().selectedAccountIDs.has_value());
    EXPECT_FALSE(page.browsing().selectedAccountIDs->contains(employee));
    for (const QString &id : std::as_const(holding)) {
        if (id != employee) {
            EXPECT_TRUE(page.browsing().selectedAccountIDs->contains(id)) << id.toStdString();
        }
    }
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), name);
    EXPECT_TRUE(focused->isVisible());
    EXPECT_TRUE(sheet->isAncestorOf(focused));
    EXPECT_FALSE(qobject_cast<QCheckBox *>(focused)->isChecked());
    EXPECT_TRUE(ReportsPage::validScope(store->snapshot(), page.browsing()));

    // The group buttons answer Space as well: all visible accounts brings the float back.
    auto *all = sheet->findChild<QPushButton *>(QStringLiteral("group-visibleAccounts"));
    ASSERT_NE(all, nullptr);
    all->setFocus(Qt::TabFocusReason);
    QTest::keyClick(all, Qt::Key_Space);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(page.browsing().selectedAccountIDs.has_value());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("group-visibleAccounts"));

    // Escape closes the sheet; the scope chosen in it stays.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !sheet || !sheet->isVisible(); }));
    EXPECT_FALSE(page.browsing().selectedAccountIDs.has_value());
}
