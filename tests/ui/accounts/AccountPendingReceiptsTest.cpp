// Receipts uploaded from a record in the fund details and not linked yet stay with the accounts
// page when no host keeps them, so the record offers them again the next time it is opened.
#include "AccountsFixture.h"
#include "accounts/AccountsView.h"

#include <QDialog>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class AccountPendingReceiptsTest : public AccountsStoreTest
{
protected:
    void SetUp() override
    {
        AccountsStoreTest::SetUp();
        // The fund details stand in as a bare dialog that hands out the binding it was given.
        AccountsView::setReportSheet([this](LedgerStore &, const AccountReportRoute &, bool,
                                            const PendingReceiptsBinding &pendingReceipts,
                                            std::function<void(const LedgerActivityRoute &)>,
                                            QWidget *parent) {
            m_given = pendingReceipts;
            return new QDialog(parent);
        });
    }
    void TearDown() override { AccountsView::setReportSheet({}); }

    // Opens the fund details of the main account and closes them again; the binding they got.
    PendingReceiptsBinding openAndClose(AccountsView &page)
    {
        page.openReport(QStringLiteral("ops"), QStringLiteral("CNY"));
        EXPECT_TRUE(page.reportSheet());
        if (page.reportSheet())
            page.reportSheet()->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_given;
    }

    QTemporaryDir m_folder;
    QSettings m_defaults{ m_folder.filePath(QStringLiteral("d.ini")), QSettings::IniFormat };
    PendingReceiptsBinding m_given;
};

TEST_F(AccountPendingReceiptsTest, WithoutAHostMapThePageKeepsReceiptsAcrossItsSheets)
{
    AccountsView page(store(), m_defaults, false);
    const QStringList uploaded{ QStringLiteral("r1"), QStringLiteral("r2") };
    openAndClose(page).write(QStringLiteral("t1"), uploaded);

    const PendingReceiptsBinding again = openAndClose(page);
    EXPECT_EQ(again.read(QStringLiteral("t1")), uploaded);
    EXPECT_TRUE(again.read(QStringLiteral("t2")).isEmpty());
    again.write(QStringLiteral("t1"), {});
    EXPECT_TRUE(openAndClose(page).read(QStringLiteral("t1")).isEmpty());
}

TEST_F(AccountPendingReceiptsTest, AHostMapTakesThePlaceOfThePagesOwn)
{
    QHash<QString, QStringList> host;
    AccountsView page(store(), m_defaults, true);
    page.setPendingReceipts({ [&host](const QString &id) { return host.value(id); },
                              [&host](const QString &id, const QStringList &ids) {
                                  host.insert(id, ids);
                              } });
    openAndClose(page).write(QStringLiteral("t1"), { QStringLiteral("r1") });
    EXPECT_EQ(host.value(QStringLiteral("t1")), QStringList{ QStringLiteral("r1") });
}

} // namespace
