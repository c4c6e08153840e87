#pragma once

#include <gtest/gtest.h>

// A test counts as skipped only when it skips itself and says why (GTEST_SKIP() << "reason").
// GoogleTest also marks "skipped" every test of a suite whose set-up failed, and ctest would
// take that for a deliberate skip; so a skip with a stated reason is announced on a line of its
// own (kStatedSkipMarker, which ctest matches to count the test as skipped), and any other skip
// turns the program's result into a failure.
namespace StatedSkips {

// The build defines it once, for ctest as well.
inline constexpr const char *kStatedSkipMarker = BRINVALE_STATED_SKIP_MARKER;

// Announces each stated skip once its test has ended, and only where the test failed nowhere
// (in its body, before or after the skip, nor in its set-up or tear-down): a test that recorded a
// failure and then skipped itself is a failure, and must not be counted as skipped. Installed once
// by the test main.
class Announcer : public ::testing::EmptyTestEventListener
{
public:
    void OnTestEnd(const ::testing::TestInfo &test) override;
};

// The program's exit status: `status` from RUN_ALL_TESTS, or 1 when a test was skipped without
// a reason of its own (each such test is named on the standard output).
[[nodiscard]] int checkedStatus(int status);

} // namespace StatedSkips
