#pragma once

// Requests as a member's client sends them, in exact bytes: for tests that put them on
// connections of their own beside others.
#include "DevServiceFixture.h"

#include "model/TransactionInput.h"
#include "model/TransactionRequests.h"
#include "support/ReceiptSamples.h"

#include <QUuid>

inline QByteArray authorization(const QString &token)
{
    return "Authorization: Bearer " + token.toUtf8() + "\r\n";
}

inline QByteArray snapshotRequest(const QString &token)
{
    return "GET /v1/snapshot HTTP/1.1\r\nHost: 127.0.0.1\r\n" + authorization(token) + "\r\n";
}

// A keyed expense of one minor unit from the member's first account for expenses, yesterday.
inline QByteArray keyedEntry(const AuthResponse &member, const QByteArray &version = "HTTP/1.1")
{
    std::optional<TransactionInput> input = DevServiceTest::smallExpense(member.snapshot);
    if (!input)
        return {};
    input->idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QByteArray body = Json::encode(*input);
    return "POST /v1/transactions " + version + "\r\nHost: 127.0.0.1\r\n"
        + authorization(member.token) + "Content-Type: application/json\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// A PDF receipt of exactly `size` bytes as the client uploads it.
inline QByteArray receiptUpload(qsizetype size)
{
    const QByteArray pdf
        = ReceiptSamples::paddedTo("%PDF-1.4\n1 0 obj\n<<>>\nendobj\n%%EOF\n", size);
    return Json::encode(Upload{ QStringLiteral("scan.pdf"), QStringLiteral("application/pdf"),
                                QString::fromLatin1(pdf.toBase64()) });
}
