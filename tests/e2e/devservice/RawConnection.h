#pragma once

// Exact bytes to the local service over loopback, for the tests of its connection handling: a
// connection read with blocking calls, one whose sending side closes after its requests, and the
// answers told apart as a client reads them.
#include "support/LoopbackSocket.h"
#include "support/ProcessStatus.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// One connection of exact bytes, read with blocking calls.
class RawConnection
{
public:
    // What is left of `ms` since `timer` started, never below 0: Qt waits without end for a
    // negative time, which a slow run (an instrumented build) reaches between a loop's check of
    // the time and the wait.
    static int msLeft(const QElapsedTimer &timer, qint64 ms)
    {
        return int(std::max<qint64>(ms - timer.elapsed(), 0));
    }

    explicit RawConnection(const QUrl &base)
    {
        m_socket.connectToHost(base.host(), quint16(base.port()));
        EXPECT_TRUE(m_socket.waitForConnected(5000));
    }
    void send(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        m_socket.waitForBytesWritten(5000);
    }
    // What arrived within `ms` or until the service closed the connection.
    QByteArray readFor(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms && m_socket.state() == QAbstractSocket::ConnectedState) {
            if (m_socket.waitForReadyRead(msLeft(timer, ms)))
                m_received += m_socket.readAll();
        }
        m_received += m_socket.readAll();
        return m_received;
    }
    // The status of the first answer received, or 0. It returns as soon as a line arrives; the
    // long wait only matters on a loaded machine or under the sanitizers.
    int status(int ms = 20000)
    {
        receiveUntil("\r\n", ms);
        const QList<QByteArray> line = m_received.left(m_received.indexOf("\r\n")).split(' ');
        return line.size() > 1 ? line[1].toInt() : 0;
    }
    // The next complete answer (head and Content-Length body), taken off what was received;
    // empty when none completes within `ms`.
    QByteArray nextAnswer(int ms = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            // What an earlier wait (for bytes written) read already.
            m_received += m_socket.readAll();
            const qsizetype headEnd = m_received.indexOf("\r\n\r\n");
            if (headEnd >= 0) {
                const QByteArray head = m_received.left(headEnd).toLower();
                const qsizetype at = head.indexOf("content-length:");
                const qsizetype length
                    = at < 0 ? 0 : head.mid(at + 15).split('\r').first().trimmed().toLongLong();
                if (m_received.size() >= headEnd + 4 + length) {
                    const QByteArray answer = m_received.left(headEnd + 4 + length);
                    m_received.remove(0, answer.size());
                    return answer;
                }
            }
            if (m_socket.state() != QAbstractSocket::ConnectedState)
                break;
            if (m_socket.waitForReadyRead(msLeft(timer, ms)))
                m_received += m_socket.readAll();
        }
        return {};
    }
    // The next answer's head alone (an answer to HEAD has no body), taken off what was received.
    QByteArray nextHead(int ms = 20000)
    {
        receiveUntil("\r\n\r\n", ms);
        const qsizetype end = m_received.indexOf("\r\n\r\n");
        if (end < 0)
            return {};
        const QByteArray head = m_received.left(end + 4);
        m_received.remove(0, head.size());
        return head;
    }
    bool closedWithin(int ms)
    {
        if (m_socket.state() == QAbstractSocket::UnconnectedState)
            return true;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms && m_socket.state() != QAbstractSocket::UnconnectedState) {
            if (m_socket.waitForReadyRead(msLeft(timer, ms)))
                m_received += m_socket.readAll();
        }
        return m_socket.state() == QAbstractSocket::UnconnectedState;
    }
    const QByteArray &received() const { return m_received; }

private:
    // Reads until what was received holds `marker`, `ms` pass or the connection closes.
    void receiveUntil(const QByteArray &marker, int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (!m_received.contains(marker) && timer.elapsed() < ms
               && m_socket.state() == QAbstractSocket::ConnectedState) {
            if (m_socket.waitForReadyRead(msLeft(timer, ms)))
                m_received += m_socket.readAll();
        }
    }

    QTcpSocket m_socket;
    QByteArray m_received;
};

// A POST of `body` with its Content-Length, and `contentType` unless that is empty.
inline QByteArray rawPost(const QString &path, const QByteArray &contentType,
                          const QByteArray &body)
{
    QByteArray head = "POST /" + path.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!contentType.isEmpty())
        head += "Content-Type: " + contentType + "\r\n";
    return head + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// A blocking loopback connection to the service at `base`; -1 when it cannot be made.
inline int connectedSocket(const QUrl &base)
{
    const int fd = loopbackSocket(quint16(base.port()));
    EXPECT_GE(fd, 0);
    return fd;
}

// Sends requests on a connection of their own, closes the sending side right after them, as some
// clients do (shutdown(SHUT_WR)), and returns all that arrives until the service closes too. With
// `pauseMs`, the client reads at most 64 KiB at a time and waits that long before each read, so
// that a large answer outgrows what the system holds for it on the way.
inline QByteArray exchangeThenHalfClose(const QUrl &base, const QByteArray &requests,
                                        int pauseMs = 0)
{
    const int fd = connectedSocket(base);
    QByteArray received;
    if (fd >= 0
        && ::send(fd, requests.constData(), size_t(requests.size()), MSG_NOSIGNAL)
            == ssize_t(requests.size())
        && ::shutdown(fd, SHUT_WR) == 0) {
        QElapsedTimer timer;
        timer.start();
        QByteArray buffer(64 * 1024, Qt::Uninitialized);
        pollfd readable{ fd, POLLIN, 0 };
        while (timer.elapsed() < 60000 && ::poll(&readable, 1, 1000) >= 0) {
            if (!(readable.revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            if (pauseMs > 0)
                QThread::msleep(pauseMs);
            const ssize_t got = ::recv(fd, buffer.data(), size_t(buffer.size()), 0);
            if (got <= 0)
                break;
            received.append(buffer.constData(), got);
        }
    }
    if (fd >= 0)
        ::close(fd);
    return received;
}

// The answers in `bytes`, in order, each with its head and its Content-Length body (an interim
// "100 Continue" is one too, without a body); what follows the last whole one is left out.
inline QList<QByteArray> answersIn(const QByteArray &bytes)
{
    QList<QByteArray> answers;
    qsizetype at = 0;
    while (true) {
        const qsizetype headEnd = bytes.indexOf("\r\n\r\n", at);
        if (headEnd < 0)
            break;
        const QByteArray head = bytes.mid(at, headEnd - at).toLower();
        const qsizetype field = head.indexOf("content-length:");
        const qsizetype length
            = field < 0 ? 0 : head.mid(field + 15).split('\r').constFirst().trimmed().toLongLong();
        const qsizetype end = headEnd + 4 + length;
        if (end > bytes.size())
            break;
        answers.append(bytes.mid(at, end - at));
        at = end;
    }
    return answers;
}

// True when `bytes` are exactly one answer of `status` with all of its Content-Length body.
inline bool isOneWholeAnswer(const QByteArray &bytes, int status)
{
    const QList<QByteArray> answers = answersIn(bytes);
    return answers.size() == 1 && answers.first().size() == bytes.size()
        && bytes.startsWith("HTTP/1.1 " + QByteArray::number(status) + ' ')
        && bytes.left(bytes.indexOf("\r\n\r\n")).toLower().contains("content-length:");
}
