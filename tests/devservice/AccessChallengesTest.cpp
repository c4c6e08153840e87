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

// Gone, not merely refused: a challenge leaves at the end of its code's life or, once verified,
// of its ticket's, and the address's record of sends with its last challenge.
TEST(AccessChallengesTest, AChallengeIsGoneAtTheEndOfItsCodeOrTicket)
{
    struct Case
    {
        const char *name;
        std::optional<qint64> verifiedAfterSeconds;
        qint64 endsAfterSeconds;
    } cases[] = {
        { "never verified", std::nullopt, 600 },
        { "verified at once", 0, 600 },
        { "verified just in time", 599, 1199 },
    };
    for (const Case &c : cases) {
        AccessChallenges challenges;
        const auto started = challenges.start("a@example.com", "reset", "en-US", {}, true, kStart);
        if (c.verifiedAfterSeconds)
            (void)challenges.verify(started.challengeID, *started.code,
                                    kStart.addSecs(*c.verifiedAfterSeconds));
        challenges.expire(kStart.addSecs(c.endsAfterSeconds - 1));
        EXPECT_NE(challenges.find(started.challengeID), nullptr) << c.name;
        challenges.expire(kStart.addSecs(c.endsAfterSeconds));
        EXPECT_EQ(challenges.find(started.challengeID), nullptr) << c.name;
        EXPECT_EQ(challenges.size(), 0) << c.name;
        EXPECT_EQ(challenges.addresses(), 0) << c.name;
    }
}

// The address's newest code is found among many other addresses': the challenge it replaces
// goes, and no other address's challenge is touched.
TEST(AccessChallengesTest, ANewCodeReplacesItsAddresssChallengeAmongMany)
{
    constexpr int kAddresses = 5000;
    AccessChallenges challenges;
    QList<AccessChallenges::Started> started;
    for (int i = 0; i < kAddresses; ++i)
        started.append(challenges.start(QStringLiteral("user%1@example.com").arg(i), "reset",
                                        "en-US", {}, true, kStart));
    const auto again
        = challenges.start("USER2500@example.com", "reset", "en-US", {}, true, kStart.addSecs(1));
    EXPECT_EQ(challenges.size(), kAddresses);
    EXPECT_EQ(challenges.find(started[2500].challengeID), nullptr);
    EXPECT_EQ(failureCode([&] {
                  (void)challenges.verify(started[2500].challengeID, *started[2500].code, kStart);
              }),
              "invalid_verification");
    EXPECT_FALSE(challenges.verify(again.challengeID, *again.code, kStart).isEmpty());
    for (const int other : { 0, 2499, 2501, kAddresses - 1 })
        EXPECT_FALSE(
            challenges.verify(started[other].challengeID, *started[other].code, kStart).isEmpty())
            << other;
}

// Past the cap a start for an address without a challenge awaiting its code is refused; no live
// challenge is dropped for it, and room comes back as challenges end.
TEST(AccessChallengesTest, PastTheCapNewStartsAreRefusedAndLiveChallengesKept)
{
    AccessChallenges challenges(3);
    const auto a = challenges.start("a@example.com", "join", "en-US", {}, true, kStart);
    const QString ticket = challenges.verify(a.challengeID, *a.code, kStart.addSecs(300));
    (void)challenges.start("b@example.com", "reset", "en-US", {}, true, kStart);
    (void)challenges.start("c@example.com", "reset", "en-US", {}, false, kStart);
    const auto startOf = [&](const char *email, qint64 at) {
        return failureCode(
            [&] { (void)challenges.start(email, "reset", "en-US", {}, true, kStart.addSecs(at)); });
    };
    EXPECT_EQ(startOf("d@example.com", 1), "rate_limited");
    // A verified challenge awaits no code: a new code for its address would be one more.
    EXPECT_EQ(startOf("a@example.com", 1), "rate_limited");
    // A new code for an address awaiting one takes the place of the old.
    EXPECT_EQ(startOf("b@example.com", 1), QString());
    EXPECT_EQ(challenges.size(), 3);
    EXPECT_EQ(challenges.checkTicket(a.challengeID, ticket, kStart.addSecs(2)).email,
              "a@example.com");

    // c's challenge ended; b's new code and a's ticket live on.
    EXPECT_EQ(startOf("d@example.com", 600), QString());
    EXPECT_EQ(challenges.size(), 3);
    EXPECT_EQ(challenges.checkTicket(a.challengeID, ticket, kStart.addSecs(600)).email,
              "a@example.com");
}

} // namespace
