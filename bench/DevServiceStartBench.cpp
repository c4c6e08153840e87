// Starting the local service and signing in to a fresh sample company: what a test program or
// `./run` waits for before the first answer. Each iteration starts `brinvale-devservice --port 0`,
// waits for its first line, asks POST v1/demo and stops the process.
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>

#include <benchmark/benchmark.h>

namespace {

QString serviceExecutable()
{
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../devservice/brinvale-devservice"));
}

QUrl startAndReadAddress(QProcess &process, const QStringList &arguments)
{
    process.start(serviceExecutable(), arguments);
    QByteArray line;
    while (!line.contains('\n') && process.waitForReadyRead(5000))
        line += process.readAllStandardOutput();
    const QByteArray prefix = "listening on ";
    line = line.left(line.indexOf('\n'));
    return line.startsWith(prefix) ? QUrl(QString::fromLatin1(line.mid(prefix.size()))) : QUrl();
}

void stop(QProcess &process)
{
    process.terminate();
    process.waitForFinished(5000);
}

void BM_StartUntilListening(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess process;
        const QUrl url
            = startAndReadAddress(process, { QStringLiteral("--port"), QStringLiteral("0") });
        if (!url.isValid()) {
            state.SkipWithError("the service did not start");
            break;
        }
        state.PauseTiming();
        stop(process);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUntilListening)->Unit(benchmark::kMillisecond);

void BM_StartAndSampleSignIn(benchmark::State &state)
{
    QNetworkAccessManager manager;
    for (auto _ : state) {
        QProcess process;
        const QUrl url
            = startAndReadAddress(process, { QStringLiteral("--port"), QStringLiteral("0") });
        QNetworkRequest request(url.resolved(QUrl(QStringLiteral("/v1/demo"))));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));
        QNetworkReply *reply = manager.post(request, QByteArrayLiteral(R"({"locale":"en-US"})"));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        benchmark::DoNotOptimize(reply->readAll());
        reply->deleteLater();
        state.PauseTiming();
        stop(process);
        state.ResumeTiming();
        if (status != 200) {
            state.SkipWithError("the sample sign-in failed");
            break;
        }
    }
}
BENCHMARK(BM_StartAndSampleSignIn)->Unit(benchmark::kMillisecond);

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
