#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <vector>

// A local HTTP server on 127.0.0.1 that answers each incoming request with the next scripted
// reply, byte for byte, and records what it received. It exists for exact wire events that a
// real service never produces on demand: an HTML error page, a redirect, a dropped connection,
// an answer that never comes. Every reply closes the connection, except a kept-alive answer, after
// which the connection reads the next request.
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
        enum class Kind { Bytes, Drop, Stall, KeepAlive, ResetOnNext };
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
        // A complete answer with Content-Length; the connection stays open for the next request.
        static Reply keptAlive(int status, const QByteArray &body = {});
        // The same answer; the connection is reset `ms` after it, or when the next request
        // arrives if sooner, with that request unread: as a server closes a connection it took
        // for idle.
        static Reply keptAliveThenReset(int status, const QByteArray &body, int ms);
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
    // The connection each request came on, counted from 1 in the order they were accepted.
    [[nodiscard]] const QList<int> &connections() const { return m_connections; }

private:
    void accept();
    void read(QTcpSocket *socket);
    // Takes the next whole request off what the connection sent and plays its reply; true when
    // the connection reads on.
    bool readRequest(QTcpSocket *socket);
    // Resets a connection whose reply asked for it, once.
    void reset(QTcpSocket *socket);

    QTcpServer m_server;
    QList<Reply> m_script;
    QList<Request> m_requests;
    QList<int> m_connections;
    QMap<QTcpSocket *, QByteArray> m_pending;
    QMap<QTcpSocket *, int> m_numbers;
    int m_accepted = 0;
    QSet<QTcpSocket *> m_resetOnNext;
};
