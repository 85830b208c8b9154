#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

std::optional<app::CommandLine> parse(std::vector<std::string> args, std::string& error) {
    return app::parseCommandLine(args, error);
}

TEST(CommandLineTest, ReadsEveryOption) {
    std::string error;
    auto cl = parse({"--scene", "Showcase", "--headless", "--frames", "30", "--seed", "9", "--data-dir",
                     "/tmp/x", "--screenshot", "a.png", "--dev", "--input", "in.txt", "--dump", "d.json",
                     "--window", "600x1000"},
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
    EXPECT_EQ(cl->windowWidth, 600);
    EXPECT_EQ(cl->windowHeight, 1000);

    auto bench = parse({"--bench", "soak", "--blocks", "1000", "--frames", "600"}, error);
    ASSERT_TRUE(bench) << error;
    EXPECT_EQ(bench->bench, "soak");
    EXPECT_EQ(bench->benchBlocks, 1000);
    EXPECT_EQ(bench->benchFrames, 600);
}

TEST(CommandLineTest, BadOptionsAreNamedInOneLine) {
    const struct {
        std::vector<std::string> args;
        const char* want;
    } cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--frames"}, "option --frames needs a value"},
        {{"--frames", "ten"}, "option --frames needs a whole number of frames above 0, got \"ten\""},
        {{"--frames", "0"}, "got \"0\""},
        {{"--seed", "-3"}, "option --seed needs a whole number, got \"-3\""},
        {{"--scene", "--headless"}, "option --scene needs a value"},
        {{"--window", "big"}, "option --window needs WIDTHxHEIGHT"},
        {{"--bench", "sprint"}, "unknown benchmark \"sprint\""},
        {{"--blocks", "5"}, "option --blocks belongs to --bench soak"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.want), std::string::npos) << "got: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

} // namespace
