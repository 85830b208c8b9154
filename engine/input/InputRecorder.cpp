#include "engine/input/InputRecorder.h"

#include <fmt/format.h>

namespace eng {
namespace {

constexpr const char* kPointerVerbs[] = {"pointer-down", "pointer-move", "pointer-up"};
constexpr const char* kSightVerbs[] = {"focus-lost", "focus-gained", "minimised", "restored"};

} // namespace

InputRecorder::InputRecorder(std::function<Vec2(Vec2)> screenToReference)
    : screenToReference_(std::move(screenToReference)), text_("# recorded input: tankgame --input FILE\n") {}

void InputRecorder::keyChanged(Key key, bool down) {
    text_ += fmt::format("{} {} {}\n", frame_, down ? "key-down" : "key-up", keyName(key));
}

void InputRecorder::pointerActed(Input::PointerKind kind, Vec2 screen, PointerId pointer) {
    const Vec2 p = screenToReference_(screen);
    // The shortest form that reads back as the same float, so a replay aims exactly where the
    // player did.
    text_ += fmt::format("{} {} {} {}", frame_, kPointerVerbs[static_cast<int>(kind)], p.x, p.y);
    text_ += pointer == kMousePointer ? "\n" : fmt::format(" {}\n", pointer);
}

void InputRecorder::sightChanged(Input::SightEvent event) {
    text_ += fmt::format("{} {}\n", frame_, kSightVerbs[static_cast<int>(event)]);
}

} // namespace eng
