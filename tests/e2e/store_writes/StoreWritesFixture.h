#pragma once

#include "model/JsonCodec.h"
#include "support/StoreTesting.h"

#include <QSignalSpy>
#include <QUuid>

#include <optional>

// A new idempotency key, written the way the client writes them.
inline QString freshKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// Store write tests against the local service: helpers to sign a store in and to prove that a
// refusal was made locally.
class StoreWritesTest : public StoreServiceTest
{
protected:
    static inline const QString kMai = QStringLiteral("mai@example.com");
    static inline const QString kBudi = QStringLiteral("budi@example.com");

    void SetUp() override
    {
        StoreServiceTest::SetUp();
        m_settings->setValue(QStringLiteral("Vantor.interfaceLanguage"), QStringLiteral("en-US"));
    }

    // A store signed in to the sample company as one of its people ("owner", "finance",
    // "employee", "viewer").
    std::unique_ptr<LedgerStore> demoStore(const QString &profile)
    {
        auto store = makeStore();
        const std::exception_ptr failure
            = settle(store->startDemo(QStringLiteral("en-US"), profile));
        EXPECT_EQ(apiErrorOf(failure), std::nullopt);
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

    // Arms a server error on the endpoint a refused call would have used, so a request that
    // slipped through would answer 500 instead of the local refusal; the armed fault is still
    // there afterwards, which the next request proves.
    void armTrap(const QByteArray &method, const QString &path)
    {
        service().armFault(method, path, QStringLiteral("error500"));
    }
    // The trap of armTrap() was not consumed: the next such request meets it.
    void expectTrapUnsprung(const QByteArray &method, const QString &path, const QString &token,
                            const std::optional<QJsonObject> &body = QJsonObject{})
    {
        const RawReply reply = call(method, path, body, token);
        EXPECT_EQ(reply.status, 500) << "a request reached " << path.toStdString();
    }

    static APIError localRefusal(qint64 status, const char *code)
    {
        return APIError(status, QLatin1String(code));
    }
};
