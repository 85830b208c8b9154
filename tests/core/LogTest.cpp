/*
 * Checks the engine log by writing through it and reading back the file, standard error or a
 * capture. A shared fixture gives each test its own folder and silences the echo, and closes the
 * log before the folder goes. The tests pin down two behaviours: a run of equal lines is written
 * as its first line plus a count, and a full file is moved aside as the one previous file. Since
 * the log is global state, each test has to leave it closed and echoing again for the next one.
 */
#include "engine/core/Log.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

Lines readLines(const fs::path& path) {
    std::ifstream in(path);
    Lines lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

// A fresh folder for the log file, gone after the test; standard error stays quiet meanwhile.
struct LogFileTest : ::testing::Test {
    // The test's name and the process id are both in the folder name, so tests running side by
    // side in several processes do not write into each other's logs.
    fs::path dir =
        fs::temp_directory_path() /
        ("tank-log-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(getpid()));
    fs::path file = dir / "tankgame.log";
    fs::path previous = dir / "tankgame.log.1";

    void SetUp() override {
        // A process id can come round again, so a folder left by a run that broke off is cleared
        // first; old lines would otherwise spoil the exact comparisons.
        fs::remove_all(dir);
        fs::create_directories(dir);
        eng::log::setEcho(false);
    }
    void TearDown() override {
        // Closing comes before the folder is removed, because it may still write the count of an
        // open run to the file.
        eng::log::closeFile();
        eng::log::setEcho(true);
        fs::remove_all(dir);
    }
    void open(std::uintmax_t limit = eng::log::kFileLimitBytes) {
        ASSERT_TRUE(eng::log::openFile(file, limit));
    }
};

// Says the same thing on every frame, as the block field does while a block lies below the line.
struct Nag : eng::Component {
    void update() override { eng::log::line("you die"); }
};

TEST_F(LogFileTest, ALineRepeatedOverManyFramesIsWrittenOnceWithItsCount) {
    open();
    eng::World world;
    world.create("nag").addComponent<Nag>();
    for (int frame = 0; frame < 500; ++frame)
        world.runFrame();
    // A different line ends the run and brings out its count: 500 frames give one written line and
    // 499 repeats. The file is read while the log is still open, so written lines must already
    // have reached it.
    eng::log::warn("the run ends");
    EXPECT_EQ(readLines(file), (Lines{"you die", "... repeated 499 more times", "warning: the run ends"}));
}

TEST_F(LogFileTest, OnlyConsecutiveRepeatsCollapse) {
    open();
    for (const char* text : {"a", "b", "a", "b", "b", "a"})
        eng::log::line(text);
    eng::log::closeFile();
    EXPECT_EQ(readLines(file), (Lines{"a", "b", "a", "b", "... repeated 1 more time", "a"}));
}

TEST_F(LogFileTest, ClosingTheLogWritesTheCountOfARunStillOpen) {
    open();
    for (int i = 0; i < 3; ++i)
        eng::log::error("cannot save");
    EXPECT_EQ(readLines(file), (Lines{"error: cannot save"})) << "the count waits for the run to end";
    eng::log::closeFile();
    EXPECT_EQ(readLines(file), (Lines{"error: cannot save", "... repeated 2 more times"}));
}

TEST_F(LogFileTest, AReopenedLogStartsAFreshRunAndKeepsWhatWasThere) {
    open();
    eng::log::line("same");
    eng::log::line("same");
    // Opening again without closing ends the run of two, so its count is written first; the third
    // "same" then counts as new although its text equals the last one.
    open();
    eng::log::line("same");
    eng::log::closeFile();
    EXPECT_EQ(readLines(file), (Lines{"same", "... repeated 1 more time", "same"}));
}

TEST_F(LogFileTest, StandardErrorCollapsesTheSameWay) {
    eng::log::setEcho(true);
    ::testing::internal::CaptureStderr();
    for (const char* text : {"x", "x", "x", "y"})
        eng::log::line(text);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "x\n... repeated 2 more times\ny\n");
}

TEST_F(LogFileTest, ACaptureKeepsEveryLineUncollapsed) {
    open();
    eng::log::Capture capture;
    for (int i = 0; i < 4; ++i)
        eng::log::line("you die");
    // The file would hold one line and a count of 3 here, while the capture has to hold all four.
    EXPECT_EQ(capture.count("you die"), 4);
    EXPECT_EQ(capture.lines().size(), 4u);
}

TEST(LogCapture, AnInnerCaptureTakesTheLinesUntilItCloses) {
    // There is no fixture here, so the test turns the echo off and on again itself.
    eng::log::setEcho(false);
    eng::log::Capture outer;
    eng::log::line("before");
    {
        eng::log::Capture inner;
        eng::log::line("during");
        EXPECT_EQ(inner.lines(), (Lines{"during"}));
        EXPECT_TRUE(eng::log::contains("during"));
    }
    eng::log::line("after");
    eng::log::setEcho(true);
    EXPECT_EQ(outer.lines(), (Lines{"before", "after"}));
}

// Numbered lines of equal length, so the test knows where each file must break.
std::string numbered(int i) {
    std::string n = std::to_string(i);
    return "line " + std::string(6 - n.size(), '0') + n;
}

TEST_F(LogFileTest, AFullFileBecomesTheOnePreviousFile) {
    const std::uintmax_t lineBytes = numbered(0).size() + 1;
    // Ten lines fit in a file, so 35 lines fill it three times: 0 to 9, 10 to 19, 20 to 29, with
    // 30 to 34 left in the newest. Only the last full file survives, so the older one starts at
    // 20.
    open(10 * lineBytes);
    for (int i = 0; i < 35; ++i)
        eng::log::line(numbered(i));
    eng::log::closeFile();

    EXPECT_FALSE(fs::exists(dir / "tankgame.log.2"));
    const Lines older = readLines(previous), newest = readLines(file);
    ASSERT_EQ(older.size(), 10u);
    ASSERT_EQ(newest.size(), 5u);
    EXPECT_EQ(older.front(), numbered(20));
    EXPECT_EQ(older.back(), numbered(29));
    EXPECT_EQ(newest.front(), numbered(30));
    EXPECT_EQ(newest.back(), numbered(34));
    EXPECT_LE(fs::file_size(previous), 10 * lineBytes);
}

TEST_F(LogFileTest, AFileFullFromAnEarlierRunIsKeptWholeAsThePreviousFile) {
    {
        std::ofstream earlier(file);
        // 99 characters and the newline make exactly the limit of 100 bytes, so the first new line
        // no longer fits and the old content moves aside unsplit.
        earlier << std::string(99, 'e') << '\n';
    }
    open(100);
    eng::log::line("new run");
    eng::log::closeFile();
    EXPECT_EQ(readLines(previous), (Lines{std::string(99, 'e')}));
    EXPECT_EQ(readLines(file), (Lines{"new run"}));
}

TEST_F(LogFileTest, TheGameLogRotatesAtOneMebibyte) {
    open();
    // 1,536,000 bytes at 12 a line are 128,000 lines. One mebibyte holds 87,381 of them, 1,048,572
    // bytes, so the file rotates once and the previous one ends within a line's length of the
    // limit.
    const int lines = 1500 * 1024 / static_cast<int>(numbered(0).size() + 1);
    for (int i = 0; i < lines; ++i)
        eng::log::line(numbered(i));
    eng::log::closeFile();
    EXPECT_LE(fs::file_size(previous), 1024u * 1024u);
    EXPECT_GT(fs::file_size(previous), 1024u * 1024u - 64u);
    EXPECT_EQ(readLines(file).back(), numbered(lines - 1));
}

} // namespace
