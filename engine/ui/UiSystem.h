#pragma once
// Delivers the pointer to the user interface (frame step 1) and draws the canvases (step 7).
//
// For each pointer action of the frame, the target is the topmost object under the point that
// carries a Graphic with raycastTarget, in drawing order (later siblings and children draw over
// earlier ones; canvases by sortingOrder). Down goes to the target's components; up goes to the
// object that got the down, wherever the pointer is, and a click follows when it is released over
// that same object; exit goes to an object when the pointer leaves it. Mouse and touch are one
// pointer.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <memory>

namespace eng {

class World;
class Input;
class Viewport;
class GameObject;

class UiSystem {
public:
    UiSystem(World& world, Input& input, Viewport& viewport);
    ~UiSystem();

    // Step 1: lays out the canvases and delivers this frame's pointer actions.
    void deliverPointer();
    // Lays out every canvas for the current viewport (also done by deliverPointer).
    void layout();
    // The topmost pointer-catching object at a screen point, or nullptr.
    GameObject* hitTest(Vec2 screen) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
