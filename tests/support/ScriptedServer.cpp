#include "support/ScriptedServer.h"

#include <QHostAddress>
#include <QTimer>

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

ScriptedServer::ScriptedServer()
{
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
        socket->setParent(&m_server);
        m_pending.insert(socket, {});
        QObject::connect(socket, &QTcpSocket::readyRead, &m_server,
                         [this, socket] { read(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, &m_server, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
    }
}

void ScriptedServer::read(QTcpSocket *socket)
{
    if (!m_pending.contains(socket))
        return;
    QByteArray &buffer = m_pending[socket];
    buffer += socket->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;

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
    if (buffer.size() < headEnd + 4 + length)
        return;
    request.body = buffer.mid(headEnd + 4, length);
    m_pending.remove(socket);
    m_requests.append(request);

    const Reply reply = m_script.isEmpty() ? Reply::http(500, "unscripted") : m_script.takeFirst();
    switch (reply.kind) {
    case Reply::Kind::Bytes:
        socket->write(reply.bytes);
        if (reply.closeAfterMs > 0) {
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
    case Reply::Kind::Stall:
        break;
    }
}
