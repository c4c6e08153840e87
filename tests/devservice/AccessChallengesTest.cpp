#include "AccessChallenges.h"
#include "ServiceError.h"

#include <gtest/gtest.h>

namespace {

const QDateTime kStart = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);

QString failureCode(const std::function<void()> &action)
{
    try {
        action();
    } catch (const ServiceError &error) {
        return error.code;
    }
    return {};
}

QString wrong(const QString &code)
{
    return code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
}

TEST(AccessChallengesTest, CodeIsSixDigitsAndVerifiesOnceIntoASingleUseTicket)
{
    AccessChallenges challenges;
    const auto started = challenges.start("a@example.com", "reset", "en-US", {}, true, kStart);
    ASSERT_TRUE(started.code);
    EXPECT_EQ(started.code->size(), 6);
    const QString ticket = challenges.verify(started.challengeID, *started.code, kStart);
    EXPECT_EQ(
        failureCode([&] { (void)challenges.verify(started.challengeID, *started.code, kStart); }),
        "invalid_verification");
    EXPECT_EQ(
        failureCode([&] { (void)challenges.checkTicket(started.challengeID, "forged", kStart); }),
        "invalid_verification");
    EXPECT_EQ(challenges.checkTicket(started.challengeID, ticket, kStart).email, "a@example.com");
    challenges.markUsed(started.challengeID);
    EXPECT_EQ(
        failureCode([&] { (void)challenges.checkTicket(started.challengeID, ticket, kStart); }),
        "invalid_verification");
}

TEST(AccessChallengesTest, ExpiryAndWrongTries)
{
    struct Case
    {
        const char *name;
        qint64 verifyAfterSeconds;
        int wrongTriesFirst;
        bool accepted;
    } cases[] = {
        { "in time", 599, 0, true },
        { "at expiry", 600, 0, false },
        { "four wrong tries", 0, 4, true },
        { "five wrong tries", 0, 5, false },
    };
    for (const Case &c : cases) {
        AccessChallenges challenges;
        const auto started = challenges.start("a@example.com", "reset", "en-US", {}, true, kStart);
        for (int i = 0; i < c.wrongTriesFirst; ++i)
            (void)failureCode([&] {
                (void)challenges.verify(started.challengeID, wrong(*started.code), kStart);
            });
        const QString code = failureCode([&] {
            (void)challenges.verify(started.challengeID, *started.code,
                                    kStart.addSecs(c.verifyAfterSeconds));
        });
        EXPECT_EQ(code.isEmpty(), c.accepted) << c.name;
    }
}

TEST(AccessChallengesTest, WithoutACodeNothingEverVerifies)
{
    AccessChallenges challenges;
    const auto started = challenges.start("ghost@example.com", "reset", "en-US", {}, false, kStart);
    EXPECT_FALSE(started.code);
    for (const char *guess : { "", "000000", "123456" })
        EXPECT_EQ(failureCode([&] { (void)challenges.verify(started.challengeID, guess, kStart); }),
                  "invalid_verification");
}

TEST(AccessChallengesTest, SendingIsLimitedPerAddressWithinTheWindow)
{
    AccessChallenges challenges;
    for (int i = 0; i < AccessChallenges::kMaxSendsPerWindow; ++i)
        (void)challenges.start("a@example.com", "reset", "en-US", {}, true, kStart.addSecs(i));
    EXPECT_EQ(failureCode([&] {
                  (void)challenges.start("A@Example.com", "reset", "en-US", {}, true,
                                         kStart.addSecs(60));
              }),
              "rate_limited");
    EXPECT_TRUE(failureCode([&] {
                    (void)challenges.start("b@example.com", "reset", "en-US", {}, true,
                                           kStart.addSecs(60));
                }).isEmpty());
    EXPECT_TRUE(failureCode([&] {
                    (void)challenges.start("a@example.com", "reset", "en-US", {}, true,
                                           kStart.addSecs(600));
                }).isEmpty());
}

TEST(AccessChallengesTest, FailedCompletionsWearTheTicketOut)
{
    AccessChallenges challenges;
    const auto started = challenges.start("a@example.com", "join", "en-US", {}, true, kStart);
    const QString ticket = challenges.verify(started.challengeID, *started.code, kStart);
    for (int i = 0; i < AccessChallenges::kMaxWrongTries; ++i) {
        (void)challenges.checkTicket(started.challengeID, ticket, kStart);
        challenges.countFailure(started.challengeID);
    }
    EXPECT_EQ(
        failureCode([&] { (void)challenges.checkTicket(started.challengeID, ticket, kStart); }),
        "invalid_verification");
}

} // namespace
