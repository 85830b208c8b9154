/*
 * Sorts SDL events by type in handle() and passes them on to Input, while quitting and size
 * changes go back to the caller in the Outcome. Keys and window events are looked up in constant
 * tables. Positions are flipped with the stored window height, so a resize has to be handled
 * before the pointer events that follow it. Presses are remembered between calls, in fingers_ and
 * mouseDown_, so that a lift is passed on only when its press was.
 */
#include "engine/input/SdlInput.h"

#include <algorithm>
#include <optional>

namespace eng {
namespace {
// Maps count consecutive scancodes from first to as many consecutive keys from key, so both enums
// must run in the same order over that stretch. Right and Left have a row each because SDL puts
// Right first and Key puts Left first.
struct KeyRange {
    SDL_Scancode first;
    int count;
    Key key;
};
// SDL orders its scancodes 1..9 then 0 on both the main row and the keypad.
constexpr KeyRange kKeyRanges[] = {
    {SDL_SCANCODE_A, 26, Key::A},          {SDL_SCANCODE_1, 9, Key::Num1},
    {SDL_SCANCODE_0, 1, Key::Num0},        {SDL_SCANCODE_KP_1, 9, Key::Keypad1},
    {SDL_SCANCODE_KP_0, 1, Key::Keypad0},  {SDL_SCANCODE_LCTRL, 1, Key::LeftControl},
    {SDL_SCANCODE_ESCAPE, 1, Key::Escape}, {SDL_SCANCODE_RIGHT, 1, Key::Right},
    {SDL_SCANCODE_LEFT, 1, Key::Left},     {SDL_SCANCODE_SPACE, 1, Key::Space},
    {SDL_SCANCODE_F1, 4, Key::F1},         {SDL_SCANCODE_F11, 1, Key::F11},
};

struct SightOf {
    Uint8 windowEvent;
    Input::SightEvent sight;
};
// Window events without a row here, such as a move, change nothing in Input's sight state.
constexpr SightOf kWindowSights[] = {
    {SDL_WINDOWEVENT_FOCUS_LOST, Input::SightEvent::FocusLost},
    {SDL_WINDOWEVENT_FOCUS_GAINED, Input::SightEvent::FocusGained},
    {SDL_WINDOWEVENT_MINIMIZED, Input::SightEvent::Minimised},
    {SDL_WINDOWEVENT_HIDDEN, Input::SightEvent::Minimised},
    {SDL_WINDOWEVENT_RESTORED, Input::SightEvent::Restored},
    {SDL_WINDOWEVENT_MAXIMIZED, Input::SightEvent::Restored},
    {SDL_WINDOWEVENT_SHOWN, Input::SightEvent::Restored},
};

std::optional<Key> keyOf(SDL_Scancode code) {
    for (const KeyRange& r : kKeyRanges) {
        // Subtracted as signed ints, so a scancode below the range gives a negative offset and
        // fails the test. SDL_SCANCODE_3 lies 2 past SDL_SCANCODE_1 and becomes Num1 + 2, which is
        // Num3.
        const int offset = static_cast<int>(code) - static_cast<int>(r.first);
        if (offset >= 0 && offset < r.count) return static_cast<Key>(static_cast<int>(r.key) + offset);
    }
    return std::nullopt;
}
} // namespace

SdlInput::SdlInput(Input& input, int windowWidth, int windowHeight) : input_(input) {
    setWindowSize(windowWidth, windowHeight);
}

void SdlInput::setWindowSize(int width, int height) {
    // A size of zero or less is held at 1, and handle() reports the held size rather than the one
    // SDL sent.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

Vec2 SdlInput::fromTopLeft(float x, float y) const {
    // In a window 720 high, y = 100 from the top becomes 620 from the bottom.
    return {x, static_cast<float>(height_) - y};
}

std::optional<PointerId> SdlInput::fingerOf(const SDL_TouchFingerEvent& e) const {
    // A lifted finger leaves its ids in the slot, so down must be tested too, or a stale slot
    // could match. The slot's index is the pointer number given to Input.
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].down && fingers_[i].touch == e.touchId && fingers_[i].id == e.fingerId)
            return static_cast<PointerId>(i);
    return std::nullopt;
}

void SdlInput::handleFinger(const SDL_TouchFingerEvent& e) {
    // SDL gives finger positions as fractions of the window: y = 0.25 at a height of 1280 is 320
    // from the top, so 960 from the bottom.
    const Vec2 p = fromTopLeft(e.x * static_cast<float>(width_), e.y * static_cast<float>(height_));
    std::optional<PointerId> finger = fingerOf(e);
    if (e.type == SDL_FINGERDOWN) {
        if (finger) return; // a repeated down; the finger is already pressing
        auto freeSlot =
            std::find_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.down; });
        // With every slot taken the finger gets none, so its later motion and lift find no match
        // and are dropped as well.
        if (freeSlot == fingers_.end()) return;
        *freeSlot = {true, e.touchId, e.fingerId};
        input_.pointerDown(p, static_cast<PointerId>(freeSlot - fingers_.begin()));
        return;
    }
    // Motion and lifting of a finger whose down we never saw (it touched before the window had the
    // screen) are not ours.
    if (!finger) return;
    if (e.type == SDL_FINGERMOTION) {
        input_.pointerMove(p, *finger);
        return;
    }
    // Frees the slot for the next finger that goes down; the number passed to pointerUp() is a
    // copy and stays good.
    fingers_[static_cast<size_t>(*finger)].down = false;
    input_.pointerUp(p, *finger);
}

SdlInput::Outcome SdlInput::handle(const SDL_Event& e) {
    Outcome out;
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        out.quit = true;
        break;
    case SDL_WINDOWEVENT:
        // SDL can send both events for one resize, so the caller may be told of the same size
        // twice.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
            setWindowSize(e.window.data1, e.window.data2);
            out = {false, true, width_, height_};
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            out.quit = true;
        }
        for (const SightOf& s : kWindowSights)
            if (e.window.event == s.windowEvent) input_.sight(s.sight);
        break;
    // A phone sends the app away and back with these rather than with window events.
    case SDL_APP_WILLENTERBACKGROUND:
        input_.sight(Input::SightEvent::Minimised);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        input_.sight(Input::SightEvent::Restored);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Goes by scancode, the key's physical place, whatever letter the keyboard layout puts
        // there. SDL repeats the down event while a key is held, and the repeats reach setKey()
        // too.
        if (auto key = keyOf(e.key.keysym.scancode)) input_.setKey(*key, e.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        const Vec2 p = fromTopLeft(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // A press that began outside the window has no down here, so its up is not ours either.
        if (!down && !mouseDown_) break;
        mouseDown_ = down;
        if (down)
            input_.pointerDown(p);
        else
            input_.pointerUp(p);
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input_.pointerMove(fromTopLeft(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) handleFinger(e.tfinger);
        break;
    default:
        break;
    }
    return out;
}

} // namespace eng
