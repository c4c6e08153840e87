#pragma once

// Qt's HTTP server behind a GuardedTcpServer, as the service has it, noting the order in which
// requests reach it, and a client connection to it in the same thread: for the tests of what the
// guarded server hands Qt's server and when.
#include "GuardedTcpServer.h"

#include <QAbstractHttpServer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// Qt's HTTP server behind the gate, as the service has it: it notes the path of every request
// Qt's parser hands over and answers with it.
class PathEcho : public QAbstractHttpServer
{
public:
    QStringList dispatched;
    QStringList screened; // the paths the gate's check saw
    // Requests handed over with a field that makes Qt's server act beside the handler or that
    // asks for something the gate answers itself: an upgrade or an expectation.
    int withUpgradeOrExpectation = 0;
    // Called with each head as the gate's check sees it, before the server places its connection.
    std::function<void(const RequestGate::Head &)> onScreened;

    explicit PathEcho(GuardedTcpServer::Limits limits = {})
    {
        const auto check = [this](const RequestGate::Head &head) {
            screened.append(head.path);
            if (onScreened)
                onScreened(head);
            return RequestGate::Decision{ 1024, {}, senderOf(head) };
        };
        auto *server = new GuardedTcpServer(check, limits);
        EXPECT_TRUE(server->listenOnAcceptThread(QHostAddress::LocalHost, 0));
        m_port = server->serverPort();
        bind(server);
    }
    [[nodiscard]] quint16 port() const { return m_port; }

    // Who sends a head, as its "X-Sender" field says: "guest" and, for more than one sample
    // company, the company's id; or "member" and an id.
    static RequestGate::Sender senderOf(const RequestGate::Head &head)
    {
        using Standing = RequestGate::Sender::Standing;
        for (const auto &[name, value] : head.headers) {
            if (name.compare("X-Sender", Qt::CaseInsensitive) != 0)
                continue;
            const QList<QByteArray> words = value.split(' ');
            if (words.constFirst() == "guest")
                return { Standing::guest, QString::fromLatin1(words.value(1)) };
            if (words.constFirst() == "member" && words.size() == 2)
                return { Standing::member, QString::fromLatin1(words.constLast()) };
        }
        return {};
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        const QString path = request.url().path().mid(1);
        dispatched.append(path);
        for (const auto &[name, value] : request.headers()) {
            const QByteArray field = name.toLower();
            if (field == "upgrade" || field == "http2-settings" || field == "expect"
                || (field == "connection" && value.toLower().contains("upgrade")))
                ++withUpgradeOrExpectation;
        }
        makeResponder(request, socket).write(path.toUtf8(), "text/plain");
        return true;
    }
    // Qt calls it on a request it treats as other than plain HTTP, after or instead of the
    // handler above.
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *) override
    {
        dispatched.append("missing " + request.url().path().mid(1));
    }

private:
    quint16 m_port = 0;
};

struct Answer
{
    int status = 0;
    QByteArray body;
};

// "status body" of each answer, in order; a refusal's body by its error code alone.
inline QStringList summary(const QList<Answer> &answers)
{
    QStringList lines;
    for (const Answer &answer : answers) {
        const QByteArray codeKey = "\"code\":\"";
        const qsizetype at = answer.body.indexOf(codeKey);
        const QByteArray code
            = at < 0 ? answer.body : answer.body.mid(at + codeKey.size()).split('"').constFirst();
        lines.append(QString::number(answer.status) + QLatin1Char(' ') + QString::fromLatin1(code));
    }
    return lines;
}

// One connection to the echo, which runs in the same thread: sends bytes, then reads the
// answers as they come.
class Connection
{
public:
    explicit Connection(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        EXPECT_TRUE(m_socket.waitForConnected(5000));
    }
    // The bytes go out now, and the server gets a moment to read them before anything sent later.
    void send(const QByteArray &bytes)
    {
        sendWithoutPause(bytes);
        QTest::qWait(2);
    }
    // The bytes go out now; the server reads them once the event loop runs.
    void sendWithoutPause(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        m_socket.flush();
    }
    [[nodiscard]] bool isOpen() const
    {
        return m_socket.state() == QAbstractSocket::ConnectedState;
    }
    // True once the server has closed the connection, within `ms`; what arrives meanwhile is kept.
    bool closedWithin(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (isOpen() && timer.elapsed() < ms) {
            QTest::qWait(1);
            m_received += m_socket.readAll();
        }
        return !isOpen();
    }
    // Everything received within `ms` or until the server closes, unparsed.
    QByteArray rawFor(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms && isOpen()) {
            QTest::qWait(1);
            m_received += m_socket.readAll();
        }
        m_received += m_socket.readAll();
        return m_received;
    }
    // The answers complete within `ms` or until the server closes, in order.
    QList<Answer> answers(qsizetype expected, int ms = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        QList<Answer> answers;
        while (answers.size() < expected && timer.elapsed() < ms) {
            if (std::optional<Answer> answer = takeAnswer()) {
                answers.append(*answer);
                continue;
            }
            if (m_socket.state() != QAbstractSocket::ConnectedState
                && m_socket.bytesAvailable() == 0)
                break;
            QTest::qWait(1);
            m_received += m_socket.readAll();
        }
        return answers;
    }

private:
    std::optional<Answer> takeAnswer()
    {
        const qsizetype headEnd = m_received.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return std::nullopt;
        const QByteArray head = m_received.left(headEnd).toLower();
        const qsizetype at = head.indexOf("content-length:");
        const qsizetype length
            = at < 0 ? 0 : head.mid(at + 15).split('\r').first().trimmed().toLongLong();
        if (m_received.size() < headEnd + 4 + length)
            return std::nullopt;
        Answer answer{ head.split(' ').value(1).toInt(), m_received.mid(headEnd + 4, length) };
        m_received.remove(0, headEnd + 4 + length);
        return answer;
    }

    QTcpSocket m_socket;
    QByteArray m_received;
};
