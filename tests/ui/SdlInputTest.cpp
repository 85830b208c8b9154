// SDL events become Input calls: keys, the mouse as one pointer, each finger as its own, no double
// taps.
#include "engine/input/SdlInput.h"
#include "engine/ui/Button.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {
using namespace ui_test;
using eng::Input;
using eng::Key;

// Feeds hand-built SDL events to SdlInput::handle and reads the effect back from the Input it
// writes to, or from the returned outcome for quit and resize. SDL counts y down from the top and
// Input counts it up from the bottom, so in this 540 by 960 window a y of 200 is expected as 760.
// Pointer actions and the news of leaving pile up until beginFrame, which the tests call where a
// new frame has to start. The scene test near the end carries the events on to a real button.
constexpr int kWidth = 540, kHeight = 960;
constexpr SDL_TouchID kScreen = 7;

// Sets the scancode but no key symbol, so the mapping under test has to work from the key's
// position and not from the keyboard layout.
SDL_Event keyEvent(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
}

// Coordinates are window pixels from the top left. The which argument names the mouse;
// SDL_TOUCH_MOUSEID there marks an event that SDL made from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the window, 0 to 1 with y from the top, unlike the pixels of
// the mouse events. A finger is known by its touch device and id together.
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 0, SDL_TouchID touch = kScreen) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

struct KeyCase {
    SDL_Scancode code;
    Key key;
};

class SdlKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeys, ScancodeBecomesTheGamesKey) {
    Input input;
    eng::SdlInput sdl(input, kWidth, kHeight);
    sdl.handle(keyEvent(SDL_KEYDOWN, GetParam().code));
    EXPECT_TRUE(input.held(GetParam().key));
    EXPECT_TRUE(input.pressed(GetParam().key));
    // Walks the enum by number up to Count, so a scancode that sets a second key is caught as well
    // as one that sets the wrong key.
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        const Key other = static_cast<Key>(k);
        if (other == GetParam().key) continue;
        EXPECT_FALSE(input.held(other)) << eng::keyName(other);
    }
    // Puts the release in a later frame than the press.
    input.beginFrame();
    sdl.handle(keyEvent(SDL_KEYUP, GetParam().code));
    EXPECT_FALSE(input.held(GetParam().key));
}

// Takes both ends of the digit, keypad and letter ranges. Zero needs its own cases because SDL
// numbers it after 9, on the main row and on the keypad, so a plain offset from the first digit
// would miss it.
INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeys,
    testing::Values(KeyCase{SDL_SCANCODE_0, Key::Num0}, KeyCase{SDL_SCANCODE_1, Key::Num1},
                    KeyCase{SDL_SCANCODE_9, Key::Num9}, KeyCase{SDL_SCANCODE_KP_0, Key::Keypad0},
                    KeyCase{SDL_SCANCODE_KP_4, Key::Keypad4}, KeyCase{SDL_SCANCODE_KP_9, Key::Keypad9},
                    KeyCase{SDL_SCANCODE_A, Key::A}, KeyCase{SDL_SCANCODE_M, Key::M},
                    KeyCase{SDL_SCANCODE_Z, Key::Z}, KeyCase{SDL_SCANCODE_LCTRL, Key::LeftControl},
                    KeyCase{SDL_SCANCODE_ESCAPE, Key::Escape}, KeyCase{SDL_SCANCODE_LEFT, Key::Left},
                    KeyCase{SDL_SCANCODE_RIGHT, Key::Right}, KeyCase{SDL_SCANCODE_SPACE, Key::Space},
                    KeyCase{SDL_SCANCODE_F1, Key::F1}, KeyCase{SDL_SCANCODE_F4, Key::F4},
                    KeyCase{SDL_SCANCODE_F11, Key::F11}));

// The window event field is a single byte, hence the cast from the enum.
SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

SDL_Event appEvent(SDL_EventType type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(SdlInput, LeavingTheScreenInAnyWayIsReportedAndComingBackToo) {
    // Pairs the event that takes the window out of sight with the one that brings it back, for
    // desktop windows and for a phone app.
    const struct {
        const char* what;
        SDL_Event away, back;
    } cases[] = {
        {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED)},
        {"hidden", windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_SHOWN)},
        {"phone background", appEvent(SDL_APP_WILLENTERBACKGROUND), appEvent(SDL_APP_DIDENTERFOREGROUND)},
    };
    for (const auto& c : cases) {
        // A fresh Input for each case keeps an earlier departure from showing up in the next.
        Input input;
        eng::SdlInput sdl(input, kWidth, kHeight);
        sdl.handle(c.away);
        EXPECT_FALSE(input.onScreen()) << c.what;
        EXPECT_TRUE(input.leftSight()) << c.what;
        // The return comes before any beginFrame, as when both events arrive within one frame.
        // onScreen follows at once while leftSight stays set, so a game that polls once a frame
        // still learns of a short absence.
        sdl.handle(c.back);
        EXPECT_TRUE(input.onScreen()) << c.what;
        EXPECT_TRUE(input.leftSight()) << c.what << ": the news of leaving waits for a frame to see it";
        input.beginFrame();
        EXPECT_FALSE(input.leftSight()) << c.what;
    }
}

// Losing focus counts as leaving sight but not as leaving the screen: another window may have the
// keyboard while this one is still visible.
TEST(SdlInput, FocusLossLeavesTheWindowOnScreen) {
    Input input;
    eng::SdlInput sdl(input, kWidth, kHeight);
    sdl.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(input.leftSight());
    EXPECT_FALSE(input.focused());
    EXPECT_TRUE(input.onScreen());
    input.beginFrame();
    // leftSight marks the change from focused to unfocused, so the same event in an already
    // unfocused window must not raise it again.
    sdl.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(input.leftSight()) << "a repeated loss is not a new departure";
    sdl.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(input.focused());
    EXPECT_FALSE(input.leftSight());
}

TEST(SdlInput, OtherKeysAreIgnored) {
    Input input;
    eng::SdlInput sdl(input, kWidth, kHeight);
    // Several of these sit next to mapped keys, such as F12 after F11 and right control opposite
    // left control, so a range that reaches too far or a merged pair would show up.
    for (SDL_Scancode c :
         {SDL_SCANCODE_RCTRL, SDL_SCANCODE_TAB, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_F12, SDL_SCANCODE_UP})
        sdl.handle(keyEvent(SDL_KEYDOWN, c));
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        EXPECT_FALSE(input.held(static_cast<Key>(k)));
}

TEST(SdlInput, MouseBecomesThePointerInBottomLeftScreenPoints) {
    Input input;
    eng::SdlInput sdl(input, kWidth, kHeight);
    // A motion with no button down is still recorded as a Move. Its y of 20 becomes 960 - 20 =
    // 940; the press at 200 gives 760 and the release at 900 gives 60.
    sdl.handle(mouseMotion(10, 20));
    sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    EXPECT_TRUE(input.pointerHeld());
    sdl.handle(mouseButton(SDL_MOUSEBUTTONUP, 110, 900));
    const auto& a = input.pointerActions();
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].kind, Input::PointerKind::Move);
    EXPECT_EQ(a[0].screen, (eng::Vec2{10, 940}));
    EXPECT_EQ(a[1].kind, Input::PointerKind::Down);
    EXPECT_EQ(a[1].screen, (eng::Vec2{100, 760}));
    EXPECT_EQ(a[2].kind, Input::PointerKind::Up);
    EXPECT_EQ(a[2].screen, (eng::Vec2{110, 60}));
    EXPECT_FALSE(input.pointerHeld());
}

TEST(SdlInput, OnlyTheLeftButtonPresses) {
    Input input;
    eng::SdlInput sdl(input, kWidth, kHeight);
    // Neither half of a right click may leave an action behind, and the lone left release after it
    // is dropped because no press came before it.
    sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, 0, SDL_BUTTON_RIGHT));
    sdl.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 200, 0, SDL_BUTTON_RIGHT));
    sdl.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 200)); // a press that started outside the window
    EXPECT_TRUE(input.pointerActions().empty());
}

TEST(SdlInput, EachFingerIsAPointerOfItsOwnScaledToTheWindow) {
    Input input;
    eng::SdlInput sdl(input, kWidth, kHeight);
    // SDL ids are arbitrary, so fingers are numbered by arrival: 901 becomes pointer 0 and 57
    // becomes pointer 1. This position maps to x 0.5 * 540 = 270 and y (1 - 0.25) * 960 = 720.
    sdl.handle(finger(SDL_FINGERDOWN, 0.5f, 0.25f, 901));
    sdl.handle(finger(SDL_FINGERDOWN, 0.9f, 0.9f, 57));
    sdl.handle(finger(SDL_FINGERMOTION, 0.1f, 0.1f, 57));
    sdl.handle(finger(SDL_FINGERMOTION, 0.5f, 0.5f, 901));
    sdl.handle(finger(SDL_FINGERUP, 0.5f, 0.75f, 901));
    // Finger 901 is up again and 57 is still down, each asked for by its pointer number. The
    // position of 57 comes from its last motion: 0.1 * 540 = 54 and 0.9 * 960 = 864.
    EXPECT_FALSE(input.pointerHeld(0));
    EXPECT_TRUE(input.pointerHeld(1)) << "lifting one finger leaves the other down";
    EXPECT_EQ(input.pointerPosition(1), (eng::Vec2{54, 864}));
    const auto& a = input.pointerActions();
    // The actions keep the order in which the events came in, with the two fingers interleaved
    // rather than grouped.
    const std::vector<Input::PointerAction> expected = {
        {Input::PointerKind::Down, {270, 720}, 0}, {Input::PointerKind::Down, {486, 96}, 1},
        {Input::PointerKind::Move, {54, 864}, 1},  {Input::PointerKind::Move, {270, 480}, 0},
        {Input::PointerKind::Up, {270, 240}, 0},
    };
    ASSERT_EQ(a.size(), expected.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].kind, expected[i].kind) << i;
        EXPECT_EQ(a[i].screen, expected[i].screen) << i;
        EXPECT_EQ(a[i].pointer, expected[i].pointer) << i;
    }
    // Without a number, pointerHeld asks about the mouse.
    EXPECT_FALSE(input.pointerHeld()) << "touches are not the mouse";
}

TEST(SdlInput, AFingerTakesTheLowestFreeNumberAndExtraFingersAreIgnored) {
    Input input;
    eng::SdlInput sdl(input, kWidth, kHeight);
    // Two more fingers than there are numbers: ids from 100 upward take 0 to kMaxFingers - 1 and
    // the last two get none.
    for (SDL_FingerID id = 100; id < 100 + eng::kMaxFingers + 2; ++id)
        sdl.handle(finger(SDL_FINGERDOWN, 0.5f, 0.5f, id));
    ASSERT_EQ(input.pointerActions().size(), static_cast<size_t>(eng::kMaxFingers));
    EXPECT_EQ(input.pointerActions().back().pointer, eng::kMaxFingers - 1);

    // Clears the downs, so the list below holds only what follows.
    input.beginFrame();
    sdl.handle(finger(SDL_FINGERUP, 0.5f, 0.5f, 100 + eng::kMaxFingers)); // was never down here
    // A finger that was refused a number stays unknown until it goes down again, so its motion and
    // its release are both dropped.
    sdl.handle(finger(SDL_FINGERMOTION, 0.5f, 0.5f, 100 + eng::kMaxFingers));
    // Id 102 was the third finger down and holds number 2. Lifting it frees that number, and the
    // next new finger, id 7, must take it while the others keep theirs.
    sdl.handle(finger(SDL_FINGERUP, 0.5f, 0.5f, 102));
    sdl.handle(finger(SDL_FINGERDOWN, 0.5f, 0.5f, 7));
    sdl.handle(finger(SDL_FINGERDOWN, 0.5f, 0.5f, 7)); // a repeated down of a finger already down
    const auto& a = input.pointerActions();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].kind, Input::PointerKind::Up);
    EXPECT_EQ(a[0].pointer, 2);
    EXPECT_EQ(a[1].kind, Input::PointerKind::Down);
    EXPECT_EQ(a[1].pointer, 2);
}

TEST(SdlInput, TheSameFingerIdOnTwoTouchScreensIsTwoFingers) {
    Input input;
    eng::SdlInput sdl(input, kWidth, kHeight);
    sdl.handle(finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1, kScreen));
    // Same id, other device. If fingers were matched by id alone, this down would pass for a
    // repeat and the up after it would release pointer 0.
    sdl.handle(finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1, kScreen + 1));
    sdl.handle(finger(SDL_FINGERUP, 0.5f, 0.5f, 1, kScreen + 1));
    EXPECT_TRUE(input.pointerHeld(0));
    EXPECT_FALSE(input.pointerHeld(1));
}

TEST(SdlInput, MouseAndFingersPressTogether) {
    Input input;
    eng::SdlInput sdl(input, kWidth, kHeight);
    sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    sdl.handle(finger(SDL_FINGERDOWN, 0.5f, 0.5f, 3));
    // Moves the mouse alone: its position becomes 120, 960 - 200 = 760, while the finger stays at
    // 270, 480.
    sdl.handle(mouseMotion(120, 200));
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_TRUE(input.pointerHeld(0));
    EXPECT_EQ(input.pointerPosition(), (eng::Vec2{120, 760}));
    EXPECT_EQ(input.pointerPosition(0), (eng::Vec2{270, 480}));
}

TEST(SdlInput, TouchTapWithItsSynthesisedMouseEventsClicksOnce) {
    // The scene lays out in 720 by 1280 units, so the button at 360, 640 lands on pixel 270, 480
    // of this window, exactly where the tap falls.
    UiScene scene(kWidth, kHeight);
    int clicks = 0, presses = 0;
    auto& b = scene.image("Start", {360, 640}, {300, 120}).addComponent<eng::Button>();
    b.onClick.push_back([&] { ++clicks; });
    b.onPress.push_back([&] { ++presses; });
    eng::SdlInput sdl(scene.input, kWidth, kHeight);
    // SDL's order for a tap on a touch screen: each finger event is followed by its mouse copy.
    const int x = kWidth / 2, y = kHeight / 2;
    // The frame is opened and delivered by hand because the pointer actions have to come through
    // SdlInput rather than from the scene's own script.
    scene.input.beginFrame();
    for (const SDL_Event& e :
         {finger(SDL_FINGERDOWN, 0.5f, 0.5f), mouseMotion(x, y, SDL_TOUCH_MOUSEID),
          mouseButton(SDL_MOUSEBUTTONDOWN, x, y, SDL_TOUCH_MOUSEID), finger(SDL_FINGERUP, 0.5f, 0.5f),
          mouseButton(SDL_MOUSEBUTTONUP, x, y, SDL_TOUCH_MOUSEID)})
        sdl.handle(e);
    // Press and release are both waiting in this one frame, and a tap that short must still click.
    scene.ui.deliverPointer();
    // Five events leave two actions, the finger's down and up. The three mouse copies carry
    // SDL_TOUCH_MOUSEID and are dropped; if they were let through, the button would be pressed
    // twice.
    EXPECT_EQ(scene.input.pointerActions().size(), 2u);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 1);
}

TEST(SdlInput, TouchesSynthesisedFromTheMouseAreDropped) {
    Input input;
    eng::SdlInput sdl(input, kWidth, kHeight);
    sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    // The reverse of the tap above: SDL_MOUSE_TOUCHID marks a touch that SDL made from the mouse.
    // Dividing by the window size gives the fractions that a finger event carries.
    sdl.handle(finger(SDL_FINGERDOWN, 100.0f / kWidth, 200.0f / kHeight, 0, SDL_MOUSE_TOUCHID));
    sdl.handle(finger(SDL_FINGERUP, 100.0f / kWidth, 200.0f / kHeight, 0, SDL_MOUSE_TOUCHID));
    sdl.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 200));
    // The two actions are the mouse's own down and up.
    EXPECT_EQ(input.pointerActions().size(), 2u);
}

TEST(SdlInput, ReportsQuitAndResize) {
    Input input;
    eng::SdlInput sdl(input, kWidth, kHeight);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(sdl.handle(quit).quit);

    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // For a size change SDL puts the width in data1 and the height in data2.
    resize.window.data1 = 1000;
    resize.window.data2 = 500;
    const eng::SdlInput::Outcome o = sdl.handle(resize);
    EXPECT_FALSE(o.quit);
    EXPECT_TRUE(o.resized);
    EXPECT_EQ(o.width, 1000);
    EXPECT_EQ(o.height, 500);
    // The new height now maps the pointer.
    sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 100));
    // 500 - 100 = 400; with the old height of 960 it would be 860.
    EXPECT_EQ(input.pointerActions().back().screen, (eng::Vec2{10, 400}));

    // An ordinary event must not carry over the quit reported earlier.
    EXPECT_FALSE(sdl.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_A)).quit);
}

} // namespace
