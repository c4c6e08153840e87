/*
 * Tells skips that state a reason from those that do not, using the messages GoogleTest recorded.
 * OnTestEnd() prints a marker line for each stated skip as its test ends, and checkedStatus(),
 * meant for after the run, fails the program for a skip without one. Both judge a reason by
 * trimmed(), so white space alone counts as none.
 */
#include "support/StatedSkips.h"

#include <cstdio>
#include <string>

namespace StatedSkips {

namespace {

std::string trimmed(const char *text)
{
    // A null message is taken as empty, since a std::string must not be built from a null pointer.
    std::string value = text ? text : "";
    const auto first = value.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    // For " \nno net\n" first is 2 and the last kept position is 7, so 7 - 2 + 1 = 6 characters
    // remain.
    return value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
}

bool hasStatedSkip(const ::testing::TestResult &result)
{
    for (int i = 0; i < result.total_part_count(); ++i) {
        const ::testing::TestPartResult &part = result.GetTestPartResult(i);
        if (part.skipped() && !trimmed(part.message()).empty())
            return true;
    }
    return false;
}

} // namespace

void Announcer::OnTestEnd(const ::testing::TestInfo &test)
{
    const ::testing::TestResult &result = *test.result();
    if (result.Failed())
        return;
    for (int i = 0; i < result.total_part_count(); ++i) {
        const ::testing::TestPartResult &part = result.GetTestPartResult(i);
        if (!part.skipped())
            continue;
        const std::string reason = trimmed(part.message());
        // One line, so that whoever lists the skips reads the whole reason where it is marked.
        std::string line;
        for (const char c : reason)
            line += (c == '\n' || c == '\r') ? ' ' : c;
        if (!line.empty())
            std::printf("%s%s\n", kStatedSkipMarker, line.c_str());
    }
    // Flushed after each test, so that a crash in a later one cannot lose the lines still in the
    // buffer.
    std::fflush(stdout);
}

int checkedStatus(int status)
{
    const ::testing::UnitTest &unit = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const ::testing::TestSuite &suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo &test = *suite.GetTestInfo(t);
            // Tests left out by a filter did not run and are passed over.
            if (!test.should_run() || !test.result()->Skipped() || hasStatedSkip(*test.result()))
                continue;
            std::printf("[  FAILED  ] %s.%s was skipped without a reason of its own%s\n",
                        suite.name(), test.name(),
                        suite.ad_hoc_test_result().Failed()
                            ? ": its suite's set-up failed (see above)"
                            : "; a test that skips says why");
            // The status is only ever raised: a failure from the run itself stays one.
            status = 1;
        }
    }
    std::fflush(stdout);
    return status;
}

} // namespace StatedSkips
