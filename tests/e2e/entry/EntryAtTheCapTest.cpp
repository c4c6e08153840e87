// The client against a local service whose every connection is held by others: a sample company's
// command turned away at the cap stays uncertain and books once on its retry, and a member's reads
// and commands go through while connections without a password hold the service.
#include "EntryServiceFixture.h"
#include "e2e/devservice/RawConnection.h"

#include "model/LedgerDay.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <QTimer>
#include <QUuid>

#include <memory>
#include <vector>

namespace {

// Sign-ins whose 16,000-byte bodies drip in a byte at a time (each of its own connection), the
// next byte every 100 ms while the event loop runs, so that none is ever idle.
class DrippingSignIns
{
public:
    explicit DrippingSignIns(QUrl service) : m_service(std::move(service))
    {
        m_drip.setInterval(100);
        QObject::connect(&m_drip, &QTimer::timeout, [this] {
            for (const auto &connection : m_connections)
                connection->send(" ");
        });
        m_drip.start();
    }
    // One more, which takes a free place, or the place of an idle connection without a member's
    // session; or is turned away.
    void add()
    {
        m_connections.push_back(std::make_unique<RawConnection>(m_service));
        m_connections.back()->send("POST /v1/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                   "Content-Type: application/json\r\nContent-Length: 16000\r\n"
                                   "\r\n{");
    }

private:
    QUrl m_service;
    QTimer m_drip;
    std::vector<std::unique_ptr<RawConnection>> m_connections;
};

class EntryAtTheCapTest : public EntryServiceTest
{
protected:
    static QString newKey() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }
};

// The connection the command opens finds every place busy without a member's session: it is
// answered 503, which the form shows as the service's unavailability, keeping the command to send
// again; once there is room, the same command books the entry once.
TEST_F(EntryAtTheCapTest, ASampleCompanysCommandTurnedAwayStaysUncertainAndBooksOnceOnItsRetry)
{
    ServiceProcess local({ QStringLiteral("--max-connections"), QStringLiteral("2") });
    ASSERT_TRUE(local.isRunning());
    const auto store = makeStore(local.baseUrl().toString());
    ASSERT_EQ(
        apiErrorOf(settle(store->startDemo(QStringLiteral("en-US"), QStringLiteral("finance")))),
        std::nullopt);
    const Account main = holding(*store, "expense", "USD");
    const auto model = form(*store, "expense", main.id, QStringLiteral("USD"));
    model->selectCategory(store->entryCategories("expense").value(0).id);
    model->setAmount("4.50");
    model->setNote("At the cap");
    {
        // They take the places of the store's idle connections, then hold them.
        DrippingSignIns flood(local.baseUrl());
        flood.add();
        flood.add();
        QTest::qWait(300);
        EXPECT_FALSE(submitAndWait(*model));
        ASSERT_TRUE(model->uncertainInput());
        EXPECT_EQ(model->saveTitle(), "Retry original request");
        // The service's unavailability, not a failure to connect.
        EXPECT_EQ(model->formError().value_or(QString()),
                  "The service is temporarily unavailable. Please try again later.");
    }
    QTest::qWait(300);
    EXPECT_TRUE(submitAndWait(*model));
    EXPECT_FALSE(model->uncertainInput());
    EXPECT_EQ(withNote(*store, "At the cap").size(), 1);
}

// A member of a company of their own reads and books again and again while sign-ins dripping in
// hold every other place. The service closes the member's connection whenever it falls idle (a
// short idle time-out), and a new sign-in takes its place at once, so each round opens a new
// connection at a full cap: none fails.
TEST_F(EntryAtTheCapTest, AMembersReadsAndCommandsGoThroughBesideConnectionsHoldingTheCap)
{
    ServiceProcess local({ QStringLiteral("--max-connections"), QStringLiteral("3"),
                           QStringLiteral("--idle-timeout-ms"), QStringLiteral("300") });
    ASSERT_TRUE(local.isRunning());
    const QString email = QStringLiteral("keeper@example.com");
    const RawReply registered = rawRequest(
        local.baseUrl(), "POST", QStringLiteral("v1/auth/register"),
        QJsonDocument(QJsonObject{ { "name", "Mai Tran" },
                                   { "email", email },
                                   { "password", kPassword },
                                   { "companyName", "Keeper Trading" },
                                   { "countries", QJsonArray{ QStringLiteral("VN") } } })
            .toJson(QJsonDocument::Compact));
    ASSERT_EQ(registered.status, 200);
    local.decideApplication(json(registered).value("applicationID").toString(), true);
    const auto store = makeStore(local.baseUrl().toString());
    ASSERT_EQ(apiErrorOf(settle(store->login(email, kPassword))), std::nullopt);
    ASSERT_EQ(rawRequest(local.baseUrl(), "POST", QStringLiteral("v1/accounts"),
                         QByteArray(R"({"name":"Till","currencies":["USD"]})"), tokenOf(*store))
                  .status,
              200);

    DrippingSignIns flood(local.baseUrl());
    flood.add();
    flood.add();
    constexpr int kRounds = 8;
    int failed = 0;
    for (int round = 0; round < kRounds; ++round) {
        // The member's connection closes idle; a sign-in takes its place.
        QTest::qWait(400);
        flood.add();
        QTest::qWait(50);
        const std::optional<APIError> read = apiErrorOf(settle(store->refresh(false)));
        TransactionInput entry;
        entry.kind = QStringLiteral("income");
        entry.date = LedgerDay::localGregorian(QDateTime::currentDateTime().addDays(-1),
                                               QTimeZone::systemTimeZone());
        entry.targetAccountID = store->snapshot()->accounts.value(0).id;
        entry.currency = QStringLiteral("USD");
        entry.amountMinor = 100;
        entry.note = QStringLiteral("Round %1").arg(round);
        entry.idempotencyKey = newKey();
        const std::optional<APIError> booked
            = apiErrorOf(settle(store->postTransaction(entry, false)));
        EXPECT_EQ(read, std::nullopt) << "round " << round;
        EXPECT_EQ(booked, std::nullopt) << "round " << round;
        failed += read || booked ? 1 : 0;
    }
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(store->snapshot()->transactions.size(), kRounds);
}

} // namespace
