#pragma once

// Raw HTTP load on the local service over loopback, for the benchmarks of how it shares itself
// among connections: answers counted as they arrive, one timed exchange on a connection of its
// own, connections sending batches of requests one behind the other, and the service's memory
// and processor time.
#include "BenchHarness.h"
#include "support/LoopbackSocket.h"

#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace RawLoad {

// Counts whole answers (a head and its Content-Length body) in a stream as it arrives.
class AnswerCounter
{
public:
    // Takes the next bytes of the stream; how many answers they completed.
    int take(const char *data, qsizetype size)
    {
        m_buffer.append(data, size);
        int done = 0;
        while (true) {
            const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n", m_at);
            if (headEnd < 0)
                break;
            const QByteArray head = m_buffer.mid(m_at, headEnd - m_at).toLower();
            const qsizetype field = head.indexOf("content-length:");
            const qsizetype length = field < 0
                ? 0
                : head.mid(field + 15).split('\r').constFirst().trimmed().toLongLong();
            if (headEnd + 4 + length > m_buffer.size())
                break;
            m_at = headEnd + 4 + length;
            ++done;
        }
        if (m_at > 0 && m_at * 2 >= m_buffer.size()) {
            m_buffer.remove(0, m_at);
            m_at = 0;
        }
        return done;
    }

private:
    QByteArray m_buffer;
    qsizetype m_at = 0;
};

// Sends `request` on the blocking connection `fd` and reads until its answer is whole; the
// milliseconds that took, or nothing when the connection broke or `timeoutMs` passed. The answer's
// status goes to `status` when given.
inline std::optional<double> timedExchange(int fd, const QByteArray &request, int timeoutMs,
                                           int *status = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    if (!sendAll(fd, request))
        return std::nullopt;
    AnswerCounter counter;
    QByteArray statusLine;
    char buffer[64 * 1024];
    while (timer.elapsed() < timeoutMs) {
        pollfd readable{ fd, POLLIN, 0 };
        if (::poll(&readable, 1, int(std::max<qint64>(timeoutMs - timer.elapsed(), 0))) <= 0)
            continue;
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            return std::nullopt;
        if (statusLine.size() < 12)
            statusLine.append(buffer, std::min<ssize_t>(got, 12));
        if (counter.take(buffer, got) > 0) {
            if (status)
                *status = statusLine.mid(9, 3).toInt();
            return double(timer.nsecsElapsed()) / 1e6;
        }
    }
    return std::nullopt;
}

// `request` on a new connection of its own: the milliseconds to its whole answer, or `timeoutMs`
// when none came by then (or no connection could be made). Its status goes to `status`, 0 without
// an answer.
inline double timedRequest(quint16 port, const QByteArray &request, int timeoutMs, int *status)
{
    *status = 0;
    const int fd = loopbackSocket(port);
    const std::optional<double> ms
        = fd < 0 ? std::nullopt : timedExchange(fd, request, timeoutMs, status);
    if (fd >= 0)
        ::close(fd);
    return ms.value_or(timeoutMs);
}

// Opens an account "Till" in USD in the company of the member whose token is `token`, at the
// service at `url`, and reads its id back from the snapshot; empty when either failed.
inline QByteArray openTill(QNetworkAccessManager &manager, const QUrl &url, const QByteArray &token)
{
    int status = 0;
    QNetworkRequest create(url.resolved(QUrl(QStringLiteral("/v1/accounts"))));
    create.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    create.setRawHeader("Authorization", "Bearer " + token);
    (void)Bench::exchange(manager, create, QByteArray(R"({"name":"Till","currencies":["USD"]})"),
                          &status);
    if (status != 200)
        return {};
    QNetworkRequest snapshot(url.resolved(QUrl(QStringLiteral("/v1/snapshot"))));
    snapshot.setRawHeader("Authorization", "Bearer " + token);
    return QJsonDocument::fromJson(Bench::exchange(manager, snapshot, std::nullopt, &status))
        .object()
        .value("accounts")
        .toArray()
        .at(0)
        .toObject()
        .value("id")
        .toString()
        .toLatin1();
}

// Connections on a thread of their own, each sending `batch` copies of a request one behind the
// other and reading their answers, then the next batch, until stopped or the service closes them.
class PipelinedFlood
{
public:
    PipelinedFlood(quint16 port, int connections, const QByteArray &request, int batch)
    {
        QByteArray requests;
        for (int i = 0; i < batch; ++i)
            requests += request;
        for (int i = 0; i < connections; ++i) {
            const int fd = loopbackSocket(port);
            if (fd < 0)
                continue;
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            m_connections.push_back({ fd, requests, 0, batch, {} });
        }
        m_batch = batch;
        m_thread = std::thread([this] { run(); });
    }
    ~PipelinedFlood()
    {
        m_stop = true;
        m_thread.join();
        for (const Flooding &c : m_connections)
            ::close(c.fd);
    }
    [[nodiscard]] qint64 answers() const { return m_answers; }

private:
    struct Flooding
    {
        int fd;
        QByteArray requests;
        qsizetype sent; // of the batch on its way
        int due; // answers of the batch still to come
        AnswerCounter counter;
    };

    void run()
    {
        std::vector<pollfd> polled(m_connections.size());
        char buffer[64 * 1024];
        while (!m_stop) {
            for (size_t i = 0; i < m_connections.size(); ++i) {
                const Flooding &c = m_connections[i];
                polled[i] = { c.fd < 0 ? -1 : c.fd,
                              short(POLLIN | (c.sent < c.requests.size() ? POLLOUT : 0)), 0 };
            }
            if (::poll(polled.data(), polled.size(), 50) <= 0)
                continue;
            for (size_t i = 0; i < m_connections.size(); ++i) {
                Flooding &c = m_connections[i];
                if (c.fd < 0)
                    continue;
                if (polled[i].revents & POLLOUT) {
                    const ssize_t sent = ::send(c.fd, c.requests.constData() + c.sent,
                                                size_t(c.requests.size() - c.sent), MSG_NOSIGNAL);
                    c.sent += std::max<ssize_t>(sent, 0);
                }
                if (!(polled[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t got = ::recv(c.fd, buffer, sizeof buffer, 0);
                if (got <= 0) {
                    ::close(c.fd);
                    c.fd = -1;
                    continue;
                }
                const int done = c.counter.take(buffer, got);
                m_answers += done;
                c.due -= done;
                if (c.due <= 0) {
                    c.sent = 0;
                    c.due = m_batch;
                }
            }
        }
    }

    std::vector<Flooding> m_connections;
    int m_batch = 0;
    std::atomic<bool> m_stop{ false };
    std::atomic<qint64> m_answers{ 0 };
    std::thread m_thread;
};

// Processor time the process has used, user and system, in microseconds; 0 where unknown.
inline qint64 processorMicroseconds(qint64 process)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The fields after the command's name, which is in brackets and may hold spaces.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    const qint64 ticks = fields[11].toLongLong() + fields[12].toLongLong();
    return ticks * 1'000'000 / ::sysconf(_SC_CLK_TCK);
}

inline double megabytes(const char *field, qint64 process)
{
    return double(Bench::statusKilobytes(field, QString::number(process))) / 1024;
}

} // namespace RawLoad
