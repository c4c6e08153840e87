#pragma once

// Plain TCP connections to a port on 127.0.0.1, for exact bytes to the local service.
#include <QByteArrayView>
#include <QtGlobal>

#include <cerrno>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A socket connecting to the port on 127.0.0.1, opened with `flags` besides SOCK_STREAM and
// SOCK_CLOEXEC; with SOCK_NONBLOCK its connect may still be under way. -1 when it cannot be made.
inline int openLoopbackSocket(quint16 port, int flags)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        && !((flags & SOCK_NONBLOCK) && errno == EINPROGRESS)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The connected socket's descriptor, which the caller closes; -1 when it cannot be made.
inline int loopbackSocket(quint16 port)
{
    return openLoopbackSocket(port, 0);
}

// A non-blocking connection whose connect is under way (or done), without waiting for it: one
// the service does not accept yet stays in its backlog. The caller closes it; -1 when none can
// be made.
inline int connectWithoutWaiting(quint16 port)
{
    return openLoopbackSocket(port, SOCK_NONBLOCK);
}

// Sends all of `bytes` on the blocking connection `fd`; false when it broke first.
inline bool sendAll(int fd, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t sent = ::send(fd, bytes.data(), size_t(bytes.size()), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes = bytes.sliced(sent);
    }
    return true;
}
