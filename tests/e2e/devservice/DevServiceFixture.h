#pragma once

#include "e2e/LocalServiceFixture.h"
#include "support/RawHttp.h"

#include "model/AuthResponse.h"
#include "model/JsonCodec.h"
#include "model/LedgerDay.h"
#include "model/TransactionInput.h"
#include "rules/LedgerEntryAccess.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

// The service over plain HTTP: requests, their answers read as the client reads them, and the
// arrangements many tests start from.
class DevServiceTest : public LocalServiceTest
{
public:
    // An expense of one minor unit from the company's first account for expenses, dated
    // yesterday, without a key; nothing (and a failure) where the company has no such account.
    static std::optional<TransactionInput> smallExpense(const LedgerSnapshot &snapshot)
    {
        const QList<Account> accounts
            = LedgerEntryAccess::accounts(snapshot, QStringLiteral("expense"));
        if (accounts.isEmpty()) {
            ADD_FAILURE() << "the company has no account for expenses";
            return std::nullopt;
        }
        TransactionInput input;
        input.kind = QStringLiteral("expense");
        input.date = LedgerDay::localGregorian(QDateTime::currentDateTime().addDays(-1),
                                               QTimeZone::systemTimeZone());
        input.sourceAccountID = accounts.first().id;
        input.currency = accounts.first().currencies.first();
        input.amountMinor = 1;
        return input;
    }

protected:
    static ServiceProcess &svc() { return *service(); }

    static RawReply call(const QByteArray &method, const QString &path,
                         const std::optional<QJsonObject> &body = std::nullopt,
                         const QString &token = {})
    {
        std::optional<QByteArray> bytes;
        if (body)
            bytes = QJsonDocument(*body).toJson(QJsonDocument::Compact);
        return rawRequest(svc().baseUrl(), method, path, bytes, token);
    }
    static QJsonObject json(const RawReply &reply)
    {
        return QJsonDocument::fromJson(reply.body).object();
    }
    static QString errorCode(const RawReply &reply)
    {
        return json(reply)
            .value(QStringLiteral("error"))
            .toObject()
            .value(QStringLiteral("code"))
            .toString();
    }
    // A request body the service refuses, with the status and error code it answers.
    struct Refusal
    {
        const char *name;
        QJsonObject body;
        int status;
        const char *code;
    };
    // Checks that `reply` is the refusal case `c` expects (any case with a name, status and code).
    template <class Case> static void expectRefused(const RawReply &reply, const Case &c)
    {
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_EQ(errorCode(reply), c.code) << c.name;
    }
    // A snapshot answer read with the client's own records.
    static LedgerSnapshot snapshotOf(const RawReply &reply)
    {
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
        try {
            return Json::decode<LedgerSnapshot>(reply.body);
        } catch (const Json::DecodeError &error) {
            ADD_FAILURE() << "not a snapshot: " << error.what();
            return {};
        }
    }
    static AuthResponse authOf(const RawReply &reply)
    {
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
        try {
            return Json::decode<AuthResponse>(reply.body);
        } catch (const Json::DecodeError &error) {
            ADD_FAILURE() << "not a sign-in reply: " << error.what();
            return {};
        }
    }

    static QJsonObject registration(const QString &email, const QString &companyName,
                                    const QString &password = QStringLiteral("correct horse 1"))
    {
        return { { "name", QStringLiteral("Mai Tran") },
                 { "email", email },
                 { "password", password },
                 { "companyName", companyName },
                 { "countries", QJsonArray{ QStringLiteral("VN") } } };
    }

    // Signs up with a company, has it approved and signs in.
    static AuthResponse approvedOwner(const QString &email, const QString &companyName,
                                      const QString &password = QStringLiteral("correct horse 1"))
    {
        const RawReply registered = call("POST", QStringLiteral("v1/auth/register"),
                                         registration(email, companyName, password));
        EXPECT_EQ(registered.status, 200) << registered.body.toStdString();
        svc().decideApplication(json(registered).value("applicationID").toString(), true);
        return authOf(call("POST", QStringLiteral("v1/auth/login"),
                           QJsonObject{ { "email", email }, { "password", password } }));
    }

    static AuthResponse demo(const QString &profile,
                             const QString &locale = QStringLiteral("en-US"))
    {
        return authOf(call("POST", QStringLiteral("v1/demo"),
                           QJsonObject{ { "locale", locale }, { "profile", profile } }));
    }

    // Invites a person as the member behind `token`; returns the activation code.
    static QString invite(const QString &token, const QString &email,
                          const QString &role = QStringLiteral("finance"),
                          const QJsonArray &permissions = {})
    {
        QJsonObject body{ { "name", QStringLiteral("Budi") },
                          { "email", email },
                          { "role", role },
                          { "accountIDs", QJsonArray{} } };
        if (!permissions.isEmpty())
            body.insert("permissions", permissions);
        const RawReply reply = call("POST", QStringLiteral("v1/invites"), body, token);
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
        return json(reply).value("code").toString();
    }
};
