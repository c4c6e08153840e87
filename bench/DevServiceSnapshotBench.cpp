// GET v1/snapshot of a sample company carrying 100,000 generated transactions: the answer the
// client waits for after every change on a large ledger. The service runs as a child process
// with --seed-large; each iteration is one full request and answer over loopback HTTP.
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>

#include <benchmark/benchmark.h>

namespace {

constexpr int kTransactions = 100000;

QString serviceExecutable()
{
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../devservice/brinvale-devservice"));
}

QUrl startAndReadAddress(QProcess &process)
{
    process.start(serviceExecutable(),
                  { QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--test-hooks"),
                    QStringLiteral("--seed-large"), QString::number(kTransactions) });
    QByteArray line;
    while (!line.contains('\n') && process.waitForReadyRead(5000))
        line += process.readAllStandardOutput();
    const QByteArray prefix = "listening on ";
    line = line.left(line.indexOf('\n'));
    return line.startsWith(prefix) ? QUrl(QString::fromLatin1(line.mid(prefix.size()))) : QUrl();
}

QByteArray exchange(QNetworkAccessManager &manager, QNetworkRequest request,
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

void BM_SnapshotOfLargeLedger(benchmark::State &state)
{
    QProcess process;
    const QUrl url = startAndReadAddress(process);
    if (!url.isValid()) {
        state.SkipWithError("the service did not start");
        return;
    }
    QNetworkAccessManager manager;
    QNetworkRequest demo(url.resolved(QUrl(QStringLiteral("/v1/demo"))));
    demo.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    int status = 0;
    const QByteArray signIn
        = exchange(manager, demo, QByteArrayLiteral(R"({"locale":"en-US"})"), &status);
    const QString token = QJsonDocument::fromJson(signIn).object().value("token").toString();
    if (status != 200 || token.isEmpty()) {
        state.SkipWithError("the sample sign-in failed");
    } else {
        QNetworkRequest snapshot(url.resolved(QUrl(QStringLiteral("/v1/snapshot"))));
        snapshot.setRawHeader("Authorization", "Bearer " + token.toLatin1());
        qint64 bytes = 0;
        for (auto _ : state) {
            const QByteArray answer = exchange(manager, snapshot, std::nullopt, &status);
            if (status != 200) {
                state.SkipWithError("the snapshot failed");
                break;
            }
            bytes += answer.size();
        }
        state.SetBytesProcessed(bytes);
    }
    process.terminate();
    process.waitForFinished(5000);
}
BENCHMARK(BM_SnapshotOfLargeLedger)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
