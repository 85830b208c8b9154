#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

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
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(eng::InputScript::parse(c.text, "play.txt", error)) << c.text;
        EXPECT_EQ(error.rfind(c.want, 0), 0u) << "got: " << error;
    }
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
