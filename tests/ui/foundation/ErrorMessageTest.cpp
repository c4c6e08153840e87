#include "foundation/LedgerError.h"
#include "foundation/LedgerTask.h"

#include <QCoro/QCoroTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Stand-ins for the service and money errors, which register the same way.
struct ServiceError
{
    QString code;
    [[nodiscard]] QString friendlyMessage(const QString &locale) const
    {
        return QStringLiteral("service %1 in %2").arg(code, locale);
    }
};

struct AmountError
{
    [[nodiscard]] QString friendlyMessage(const QString &locale) const
    {
        return QStringLiteral("amount in %1").arg(locale);
    }
};

struct Cancelled
{
};

class ErrorMessageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ErrorKinds::reset();
        ErrorKinds::addMessageType<ServiceError>();
        ErrorKinds::addMessageType<AmountError>();
        ErrorKinds::addCancellationType<Cancelled>();
    }
    void TearDown() override { ErrorKinds::reset(); }
};

template <class E> std::exception_ptr failure(E error)
{
    return std::make_exception_ptr(std::move(error));
}

TEST_F(ErrorMessageTest, EachFailureGetsItsOneMessage)
{
    const QString unknownEn = "The action could not be completed. Try again, and contact your "
                              "administrator if the issue persists.";
    const QString unreachableEn = "Cannot connect to the bookkeeping service. Check that the "
                                  "local service is running and the server address is correct.";
    const QString unreachableZh
        = QString::fromUtf8("尚未连接记账服务，请确认本地服务已启动并检查服务器地址。");
    struct Case
    {
        std::exception_ptr error;
        QString locale;
        QString expected;
    } cases[] = {
        // A service error keeps its own message, even for its own network code.
        { failure(ServiceError{ "NETWORK" }), "en-US", "service NETWORK in en-US" },
        { failure(AmountError{}), "vi-VN", "amount in vi-VN" },
        { failure(NetworkReplyFailure(QNetworkReply::TimeoutError)), "en-US", unreachableEn },
        { failure(NetworkReplyFailure(QNetworkReply::ConnectionRefusedError)), "id-ID",
          "Layanan pembukuan belum tersambung. Periksa server lokal dan alamat koneksi." },
        // The unreachable text is chosen by the whole locale, not its prefix.
        { failure(NetworkReplyFailure(QNetworkReply::TimeoutError)), "en-GB", unreachableZh },
        { failure(NetworkReplyFailure(QNetworkReply::HostNotFoundError)), "zh-CN", unreachableZh },
        // Other transport failures, cancellation included, are general failures.
        { failure(NetworkReplyFailure(QNetworkReply::OperationCanceledError)), "en-GB", unknownEn },
        { failure(std::runtime_error("boom")), "en-US", unknownEn },
        { failure(42), "id-ID",
          "Tindakan tidak dapat diselesaikan. Coba lagi, dan hubungi admin jika masalah "
          "berlanjut." },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ledgerError(c.error, c.locale), c.expected) << c.expected.toStdString();
}

TEST_F(ErrorMessageTest, TaskPublishesAFailureAfterItsAwaits)
{
    QStringList published;
    ledgerTask(
        []() -> QCoro::Task<> {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(5);
            co_await timer;
            throw ServiceError{ "insufficient_funds" };
        },
        [&](const QString &message) { published.append(message); },
        [](const std::exception_ptr &error) { return ledgerError(error, "en-US"); });
    // The call returns before the operation has finished.
    EXPECT_TRUE(published.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !published.isEmpty(); }, 2000));
    EXPECT_EQ(published, QStringList{ "service insufficient_funds in en-US" });
}

TEST_F(ErrorMessageTest, TaskIgnoresSuccessAndCancellation)
{
    QStringList published;
    const auto publish = [&](const QString &message) {
        published.append(message);
    };
    const auto message = [](const std::exception_ptr &error) {
        return ledgerError(error, "en-US");
    };
    int finished = 0;
    ledgerTask(
        [&]() -> QCoro::Task<> {
            ++finished;
            co_return;
        },
        publish, message);
    ledgerTask(
        [&]() -> QCoro::Task<> {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(5);
            co_await timer;
            ++finished;
            throw Cancelled{};
        },
        publish, message);
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished == 2; }, 2000));
    QTest::qWait(20);
    EXPECT_TRUE(published.isEmpty()) << published.join('|').toStdString();
}

} // namespace
