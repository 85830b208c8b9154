#include "engine/input/InputScript.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

eng::Vec2 identity(eng::Vec2 p) {
    return p;
}

TEST(InputScriptTest, FeedsEachFrameItsEventsInFileOrder) {
    std::string error;
    auto script = eng::InputScript::parse("# start the game\n"
                                          "2 key-down Keypad4\n"
                                          "0 pointer-down 360 1000\n"
                                          "0 pointer-up 360 1000   # a tap\n"
                                          "\n"
                                          "3 key-up Keypad4\n",
                                          "play.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->lastFrame(), 3);
    eng::Input input;
    script->feed(0, input, identity);
    ASSERT_EQ(input.pointerActions().size(), 2u);
    EXPECT_EQ(input.pointerActions()[0].kind, eng::Input::PointerKind::Down);
    EXPECT_EQ(input.pointerActions()[1].kind, eng::Input::PointerKind::Up);
    EXPECT_FALSE(input.pointerHeld());
    input.beginFrame();
    script->feed(2, input, identity);
    EXPECT_TRUE(input.pressed(eng::Key::Keypad4));
    EXPECT_TRUE(input.held(eng::Key::Keypad4));
    input.beginFrame();
    EXPECT_FALSE(input.pressed(eng::Key::Keypad4)) << "pressed lasts one frame";
    EXPECT_TRUE(input.held(eng::Key::Keypad4));
    script->feed(3, input, identity);
    EXPECT_FALSE(input.held(eng::Key::Keypad4));
}

TEST(InputScriptTest, MalformedLinesNameTheirLine) {
    const struct {
        const char* text;
        const char* want;
    } cases[] = {
        {"1 key-down Z\nx key-down Z\n", "play.txt:2: \"x\" is not a frame number"},
        {"-1 key-down Z\n", "play.txt:1: \"-1\" is not a frame number"},
        {"1 jump\n", "play.txt:1: unknown event \"jump\""},
        {"\n\n1 key-down Shift\n", "play.txt:3: unknown key \"Shift\""},
        {"1 key-down\n", "play.txt:1: key-down takes one key name"},
        {"1 pointer-down 10\n", "play.txt:1: pointer-down takes two coordinates"},
        {"1 pointer-move 10 abc\n", "play.txt:1: \"10 abc\" is not a point"},
        {"7\n", "play.txt:1: missing the event"},
        {"1 pointer-down nan 10\n", "play.txt:1: \"nan 10\" is not a point"},
        {"1 pointer-move 10 -nan\n", "play.txt:1: \"10 -nan\" is not a point"},
        {"1 pointer-up inf 10\n", "play.txt:1: \"inf 10\" is not a point"},
        {"0 key-up A\n1 pointer-down 10 -infinity\n", "play.txt:2: \"10 -infinity\" is not a point"},
        {"1 pointer-down 1e30 10\n", "play.txt:1: \"1e30 10\" is not a point"},
        {"1 pointer-down 1e39 10\n", "play.txt:1: \"1e39 10\" is not a point"},
        {"1 key-down \x1b[31mA\n", "play.txt:1: unknown key \"\\x1b[31mA\""},
        {"1 minimised now\n", "play.txt:1: minimised takes nothing after it"},
        {"1 focus-lost A\n", "play.txt:1: focus-lost takes nothing after it"},
        {"1 key-down A\n\xef\xbb\xbf"
         "2 key-up A\n",
         "play.txt:2: \"\\u{feff}2\" is not a frame number"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(eng::InputScript::parse(c.text, "play.txt", error)) << c.text;
        EXPECT_EQ(error.rfind(c.want, 0), 0u) << "got: " << error;
    }
}

TEST(InputScriptTest, WindowEventsReachTheInputOnTheirFrame) {
    std::string error;
    auto script = eng::InputScript::parse("2 focus-lost\n3 focus-gained\n5 minimised\n8 restored\n"
                                          "8 key-down Space\n",
                                          "play.txt", error);
    ASSERT_TRUE(script) << error;
    eng::Input input;
    const auto same = [](eng::Vec2 p) { return p; };
    struct Seen {
        bool focused, onScreen, leftSight;
    };
    const Seen want[] = {{true, true, false},  {true, true, false},  {false, true, true},
                         {true, true, false},  {true, true, false},  {true, false, true},
                         {true, false, false}, {true, false, false}, {true, true, false}};
    for (long frame = 0; frame < static_cast<long>(std::size(want)); ++frame) {
        script->feed(frame, input, same);
        EXPECT_EQ(input.focused(), want[frame].focused) << "frame " << frame;
        EXPECT_EQ(input.onScreen(), want[frame].onScreen) << "frame " << frame;
        EXPECT_EQ(input.leftSight(), want[frame].leftSight) << "frame " << frame;
        input.beginFrame();
    }
    EXPECT_TRUE(input.held(eng::Key::Space));
}

TEST(InputScriptTest, AByteOrderMarkAtTheStartIsSkipped) {
    std::string error;
    auto script = eng::InputScript::parse("\xef\xbb\xbf"
                                          "4 pointer-down 360 1000\r\n5 pointer-up 360 1000\r\n",
                                          "play.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events().size(), 2u);
    EXPECT_EQ(script->events()[0].frame, 4);
    EXPECT_EQ(script->events()[1].point.y, 1000.0f);
}

TEST(InputScriptTest, TheEdgeOfTheCoordinateRangeIsAPoint) {
    std::string error;
    auto script = eng::InputScript::parse("1 pointer-down -1000000 1e6\n", "play.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->events()[0].point.x, -eng::InputScript::kMaxCoordinate);
}

TEST(InputScriptTest, ALongWordOrLineComesBackAsAShortMessage) {
    const std::string word(3000, 'k');
    std::string error;
    EXPECT_FALSE(eng::InputScript::parse("1 key-down " + word + "\n", "play.txt", error));
    EXPECT_EQ(error.rfind("play.txt:1: unknown key \"kkkk", 0), 0u) << error.substr(0, 100);
    EXPECT_NE(error.find("...\" (3000 bytes)"), std::string::npos) << error.substr(0, 100);
    EXPECT_LT(error.size(), 120u);

    const std::string line = "1 key-down A #" + std::string(1 << 20, 'c') + "\n";
    EXPECT_FALSE(eng::InputScript::parse("0 key-up A\n" + line, "play.txt", error));
    EXPECT_EQ(error, "play.txt:2: the line is 1048590 bytes long; a line holds at most 4096");
}

class InputScriptFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("tank-input-script-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(InputScriptFile, ReadsAFileWithAByteOrderMark) {
    std::ofstream(dir / "play.txt", std::ios::binary) << "\xef\xbb\xbf# from a Windows editor\r\n"
                                                         "3 key-down Keypad4\r\n";
    std::string error;
    auto script = eng::InputScript::load(dir / "play.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events().size(), 1u);
    EXPECT_EQ(script->events()[0].key, eng::Key::Keypad4);
}

TEST_F(InputScriptFile, WhatCannotBeReadAsAScriptIsAnErrorNotAnEmptyScript) {
    const std::string missing = (dir / "missing.txt").string(), folder = dir.string();
    const struct {
        std::string file, want;
    } cases[] = {
        {folder, folder + ": is a folder, not an input file"},
        {missing, missing + ": cannot open the input file: No such file or directory"},
        {"/proc/self/mem", "/proc/self/mem: cannot read the input file: Input/output error"},
        {"/dev/zero", "/dev/zero: the input file is larger than 16 MiB"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(eng::InputScript::load(c.file, error)) << c.file;
        EXPECT_EQ(error, c.want);
    }
}

TEST_F(InputScriptFile, AFileUpToTheSizeLimitIsRead) {
    // Pipes and /proc files report no size, so the limit is counted while reading.
    const std::string line = "1 key-down A # " + std::string(4000, 'c') + "\n";
    std::string text;
    while (text.size() + line.size() <= eng::InputScript::kMaxFileBytes)
        text += line;
    std::ofstream(dir / "long.txt", std::ios::binary) << text;
    std::string error;
    auto script = eng::InputScript::load(dir / "long.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->events().size(), text.size() / line.size());

    std::ofstream(dir / "long.txt", std::ios::binary | std::ios::app) << std::string(line.size(), '\n');
    EXPECT_FALSE(eng::InputScript::load(dir / "long.txt", error));
}

TEST(InputScriptTest, PointerEventsTakeAnOptionalFingerNumber) {
    std::string error;
    auto script = eng::InputScript::parse("0 pointer-down 100 200 0\n"
                                          "0 pointer-down 300 400\n"
                                          "0 pointer-down 500 600 9\n"
                                          "1 pointer-move 110 210 0\n"
                                          "1 pointer-up 110 210 0\n",
                                          "hands.txt", error);
    ASSERT_TRUE(script) << error;
    eng::Input input;
    script->feed(0, input, identity);
    EXPECT_TRUE(input.pointerHeld(0));
    EXPECT_TRUE(input.pointerHeld(eng::kMousePointer));
    EXPECT_TRUE(input.pointerHeld(9));
    EXPECT_EQ(input.pointerPosition(9), (eng::Vec2{500, 600}));
    input.beginFrame();
    script->feed(1, input, identity);
    ASSERT_EQ(input.pointerActions().size(), 2u);
    EXPECT_EQ(input.pointerActions()[0].pointer, 0);
    EXPECT_EQ(input.pointerActions()[1].pointer, 0);
    EXPECT_FALSE(input.pointerHeld(0));
    EXPECT_TRUE(input.pointerHeld(eng::kMousePointer)) << "the mouse is not finger 0";
    EXPECT_EQ(input.pointerPosition(eng::kMousePointer), (eng::Vec2{300, 400}));

    const struct {
        const char* text;
        const char* want;
    } bad[] = {
        {"1 pointer-down 10 20 10\n", "f.txt:1: \"10\" is not a finger number (0 to 9)"},
        {"1 pointer-up 10 20 -1\n", "f.txt:1: \"-1\" is not a finger number"},
        {"1 pointer-move 10 20 one\n", "f.txt:1: \"one\" is not a finger number"},
        {"1 pointer-down 10 20 1 2\n", "f.txt:1: pointer-down takes two coordinates"},
        {"1 key-down Z 1\n", "f.txt:1: key-down takes one key name"},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(eng::InputScript::parse(c.text, "f.txt", error)) << c.text;
        EXPECT_EQ(error.rfind(c.want, 0), 0u) << "got: " << error;
    }
}

TEST(KeysTest, EveryKeyNameRoundTrips) {
    for (int i = 0; i < static_cast<int>(eng::Key::Count); ++i) {
        const auto key = static_cast<eng::Key>(i);
        EXPECT_EQ(eng::keyFromName(eng::keyName(key)), key);
    }
    EXPECT_EQ(eng::keyFromName("1"), eng::Key::Num1);
    EXPECT_EQ(eng::keyFromName("Keypad9"), eng::Key::Keypad9);
    EXPECT_FALSE(eng::keyFromName("keypad9"));
}

} // namespace
