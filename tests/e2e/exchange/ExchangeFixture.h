#pragma once

#include "e2e/store_writes/StoreWritesFixture.h"

#include "csv/LedgerImportCSV.h"
#include "exchange/LedgerExportView.h"
#include "foundation/ButtonMenu.h"
#include "ledger/LedgerBrowseHeader.h"
#include "ledger/LedgerFilterControls.h"
#include "ledger/LedgerListView.h"
#include "rules/LedgerEntryAccess.h"
#include "shared/SettingsNavigation.h"
#include "shell/RootView.h"
#include "shell/WorkspaceView.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// The export and import pages against the local service, over the sample company's finance
// member, with files written to a private folder of the test.
class ExchangeFlowTest : public StoreWritesTest
{
protected:
    void SetUp() override
    {
        StoreWritesTest::SetUp();
        store = demoStore(QStringLiteral("finance"));
        ASSERT_TRUE(store && store->snapshot());
        // An expense account whose name the import can use.
        for (const Account &each :
             LedgerEntryAccess::accounts(*store->snapshot(), QStringLiteral("expense"))) {
            if (LedgerImportCSV::uniqueAccount(each.name, *store->snapshot())) {
                account = each;
                break;
            }
        }
        ASSERT_FALSE(account.id.isEmpty());
        currency = account.currencies.first();
        ASSERT_TRUE(folder.isValid());
    }

    // An import file of expense rows on the account, one per note, dated a few days ago, written
    // as the template writes its line: every cell quoted.
    QByteArray expenseFile(const QStringList &notes) const
    {
        QString text = LedgerImportCSV::templateText();
        const QString day = QDate::currentDate().addDays(-3).toString(Qt::ISODate);
        for (const QString &note : notes) {
            text += LedgerImportCSV::csv({ day, QStringLiteral("expense"), account.name, currency,
                                           QStringLiteral("1.25"), QString(), note, QString(),
                                           QString(), QString() })
                + QStringLiteral("\r\n");
        }
        return text.toUtf8();
    }

    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // How many records the service holds with this note.
    int heldWithNote(const QString &note) const
    {
        const QJsonArray held = json(call("GET", QStringLiteral("v1/snapshot"), std::nullopt,
                                          *LedgerStoreTestAccess::token(*store)))
                                    .value("transactions")
                                    .toArray();
        int count = 0;
        for (const QJsonValue &t : held)
            count += t.toObject().value("note").toString() == note;
        return count;
    }

    // A window on the ledger page of the fixture's member.
    std::unique_ptr<RootView> openLedger()
    {
        auto root = std::make_unique<RootView>(*store, *m_settings);
        root->resize(1400, 800);
        root->show();
        EXPECT_TRUE(waitUntilTrue([&] { return !root->isRestoring(); }));
        EXPECT_TRUE(root->workspace());
        root->workspace()->choosePage(WorkspacePage::ledger);
        EXPECT_TRUE(root->workspace()->ledgerList());
        QApplication::processEvents(); // the export entries appear once the sheet can be opened
        return root;
    }

    static bool waitUntilTrue(const std::function<bool()> &done)
    {
        for (int i = 0; i < 200 && !done(); ++i)
            QTest::qWait(25);
        return done();
    }

    // Chooses "export" in the ledger's filter menu and hands back the sheet's page.
    static LedgerExportView *exportFromLedger(RootView &root)
    {
        LedgerListView &list = *root.workspace()->ledgerList();
        QMenu *filters = ButtonMenu::menuOf(list.header()->filterMenu());
        emit filters->aboutToShow();
        QMenu *exportMenu = nullptr;
        for (QAction *action : filters->actions()) {
            if (action->menu() && action->menu()->objectName() == QLatin1String("exportMenu"))
                exportMenu = action->menu();
        }
        if (!exportMenu || exportMenu->actions().isEmpty())
            return nullptr;
        exportMenu->actions().first()->trigger();
        auto *sheet = root.findChild<SettingsPageSheet *>(QStringLiteral("ledgerExportSheet"));
        return sheet ? qobject_cast<LedgerExportView *>(sheet->page()) : nullptr;
    }

    std::unique_ptr<LedgerStore> store;
    Account account;
    QString currency;
    QTemporaryDir folder;
};
