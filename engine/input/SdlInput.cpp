#include "engine/input/SdlInput.h"

#include <algorithm>
#include <optional>

namespace eng {
namespace {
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
    {SDL_SCANCODE_ESCAPE, 1, Key::Escape},
};

std::optional<Key> keyOf(SDL_Scancode code) {
    for (const KeyRange& r : kKeyRanges) {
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
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

Vec2 SdlInput::fromTopLeft(float x, float y) const {
    return {x, static_cast<float>(height_) - y};
}

SdlInput::Outcome SdlInput::handle(const SDL_Event& e) {
    Outcome out;
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        out.quit = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
            setWindowSize(e.window.data1, e.window.data2);
            out = {false, true, width_, height_};
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            out.quit = true;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (auto key = keyOf(e.key.keysym.scancode)) input_.setKey(*key, e.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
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
        if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
        input_.pointerMove(fromTopLeft(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_FINGERDOWN:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || fingerDown_ || mouseDown_) break;
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        input_.pointerDown(fromTopLeft(e.tfinger.x * w, e.tfinger.y * h));
        break;
    case SDL_FINGERMOTION:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || !fingerDown_ || e.tfinger.fingerId != finger_) break;
        input_.pointerMove(fromTopLeft(e.tfinger.x * w, e.tfinger.y * h));
        break;
    case SDL_FINGERUP:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || !fingerDown_ || e.tfinger.fingerId != finger_) break;
        fingerDown_ = false;
        input_.pointerUp(fromTopLeft(e.tfinger.x * w, e.tfinger.y * h));
        break;
    default:
        break;
    }
    return out;
}

} // namespace eng
