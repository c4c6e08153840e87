/*
 * Sends one request through a network manager of its own and waits in a local event loop until the
 * reply finishes or 30 seconds pass, then copies status, body, time and failure into a RawReply.
 * As the manager lives for one call, no cookie or open connection carries over to the next.
 */
#include "support/RawHttp.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

RawReply rawRequest(const QUrl &base, const QByteArray &method, const QString &path,
                    const std::optional<QByteArray> &body, const QString &token)
{
    QNetworkAccessManager manager;
    QUrl url = base;
    // setPath() would encode a '?' as part of the path, so the text is split at the first one:
    // "entries?limit=5" gives path "/entries" and query "limit=5". Any path in `base` is replaced.
    url.setPath(QLatin1Char('/') + path.section(QLatin1Char('?'), 0, 0));
    if (path.contains(QLatin1Char('?')))
        url.setQuery(path.section(QLatin1Char('?'), 1));
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Accept", "application/json");
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    if (body)
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));

    // The reply reads from this buffer while the loop runs, so it must outlive the exchange.
    QBuffer buffer;
    buffer.setData(body.value_or(QByteArray()));
    buffer.open(QIODevice::ReadOnly);
    QElapsedTimer timer;
    timer.start();
    QNetworkReply *reply = manager.sendCustomRequest(request, method, body ? &buffer : nullptr);

    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Aborting makes the reply emit finished, which ends the loop. With `loop` as context, the
    // timer dies with it and cannot touch the reply later.
    QTimer::singleShot(30000, &loop, [reply] { reply->abort(); });
    if (!reply->isFinished())
        loop.exec();

    RawReply out;
    out.elapsedMs = timer.elapsed();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    out.status = status.isValid() ? status.toInt() : 0;
    out.body = reply->readAll();
    // Connection and protocol failures, as opposed to an HTTP error status.
    const int error = reply->error();
    // Qt numbers connection errors from 1 to 99 and protocol errors from 301. A 404 falls in the
    // 200s and a 500 in the 400s, so neither counts; the abort after 30 seconds does.
    out.transportFailed = (error > 0 && error < 100) || (error >= 300 && error < 400);
    // Qt may end an exchange whose connection closed mid-body without an error; the client
    // compares the body with its announced length, and so does this.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && out.body.size() < announced.toLongLong())
        out.transportFailed = true;
    reply->deleteLater();
    return out;
}
