#pragma once

#include "support/StoreTesting.h"

#include "model/JsonCodec.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Stores against the local service with the interface in English, and the sample company a
// member of it signs in to; what the page, form and store flows over the service stand on.
class ServiceSessionTest : public StoreServiceTest
{
protected:
    void SetUp() override
    {
        StoreServiceTest::SetUp();
        m_settings->setValue(QStringLiteral("Vantor.interfaceLanguage"), QStringLiteral("en-US"));
    }

    // A store signed in to a fresh sample company as "owner", "finance", "employee" or "viewer".
    std::unique_ptr<LedgerStore> demoStore(const QString &profile = QStringLiteral("owner"))
    {
        auto store = makeStore();
        EXPECT_EQ(apiErrorOf(settle(store->startDemo(QStringLiteral("en-US"), profile))),
                  std::nullopt);
        EXPECT_TRUE(store->snapshot());
        return store;
    }

    // A store signed in with a password (kPassword).
    std::unique_ptr<LedgerStore> signedIn(const QString &email)
    {
        auto store = makeStore();
        EXPECT_EQ(apiErrorOf(settle(store->login(email, kPassword))), std::nullopt);
        EXPECT_TRUE(store->snapshot());
        return store;
    }

    using StoreServiceTest::tokenOf;
    // The token the store signed in with, for plain HTTP calls in its name.
    static QString tokenOf(const LedgerStore &store)
    {
        return LedgerStoreTestAccess::token(store).value_or(QString());
    }

    // The company as the service holds it now, read with the store's own token.
    static LedgerSnapshot serviceSnapshot(const LedgerStore &store)
    {
        const RawReply reply
            = call("GET", QStringLiteral("v1/snapshot"), std::nullopt, tokenOf(store));
        EXPECT_EQ(reply.status, 200);
        return Json::decode<LedgerSnapshot>(reply.body);
    }

    template <class Predicate> static bool waitUntil(Predicate done, int milliseconds = 10000)
    {
        return QTest::qWaitFor(done, milliseconds);
    }
};
