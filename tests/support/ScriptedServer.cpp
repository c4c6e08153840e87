/*
 * Listens on a loopback port and answers each complete request with the next reply of m_script,
 * keeping the requests and their connection numbers for the test to look at. accept() registers a
 * socket, read() gathers its bytes, and readRequest() cuts out one request and acts out its reply.
 * m_pending holds the input of connections still being read; once a socket has left it, later
 * bytes are ignored. The work runs from Qt signals, so the thread's event loop must turn for an
 * answer to come.
 */
#include "support/ScriptedServer.h"

#include <QHostAddress>
#include <QTimer>

#include <sys/socket.h>

#include <stdexcept>

ScriptedServer::Reply ScriptedServer::Reply::http(int status, const QByteArray &body,
                                                  const QList<QByteArray> &headers)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " Scripted\r\n";
    for (const QByteArray &line : headers)
        out += line + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += body;
    return { Kind::Bytes, out, 0 };
}

// Sends no "Connection: close": HTTP/1.1 keeps a connection open by default, and Content-Length
// tells the client where the answer ends.
ScriptedServer::Reply ScriptedServer::Reply::keptAlive(int status, const QByteArray &body)
{
    return { Kind::KeepAlive,
             "HTTP/1.1 " + QByteArray::number(status) + " Scripted\r\nContent-Length: "
                 + QByteArray::number(body.size()) + "\r\n\r\n" + body,
             0 };
}

// Answers like keptAlive(), then resets the connection when more data arrives or after `ms`,
// whichever comes first.
ScriptedServer::Reply ScriptedServer::Reply::keptAliveThenReset(int status, const QByteArray &body,
                                                                int ms)
{
    Reply reply = keptAlive(status, body);
    reply.kind = Kind::ResetOnNext;
    reply.closeAfterMs = ms;
    return reply;
}

ScriptedServer::ScriptedServer()
{
    // Port 0 lets the system pick a free port, so servers running side by side do not collide.
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("scripted server cannot listen");
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
}

ScriptedServer::~ScriptedServer()
{
    // Closing sockets emit signals into this object; silence them while its members still live.
    m_server.close();
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>()) {
        socket->disconnect();
        delete socket;
    }
}

QString ScriptedServer::baseURL() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void ScriptedServer::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // The destructor finds the open sockets as children of m_server.
        socket->setParent(&m_server);
        m_pending.insert(socket, {});
        m_numbers.insert(socket, ++m_accepted);
        QObject::connect(socket, &QTcpSocket::readyRead, &m_server,
                         [this, socket] { read(socket); });
        // disconnected can fire inside abort() or disconnectFromHost() while readRequest() is
        // still using the socket, hence deleteLater() rather than delete.
        QObject::connect(socket, &QTcpSocket::disconnected, &m_server, [this, socket] {
            m_pending.remove(socket);
            m_numbers.remove(socket);
            m_resetOnNext.remove(socket);
            socket->deleteLater();
        });
    }
}

void ScriptedServer::read(QTcpSocket *socket)
{
    if (!m_pending.contains(socket))
        return;
    if (m_resetOnNext.contains(socket)) {
        // Closing with unread bytes resets the connection; the linger of 0 makes sure of it.
        const ::linger reset{ 1, 0 };
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        // Taken out first, so that a timer still due finds nothing left to reset.
        m_resetOnNext.remove(socket);
        socket->abort();
        return;
    }
    // TCP may split a request anywhere, so bytes pile up until one is complete.
    m_pending[socket] += socket->readAll();
    // A kept-alive connection may carry the next request already.
    while (m_pending.contains(socket) && readRequest(socket)) { }
}

// The timer's side of ResetOnNext; it does nothing when read() has already reset the connection.
void ScriptedServer::reset(QTcpSocket *socket)
{
    if (!m_resetOnNext.remove(socket))
        return;
    // Closing with unread bytes resets the connection; a linger of 0 makes sure of it.
    const ::linger reset{ 1, 0 };
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    socket->abort();
}

// Takes one request off the socket's buffer and replies. True only when the connection stays open
// for another, so read() tries again at once; false when the request is incomplete or no more are
// to be answered.
bool ScriptedServer::readRequest(QTcpSocket *socket)
{
    // A reference into m_pending, valid only until the socket is removed below; the request is
    // copied out before that.
    QByteArray &buffer = m_pending[socket];
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return false;

    Request request;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    request.method = start.value(0);
    request.target = start.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(),
                                   line.mid(colon + 1).trimmed());
    }
    const qsizetype length = request.header("content-length").toLongLong();
    // The 4 is the blank line after the head: a head of 120 bytes with a body of 10 needs 134.
    // Until then nothing is removed, and the next call parses the head afresh.
    if (buffer.size() < headEnd + 4 + length)
        return false;
    request.body = buffer.mid(headEnd + 4, length);
    buffer.remove(0, headEnd + 4 + length);
    m_requests.append(request);
    m_connections.append(m_numbers.value(socket));

    const Reply reply = m_script.isEmpty() ? Reply::http(500, "unscripted") : m_script.takeFirst();
    // For the other kinds this is the connection's last request, so dropping its buffer makes
    // read() ignore whatever follows.
    if (reply.kind != Reply::Kind::KeepAlive && reply.kind != Reply::Kind::ResetOnNext)
        m_pending.remove(socket);
    switch (reply.kind) {
    case Reply::Kind::KeepAlive:
        socket->write(reply.bytes);
        return true;
    case Reply::Kind::Bytes:
        socket->write(reply.bytes);
        if (reply.closeAfterMs > 0) {
            // Pushes the answer out now, so the client has it while the connection stays open for
            // the delay.
            socket->flush();
            QTimer::singleShot(reply.closeAfterMs, socket,
                               [socket] { socket->disconnectFromHost(); });
        } else {
            socket->disconnectFromHost();
        }
        break;
    case Reply::Kind::Drop:
        socket->abort();
        break;
    // Writes nothing and leaves the connection open, so the client waits until one side ends it.
    case Reply::Kind::Stall:
        break;
    case Reply::Kind::ResetOnNext:
        socket->write(reply.bytes);
        socket->flush();
        m_resetOnNext.insert(socket);
        QTimer::singleShot(std::chrono::milliseconds(reply.closeAfterMs), Qt::PreciseTimer, socket,
                           [this, socket] { reset(socket); });
        // Stops read() from answering a request already buffered. The socket stays in m_pending,
        // so the next bytes still reach the reset in read().
        return false;
    }
    return false;
}
