#pragma once

#include "support/StoreTesting.h"

#include "model/JsonCodec.h"

#include <QComboBox>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

// The accounts page and forms against the local service: stores signed in to a fresh sample
// company, and ways to look at the service's side over plain HTTP.
class AccountsFlowTest : public StoreServiceTest
{
protected:
    void SetUp() override
    {
        StoreServiceTest::SetUp();
        m_settings->setValue(QStringLiteral("Vantor.interfaceLanguage"), QStringLiteral("en-US"));
    }

    // A store signed in to a fresh sample company as "owner", "finance", "employee" or "viewer".
    std::unique_ptr<LedgerStore> sampleStore(const QString &profile = QStringLiteral("owner"))
    {
        auto store = makeStore();
        EXPECT_EQ(apiErrorOf(settle(store->startDemo(QStringLiteral("en-US"), profile))),
                  std::nullopt);
        EXPECT_TRUE(store->snapshot());
        return store;
    }

    static QString tokenOf(LedgerStore &store)
    {
        return LedgerStoreTestAccess::token(store).value_or(QString());
    }

    // The company as the service holds it now, read with the store's own token.
    static LedgerSnapshot serviceSnapshot(LedgerStore &store)
    {
        const RawReply reply
            = call("GET", QStringLiteral("v1/snapshot"), std::nullopt, tokenOf(store));
        EXPECT_EQ(reply.status, 200);
        return Json::decode<LedgerSnapshot>(reply.body);
    }

    static QString memberWithRole(const LedgerSnapshot &snapshot, const QString &role)
    {
        for (const Member &member : snapshot.members) {
            if (member.role == role && member.active)
                return member.id;
        }
        return {};
    }

    // The first account of the snapshot with this purpose ("operating" or "employee").
    static Account accountWithPurpose(const LedgerSnapshot &snapshot, const QString &purpose,
                                      int index = 0)
    {
        int seen = 0;
        for (const Account &account : snapshot.accounts) {
            if (account.effectivePurpose() == purpose && seen++ == index)
                return account;
        }
        ADD_FAILURE() << "no " << purpose.toStdString() << " account";
        return {};
    }

    static QList<Account> accountsNamed(const LedgerSnapshot &snapshot, const QString &name)
    {
        QList<Account> found;
        for (const Account &account : snapshot.accounts) {
            if (account.name == name)
                found.append(account);
        }
        return found;
    }

    // Chooses the entry carrying `value` in a picker as the user would.
    static void pick(QComboBox *picker, const QString &value)
    {
        const int index = picker->findData(value);
        ASSERT_GE(index, 0) << value.toStdString();
        picker->setCurrentIndex(index);
        emit picker->activated(index);
    }

    template <class Predicate> static bool waitUntil(Predicate done, int milliseconds = 10000)
    {
        return QTest::qWaitFor(done, milliseconds);
    }

    QSettings &defaults() { return *m_settings; }
};
