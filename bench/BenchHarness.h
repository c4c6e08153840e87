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

// Starts the local service this build made (build/devservice, beside build/bench), or the
// executable BRINVALE_BENCH_SERVICE names (another build's, for a figure side by side), with
// `arguments`; its address from the first line it prints, or an invalid URL when no such line
// came within `waitMs` of the last output.
inline QUrl startService(QProcess &process, const QStringList &arguments, int waitMs = 5000)
{
    const QString chosen = qEnvironmentVariable("BRINVALE_BENCH_SERVICE");
    process.start(chosen.isEmpty()
                      ? QDir(QCoreApplication::applicationDirPath())
                            .absoluteFilePath(QStringLiteral("../devservice/brinvale-devservice"))
                      : chosen,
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

// A memory figure of this process, or of the process whose id is `process` ("VmRSS:",
// "VmHWM:"), in kilobytes; 0 where the system keeps none.
inline qint64 statusKilobytes(const char *field, const QString &process = QStringLiteral("self"))
{
    return processStatusKilobytes(field, process).value_or(0);
}

} // namespace Bench
