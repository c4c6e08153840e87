// Arbitrary bytes as one connection to the local service, read both by its request gate and by
// Qt's own HTTP parser (a real QAbstractHttpServer behind a loopback socket): every request the
// gate lets through must end where Qt's parser ends it, with the method, path and body length
// Qt reads, Qt must hand it to the handler once and answer nothing of it by itself, and Qt must
// read no request the gate has not let through. The first two bytes pick
// where the connection splits the rest for the gate, which reads them as the service's guard
// does (up to the end of one request per read signal). Qt's parser reads a request the same
// however its bytes arrive (byte by byte, keeping its place), so it is given them all at once,
// which keeps the run deterministic.
#include "HttpFrontend.h"
#include "RequestGate.h"

#include <QAbstractHttpServer>
#include <QCoreApplication>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QLoggingCategory>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

// One request as a parser read it.
struct Read
{
    qsizetype end = 0; // just past its last byte
    QByteArray method; // one the service routes, or empty
    QString path;
    qint64 bodyBytes = 0;
    // How Qt's server dealt with it: through the handler alone (as it does with every request
    // the gate lets through), or also, or only, by an answer of its own.
    bool toHandlerAlone = true;

    bool operator==(const Read &) const = default;
};

QByteArray routedMethod(QByteArrayView method)
{
    for (const char *name : { "GET", "POST", "PUT", "PATCH", "DELETE" }) {
        if (method == name)
            return name;
    }
    return {};
}

QByteArray routedMethod(QHttpServerRequest::Method method)
{
    return routedMethod(HttpFrontend::methodName(method));
}

// Qt's parser, noting every request it hands over. All of the connection's bytes are in the
// socket before it reads any, so a request ends where what it leaves unread begins.
class QtParser : public QAbstractHttpServer
{
public:
    QList<Read> reads;
    qsizetype total = 0;

protected:
    // This parser answers nothing, so any byte the socket holds to write is Qt's own answer
    // (such as a "100 Continue" ahead of the body).
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        reads.append({ total - socket->bytesAvailable(), routedMethod(request.method()),
                       request.url().path().mid(1), request.body().size(),
                       socket->bytesToWrite() == 0 });
        return true;
    }
    // Where Qt answers an upgrade by itself, after the handler or instead of it: the request
    // is no longer one for the handler alone.
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        if (!reads.isEmpty() && reads.last().end == total - socket->bytesAvailable())
            reads.last().toHandlerAlone = false;
        else
            reads.append({ total - socket->bytesAvailable(), routedMethod(request.method()),
                           request.url().path().mid(1), request.body().size(), false });
    }
};

// Holds each accepted connection until all of its bytes are in, then hands it to Qt.
class HoldingServer : public QTcpServer
{
public:
    QPointer<QTcpSocket> held;

    void release() { addPendingConnection(held); }

protected:
    void incomingConnection(qintptr handle) override
    {
        auto *socket = new QTcpSocket(this);
        if (socket->setSocketDescriptor(handle))
            held = socket;
        else
            delete socket;
    }
};

// Qt's network classes want the application object to exist before the first of them.
QCoreApplication *application()
{
    static int argc = 1;
    static char name[] = "RequestFramingFuzz";
    static char *argv[] = { name, nullptr };
    if (!QCoreApplication::instance()) {
        new QCoreApplication(argc, argv);
        // Qt's server warns of every upgrade it reads, which the gate refuses; a run would spend
        // its time writing them.
        QLoggingCategory::setFilterRules(QStringLiteral("qt.httpserver.warning=false"));
    }
    return QCoreApplication::instance();
}

struct Harness
{
    Harness()
    {
        if (!listening->listen(QHostAddress::LocalHost, 0))
            std::abort();
        qt.bind(listening);
    }

    QCoreApplication *app = application();
    QtParser qt;
    HoldingServer *listening = new HoldingServer; // owned by qt once bound
};

constexpr int kWaitMs = 5000;

// What Qt's parser reads of the bytes, and whether it closed the connection (nothing after is
// read then); nothing when the bytes did not arrive in time.
std::optional<std::pair<QList<Read>, bool>> readByQt(QByteArrayView bytes)
{
    static Harness *const harness = new Harness;
    QtParser &qt = harness->qt;
    HoldingServer &server = *harness->listening;
    qt.reads.clear();
    qt.total = bytes.size();

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    if (!client.waitForConnected(kWaitMs) || !server.waitForNewConnection(kWaitMs) || !server.held)
        return std::nullopt;
    const QPointer<QTcpSocket> socket = server.held;
    client.write(bytes.data(), bytes.size());
    while (client.bytesToWrite() > 0 && client.waitForBytesWritten(kWaitMs)) { }
    while (socket->bytesAvailable() < bytes.size() && socket->waitForReadyRead(kWaitMs)) { }
    if (socket->bytesAvailable() < bytes.size()) {
        delete socket;
        return std::nullopt;
    }

    // Qt reads one request for each read signal and queues another while bytes are left.
    server.release();
    Q_EMIT socket->readyRead();
    for (qsizetype round = 0;
         socket && socket->state() == QAbstractSocket::ConnectedState && round <= bytes.size();
         ++round) {
        const std::pair before{ socket->bytesAvailable(), qt.reads.size() };
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        if (!socket || std::pair{ socket->bytesAvailable(), qt.reads.size() } == before)
            break;
    }
    const bool closed = !socket || socket->state() != QAbstractSocket::ConnectedState;
    delete socket;
    return std::pair{ qt.reads, closed };
}

// What the gate lets through, fed as the service's guard feeds it when the bytes arrive in two
// parts; and whether it refused the request after those.
std::pair<QList<Read>, bool> readByGate(QByteArrayView bytes, qsizetype split)
{
    std::optional<Read> head;
    RequestGate gate([&head](const RequestGate::Head &seen) {
        Read read{ 0, routedMethod(seen.method), seen.path, 0 };
        for (const auto &[name, value] : seen.headers) {
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                read.bodyBytes = value.toLongLong();
        }
        head = read;
        return RequestGate::Decision{ 1024 * 1024, {} };
    });
    QList<Read> reads;
    qsizetype at = 0;
    for (const qsizetype arrived : { split, bytes.size() }) {
        while (at < arrived) {
            const QByteArrayView given = bytes.sliced(at, arrived - at);
            const RequestGate::Step step = gate.feed(given);
            at += step.taken;
            if (step.verdict != RequestGate::Verdict::pass)
                return { reads, true };
            if (!step.requestEnded) {
                // Short of the end of a request, the gate reads all it is given.
                if (step.taken != given.size())
                    std::abort();
                break;
            }
            if (!head)
                std::abort();
            head->end = at;
            reads.append(*std::exchange(head, std::nullopt));
        }
    }
    return { reads, false };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    const qsizetype split = qsizetype((data[0] << 8 | data[1]) % (bytes.size() + 1));

    const auto qt = readByQt(bytes);
    if (!qt)
        return 0;
    const auto &[qtReads, qtClosed] = *qt;
    const auto [gateReads, gateRefused] = readByGate(bytes, split);

    for (qsizetype i = 0; i < std::min(qtReads.size(), gateReads.size()); ++i) {
        if (qtReads[i] != gateReads[i])
            std::abort();
    }
    // Qt may read on past a request the gate refuses (the gate closes the connection there), and
    // the gate past one after which Qt closes it; otherwise each must have read what the other did.
    if (qtReads.size() > gateReads.size() && !gateRefused)
        std::abort();
    if (gateReads.size() > qtReads.size() && !qtClosed)
        std::abort();
    return 0;
}
