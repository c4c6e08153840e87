#pragma once

#include "support/StoreTesting.h"

#include "model/JsonCodec.h"
#include "settings/WorkspaceSettingsView.h"

#include <QTest>

#include <gtest/gtest.h>

// The settings pages against the local service: stores signed in to a fresh sample company, the
// directory that opens the pages, and the service's side of things read over plain HTTP.
class SettingsPagesTest : public StoreServiceTest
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

    static QString sessionToken(LedgerStore &store)
    {
        return LedgerStoreTestAccess::token(store).value_or(QString());
    }

    // The company as the service holds it now, read with the store's own token.
    static LedgerSnapshot heldSnapshot(LedgerStore &store)
    {
        const RawReply reply
            = call("GET", QStringLiteral("v1/snapshot"), std::nullopt, sessionToken(store));
        EXPECT_EQ(reply.status, 200);
        return Json::decode<LedgerSnapshot>(reply.body);
    }

    // The directory over the store, wide enough for both panes, with one page open.
    static std::unique_ptr<WorkspaceSettingsView> directoryWith(LedgerStore &store,
                                                                SettingsSheet sheet)
    {
        auto directory = std::make_unique<WorkspaceSettingsView>(store);
        directory->resize(1200, 760);
        directory->show();
        directory->choose(sheet);
        EXPECT_EQ(directory->sheet(), sheet);
        return directory;
    }

    template <class Predicate> static bool waitUntil(Predicate done, int milliseconds = 10000)
    {
        return QTest::qWaitFor(done, milliseconds);
    }
};
