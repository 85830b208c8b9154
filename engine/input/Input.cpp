#include "engine/input/Input.h"

namespace eng {

void Input::beginFrame() {
    pressed_.fill(false);
    actions_.clear();
}

void Input::setKey(Key key, bool down) {
    if (down && !held_[index(key)]) pressed_[index(key)] = true;
    held_[index(key)] = down;
}

void Input::pointerDown(Vec2 screen) {
    pointer_ = screen;
    pointerHeld_ = true;
    actions_.push_back({PointerKind::Down, screen});
}

void Input::pointerMove(Vec2 screen) {
    pointer_ = screen;
    actions_.push_back({PointerKind::Move, screen});
}

void Input::pointerUp(Vec2 screen) {
    pointer_ = screen;
    pointerHeld_ = false;
    actions_.push_back({PointerKind::Up, screen});
}

} // namespace eng
