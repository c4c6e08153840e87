#pragma once

// What the benchmark programs around Qt share: their main, the local service as a child process
// with requests to it over loopback, how they report answer times, and resident memory.
#include "support/ProcessStatus.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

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

// The service on a port of its own choosing with its test hooks (mail kept in memory, the
// password queue's release), followed by `more`.
inline QStringList testHookArguments(const QStringList &more = {})
{
    return QStringList{ QStringLiteral("--port"), QStringLiteral("0"),
                        QStringLiteral("--test-hooks") }
    + more;
}

inline void stopService(QProcess &process)
{
    process.terminate();
    process.waitForFinished(5000);
}

// startService for the benchmark `state` runs: the service's address, or nothing once the
// benchmark is skipped because the service did not start.
inline std::optional<QUrl> startServiceFor(benchmark::State &state, QProcess &process,
                                           const QStringList &arguments, int waitMs = 5000)
{
    const QUrl url = startService(process, arguments, waitMs);
    if (url.isValid())
        return url;
    state.SkipWithError("the service did not start");
    return std::nullopt;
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

// One JSON request to `path` of the service at `service`: a POST of `body`, else a GET. The
// answer's JSON object (empty when it was none); its HTTP status goes to `status`.
inline QJsonObject exchangeJson(QNetworkAccessManager &manager, const QUrl &service,
                                const QString &path, const std::optional<QJsonObject> &body,
                                int *status)
{
    QNetworkRequest request(service.resolved(QUrl(path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    std::optional<QByteArray> bytes;
    if (body)
        bytes = QJsonDocument(*body).toJson(QJsonDocument::Compact);
    return QJsonDocument::fromJson(exchange(manager, request, bytes, status)).object();
}

// Signs in to a fresh sample company of the service at `service` (POST v1/demo, in English);
// the answer's bytes, its HTTP status to `status`.
inline QByteArray signInToSample(QNetworkAccessManager &manager, const QUrl &service, int *status)
{
    QNetworkRequest request(service.resolved(QUrl(QStringLiteral("/v1/demo"))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    return exchange(manager, request, QByteArrayLiteral(R"({"locale":"en-US"})"), status);
}

// A member signed in to a fresh sample company of the service at `service`: their session's
// token, and their GET v1/snapshot bearing it.
struct SampleMember
{
    QUrl service;
    QByteArray token;
    QNetworkRequest snapshot;
};

// Signs in to a fresh sample company of the service at `service`; nothing when that failed.
inline std::optional<SampleMember> sampleMember(QNetworkAccessManager &manager, const QUrl &service)
{
    int status = 0;
    const QByteArray signIn = signInToSample(manager, service, &status);
    const QByteArray token
        = QJsonDocument::fromJson(signIn).object().value("token").toString().toLatin1();
    if (status != 200 || token.isEmpty())
        return std::nullopt;
    QNetworkRequest snapshot(service.resolved(QUrl(QStringLiteral("/v1/snapshot"))));
    snapshot.setRawHeader("Authorization", "Bearer " + token);
    return SampleMember{ service, token, snapshot };
}

// A member of a company of their own at the service at `service`, which runs with --test-hooks:
// signed up as `email`, the company approved through the test hooks, and signed in. Their
// password and token; nothing when a step failed.
struct CompanyMember
{
    QByteArray email;
    QByteArray password;
    QByteArray token;
};

inline std::optional<CompanyMember> companyMember(QNetworkAccessManager &manager,
                                                  const QUrl &service, const QByteArray &email)
{
    const auto post = [&](const QString &path, const QJsonObject &body, int *status) {
        return exchangeJson(manager, service, path, body, status);
    };
    CompanyMember member{ email, QByteArrayLiteral("correct horse 1"), {} };
    int status = 0;
    const QJsonObject application
        = post(QStringLiteral("/v1/auth/register"),
               { { "name", "Mai Tran" },
                 { "email", QString::fromLatin1(email) },
                 { "password", QString::fromLatin1(member.password) },
                 { "companyName", QString::fromLatin1("Company of " + email) },
                 { "countries", QJsonArray{ QStringLiteral("VN") } } },
               &status);
    if (status != 200)
        return std::nullopt;
    post(QStringLiteral("/_test/applications/%1/approve")
             .arg(application.value("applicationID").toString()),
         {}, &status);
    if (status != 200)
        return std::nullopt;
    member.token = post(QStringLiteral("/v1/auth/login"),
                        { { "email", QString::fromLatin1(email) },
                          { "password", QString::fromLatin1(member.password) } },
                        &status)
                       .value("token")
                       .toString()
                       .toLatin1();
    if (status != 200 || member.token.isEmpty())
        return std::nullopt;
    return member;
}

// Starts the service with `arguments` and signs in to a fresh sample company, for the benchmark
// `state` runs; nothing once the benchmark is skipped because either failed (the service then
// stopped).
inline std::optional<SampleMember> startWithSampleMember(benchmark::State &state, QProcess &process,
                                                         QNetworkAccessManager &manager,
                                                         const QStringList &arguments)
{
    const std::optional<QUrl> url = startServiceFor(state, process, arguments);
    if (!url)
        return std::nullopt;
    std::optional<SampleMember> member = sampleMember(manager, *url);
    if (!member) {
        state.SkipWithError("the sample sign-in failed");
        stopService(process);
    }
    return member;
}

// The member's `snapshot` request made again and again, each answer waited for, for as long as
// `goOn(answers so far)` holds; how many milliseconds each answer took. An answer other than 200
// ends the reads and skips the benchmark.
template <class GoOn>
std::vector<double> timedSnapshots(benchmark::State &state, QNetworkAccessManager &manager,
                                   const QNetworkRequest &snapshot, GoOn goOn)
{
    std::vector<double> answerMs;
    int status = 0;
    while (goOn(answerMs.size())) {
        QElapsedTimer timer;
        timer.start();
        (void)exchange(manager, snapshot, std::nullopt, &status);
        answerMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (status != 200) {
            state.SkipWithError("a snapshot failed");
            break;
        }
    }
    return answerMs;
}

// Times in milliseconds as the counters `<name>_median_ms` and `<name>_max_ms`; 0 for no times.
inline void reportMedianAndMax(benchmark::State &state, const std::string &name,
                               std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    state.counters[name + "_median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters[name + "_max_ms"] = ms.empty() ? 0 : ms.back();
}

// A member's answer times in milliseconds: how many (`answers`), `answer_median_ms` and
// `answer_max_ms`.
inline void reportAnswerTimes(benchmark::State &state, const std::vector<double> &answerMs)
{
    state.counters["answers"] = double(answerMs.size());
    reportMedianAndMax(state, "answer", answerMs);
}

// The runs of a benchmark whose argument switches one thing of what it measures on or off: once
// with 0 and once with 1, each a single iteration timed by the wall clock, in milliseconds.
inline void onceEachWay(benchmark::internal::Benchmark *registered)
{
    registered->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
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
