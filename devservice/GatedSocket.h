#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>

class ConnectionGuard;

// The socket Qt's HTTP server is given for one connection: a QTcpSocket without a system socket
// of its own. It reads only the bytes its guard hands it, a request at a time, and passes what it
// is given to write to the guard, which holds the real connection. So Qt's server never reads a
// byte the guard's gate has not passed, nor the end of the client's stream: Qt's own socket
// closes the connection as soon as it reads that end, dropping the answers it has yet to send.
class GatedSocket : public QTcpSocket
{
    Q_OBJECT

public:
    explicit GatedSocket(QObject *parent = nullptr);
    ~GatedSocket() override;

    // Set once, by the guard, which is a child of this socket and goes with it.
    void setGuard(ConnectionGuard *guard) { m_guard = guard; }
    [[nodiscard]] ConnectionGuard *guard() const { return m_guard; }
    // The ends of the real connection, as Qt's server reads them when it takes the socket.
    void setAddresses(const QHostAddress &peer, quint16 peerPort, const QHostAddress &local,
                      quint16 localPort);

    // Bytes for Qt's parser, which reads them on the read signal this emits; they are let go of
    // once read.
    void hand(QByteArray bytes);
    // Qt's server keeps the last request it read, body and all, until it reads the next; told
    // that it may read on with nothing to read, it lets go of it.
    void releaseAnswered();
    // The real connection is closed; Qt's server lets the socket go on the signal this emits.
    void markClosed();

    qint64 bytesAvailable() const override;
    qint64 bytesToWrite() const override;
    // The connection closes once what was written is sent; nothing more is read.
    void disconnectFromHost() override;
    QVariant socketOption(QAbstractSocket::SocketOption option) override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 skipData(qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    [[nodiscard]] qint64 unread() const { return m_unread.size() - m_readAt; }
    void forgetRead();

    ConnectionGuard *m_guard = nullptr;
    QByteArray m_unread; // handed over, not yet read by Qt's parser from m_readAt on
    qsizetype m_readAt = 0;
};
