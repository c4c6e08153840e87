// Arbitrary bytes as one connection to the local service's listening side, end to end: the bytes
// go over a loopback connection to a GuardedTcpServer (in two parts, split where the first two
// bytes say), whose gate hands what it passes to Qt's own HTTP server (a real
// QAbstractHttpServer) in place of the connection; then the client closes its sending side and
// reads until the service closes. Every request Qt hands to the handler must be one the gate
// passed, with the method, path and body length the gate read, in order, each once; Qt must
// answer nothing by itself; the client must get exactly one answer per request carried out, in
// order (each after a "100 Continue" where its head asked for one), and at most a refusal after
// them; and the service must close the connection once it has answered.
#include "GuardedTcpServer.h"
#include "HttpFrontend.h"
#include "support/LoopbackSocket.h"

#include <QAbstractHttpServer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QLoggingCategory>
#include <QTcpSocket>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// One request as a parser read it.
struct Read
{
    QByteArray method; // one the service routes, or empty
    QString path;
    qint64 bodyBytes = 0;

    bool operator==(const Read &) const = default;
};

// A head the gate's check saw.
struct Screened
{
    Read read;
    bool expects = false; // it carries an Expect field
    bool refused = false; // by the check, or for its length
};

QByteArray routedMethod(QByteArrayView method)
{
    for (const char *name : { "GET", "POST", "PUT", "PATCH", "DELETE" }) {
        if (method == name)
            return name;
    }
    return {};
}

constexpr qsizetype kBodyLimit = 4096;
const QByteArray kRefusal
    = "HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

// The server's screen in small: a body limit, and a head that announces a body without a token
// refused on the spot, as the server refuses one.
RequestGate::Decision screen(const RequestGate::Head &head, QList<Screened> &screened)
{
    Screened seen{ { routedMethod(head.method), head.path, 0 } };
    bool token = false;
    for (const auto &[name, value] : head.headers) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            seen.read.bodyBytes = value.toLongLong();
        token = token || name.compare("Authorization", Qt::CaseInsensitive) == 0;
        seen.expects = seen.expects || name.compare("Expect", Qt::CaseInsensitive) == 0;
    }
    RequestGate::Decision decision{ kBodyLimit, {}, {} };
    if (head.announcesBody && !token)
        decision.refusal = kRefusal;
    seen.refused = !decision.refusal.isEmpty() || seen.read.bodyBytes > kBodyLimit;
    screened.append(seen);
    return decision;
}

// Qt's server, noting every request it hands over and answering it with its number (from 1).
class QtServer : public QAbstractHttpServer
{
public:
    QList<Read> reads;
    int answeredByItself = 0;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        reads.append({ routedMethod(HttpFrontend::methodName(request.method())),
                       request.url().path().mid(1), request.body().size() });
        makeResponder(request, socket).write(QByteArray::number(reads.size()), "text/plain");
        return true;
    }
    // Where Qt answers an upgrade by itself, after the handler or instead of it.
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override { ++answeredByItself; }
};

// Qt's network classes want the application object to exist before the first of them.
QCoreApplication *application()
{
    static int argc = 1;
    static char name[] = "RequestFramingFuzz";
    static char *argv[] = { name, nullptr };
    if (!QCoreApplication::instance()) {
        new QCoreApplication(argc, argv);
        // Qt's server warns of every WebSocket upgrade it reads, which the gate refuses; a run
        // would spend its time writing them.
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
    QtServer qt;
    QList<Screened> screened;
    GuardedTcpServer *listening = new GuardedTcpServer( // owned by qt once bound
        [this](const RequestGate::Head &head) { return screen(head, screened); },
        GuardedTcpServer::Limits{});
};

constexpr int kWaitMs = 5000;

// Runs the service side while the client reads what arrives; true once the service has closed
// the connection.
bool serveUntilClosed(int fd, QByteArray &received)
{
    QElapsedTimer timer;
    timer.start();
    char buffer[4096];
    while (timer.elapsed() < kWaitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ssize_t got = 0;
        while ((got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
            received.append(buffer, got);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            return true;
    }
    return false;
}

// The next answer of `received` from `at`, its head and Content-Length body; empty when none is
// whole.
std::optional<QByteArray> nextAnswer(const QByteArray &received, qsizetype &at)
{
    const qsizetype headEnd = received.indexOf("\r\n\r\n", at);
    if (headEnd < 0)
        return std::nullopt;
    const QByteArray head = received.mid(at, headEnd - at).toLower();
    const qsizetype field = head.indexOf("content-length:");
    const qsizetype length
        = field < 0 ? 0 : head.mid(field + 15).split('\r').constFirst().trimmed().toLongLong();
    if (headEnd + 4 + length > received.size())
        return std::nullopt;
    const QByteArray answer = received.mid(at, headEnd + 4 + length - at);
    at = headEnd + 4 + length;
    return answer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    const qsizetype split = qsizetype((data[0] << 8 | data[1]) % (bytes.size() + 1));

    static Harness *const harness = new Harness;
    harness->qt.reads.clear();
    harness->qt.answeredByItself = 0;
    harness->screened.clear();

    const int fd = loopbackSocket(harness->listening->serverPort());
    if (fd < 0)
        return 0;
    QByteArray received;
    sendAll(fd, bytes.first(split));
    // The first part arrives on its own, as TCP may deliver it.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // The service closes the connection no sooner than the end of the client's stream.
    if (!sendAll(fd, bytes.sliced(split)) || ::shutdown(fd, SHUT_WR) != 0)
        std::abort();
    const bool closed = serveUntilClosed(fd, received);
    ::close(fd);
    // The sockets Qt's server let go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qDeleteAll(harness->listening->findChildren<QTcpSocket *>());
    if (!closed)
        std::abort(); // the service left the connection open

    const QList<Read> &reads = harness->qt.reads;
    QList<Screened> passed = harness->screened;
    passed.removeIf([](const Screened &s) { return s.refused; });
    // Qt reads what the gate passed, in order, each once; one passed request may be cut short by
    // the end of the stream.
    if (harness->qt.answeredByItself != 0 || reads.size() > passed.size()
        || passed.size() - reads.size() > 1)
        std::abort();
    for (qsizetype i = 0; i < reads.size(); ++i) {
        if (reads[i] != passed[i].read)
            std::abort();
    }
    // One answer per request carried out, after a "100 Continue" where its head expected one, and
    // at most a refusal after the last.
    qsizetype at = 0;
    const QByteArray interim = "HTTP/1.1 100 Continue\r\n\r\n";
    const auto skipInterim = [&](qsizetype request) {
        if (request < passed.size() && passed[request].expects && passed[request].read.bodyBytes > 0
            && received.mid(at).startsWith(interim))
            at += interim.size();
    };
    for (qsizetype i = 0; i < reads.size(); ++i) {
        skipInterim(i);
        const std::optional<QByteArray> answer = nextAnswer(received, at);
        if (!answer || !answer->startsWith("HTTP/1.1 200 ")
            || !answer->endsWith("\r\n\r\n" + QByteArray::number(i + 1)))
            std::abort();
    }
    // The request the end of the stream cut short may have been told to go on.
    skipInterim(reads.size());
    if (at < received.size()) {
        const std::optional<QByteArray> refusal = nextAnswer(received, at);
        if (!refusal || !refusal->toLower().contains("\r\nconnection: close\r\n")
            || at != received.size())
            std::abort();
    }
    return 0;
}
