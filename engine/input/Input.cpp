/*
 * Turns the key, pointer and window events of a source into state that a frame can ask about. Held
 * keys, pointer places and focus last until another event changes them, while the edges gathered
 * beside them last until beginFrame clears them. The listener hears of an event before the state
 * changes, and not at all of one that is dropped.
 */
#include "engine/input/Input.h"

namespace eng {

void Input::beginFrame() {
    pressed_.fill(false);
    actions_.clear();
    leftSight_ = false;
}

void Input::sight(SightEvent event) {
    if (listener_) listener_->sightChanged(event);
    switch (event) {
    case SightEvent::FocusLost:
        // A second FocusLost while already unfocused sets nothing new.
        leftSight_ |= focused_;
        focused_ = false;
        break;
    case SightEvent::FocusGained:
        focused_ = true;
        break;
    case SightEvent::Minimised:
        leftSight_ |= onScreen_;
        onScreen_ = false;
        break;
    case SightEvent::Restored:
        onScreen_ = true;
        break;
    }
}

void Input::setKey(Key key, bool down) {
    // A key held down repeats its down (the keyboard's auto-repeat); it changes nothing.
    if (listener_ && held_[index(key)] != down) listener_->keyChanged(key, down);
    // A key that goes down and up between two beginFrame calls ends with pressed true and held
    // false, so a quick tap still counts.
    if (down && !held_[index(key)]) pressed_[index(key)] = true;
    held_[index(key)] = down;
}

void Input::act(PointerKind kind, Vec2 screen, PointerId pointer) {
    if (!known(pointer)) return;
    if (listener_) listener_->pointerActed(kind, screen, pointer);
    Pointer& p = pointers_[slot(pointer)];
    p.position = screen;
    if (kind != PointerKind::Move) p.held = kind == PointerKind::Down;
    actions_.push_back({kind, screen, pointer});
}

void Input::pointerDown(Vec2 screen, PointerId pointer) {
    act(PointerKind::Down, screen, pointer);
}

void Input::pointerMove(Vec2 screen, PointerId pointer) {
    act(PointerKind::Move, screen, pointer);
}

void Input::pointerUp(Vec2 screen, PointerId pointer) {
    act(PointerKind::Up, screen, pointer);
}

Vec2 Input::pointerPosition(PointerId pointer) const {
    return known(pointer) ? pointers_[slot(pointer)].position : Vec2{};
}

bool Input::pointerHeld(PointerId pointer) const {
    return known(pointer) && pointers_[slot(pointer)].held;
}

} // namespace eng
