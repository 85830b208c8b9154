#pragma once
// What the player is doing this frame: keys held and pressed, and the pointer (mouse or one touch).
//
// Sources (SDL events, a scripted input file, tests) feed it between frames; beginFrame() clears
// the "this frame" edges after the frame that saw them. Pointer positions are screen points: window
// pixels with the origin at the bottom left and y up, as the camera and the UI use them.
#include "engine/core/Math.h"
#include "engine/input/Keys.h"

#include <array>
#include <vector>

namespace eng {

class Input {
  public:
    enum class PointerKind { Down, Move, Up };
    struct PointerAction {
        PointerKind kind;
        Vec2 screen;
    };

    // Called by the frame loop once the frame has used this frame's edges.
    void beginFrame();

    void setKey(Key key, bool down);
    bool held(Key key) const { return held_[index(key)]; }
    bool pressed(Key key) const { return pressed_[index(key)]; }

    void pointerDown(Vec2 screen);
    void pointerMove(Vec2 screen);
    void pointerUp(Vec2 screen);
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return pointerHeld_; }
    // Pointer actions since the last beginFrame, in order, for the UI to deliver.
    const std::vector<PointerAction>& pointerActions() const { return actions_; }

  private:
    static size_t index(Key k) { return static_cast<size_t>(k); }
    std::array<bool, static_cast<size_t>(Key::Count)> held_{};
    std::array<bool, static_cast<size_t>(Key::Count)> pressed_{};
    Vec2 pointer_{};
    bool pointerHeld_ = false;
    std::vector<PointerAction> actions_;
};

} // namespace eng
