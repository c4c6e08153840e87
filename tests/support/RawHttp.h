#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// One HTTP exchange for tests of wire behaviour: sends the exact bytes given and returns the
// status and the body exactly as received. Runs its own event loop until the answer is complete.
// Redirects are never followed.
struct RawReply
{
    int status = 0; // 0 when no HTTP answer arrived
    QByteArray body;
    bool transportFailed = false; // the connection broke, even after a status line
    qint64 elapsedMs = 0;
};

RawReply rawRequest(const QUrl &base, const QByteArray &method, const QString &path,
                    const std::optional<QByteArray> &body = std::nullopt,
                    const QString &token = {});
