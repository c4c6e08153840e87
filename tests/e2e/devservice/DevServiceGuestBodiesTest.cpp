// What one sample company's bodies, which anyone may begin, hold of the service beside other
// sample companies and members. The test asserts which requests the service answers and which it
// leaves waiting, never how long anything takes.
#include "DevServiceFixture.h"
#include "RawConnection.h"
#include "RawRequests.h"

#include <memory>
#include <vector>

namespace {

using GuestBodiesTest = DevServiceTest;

// The head of a POST of `length` bytes to v1/transactions from the session of `token`, with
// `fields`; the body unsent.
QByteArray commandHead(const QString &token, qint64 length, const QByteArray &fields = {})
{
    return "POST /v1/transactions HTTP/1.1\r\nHost: 127.0.0.1\r\n" + authorization(token) + fields
        + "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(length)
        + "\r\n\r\n";
}

// Sixteen 1 MiB commands a sample company began and leaves dripping would fill the whole guests'
// share; the company holds only its part of it. Beside them another sample company's command and
// a member's are answered, and the first company's next body is not told to go on while its
// begun ones hold its part.
TEST_F(GuestBodiesTest, OneSampleCompanysDrippingBodiesKeepNoOtherSampleCompanyWaiting)
{
    const AuthResponse holder = demo(QStringLiteral("owner"));
    const AuthResponse other = demo(QStringLiteral("finance"));
    const AuthResponse member
        = approvedOwner(QStringLiteral("beside@example.com"), QStringLiteral("Beside Ltd"));
    std::vector<std::unique_ptr<RawConnection>> dripping;
    for (int i = 0; i < 16; ++i) {
        dripping.push_back(std::make_unique<RawConnection>(svc().baseUrl()));
        dripping.back()->send(commandHead(holder.token, 1 << 20) + ' ');
    }
    for (const auto &connection : dripping)
        connection->send(" ");

    RawConnection command(svc().baseUrl());
    command.send(keyedEntry(other));
    EXPECT_EQ(command.status(), 200) << "another sample company's command";
    const QByteArray account
        = QJsonDocument(QJsonObject{ { "name", "Till" }, { "currencies", QJsonArray{ "USD" } } })
              .toJson(QJsonDocument::Compact);
    RawConnection memberCommand(svc().baseUrl());
    memberCommand.send(
        commandHead(member.token, account.size()).replace("v1/transactions", "v1/accounts")
        + account);
    EXPECT_EQ(memberCommand.status(), 200) << "a member's command";

    RawConnection next(svc().baseUrl());
    next.send(commandHead(holder.token, 1024, "Expect: 100-continue\r\n"));
    EXPECT_EQ(next.readFor(300), QByteArray()) << "the holding company's next body";
    for (size_t i = 0; i < dripping.size(); ++i)
        EXPECT_EQ(dripping[i]->readFor(1), QByteArray()) << "dripping body " << i;
}

} // namespace
