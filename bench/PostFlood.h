#pragma once

// Clients without a password keeping the local service busy: each on a loopback connection of
// its own POSTs a JSON body to one route, the next as soon as the last is answered, until stopped.
#include "BenchHarness.h"
#include "support/LoopbackSocket.h"

#include <QByteArray>
#include <QThread>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include <unistd.h>

namespace Bench {

class PostFlood
{
public:
    // The body client `client` sends as its `n`th request.
    using Body = std::function<QByteArray(int client, int n)>;

    PostFlood(quint16 port, int clients, QByteArray path, Body body)
        : m_path(std::move(path)), m_body(std::move(body))
    {
        for (int client = 0; client < clients; ++client)
            m_clients.emplace_back([this, port, client] { send(port, client); });
    }
    ~PostFlood() { stop(); }
    PostFlood(const PostFlood &) = delete;
    PostFlood &operator=(const PostFlood &) = delete;

    // The requests answered so far, and of them those refused with 429.
    [[nodiscard]] int answered() const { return m_answered; }
    [[nodiscard]] int refused() const { return m_refused; }
    void waitForAnswers(int count) const
    {
        while (m_answered < count)
            QThread::msleep(1);
    }
    void stop()
    {
        m_stop = true;
        for (std::thread &client : m_clients) {
            if (client.joinable())
                client.join();
        }
    }

private:
    void send(quint16 port, int client)
    {
        const int fd = loopbackSocket(port);
        for (int n = 0; fd >= 0 && !m_stop; ++n) {
            const int status = postOn(fd, m_path, m_body(client, n));
            if (status == 0)
                break;
            ++m_answered;
            if (status == 429)
                ++m_refused;
        }
        if (fd >= 0)
            ::close(fd);
    }

    const QByteArray m_path;
    const Body m_body;
    std::atomic<bool> m_stop{ false };
    std::atomic<int> m_answered{ 0 };
    std::atomic<int> m_refused{ 0 };
    std::vector<std::thread> m_clients;
};

} // namespace Bench
