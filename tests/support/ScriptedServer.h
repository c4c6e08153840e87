#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <vector>

// A local HTTP server on 127.0.0.1 that answers each incoming request with the next scripted
// reply, byte for byte, and records what it received. It exists for exact wire events that a
// real service never produces on demand: an HTML error page, a redirect, a dropped connection,
// an answer that never comes. One request per connection; every reply closes the connection.
class ScriptedServer
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray target; // as sent: path and any query
        QMap<QByteArray, QByteArray> headers; // names lower-cased
        QByteArray body;

        [[nodiscard]] bool hasHeader(const QByteArray &name) const
        {
            return headers.contains(name.toLower());
        }
        [[nodiscard]] QByteArray header(const QByteArray &name) const
        {
            return headers.value(name.toLower());
        }
    };

    struct Reply
    {
        enum class Kind { Bytes, Drop, Stall };
        Kind kind = Kind::Bytes;
        QByteArray bytes;
        int closeAfterMs = 0; // Bytes: how long the connection stays open after them

        // A complete answer with Content-Length and "Connection: close"; `headers` are extra
        // lines such as "Location: /elsewhere".
        static Reply http(int status, const QByteArray &body = {},
                          const QList<QByteArray> &headers = {});
        // Exactly these bytes, then the connection is closed.
        static Reply raw(const QByteArray &bytes) { return { Kind::Bytes, bytes, 0 }; }
        // Exactly these bytes; the connection closes only after a pause, once the client has
        // read them all.
        static Reply rawThenLateClose(const QByteArray &bytes)
        {
            return { Kind::Bytes, bytes, 30 };
        }
        // The connection is closed without any answer.
        static Reply drop() { return { Kind::Drop, {}, 0 }; }
        // The request is read and never answered; the connection stays open.
        static Reply stall() { return { Kind::Stall, {}, 0 }; }
    };

    ScriptedServer();
    ~ScriptedServer();

    // Answers are used in order; a request beyond the script gets a plain 500.
    void enqueue(Reply reply) { m_script.append(std::move(reply)); }

    [[nodiscard]] quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:<port>"
    [[nodiscard]] QString baseURL() const;
    [[nodiscard]] const QList<Request> &requests() const { return m_requests; }

private:
    void accept();
    void read(QTcpSocket *socket);

    QTcpServer m_server;
    QList<Reply> m_script;
    QList<Request> m_requests;
    QMap<QTcpSocket *, QByteArray> m_pending;
};
