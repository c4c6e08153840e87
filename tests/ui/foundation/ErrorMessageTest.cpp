/*
 * Checks which message a caught exception turns into, and how ledgerTask runs a coroutine and
 * passes such a message to a publish callback. The first test hands exceptions of several types to
 * ledgerError, each with a locale. The other two start coroutines that may finish only once the
 * event loop runs, so they wait on a condition and then look at the list the callback filled.
 */
#include "foundation/LedgerError.h"
#include "foundation/LedgerTask.h"
#include "money/MoneyError.h"
#include "service/APICancelled.h"
#include "service/APIError.h"

#include <QCoro/QCoroTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A template because the table below wraps a plain int as well as error classes: an exception may
// be of a type that derives from nothing.
template <class E> std::exception_ptr failure(E error)
{
    return std::make_exception_ptr(std::move(error));
}

// The expected general text is taken from an APIError with the code UNKNOWN, so the table need not
// spell it out for each locale.
QString general(const QString &locale)
{
    return APIError(0, "UNKNOWN").friendlyMessage(locale);
}

TEST(ErrorMessageTest, EachFailureGetsItsOneMessage)
{
    const QString unreachableEn = "Cannot connect to the bookkeeping service. Check that the "
                                  "local service is running and the server address is correct.";
    const QString unreachableZh
        = QString::fromUtf8("尚未连接记账服务，请确认本地服务已启动并检查服务器地址。");
    const APIError network(0, "NETWORK");
    const MoneyError money(MoneyError::Case::invalidFormat);
    struct Case
    {
        std::exception_ptr error;
        QString locale;
        QString expected;
    } cases[] = {
        // A service error keeps its own message, even for its own network code.
        { failure(network), "en-US", network.friendlyMessage("en-US") },
        { failure(APIError(409, "insufficient_funds")), "vi-VN",
          APIError(409, "insufficient_funds").friendlyMessage("vi-VN") },
        { failure(money), "id-ID", money.friendlyMessage("id-ID") },
        { failure(NetworkReplyFailure(QNetworkReply::TimeoutError)), "en-US", unreachableEn },
        { failure(NetworkReplyFailure(QNetworkReply::ConnectionRefusedError)), "id-ID",
          "Layanan pembukuan belum tersambung. Periksa server lokal dan alamat koneksi." },
        // The unreachable text is chosen by the whole locale, not its prefix.
        { failure(NetworkReplyFailure(QNetworkReply::TimeoutError)), "en-GB", unreachableZh },
        { failure(NetworkReplyFailure(QNetworkReply::HostNotFoundError)), "zh-CN", unreachableZh },
        // Other transport failures, cancellation included, are general failures.
        { failure(NetworkReplyFailure(QNetworkReply::OperationCanceledError)), "en-GB",
          general("en-GB") },
        { failure(std::runtime_error("boom")), "en-US", general("en-US") },
        { failure(42), "id-ID", general("id-ID") },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ledgerError(c.error, c.locale), c.expected) << c.expected.toStdString();
    // Pins the English wording itself, since the table only compares one computed text with
    // another.
    EXPECT_EQ(general("en-US"),
              "The action could not be completed. Try again, and contact your "
              "administrator if the issue persists.");
}

TEST(ErrorMessageTest, TaskPublishesAFailureAfterItsAwaits)
{
    QStringList published;
    ledgerTask(
        []() -> QCoro::Task<> {
            QTimer timer;
            timer.setSingleShot(true);
            // The 5 ms wait suspends the coroutine, so the throw comes from the event loop, after
            // ledgerTask has returned to the test.
            timer.start(5);
            co_await timer;
            throw APIError(409, "insufficient_funds");
        },
        [&](const QString &message) { published.append(message); },
        [](const std::exception_ptr &error) { return ledgerError(error, "en-US"); });
    // The call returns before the operation has finished.
    EXPECT_TRUE(published.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !published.isEmpty(); }, 2000));
    // Comparing the whole list also catches a message published twice by this point.
    EXPECT_EQ(published,
              QStringList{ APIError(409, "insufficient_funds").friendlyMessage("en-US") });
}

TEST(ErrorMessageTest, TaskIgnoresSuccessAndCancellation)
{
    QStringList published;
    const auto publish = [&](const QString &message) {
        published.append(message);
    };
    const auto message = [](const std::exception_ptr &error) {
        return ledgerError(error, "en-US");
    };
    // Reaches 1 when the first task runs and 2 just before the second throws, which shows that
    // both bodies ran and that the empty list is not due to tasks that never started.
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
            throw APICancelled();
        },
        publish, message);
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished == 2; }, 2000));
    // The count reaches 2 before the cancellation is thrown, so another 20 ms of event loop gives
    // a message published late the time to arrive and fail the check.
    QTest::qWait(20);
    EXPECT_TRUE(published.isEmpty()) << published.join('|').toStdString();
}

} // namespace
