#pragma once
// The tankgame command line.
//
//   tankgame [--scene NAME] [--headless] [--frames N] [--seed N] [--data-dir DIR]
//            [--screenshot FILE] [--dev] [--input FILE] [--dump FILE] [--window WxH]
//            [--record FILE]
//   tankgame --bench soak [--blocks K] [--frames F] [--seed N]
//   tankgame --bench draw [--frames F] [--seed N]
//   tankgame --stage N [...]            stage mode from stage N (1 to 30)
//   tankgame --solve-stages [--stage N]
//   tankgame --contact-sheet FILE
//
// A bad option gets a one-line error naming it; the caller exits non-zero. Counts are bounded so
// that no value can make the game allocate without limit, while still allowing days-long soaks.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

inline constexpr long kMaxFrames = 10'000'000;  // 46 hours of game time at 60 frames a second
inline constexpr int kMaxBenchBlocks = 100'000; // ten times the benchmark's densest field

struct CommandLine {
    std::optional<std::string> scene;
    bool headless = false;
    std::optional<long> frames;
    uint64_t seed = 1;
    bool seedGiven = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> screenshot;
    bool dev = false;
    std::optional<std::string> input;
    std::optional<std::string> dump;
    std::optional<std::string> record;
    int windowWidth = 540, windowHeight = 960;
    std::optional<std::string> bench;
    int benchBlocks = 100;
    long benchFrames = 6000;
    std::optional<int> stage; // the first stage of stage mode, 1 to 30
    bool solveStages = false;
    std::optional<std::string> contactSheet;
    bool help = false;
};

// Parses argv; on failure returns nullopt and sets error to a one-line message.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string usage();

} // namespace app
