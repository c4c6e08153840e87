#pragma once

#include "e2e/store_writes/StoreWritesFixture.h"

#include "csv/LedgerImportCSV.h"
#include "rules/LedgerEntryAccess.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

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

    std::unique_ptr<LedgerStore> store;
    Account account;
    QString currency;
    QTemporaryDir folder;
};
