#include "GuardedTcpServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Answers go out as a head and a body in two writes; a server socket that waited for the
// client's delayed acknowledgement between them would hold every larger answer back.
TEST(GuardedTcpServerTest, AcceptedConnectionsSendWithoutDelay)
{
    GuardedTcpServer server([](const RequestGate::Head &) { return RequestGate::Decision{}; },
                            GuardedTcpServer::Limits{});
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 5000));
    QTcpSocket *accepted = server.nextPendingConnection();
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(accepted->socketOption(QAbstractSocket::LowDelayOption).toInt(), 1);
}

} // namespace
