/*
 * Stands between Qt's HTTP server and the guard that holds the real connection. Bytes handed in
 * wait in one buffer until the parser reads them through readData() or skipData(), while writes,
 * the unsent count and closing are passed on to the guard. The guard must be set before anything
 * is written.
 */
#include "GatedSocket.h"

#include "ConnectionGuard.h"

#include <algorithm>
#include <cstring>

GatedSocket::GatedSocket(QObject *parent) : QTcpSocket(parent)
{
    setSocketState(QAbstractSocket::ConnectedState);
    setOpenMode(QIODevice::ReadWrite);
}

GatedSocket::~GatedSocket()
{
    // Otherwise QAbstractSocket's destructor aborts the socket, which signals a disconnection
    // from an object half destroyed.
    setSocketState(QAbstractSocket::UnconnectedState);
}

void GatedSocket::setAddresses(const QHostAddress &peer, quint16 peerPort,
                               const QHostAddress &local, quint16 localPort)
{
    setPeerAddress(peer);
    setPeerPort(peerPort);
    setLocalAddress(local);
    setLocalPort(localPort);
}

void GatedSocket::hand(QByteArray bytes)
{
    // Bytes still unread stay in front: with 10 held and 4 read, appending 6 leaves 12 unread, and
    // m_readAt stays valid.
    if (unread() == 0) {
        m_unread = std::move(bytes);
        m_readAt = 0;
    } else {
        m_unread.append(bytes);
    }
    Q_EMIT readyRead();
}

void GatedSocket::releaseAnswered()
{
    if (unread() == 0 && state() == QAbstractSocket::ConnectedState)
        Q_EMIT readyRead();
}

void GatedSocket::markClosed()
{
    // A repeated call stops here, so disconnected() is emitted once.
    if (state() == QAbstractSocket::UnconnectedState)
        return;
    // Set before the signals, so that a slot writing in answer to them gets -1.
    setSocketState(QAbstractSocket::UnconnectedState);
    m_unread.clear();
    m_readAt = 0;
    Q_EMIT stateChanged(QAbstractSocket::UnconnectedState);
    Q_EMIT disconnected();
}

qint64 GatedSocket::bytesAvailable() const
{
    // What Qt's parser has read inside its open transaction, which it may read again, and what
    // it has not read yet.
    return QTcpSocket::bytesAvailable() + unread();
}

qint64 GatedSocket::bytesToWrite() const
{
    return m_guard ? m_guard->unsent() : 0;
}

void GatedSocket::disconnectFromHost()
{
    // The state stays connected here; markClosed() changes it.
    if (m_guard)
        m_guard->finishWhenAnswered();
}

QVariant GatedSocket::socketOption(QAbstractSocket::SocketOption option)
{
    if (option == QAbstractSocket::LowDelayOption && m_guard)
        return m_guard->sendsWithoutDelay() ? 1 : 0;
    return QTcpSocket::socketOption(option);
}

qint64 GatedSocket::readData(char *data, qint64 maxSize)
{
    // With nothing unread this returns 0, not the -1 that would signal an error.
    const qint64 count = std::min(maxSize, unread());
    if (count > 0)
        std::memcpy(data, m_unread.constData() + m_readAt, size_t(count));
    m_readAt += count;
    // Read bytes keep their storage until the last one is taken; then the whole buffer goes.
    if (unread() == 0)
        forgetRead();
    return count;
}

qint64 GatedSocket::skipData(qint64 maxSize)
{
    const qint64 count = std::min(maxSize, unread());
    m_readAt += count;
    if (unread() == 0)
        forgetRead();
    return count;
}

void GatedSocket::forgetRead()
{
    m_unread = QByteArray();
    m_readAt = 0;
}

qint64 GatedSocket::writeData(const char *data, qint64 size)
{
    if (!m_guard || state() != QAbstractSocket::ConnectedState)
        return -1;
    m_guard->sendCopy(data, size);
    // All of it counts as written; what still waits shows in bytesToWrite().
    return size;
}
