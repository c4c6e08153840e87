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

// An address sent no code (one without an account) gets an id like any other, which verifies as
// a wrong code does, and has no challenge kept.
TEST(AccessChallengesTest, WithoutACodeNothingIsKeptAndNothingEverVerifies)
{
    AccessChallenges challenges;
    const auto known = challenges.start("a@example.com", "reset", "en-US", {}, true, kStart);
    const auto started = challenges.start("ghost@example.com", "reset", "en-US", {}, false, kStart);
    EXPECT_FALSE(started.code);
    EXPECT_EQ(started.challengeID.size(), known.challengeID.size());
    EXPECT_NE(started.challengeID, known.challengeID);
    EXPECT_EQ(challenges.size(), 1);
    EXPECT_EQ(challenges.find(started.challengeID), nullptr);
    for (const char *guess : { "", "000000", "123456" })
        EXPECT_EQ(failureCode([&] { (void)challenges.verify(started.challengeID, guess, kStart); }),
                  "invalid_verification");
}

// Five starts in the window, whether the address was sent codes or not, so that the limit tells
// nobody who has an account.
TEST(AccessChallengesTest, StartsAreLimitedPerAddressWithinTheWindow)
{
    for (const bool sendCode : { true, false }) {
        AccessChallenges challenges;
        const auto start = [&](const char *email, qint64 at) {
            return failureCode([&] {
                (void)challenges.start(email, "reset", "en-US", {}, sendCode, kStart.addSecs(at));
            });
        };
        for (int i = 0; i < AccessChallenges::kMaxSendsPerWindow; ++i)
            EXPECT_EQ(start("a@example.com", i), QString()) << sendCode;
        EXPECT_EQ(start("A@Example.com", 60), "rate_limited") << sendCode;
        EXPECT_EQ(start("b@example.com", 60), QString()) << sendCode;
        EXPECT_EQ(start("a@example.com", 600), QString()) << sendCode;
    }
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

// One live code per address and purpose: a new code ends the one of its purpose awaiting it, and
// no other; a verified one keeps its ticket.
TEST(AccessChallengesTest, ANewCodeEndsOnlyTheCodeOfItsAddressAndPurpose)
{
    AccessChallenges challenges;
    const auto reset = challenges.start("a@example.com", "reset", "en-US", {}, true, kStart);
    const auto join
        = challenges.start("a@example.com", "join", "en-US", QStringLiteral("inv"), true, kStart);
    const auto verifiedJoin
        = challenges.start("b@example.com", "join", "en-US", QStringLiteral("inv2"), true, kStart);
    const QString ticket = challenges.verify(verifiedJoin.challengeID, *verifiedJoin.code, kStart);
    const auto resetAgain
        = challenges.start("A@example.com", "reset", "en-US", {}, true, kStart.addSecs(1));
    const auto joinAgain = challenges.start("b@example.com", "join", "en-US",
                                            QStringLiteral("inv2"), true, kStart.addSecs(1));

    EXPECT_EQ(failureCode([&] { (void)challenges.verify(reset.challengeID, *reset.code, kStart); }),
              "invalid_verification");
    EXPECT_EQ(challenges.size(), 4);
    for (const auto *started : { &join, &resetAgain, &joinAgain })
        EXPECT_FALSE(challenges.verify(started->challengeID, *started->code, kStart).isEmpty());
    EXPECT_EQ(challenges.checkTicket(verifiedJoin.challengeID, ticket, kStart).email,
              "b@example.com");
}

// Starts for addresses without an account keep nothing anybody else needs: however many come,
// no start for another address is refused and no challenge goes for them; of every address's
// starts, the member's included, those of the latest addresses are remembered, the oldest
// forgotten first, and none past the window.
TEST(AccessChallengesTest, StartsForUnknownAddressesTakeNoRoomOthersNeed)
{
    constexpr qsizetype kKept = 3;
    AccessChallenges challenges(kKept);
    const auto member = challenges.start("mai@example.com", "reset", "en-US", {}, true, kStart);
    const auto unknown = [&](int i, qint64 at) {
        return failureCode([&] {
            (void)challenges.start(QStringLiteral("made-up%1@example.com").arg(i), "reset", "en-US",
                                   {}, false, kStart.addSecs(at));
        });
    };
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(unknown(i, i * 300 / 1000), QString()) << i;
    EXPECT_EQ(challenges.size(), 1);
    EXPECT_EQ(challenges.addresses(), kKept);
    const auto invited = challenges.start("budi@example.com", "join", "en-US",
                                          QStringLiteral("inv"), true, kStart.addSecs(300));
    EXPECT_FALSE(
        challenges.verify(member.challengeID, *member.code, kStart.addSecs(300)).isEmpty());
    EXPECT_FALSE(
        challenges.verify(invited.challengeID, *invited.code, kStart.addSecs(300)).isEmpty());

    // The latest address is still limited; the first was forgotten and starts afresh.
    for (int n = 1; n < AccessChallenges::kMaxSendsPerWindow; ++n)
        EXPECT_EQ(unknown(999, 301), QString());
    EXPECT_EQ(unknown(999, 302), "rate_limited");
    EXPECT_EQ(unknown(0, 302), QString());

    challenges.expire(kStart.addSecs(302 + AccessChallenges::kSendWindowSeconds));
    EXPECT_EQ(challenges.size(), 0);
    EXPECT_EQ(challenges.addresses(), 0);
}

// The record of an address's starts is kept and forgotten by when it started alone, whether it
// was sent codes or not: after five starts each for an address with an account and one without,
// and then starts for made-up addresses, the next start of each is answered as the other's would
// be in its place.
TEST(AccessChallengesTest, StartsAreForgottenAlikeWhoeverHasAnAccount)
{
    constexpr qsizetype kKept = 10;
    struct Case
    {
        qsizetype madeUp;
        const char *firstNext; // the next start of the address started first
        const char *secondNext;
    } cases[] = {
        { 0, "rate_limited", "rate_limited" },
        { kKept - 2, "rate_limited", "rate_limited" },
        { kKept - 1, "", "rate_limited" },
        { kKept, "", "" },
    };
    for (const Case &c : cases) {
        for (const bool memberFirst : { true, false }) {
            SCOPED_TRACE(testing::Message()
                         << c.madeUp << " made-up, member first " << memberFirst);
            AccessChallenges challenges(kKept);
            qint64 at = 0;
            const auto start = [&](const QString &email, bool sendCode) {
                return failureCode([&] {
                    (void)challenges.start(email, "reset", "en-US", {}, sendCode,
                                           kStart.addSecs(at++));
                });
            };
            const std::pair<QString, bool> member{ QStringLiteral("mai@example.com"), true };
            const std::pair<QString, bool> stranger{ QStringLiteral("ghost@example.com"), false };
            const auto &first = memberFirst ? member : stranger;
            const auto &second = memberFirst ? stranger : member;
            for (const auto *address : { &first, &second }) {
                for (int i = 0; i < AccessChallenges::kMaxSendsPerWindow; ++i)
                    ASSERT_EQ(start(address->first, address->second), QString());
            }
            for (qsizetype i = 0; i < c.madeUp; ++i)
                ASSERT_EQ(start(QStringLiteral("made-up%1@example.com").arg(i), false), QString());
            // The second first: a start taken would push the oldest record out.
            EXPECT_EQ(start(second.first, second.second), QString::fromLatin1(c.secondNext));
            EXPECT_EQ(start(first.first, first.second), QString::fromLatin1(c.firstNext));
        }
    }
}

} // namespace
