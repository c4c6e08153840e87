#pragma once

// What the benchmark programs around Qt share: their main, the local service as a child process
// with requests to it over loopback, and this process's resident memory.
#include "support/ProcessStatus.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <optional>

#include <sys/socket.h>

namespace Bench {

// Runs the benchmarks the command line names inside an application object of type App, which
// the measured code may need for its event loop, fonts or widgets.
template <class App> int run(int argc, char **argv)
{
    App application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Starts the local service this build made (build/devservice, beside build/bench) with
// `arguments`, or the executable BRINVALE_BENCH_DEVSERVICE names, so that one program measures
// another build of the service too (the tree before a change); its address from the first line it
// prints, or an invalid URL when no such line came within `waitMs` of the last output.
inline QUrl startService(QProcess &process, const QStringList &arguments, int waitMs = 5000)
{
    const QString other = qEnvironmentVariable("BRINVALE_BENCH_DEVSERVICE");
    process.start(other.isEmpty()
                      ? QDir(QCoreApplication::applicationDirPath())
                            .absoluteFilePath(QStringLiteral("../devservice/brinvale-devservice"))
                      : other,
                  arguments);
    QByteArray line;
    while (!line.contains('\n') && process.waitForReadyRead(waitMs))
        line += process.readAllStandardOutput();
    const QByteArray prefix = "listening on ";
    line = line.left(line.indexOf('\n'));
    return line.startsWith(prefix) ? QUrl(QString::fromLatin1(line.mid(prefix.size()))) : QUrl();
}

inline void stopService(QProcess &process)
{
    process.terminate();
    process.waitForFinished(5000);
}

// One request, waited for in a local event loop: a POST with `body`, else a GET. The answer's
// bytes; its HTTP status goes to `status`.
inline QByteArray exchange(QNetworkAccessManager &manager, const QNetworkRequest &request,
                           const std::optional<QByteArray> &body, int *status)
{
    QNetworkReply *reply = body ? manager.post(request, *body) : manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray bytes = reply->readAll();
    reply->deleteLater();
    return bytes;
}

// Signs in to a fresh sample company of the service at `service` (POST v1/demo, in English);
// the answer's bytes, its HTTP status to `status`.
inline QByteArray signInToSample(QNetworkAccessManager &manager, const QUrl &service, int *status)
{
    QNetworkRequest request(service.resolved(QUrl(QStringLiteral("/v1/demo"))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    return exchange(manager, request, QByteArrayLiteral(R"({"locale":"en-US"})"), status);
}

// Signs in to a fresh sample company of the service at `service` and makes the member's
// GET v1/snapshot, bearing the session's token; nothing when the sign-in failed.
inline std::optional<QNetworkRequest> sampleSnapshotRequest(QNetworkAccessManager &manager,
                                                            const QUrl &service)
{
    int status = 0;
    const QByteArray signIn = signInToSample(manager, service, &status);
    const QString token = QJsonDocument::fromJson(signIn).object().value("token").toString();
    if (status != 200 || token.isEmpty())
        return std::nullopt;
    QNetworkRequest snapshot(service.resolved(QUrl(QStringLiteral("/v1/snapshot"))));
    snapshot.setRawHeader("Authorization", "Bearer " + token.toLatin1());
    return snapshot;
}

// One POST of a JSON body on a blocking loopback connection (loopbackSocket), which stays open
// for the next; the answer's status, 0 when the connection failed.
inline int postOn(int fd, const QByteArray &path, const QByteArray &body)
{
    const QByteArray request = "POST /" + path
        + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    for (qsizetype sent = 0; sent < request.size();) {
        const ssize_t n
            = ::send(fd, request.constData() + sent, size_t(request.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return 0;
        sent += n;
    }
    QByteArray received;
    char buffer[16 * 1024];
    qsizetype headEnd = -1;
    qsizetype length = 0;
    while (headEnd < 0 || received.size() < headEnd + 4 + length) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return 0;
        received.append(buffer, n);
        if (headEnd < 0 && (headEnd = received.indexOf("\r\n\r\n")) >= 0) {
            const QByteArray head = received.left(headEnd).toLower();
            const qsizetype field = head.indexOf("content-length:");
            length
                = field < 0 ? 0 : head.mid(field + 15).split('\r').first().trimmed().toLongLong();
        }
    }
    return received.mid(9, 3).toInt();
}

// A memory figure of this process, or of the process whose id is `process` ("VmRSS:",
// "VmHWM:"), in kilobytes; 0 where the system keeps none.
inline qint64 statusKilobytes(const char *field, const QString &process = QStringLiteral("self"))
{
    return processStatusKilobytes(field, process).value_or(0);
}

} // namespace Bench
