// Not a test of the product: the program that the check "failed_suite_set_up_is_red" runs under
// a ctest of its own, to see how ctest reports a suite whose set-up fails (here: its local
// service refuses an argument), a test that skips saying why, one that skips without, and tests
// that record a failure and skip as well.
#include "support/ServiceProcess.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ServiceThatRefusesItsArguments : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_service
            = std::make_unique<ServiceProcess>(QStringList{ QStringLiteral("--no-such-option") });
        ASSERT_TRUE(s_service->isRunning());
    }
    static void TearDownTestSuite() { s_service.reset(); }

    static inline std::unique_ptr<ServiceProcess> s_service;
};

TEST_F(ServiceThatRefusesItsArguments, FirstTestOfTheSuite)
{
    SUCCEED();
}

TEST_F(ServiceThatRefusesItsArguments, SecondTestOfTheSuite)
{
    SUCCEED();
}

TEST(SkipsThatSayWhy, SkipsForAStatedReason)
{
    GTEST_SKIP() << "the probe skips this test on purpose";
}

TEST(SkipsThatSayNothing, SkipsWithoutAReason)
{
    GTEST_SKIP();
}

TEST(SkipsAfterAFailure, AddsAFailureThenSkipsSayingWhy)
{
    ADD_FAILURE() << "the probe fails this test on purpose";
    GTEST_SKIP() << "and then skips it for a stated reason";
}

TEST(SkipsAfterAFailure, FailsAnExpectationThenSkipsSayingWhy)
{
    EXPECT_EQ(1, 2) << "the probe fails this expectation on purpose";
    GTEST_SKIP() << "and then skips the test for a stated reason";
}

class FailsAfterItsTest : public ::testing::Test
{
protected:
    void TearDown() override { ADD_FAILURE() << "the probe fails this tear-down on purpose"; }
};

TEST_F(FailsAfterItsTest, SkipsSayingWhyThenFailsInTearDown)
{
    GTEST_SKIP() << "the probe skips this test for a stated reason before its tear-down fails";
}

} // namespace
