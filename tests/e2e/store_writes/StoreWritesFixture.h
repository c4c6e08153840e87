#pragma once

#include "e2e/ServiceSessionFixture.h"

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
class StoreWritesTest : public ServiceSessionTest
{
protected:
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
