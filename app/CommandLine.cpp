/*
 * Turns the argument list into a CommandLine, or into one error message at the first argument that
 * does not fit. The parser walks the arguments once from left to right, with two local helpers
 * that fetch an option's value and check counts, while parseWhole converts the numbers. Rules that
 * span several options wait until the walk is over, so options may come in any order, and a
 * repeated option keeps its last value.
 */
#include "app/CommandLine.h"

#include "engine/core/Excerpt.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>

namespace app {
namespace {
// Accepts s only when the number takes up the whole string: from_chars stops at the first
// character it cannot use, so for "12x" ptr rests on the x and the result is false. Empty text,
// leading spaces, a plus sign and numbers too large for T fail as well, and so does a minus sign
// when T is unsigned. After a false result out may already have been changed, to 12 in this
// example, so callers must give it up.
template <class T> bool parseWhole(const std::string& s, T& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

// The benchmarks build their own state, read no input and write only their result lines, so these
// would be silently ignored beside --bench.
constexpr const char* kNotForTheBench[] = {"--scene",  "--input", "--dump",     "--screenshot",
                                           "--window", "--dev",   "--data-dir", "--record"};
} // namespace

std::string usage() {
    return "usage: tankgame [--scene NAME] [--headless] [--frames N] [--seed N] [--data-dir DIR]\n"
           "                [--screenshot FILE] [--dev] [--input FILE] [--dump FILE] [--window WxH]\n"
           "                [--record FILE]\n"
           "       tankgame --bench soak [--blocks K] [--frames F] [--seed N]\n"
           "       tankgame --bench draw [--frames F] [--seed N]\n"
           "       tankgame --stage N [options]     stage mode from stage N (1 to 30)\n"
           "       tankgame --solve-stages [--stage N]\n"
           "       tankgame --contact-sheet FILE\n";
}

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    using eng::quotedExcerpt;
    CommandLine cl;
    bool blocksGiven = false;
    // Holds option names but not their values, because value() moves i past each value it takes.
    std::vector<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        given.push_back(a);
        // An argument that starts with two dashes counts as the next option, so "--scene --dev"
        // reports a missing value for --scene. A single dash is let through, which leaves "-5" to
        // the number checks, and an empty argument counts as a value.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = fmt::format("option {} needs a value", a);
                return false;
            }
            out = args[++i];
            return true;
        };
        // out may be an int or a long, so one helper serves both --blocks and --frames. A number
        // too large for the type of out already fails in parseWhole, before the range test.
        auto counted = [&](auto& out, long most, const char* what) {
            std::string v;
            if (!value(v)) return false;
            if (!parseWhole(v, out) || out <= 0 || out > most) {
                error = fmt::format("option {} needs a whole number of {} from 1 to {}, got {}", a, what,
                                    most, quotedExcerpt(v));
                return false;
            }
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so a bad option later in the list still ends in an
            // error.
            cl.help = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--dev") {
            cl.dev = true;
        } else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            cl.scene = v;
        } else if (a == "--frames") {
            long n = 0;
            if (!counted(n, kMaxFrames, "frames")) return std::nullopt;
            // Kept twice: frames stays empty when the option is absent, so each mode can pick its
            // own default, while benchFrames overwrites a default of its own.
            cl.frames = n;
            cl.benchFrames = n;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!parseWhole(v, cl.seed)) {
                error = fmt::format("option --seed needs a whole number, got {}", quotedExcerpt(v));
                return std::nullopt;
            }
            // The seed is 1 by default, so its value alone cannot tell an explicit --seed 1 from
            // no seed at all.
            cl.seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = "option --data-dir needs a folder, got an empty name";
                return std::nullopt;
            }
            cl.dataDir = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            cl.screenshot = v;
        } else if (a == "--input") {
            if (!value(v)) return std::nullopt;
            cl.input = v;
        } else if (a == "--dump") {
            if (!value(v)) return std::nullopt;
            cl.dump = v;
        } else if (a == "--record") {
            if (!value(v)) return std::nullopt;
            cl.record = v;
        } else if (a == "--window") {
            using eng::Renderer;
            if (!value(v)) return std::nullopt;
            const auto x = v.find('x');
            // For "540x960" x is 3, which gives "540" and "960". In "540x960x2" the second part is
            // "960x2", which parseWhole refuses. The sizes are compared only once both numbers
            // have parsed.
            if (x == std::string::npos || !parseWhole(v.substr(0, x), cl.windowWidth) ||
                !parseWhole(v.substr(x + 1), cl.windowHeight) || cl.windowWidth < Renderer::kMinWindowWidth ||
                cl.windowHeight < Renderer::kMinWindowHeight || cl.windowWidth > Renderer::kMaxWindowSide ||
                cl.windowHeight > Renderer::kMaxWindowSide) {
                error = fmt::format("option --window needs WIDTHxHEIGHT from {}x{} to {}x{}, got {}",
                                    Renderer::kMinWindowWidth, Renderer::kMinWindowHeight,
                                    Renderer::kMaxWindowSide, Renderer::kMaxWindowSide, quotedExcerpt(v));
                return std::nullopt;
            }
        } else if (a == "--bench") {
            if (!value(v)) return std::nullopt;
            if (v != "soak" && v != "draw") {
                error = fmt::format("unknown benchmark {} (the benchmarks are \"soak\" and \"draw\")",
                                    quotedExcerpt(v));
                return std::nullopt;
            }
            cl.bench = v;
        } else if (a == "--stage") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            if (!parseWhole(v, n) || n < 1 || n > 30) {
                error = fmt::format("option --stage needs a stage number from 1 to 30, got \"{}\"", v);
                return std::nullopt;
            }
            cl.stage = n;
        } else if (a == "--solve-stages") {
            cl.solveStages = true;
        } else if (a == "--contact-sheet") {
            if (!value(v)) return std::nullopt;
            cl.contactSheet = v;
        } else if (a == "--blocks") {
            if (!counted(cl.benchBlocks, kMaxBenchBlocks, "blocks")) return std::nullopt;
            blocksGiven = true;
        } else {
            error = fmt::format("unknown option {} (try --help)", quotedExcerpt(a));
            return std::nullopt;
        }
    }
    // An empty bench also differs from "soak", so --blocks without a benchmark is refused here
    // too. Testing after the loop lets "--blocks 50 --bench soak" through.
    if (blocksGiven && cl.bench != "soak") {
        error = "option --blocks belongs to --bench soak";
        return std::nullopt;
    }
    if (cl.bench) {
        for (const char* option : kNotForTheBench) {
            if (std::find(given.begin(), given.end(), option) != given.end()) {
                error = fmt::format("option {} does not go with --bench {}", option, *cl.bench);
                return std::nullopt;
            }
        }
    }
    return cl;
}

} // namespace app
