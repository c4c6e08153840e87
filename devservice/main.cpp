// brinvale-devservice: the local stand-in of the bookkeeping service, for trying and testing
// the client. It listens on the loopback interface only and keeps its state in memory.
#include "BookkeepingService.h"
#include "HttpFrontend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace {

int signalPipe[2] = { -1, -1 };

void onStopSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe calls here; the event loop does the rest.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

// SIGTERM and SIGINT end the event loop, so the service stops like any program that returns
// from main: state released, and leak checks of an instrumented build can run.
bool stopOnSignals(QCoreApplication &app)
{
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0
        && ::sigaction(SIGINT, &action, nullptr) == 0;
}

// The value of a whole-number option within [min, max]; complains and fails otherwise.
bool readNumber(const QCommandLineParser &parser, const QCommandLineOption &option, qint64 min,
                qint64 max, qint64 &value)
{
    bool ok = false;
    value = parser.value(option).toLongLong(&ok);
    if (ok && value >= min && value <= max)
        return true;
    std::fprintf(stderr, "brinvale-devservice: invalid --%s\n",
                 qPrintable(option.names().constFirst()));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    // A large company's answers are tens of megabytes, and one is built and sent for every
    // posting. Left to itself the C library maps each such block afresh and unmaps it when it is
    // freed, so every answer pays for faulting in all its pages again; kept in the heap, the
    // memory of one answer serves the next. What large answers and bodies leave free goes back to
    // the system a few seconds after the last of them went: the connections ask for it as they
    // let them go (GuardedTcpServer), and each ask puts a pending return off.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("brinvale-devservice"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Local stand-in of the bookkeeping service (loopback only)."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port on 127.0.0.1; 0 picks a free one."),
                                        QStringLiteral("port"), QStringLiteral("48731"));
    const QCommandLineOption hooksOption(
        QStringLiteral("test-hooks"),
        QStringLiteral("Enable the /_test/ endpoints (state reset, faults, clock, mail)."));
    const QCommandLineOption mailOption(
        QStringLiteral("mail-dir"),
        QStringLiteral("Write access-code mail as private files into this folder, which must be "
                       "your own and writable by you only (made 0700 when missing), on a path "
                       "only you and root can change, inside a folder other users cannot enter "
                       "(such as \"$(mktemp -d)/mail\")."),
        QStringLiteral("folder"));
    const QCommandLineOption seedOption(
        QStringLiteral("seed-large"),
        QStringLiteral("With --test-hooks: sample companies get N generated transactions."),
        QStringLiteral("N"));
    const QCommandLineOption idleOption(
        QStringLiteral("idle-timeout-ms"),
        QStringLiteral("Close a connection idle for this long (default 30000)."),
        QStringLiteral("ms"), QStringLiteral("30000"));
    const QCommandLineOption connectionsOption(
        QStringLiteral("max-connections"),
        QStringLiteral("Accept no more open connections than this (default 256)."),
        QStringLiteral("n"), QStringLiteral("256"));
    const QCommandLineOption headOption(
        QStringLiteral("head-timeout-ms"),
        QStringLiteral("A request head must arrive within this long of its first byte (default "
                       "10000)."),
        QStringLiteral("ms"), QStringLiteral("10000"));
    const QCommandLineOption bodyOption(
        QStringLiteral("body-timeout-ms"),
        QStringLiteral("A request body must arrive within this long of the end of its head "
                       "(default 60000)."),
        QStringLiteral("ms"), QStringLiteral("60000"));
    const QCommandLineOption samplesOption(
        QStringLiteral("max-sample-companies"),
        QStringLiteral("Keep at most this many sample companies; the least recently used goes "
                       "first (default 64)."),
        QStringLiteral("n"), QStringLiteral("64"));
    const QCommandLineOption receiptAgeOption(
        QStringLiteral("unlinked-receipt-seconds"),
        QStringLiteral("Drop a receipt no entry names this long after its upload (default "
                       "86400)."),
        QStringLiteral("s"), QStringLiteral("86400"));
    const QCommandLineOption receiptBytesOption(
        QStringLiteral("max-unlinked-receipt-bytes"),
        QStringLiteral("A member holds at most this many bytes of unlinked receipts (default "
                       "104857600)."),
        QStringLiteral("bytes"), QStringLiteral("104857600"));
    const QCommandLineOption receiptCountOption(
        QStringLiteral("max-unlinked-receipts"),
        QStringLiteral("A member holds at most this many unlinked receipts (default 1000)."),
        QStringLiteral("n"), QStringLiteral("1000"));
    parser.addOptions({ portOption, hooksOption, mailOption, seedOption, idleOption,
                        connectionsOption, headOption, bodyOption, samplesOption, receiptAgeOption,
                        receiptBytesOption, receiptCountOption });
    parser.process(app);

    qint64 idleMs = 0;
    qint64 connections = 0;
    qint64 headMs = 0;
    qint64 bodyMs = 0;
    if (!readNumber(parser, idleOption, 100, 3'600'000, idleMs)
        || !readNumber(parser, connectionsOption, 1, 900, connections)
        || !readNumber(parser, headOption, 100, 3'600'000, headMs)
        || !readNumber(parser, bodyOption, 100, 3'600'000, bodyMs))
        return 2;
    GuardedTcpServer::Limits limits;
    limits.idleTimeout = std::chrono::milliseconds(idleMs);
    limits.maxConnections = int(connections);
    limits.headTimeout = std::chrono::milliseconds(headMs);
    limits.bodyTimeout = std::chrono::milliseconds(bodyMs);
    if (const auto refusal = GuardedTcpServer::reserveDescriptors(limits)) {
        std::fprintf(stderr, "brinvale-devservice: --max-connections %d: %s\n",
                     limits.maxConnections, qPrintable(*refusal));
        return 2;
    }

    qint64 samples = 0;
    BookkeepingService::Limits kept;
    if (!readNumber(parser, samplesOption, 1, 100'000, samples)
        || !readNumber(parser, receiptAgeOption, 1, 10LL * 365 * 24 * 3600,
                       kept.unlinkedReceiptSeconds)
        || !readNumber(parser, receiptBytesOption, 1, qint64(1) << 40, kept.maxUnlinkedReceiptBytes)
        || !readNumber(parser, receiptCountOption, 1, 10'000'000, kept.maxUnlinkedReceipts))
        return 2;
    kept.maxSampleCompanies = int(samples);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "brinvale-devservice: invalid port\n");
        return 2;
    }

    BookkeepingService service;
    service.setLimits(kept);
    if (parser.isSet(seedOption)) {
        bool seedOk = false;
        const qint64 seed = parser.value(seedOption).toLongLong(&seedOk);
        if (!seedOk || seed < 0 || seed > 10'000'000 || !parser.isSet(hooksOption)) {
            std::fprintf(stderr, "brinvale-devservice: --seed-large needs --test-hooks and N\n");
            return 2;
        }
        service.setLargeSeed(seed);
        service.prepareLargeSamples();
    }
    if (parser.isSet(mailOption)) {
        const QString folder = parser.value(mailOption);
        if (const auto refusal = service.mailbox().openFolder(folder)) {
            std::fprintf(stderr, "brinvale-devservice: --mail-dir %s: %s\n", qPrintable(folder),
                         qPrintable(*refusal));
            return 2;
        }
    }
    if (!stopOnSignals(app)) {
        std::fprintf(stderr, "brinvale-devservice: cannot watch for stop signals\n");
        return 1;
    }
    HttpFrontend server(service, parser.isSet(hooksOption));
    const quint16 bound
        = server.listenGuarded(QHostAddress(QHostAddress::LocalHost), quint16(port), limits);
    if (bound == 0) {
        std::fprintf(stderr, "brinvale-devservice: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    std::printf("listening on http://127.0.0.1:%u\n", unsigned(bound));
    std::fflush(stdout);
    return app.exec();
}
