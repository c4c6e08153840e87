/*
 * Helpers for tests that call the ledger endpoints directly: a test builds an input with entry,
 * sends it with post or send, and reads the outcome back through current. The lookups then search
 * that snapshot by account name, category kind or transaction id. What account and transaction
 * hand back normally points into the snapshot passed in, so the snapshot must outlive it.
 */
#pragma once

#include "e2e/devservice/DevServiceFixture.h"

#include "model/CategoryRequests.h"
#include "model/TransactionInput.h"
#include "model/TransactionRequests.h"

#include <QUuid>

// Ledger calls with the client's own records, over the sample company's accounts.
class LedgerTest : public DevServiceTest
{
protected:
    static RawReply send(const QByteArray &method, const QString &path, const QByteArray &body,
                         const QString &token)
    {
        return rawRequest(svc().baseUrl(), method, path, body, token);
    }
    static RawReply post(const QString &token, const TransactionInput &input)
    {
        return send("POST", QStringLiteral("v1/transactions"), Json::encode(input), token);
    }
    static LedgerSnapshot current(const QString &token)
    {
        return snapshotOf(call("GET", QStringLiteral("v1/snapshot"), std::nullopt, token));
    }
    static QString newKey() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

    // The amount is in minor units, so 1'500 in USD means 15.00. Each call draws a new key, so a
    // test that repeats a request must resend the same input instead of building a second one.
    static TransactionInput entry(const QString &kind, const QString &currency, qint64 amount)
    {
        TransactionInput input;
        input.kind = kind;
        input.date = QStringLiteral("2026-12-01");
        input.currency = currency;
        input.amountMinor = amount;
        input.idempotencyKey = newKey();
        return input;
    }

    static const Account &account(const LedgerSnapshot &snapshot, const QString &name)
    {
        for (const Account &a : snapshot.accounts) {
            if (a.name == name)
                return a;
        }
        // Marks the test failed but lets it run on, since a function returning a value cannot use
        // a fatal assertion. The static empty account keeps the returned reference valid.
        ADD_FAILURE() << "no account " << name.toStdString();
        static const Account none;
        return none;
    }
    static QString categoryOf(const LedgerSnapshot &snapshot, const QString &kind)
    {
        for (const Category &c : snapshot.categories) {
            if (c.kind == kind && !c.archived)
                return c.id;
        }
        return {};
    }
    static const LedgerTransaction *transaction(const LedgerSnapshot &snapshot, const QString &id)
    {
        for (const LedgerTransaction &t : snapshot.transactions) {
            if (t.id == id)
                return &t;
        }
        return nullptr;
    }
};

// The sample company's accounts by their English names.
inline const QString kMain = QStringLiteral("Company main account");
inline const QString kForeign = QStringLiteral("Foreign currency account");
inline const QString kCash = QStringLiteral("Cash");
inline const QString kFloat = QStringLiteral("Employee float");
