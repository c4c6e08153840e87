// The account sheet stays open while the member's company is read again from the local service:
// an account added by the owner gets its switch, and the right to view the company taken away
// leaves no switch to choose.
#include "ReportsFlowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

namespace {

// The accounts whose switches the open sheet shows, once its replaced content is gone.
QStringList sheetSwitches(const FinancialReportsView &page)
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList ids;
    for (const QCheckBox *box : page.accountSheet()->findChildren<QCheckBox *>()) {
        if (box->isVisibleTo(page.accountSheet()))
            ids.append(box->objectName().mid(QStringLiteral("account-").size()));
    }
    return ids;
}

// The id of the account named `name` in the store's snapshot.
QString accountNamed(const LedgerStore &store, const QString &name)
{
    for (const Account &account : store.snapshot()->accounts) {
        if (account.name == name)
            return account.id;
    }
    return {};
}

} // namespace

TEST_F(ReportsFlowTest, AccountSheetFollowsARefreshThatAddsAnAccountOrTakesTheRightAway)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    const QString owner = StoreServiceTest::tokenOf(kMai);
    const RawReply kas
        = call("POST", QStringLiteral("v1/accounts"),
               QJsonObject{ { "name", "Kas" }, { "currencies", QJsonArray{ "VND" } } }, owner);
    ASSERT_EQ(kas.status, 200) << kas.body.toStdString();
    const QString budiID = joinedMember(owner, kBudi, QJsonArray{ QStringLiteral("viewCompany") });
    ASSERT_FALSE(budiID.isEmpty());

    auto store = makeStore();
    ASSERT_EQ(apiErrorOf(settle(store->login(kBudi, kPassword))), std::nullopt);
    ASSERT_TRUE(store->canViewCompany());
    QStringList before;
    for (const Account &account : store->snapshot()->accounts)
        before.append(account.id);
    ASSERT_FALSE(before.isEmpty());

    FinancialReportsView page(
        *store, browsingIn(QStringLiteral("VND"), FinancialReportKind::incomeExpense));
    showAtDeskSize(page);
    page.openAccountSheet();
    ASSERT_NE(page.accountSheet(), nullptr);
    EXPECT_EQ(sheetSwitches(page), before);

    // The owner opens a bank account; the member's next refresh brings its switch.
    const RawReply bank
        = call("POST", QStringLiteral("v1/accounts"),
               QJsonObject{ { "name", "Bank" }, { "currencies", QJsonArray{ "VND" } } }, owner);
    ASSERT_EQ(bank.status, 200) << bank.body.toStdString();
    ASSERT_EQ(apiErrorOf(settle(store->refresh(false))), std::nullopt);
    const QString bankID = accountNamed(*store, QStringLiteral("Bank"));
    ASSERT_FALSE(bankID.isEmpty());
    EXPECT_EQ(sheetSwitches(page), before + QStringList{ bankID });
    auto *bankBox
        = page.accountSheet()->findChild<QCheckBox *>(QStringLiteral("account-") + bankID);
    ASSERT_NE(bankBox, nullptr);
    EXPECT_TRUE(bankBox->isChecked());

    // The owner takes the right to view the company away: no account is left to switch, and the
    // group buttons choose from nothing.
    const RawReply removed = call("PATCH", QStringLiteral("v1/members/") + budiID,
                                  QJsonObject{ { "permissions", QJsonArray{} } }, owner);
    ASSERT_EQ(removed.status, 200) << removed.body.toStdString();
    ASSERT_EQ(apiErrorOf(settle(store->refresh(false))), std::nullopt);
    ASSERT_FALSE(store->canViewCompany());
    ASSERT_NE(page.accountSheet(), nullptr);
    EXPECT_EQ(sheetSwitches(page), QStringList{});
    auto *operating
        = page.accountSheet()->findChild<QPushButton *>(QStringLiteral("group-operatingAccounts"));
    ASSERT_NE(operating, nullptr);
    operating->click();
    EXPECT_EQ(page.browsing().selectedAccountIDs, QSet<QString>{});
    EXPECT_EQ(sheetSwitches(page), QStringList{});
}
