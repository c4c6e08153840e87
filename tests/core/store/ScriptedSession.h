#pragma once

// A store signed in against a scripted service, for store tests whose point is one exact answer
// (a particular fresh snapshot, the bytes of a receipt) and the requests the store sent.

#include "support/ScriptedOwner.h"
#include "support/ScriptedServer.h"
#include "support/StoreTesting.h"

#include "model/AuthResponse.h"
#include "model/JsonCodec.h"

class ScriptedStoreTest : public StoreServiceTest
{
protected:
    // Signs a new store in with `snapshot` as the company it sees, in English.
    std::unique_ptr<LedgerStore> signedIn(ScriptedServer &server, const LedgerSnapshot &snapshot)
    {
        AuthResponse answer;
        answer.token = QStringLiteral("tok_scripted");
        answer.snapshot = snapshot;
        server.enqueue(ScriptedServer::Reply::http(200, Json::encode(answer)));
        m_settings->setValue(QStringLiteral("Vantor.interfaceLanguage"), QStringLiteral("en-US"));
        auto store = makeStore(server.baseURL());
        EXPECT_EQ(settle(store->login(QStringLiteral("mai@example.com"), kPassword)), nullptr);
        EXPECT_TRUE(store->snapshot().has_value());
        return store;
    }

    static ScriptedServer::Reply snapshotReply(const LedgerSnapshot &snapshot)
    {
        return ScriptedServer::Reply::http(200, Json::encode(snapshot));
    }

    // An approved company whose owner (no permission list) has one USD account with one
    // expense in March 2026.
    static LedgerSnapshot ownerCompany()
    {
        LedgerSnapshot s = scriptedOwnerSnapshot();
        Account cash;
        cash.id = QStringLiteral("acc_1");
        cash.name = QStringLiteral("Cash");
        cash.currencies = { QStringLiteral("USD") };
        cash.balances = { { QStringLiteral("USD"), 900 } };
        s.accounts = { cash };
        LedgerTransaction t;
        t.id = QStringLiteral("t_1");
        t.kind = QStringLiteral("expense");
        t.date = QStringLiteral("2026-03-02");
        t.note = QStringLiteral("Paper");
        t.createdAt = QStringLiteral("2026-03-02T08:00:00Z");
        t.memberID = s.currentMember.id;
        t.legs = { LedgerLeg{ cash.id, QStringLiteral("USD"), -100 } };
        s.transactions = { t };
        return s;
    }
};
