#pragma once

#include "support/StoreTesting.h"

#include "members/MemberFormModel.h"
#include "model/JsonCodec.h"

#include <QTest>

#include <gtest/gtest.h>

// The member pages against the local service: stores signed in to a fresh sample company, and
// ways to look at the service's side of things over plain HTTP.
class MembersFlowTest : public StoreServiceTest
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

    static std::optional<Member> memberOf(const LedgerSnapshot &snapshot, const QString &role)
    {
        for (const Member &member : snapshot.members) {
            if (member.role == role && member.active)
                return member;
        }
        return std::nullopt;
    }

    static std::optional<Member> byID(const LedgerSnapshot &snapshot, const QString &id)
    {
        for (const Member &member : snapshot.members) {
            if (member.id == id)
                return member;
        }
        return std::nullopt;
    }

    static QString accountNamed(const LedgerSnapshot &snapshot, bool employeeAccount, int index = 0)
    {
        int seen = 0;
        for (const Account &account : snapshot.accounts) {
            if (account.isEmployeeAccount() == employeeAccount && seen++ == index)
                return account.id;
        }
        return {};
    }

    template <class Predicate> static bool waitUntil(Predicate done, int milliseconds = 10000)
    {
        return QTest::qWaitFor(done, milliseconds);
    }
};
