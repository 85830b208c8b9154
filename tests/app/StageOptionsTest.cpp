// The stage mode options of the command line, parsed and run on the real binary.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Stage numbers run from 1 to 30. The accepted command line also carries the two other stage
// options, so one parse covers a number, a flag and a string value.
TEST(StageOptionsTest, ParsesTheStageAndRefusesOneOutsideTheThirty) {
    std::string error;
    auto cl = app::parseCommandLine({"--stage", "21", "--solve-stages", "--contact-sheet", "s.png"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->stage, 21);
    EXPECT_TRUE(cl->solveStages);
    EXPECT_EQ(cl->contactSheet, "s.png");
    // 0 and 31 lie just outside the two ends of the range; "three" and "2.5" are not whole
    // numbers.
    for (const char* bad : {"0", "31", "-1", "three", "2.5"}) {
        EXPECT_FALSE(app::parseCommandLine({"--stage", bad}, error)) << bad;
        EXPECT_NE(error.find("option --stage needs a stage number from 1 to 30"), std::string::npos) << error;
    }
    EXPECT_FALSE(app::parseCommandLine({"--contact-sheet"}, error));
    EXPECT_NE(error.find("option --contact-sheet needs a value"), std::string::npos) << error;
}

// Runs the built game through the shell without a window or sound and returns its standard output.
// If the pipe cannot be opened, `status` keeps the caller's value, which is why callers start it
// at -1.
std::string run(const std::string& args, int& status) {
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
                                TANK_BINARY_DIR + "/tankgame " + args + " 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        out.append(buffer.data(), n);
    const int raw = pclose(pipe);
    // pclose gives a wait status, not an exit code. A process that did not exit normally becomes
    // -1, so it cannot pass for success.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

TEST(StageOptionsTest, TheStageOptionOpensStageModeThere) {
    // The process id keeps test runs on the same machine out of each other's data.
    const auto dir = std::filesystem::temp_directory_path() / ("tankgame-stage-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    int status = -1;
    run("--headless --stage 14 --frames 5 --data-dir " + dir.string() + " --dump " +
            (dir / "d.json").string(),
        status);
    ASSERT_EQ(status, 0);
    std::ifstream in(dir / "d.json");
    // With exceptions turned off, a missing or broken dump gives a discarded value, which the next
    // line catches.
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"], "StageModeScene");
    EXPECT_EQ(dump["prefs"]["StageModeIndex"], 14);
    std::filesystem::remove_all(dir);
}

TEST(StageOptionsTest, TheSolverPrintsOneLinePerStage) {
    int status = -1;
    const std::string out = run("--solve-stages --stage 1", status);
    EXPECT_EQ(status, 0);
    // rfind from position 0 can match only at the very start. The frame count after the prefix is
    // left open.
    EXPECT_EQ(out.rfind("STAGE 1 won=yes shots=1 allowance=3 frames=", 0), 0u) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

} // namespace
