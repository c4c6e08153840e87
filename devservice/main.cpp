// brinvale-devservice: the local stand-in of the bookkeeping service, for trying and testing
// the client. It listens on the loopback interface only and keeps its state in memory.
#include "BookkeepingService.h"
#include "HttpFrontend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>

#include <cstdio>

int main(int argc, char **argv)
{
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
        QStringLiteral("Write access-code mail as private files into this folder."),
        QStringLiteral("folder"));
    const QCommandLineOption seedOption(
        QStringLiteral("seed-large"),
        QStringLiteral("With --test-hooks: sample companies get N generated transactions."),
        QStringLiteral("N"));
    parser.addOptions({ portOption, hooksOption, mailOption, seedOption });
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "brinvale-devservice: invalid port\n");
        return 2;
    }

    BookkeepingService service;
    if (parser.isSet(seedOption)) {
        bool seedOk = false;
        const qint64 seed = parser.value(seedOption).toLongLong(&seedOk);
        if (!seedOk || seed < 0 || seed > 10'000'000 || !parser.isSet(hooksOption)) {
            std::fprintf(stderr, "brinvale-devservice: --seed-large needs --test-hooks and N\n");
            return 2;
        }
        service.setLargeSeed(seed);
    }
    if (parser.isSet(mailOption))
        service.mailbox().setFolder(parser.value(mailOption));
    HttpFrontend server(service, parser.isSet(hooksOption));
    const quint16 bound = server.listen(QHostAddress(QHostAddress::LocalHost), quint16(port));
    if (bound == 0) {
        std::fprintf(stderr, "brinvale-devservice: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    std::printf("listening on http://127.0.0.1:%u\n", unsigned(bound));
    std::fflush(stdout);
    return app.exec();
}
