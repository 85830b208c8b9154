/*
 * Gives argument lists to app::parseCommandLine() and checks either the parsed fields or the error
 * text. The parser returns an empty optional on a refusal and puts the reason into the error
 * string, so tests print that string when a list that should pass does not. The cases sit on both
 * sides of each numeric limit, and cover options that exclude one another and values too long or
 * too odd to print as they are.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// Lets a test write its arguments as a braced list; error is filled in for the caller.
std::optional<app::CommandLine> parse(std::vector<std::string> args, std::string& error) {
    return app::parseCommandLine(args, error);
}

TEST(CommandLineTest, ReadsEveryOption) {
    std::string error;
    // The order mixes switches that take no value with options that do, so a switch that swallowed
    // the next word would upset the fields after it.
    auto cl = parse({"--scene",    "Showcase", "--headless",   "--frames", "30",       "--seed",  "9",
                     "--data-dir", "/tmp/x",   "--screenshot", "a.png",    "--dev",    "--input", "in.txt",
                     "--dump",     "d.json",   "--window",     "600x1000", "--record", "rec.txt"},
                    error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->scene, "Showcase");
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 30);
    EXPECT_EQ(cl->seed, 9u);
    EXPECT_EQ(cl->dataDir, "/tmp/x");
    EXPECT_EQ(cl->screenshot, "a.png");
    EXPECT_TRUE(cl->dev);
    EXPECT_EQ(cl->input, "in.txt");
    EXPECT_EQ(cl->dump, "d.json");
    EXPECT_EQ(cl->record, "rec.txt");
    EXPECT_EQ(cl->windowWidth, 600);
    EXPECT_EQ(cl->windowHeight, 1000);

    // The soak benchmark puts --frames into benchFrames, while the draw benchmark below puts it
    // into frames like a normal run.
    auto bench = parse({"--bench", "soak", "--blocks", "1000", "--frames", "600"}, error);
    ASSERT_TRUE(bench) << error;
    EXPECT_EQ(bench->bench, "soak");
    EXPECT_EQ(bench->benchBlocks, 1000);
    EXPECT_EQ(bench->benchFrames, 600);

    auto draw = parse({"--bench", "draw", "--frames", "120", "--seed", "4"}, error);
    ASSERT_TRUE(draw) << error;
    EXPECT_EQ(draw->bench, "draw");
    EXPECT_EQ(draw->frames, 120);
}

TEST(CommandLineTest, BadOptionsAreNamedInOneLine) {
    // Each want is only a part of the message, so several rows check just the quoted value.
    // Numbers are tried just outside the limits (0 and 10000001 frames, 179 or 16385 wide, 319
    // high) and beyond 64 bits, where a careless conversion could wrap into range. The row with
    // the escape character expects it back as the visible text \x1b, so an argument cannot send
    // control codes to the terminal.
    const struct {
        std::vector<std::string> args;
        const char* want;
    } cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--frames"}, "option --frames needs a value"},
        {{"--frames", "ten"},
         "option --frames needs a whole number of frames from 1 to 10000000, got \"ten\""},
        {{"--frames", "0"}, "got \"0\""},
        {{"--frames", "10000001"}, "option --frames needs a whole number of frames from 1 to 10000000"},
        {{"--frames", "9223372036854775807"}, "got \"9223372036854775807\""},
        {{"--frames", "99999999999999999999999"}, "got \"99999999999999999999999\""},
        {{"--bench", "soak", "--frames", "100000000000"}, "from 1 to 10000000"},
        {{"--bench", "soak", "--blocks", "2147483647"},
         "option --blocks needs a whole number of blocks from 1 to 100000"},
        {{"--bench", "soak", "--blocks", "-1"}, "got \"-1\""},
        {{"--data-dir", ""}, "option --data-dir needs a folder, got an empty name"},
        {{"--window", "179x320"},
         "option --window needs WIDTHxHEIGHT from 180x320 to 16384x16384, got \"179x320\""},
        {{"--window", "180x319"}, "got \"180x319\""},
        {{"--window", "16385x1000"}, "got \"16385x1000\""},
        {{"--window", "600x1000x2"}, "got \"600x1000x2\""},
        {{"--bench", "soak", "--dump", "d.json"}, "option --dump does not go with --bench soak"},
        {{"--scene", "Showcase", "--bench", "soak"}, "option --scene does not go with --bench soak"},
        {{"--bench", "soak", "--input", "in.txt"}, "option --input does not go with --bench soak"},
        {{"--bench", "soak", "--screenshot", "s.png"}, "option --screenshot does not go with --bench soak"},
        {{"--bench", "soak", "--data-dir", "/tmp/x"}, "option --data-dir does not go with --bench soak"},
        {{"--bench", "soak", "--record", "r.txt"}, "option --record does not go with --bench soak"},
        {{"--record"}, "option --record needs a value"},
        {{"--frames", "1\x1b[2J"}, "got \"1\\x1b[2J\""},
        {{"--seed", "-3"}, "option --seed needs a whole number, got \"-3\""},
        {{"--scene", "--headless"}, "option --scene needs a value"},
        {{"--window", "big"}, "option --window needs WIDTHxHEIGHT"},
        {{"--bench", "sprint"}, "unknown benchmark \"sprint\""},
        {{"--blocks", "5"}, "option --blocks belongs to --bench soak"},
        {{"--bench", "draw", "--blocks", "5"}, "option --blocks belongs to --bench soak"},
        {{"--bench", "draw", "--scene", "Showcase"}, "option --scene does not go with --bench draw"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.want), std::string::npos) << "got: " << error;
        // Holds for every row, including those whose want covers only part of the message.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

TEST(CommandLineTest, AHugeValueComesBackAsAShortExcerpt) {
    // 1 << 20 is 1048576 sevens, and the x added below makes 1048577 bytes, the size the message
    // must state. In the last list the long text stands where an option's name belongs.
    const std::string huge(1 << 20, '7');
    const std::vector<std::vector<std::string>> commandLines = {
        {"--frames", huge + "x"}, {"--seed", huge + "x"}, {"--window", huge + "x"},
        {"--bench", huge + "x"},  {huge + "x"},
    };
    for (const auto& args : commandLines) {
        std::string error;
        // Shortened so that a failing check does not print a megabyte.
        const std::string option = args[0].substr(0, 12);
        EXPECT_FALSE(parse(args, error)) << option;
        // The limit applies to the whole message, so the value can appear only as an excerpt.
        EXPECT_LT(error.size(), 200u) << option;
        EXPECT_NE(error.find("(1048577 bytes)"), std::string::npos) << error;
    }
}

TEST(CommandLineTest, TheLimitsThemselvesAreAccepted) {
    std::string error;
    // The largest frame count together with the smallest window.
    auto longSoak = parse({"--headless", "--frames", "10000000", "--window", "180x320"}, error);
    ASSERT_TRUE(longSoak) << error;
    // Compared with the constant, so changing the limit without this test makes it fail.
    EXPECT_EQ(longSoak->frames, app::kMaxFrames);
    EXPECT_EQ(longSoak->windowWidth, 180);
    EXPECT_EQ(longSoak->windowHeight, 320);

    auto biggest = parse({"--window", "16384x16384"}, error);
    ASSERT_TRUE(biggest) << error;
    EXPECT_EQ(biggest->windowWidth, 16384);

    // The largest block count, one of the limits whose far side is refused above.
    auto densest = parse({"--headless", "--bench", "soak", "--blocks", "100000", "--seed", "3"}, error);
    ASSERT_TRUE(densest) << error;
    EXPECT_EQ(densest->benchBlocks, app::kMaxBenchBlocks);
}

} // namespace
