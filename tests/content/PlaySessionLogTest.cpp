// The scripted session fails a test on any error or warning line the test did not name.
#include "PlaySession.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Checks that the end of a session turns stray log problems into test failures. Each block builds
// a session, logs to the shared log and closes, because the verdict falls in the session's
// destructor; EXPECT_NONFATAL_FAILURE catches the failure reported there.
TEST(PlaySessionLogTest, AnUnexpectedErrorOrWarningFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            test::PlaySession s;
            eng::log::error("the turret came loose");
        },
        "unexpected log line: error: the turret came loose");
    EXPECT_NONFATAL_FAILURE(
        {
            test::PlaySession s;
            eng::log::warn("low on shells");
        },
        "unexpected log line: warning: low on shells");
}

TEST(PlaySessionLogTest, AnExpectedLineMustComeAndOnlyThatLineIsExcused) {
    {
        test::PlaySession s;
        s.expectLogLine("warning: low on shells");
        eng::log::warn("low on shells");
        // Only lines that start with "error: " or "warning: " are judged, so this one needs no
        // naming.
        eng::log::line("an ordinary line is never a problem");
    }
    EXPECT_NONFATAL_FAILURE(
        {
            test::PlaySession s;
            s.expectLogLine("warning: low on shells");
        },
        "the expected log line never came: warning: low on shells");
    // The match is on the whole line: the second warning begins with the expected text and still
    // fails.
    EXPECT_NONFATAL_FAILURE(
        {
            test::PlaySession s;
            s.expectLogLine("warning: low on shells");
            eng::log::warn("low on shells");
            eng::log::warn("low on shells, twice over");
        },
        "unexpected log line: warning: low on shells, twice over");
}

} // namespace
