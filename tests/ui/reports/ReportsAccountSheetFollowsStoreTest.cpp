// The reports page's account sheet while the company changes under it: it lists the accounts the
// store holds now, and a switch that outlived its account selects nothing.
#include "reports/FinancialReportsView.h"
#include "reports/ReportsPageModel.h"
#include "support/FinanceTesting.h"
#include "ui/OfflineStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

using namespace FinanceTesting;

namespace {

LedgerSnapshot threeAccounts()
{
    return ownerBook({ cashAccount("cash", { "IDR" }), cashAccount("bank", { "IDR" }),
                       employeeAccount("float", { "IDR" }) },
                     {});
}

LedgerSnapshot withoutBank(LedgerSnapshot book)
{
    book.accounts.removeIf([](const Account &account) { return account.id == "bank"; });
    return book;
}

ReportBrowseState browsingIDR()
{
    ReportBrowseState browsing;
    browsing.currency = QStringLiteral("IDR");
    return browsing;
}

// The accounts whose switches the open sheet shows, in order, once the content it replaced is
// gone and its new content shows.
QStringList switches(const FinancialReportsView &page)
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList ids;
    if (!page.accountSheet())
        return { QStringLiteral("no sheet") };
    for (const QCheckBox *box : page.accountSheet()->findChildren<QCheckBox *>()) {
        EXPECT_TRUE(box->isVisibleTo(page.accountSheet())) << box->objectName().toStdString();
        ids.append(box->objectName().mid(QStringLiteral("account-").size()));
    }
    return ids;
}

class ReportsAccountSheetFollowsStoreTest : public OfflineStoreTest
{
protected:
    ReportsAccountSheetFollowsStoreTest() { setSnapshot(threeAccounts()); }

    // Clicks one of the open sheet's group buttons.
    static void chooseGroup(const FinancialReportsView &page, const char *key)
    {
        auto *button = page.accountSheet()->findChild<QPushButton *>(QStringLiteral("group-")
                                                                     + QLatin1String(key));
        ASSERT_NE(button, nullptr) << key;
        button->click();
    }

    const LedgerClock::Override m_clock{ today("2025-06-15") };
};

TEST_F(ReportsAccountSheetFollowsStoreTest, TheSwitchesFollowEverySnapshotAndRightChange)
{
    struct Case
    {
        const char *name;
        std::function<std::optional<LedgerSnapshot>(LedgerSnapshot)> change;
        QStringList after;
    };
    const Case cases[] = {
        { "a refresh without an account", withoutBank, { "cash", "float" } },
        { "a refresh with a new account",
          [](LedgerSnapshot book) {
              book.accounts.append(cashAccount("card", { "CNY" }));
              return book;
          },
          { "cash", "bank", "float", "card" } },
        { "the snapshot lost", [](LedgerSnapshot) { return std::optional<LedgerSnapshot>(); }, {} },
        { "the right to view the company lost",
          [](LedgerSnapshot book) {
              book.currentMember.permissions = QList<QString>{ QStringLiteral("exportData") };
              return book;
          },
          {} },
        { "the member made inactive",
          [](LedgerSnapshot book) {
              book.currentMember.active = false;
              return book;
          },
          {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setSnapshot(threeAccounts());
        FinancialReportsView page(store(), browsingIDR());
        page.show();
        page.openAccountSheet();
        ASSERT_NE(page.accountSheet(), nullptr);
        EXPECT_EQ(switches(page), QStringList({ "cash", "bank", "float" }));

        setSnapshot(c.change(snapshot()));
        EXPECT_EQ(switches(page), c.after);
        // With nothing visible the groups choose from nothing: an empty selection, or all.
        if (c.after.isEmpty()) {
            chooseGroup(page, "operatingAccounts");
            EXPECT_EQ(page.browsing().selectedAccountIDs, QSet<QString>{});
            EXPECT_EQ(switches(page), QStringList{});
            chooseGroup(page, "visibleAccounts");
            EXPECT_EQ(page.browsing().selectedAccountIDs, std::nullopt);
        }
        page.accountSheet()->dismiss();
    }
}

TEST_F(ReportsAccountSheetFollowsStoreTest, ASwitchThatOutlivedItsAccountSelectsNothing)
{
    ReportBrowseState onlyCash = browsingIDR();
    onlyCash.selectedAccountIDs = QSet<QString>{ QStringLiteral("cash") };

    // A click that reaches the bank's switch after the store dropped the account and before the
    // sheet heard of it, as from a listener served ahead of the page.
    QPointer<QCheckBox> early;
    bool armed = false;
    QObject listener;
    QObject::connect(&store(), &LedgerStore::snapshotChanged, &listener, [&] {
        if (armed && early)
            early->click();
    });
    FinancialReportsView page(store(), onlyCash);
    page.show();
    page.openAccountSheet();
    early = page.accountSheet()->findChild<QCheckBox *>(QStringLiteral("account-bank"));
    ASSERT_NE(early, nullptr);
    ASSERT_FALSE(early->isChecked());
    armed = true;
    setSnapshot(withoutBank(snapshot()));
    armed = false;
    EXPECT_EQ(page.browsing().selectedAccountIDs, QSet<QString>{ QStringLiteral("cash") });
    EXPECT_TRUE(ReportsPage::validScope(store().snapshot(), page.browsing()));
    EXPECT_EQ(switches(page), QStringList({ "cash", "float" }));
    EXPECT_TRUE(early.isNull());

    // A pointer kept to a switch across the refresh that dropped its account, used before the
    // replaced content is gone.
    setSnapshot(threeAccounts());
    QPointer<QCheckBox> kept
        = page.accountSheet()->findChild<QCheckBox *>(QStringLiteral("account-bank"));
    ASSERT_NE(kept, nullptr);
    setSnapshot(withoutBank(snapshot()));
    ASSERT_FALSE(kept.isNull());
    kept->setChecked(true);
    EXPECT_EQ(page.browsing().selectedAccountIDs, QSet<QString>{ QStringLiteral("cash") });
    EXPECT_TRUE(ReportsPage::validScope(store().snapshot(), page.browsing()));
    EXPECT_EQ(switches(page), QStringList({ "cash", "float" }));
    EXPECT_TRUE(kept.isNull());

    // The switches that stay still answer.
    auto *floatBox = page.accountSheet()->findChild<QCheckBox *>(QStringLiteral("account-float"));
    ASSERT_NE(floatBox, nullptr);
    floatBox->click();
    EXPECT_EQ(page.browsing().selectedAccountIDs,
              QSet<QString>({ QStringLiteral("cash"), QStringLiteral("float") }));
}

} // namespace
