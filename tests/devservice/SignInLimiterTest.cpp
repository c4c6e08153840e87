// Failed sign-ins per address: sign-ins under way count against the limit, an address's record
// goes when its last failure leaves the window, and past the cap only the addresses already kept
// may try.
#include "SignInLimiter.h"
#include "ServiceError.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QDateTime kMorning = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);

QString limitOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const ServiceError &error) {
        return error.code;
    }
    return {};
}

TEST(SignInLimiterTest, SignInsUnderWayCountAsFailuresToBe)
{
    SignInLimiter limiter;
    for (int i = 0; i < SignInLimiter::kMaxFailures; ++i)
        limiter.begin("a", kMorning);
    EXPECT_EQ(limitOf([&] { limiter.begin("a", kMorning); }), "rate_limited");
    // One that succeeds frees its place, and forgets nothing else under way.
    limiter.succeed("a");
    limiter.begin("a", kMorning);
    for (int i = 0; i < SignInLimiter::kMaxFailures; ++i)
        limiter.fail("a", kMorning.addSecs(i));
    EXPECT_EQ(limitOf([&] { limiter.begin("a", kMorning.addSecs(299)); }), "rate_limited");
    // The oldest failure leaves the window.
    EXPECT_EQ(limitOf([&] { limiter.begin("a", kMorning.addSecs(300)); }), QString());
}

// A sign-in dropped before its password was checked frees its place and counts as no failure.
TEST(SignInLimiterTest, AnAbandonedSignInCountsForNothing)
{
    SignInLimiter limiter;
    limiter.begin("a", kMorning);
    limiter.fail("a", kMorning);
    for (int i = 1; i < SignInLimiter::kMaxFailures; ++i)
        limiter.begin("a", kMorning);
    for (int i = 1; i < SignInLimiter::kMaxFailures; ++i)
        limiter.abandon("a");
    for (int i = 1; i < SignInLimiter::kMaxFailures; ++i)
        EXPECT_EQ(limitOf([&] { limiter.begin("a", kMorning); }), QString()) << i;
    limiter.abandon("b");
    EXPECT_EQ(limiter.size(), 1);
    limiter.begin("c", kMorning);
    limiter.abandon("c");
    EXPECT_EQ(limiter.size(), 1);
}

TEST(SignInLimiterTest, ARecordIsGoneWhenItsLastFailureLeavesTheWindow)
{
    SignInLimiter limiter;
    for (const qint64 at : { 0, 100 }) {
        limiter.begin("a", kMorning.addSecs(at));
        limiter.fail("a", kMorning.addSecs(at));
    }
    limiter.begin("b", kMorning);
    limiter.expire(kMorning.addSecs(399));
    EXPECT_EQ(limiter.size(), 2);
    limiter.expire(kMorning.addSecs(400));
    // b's sign-in is still under way.
    EXPECT_EQ(limiter.size(), 1);
    limiter.fail("b", kMorning.addSecs(400));
    limiter.expire(kMorning.addSecs(700));
    EXPECT_EQ(limiter.size(), 0);
}

TEST(SignInLimiterTest, PastTheCapOnlyAddressesAlreadyKeptMayTry)
{
    SignInLimiter limiter(2);
    for (const char *key : { "a", "b" }) {
        limiter.begin(key, kMorning);
        limiter.fail(key, kMorning);
    }
    EXPECT_EQ(limitOf([&] { limiter.begin("c", kMorning); }), "rate_limited");
    EXPECT_EQ(limitOf([&] { limiter.begin("a", kMorning); }), QString());
    limiter.succeed("a");
    EXPECT_EQ(limiter.size(), 1);
    EXPECT_EQ(limitOf([&] { limiter.begin("c", kMorning); }), QString());
}

} // namespace
