#pragma once
// What the player is doing this frame: keys held and pressed, and the pointers: the mouse and
// every touching finger, each by its PointerId.
//
// Sources (SDL events, a scripted input file, tests) feed it between frames; beginFrame() clears
// the "this frame" edges after the frame that saw them. Pointer positions are screen points: window
// pixels with the origin at the bottom left and y up, as the camera and the UI use them. A pointer
// keeps its last position after it lifts. Actions of a PointerId outside the mouse and fingers 0
// to kMaxFingers - 1 are dropped.
#include "engine/core/Events.h"
#include "engine/core/Math.h"
#include "engine/input/Keys.h"

#include <array>
#include <vector>

namespace eng {

class Input {
  public:
    enum class PointerKind { Down, Move, Up };
    // What the window system says about the app's place in the player's sight. Minimised stands
    // for every way of leaving the screen: minimised, hidden, or sent to the background on a phone.
    enum class SightEvent { FocusLost, FocusGained, Minimised, Restored };

    // Told of every change a source makes, as it makes it: a key going down or up, a pointer
    // action that is kept, a window event. How a played session is recorded.
    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void keyChanged(Key key, bool down) = 0;
        virtual void pointerActed(PointerKind kind, Vec2 screen, PointerId pointer) = 0;
        virtual void sightChanged(SightEvent event) = 0;
    };
    // One listener at a time; nullptr for none. It must outlive its time as the listener.
    void setListener(Listener* listener) { listener_ = listener; }
    struct PointerAction {
        PointerKind kind;
        Vec2 screen;
        PointerId pointer = kMousePointer;
    };

    // Called by the frame loop once the frame has used this frame's edges.
    void beginFrame();

    void setKey(Key key, bool down);
    bool held(Key key) const { return held_[index(key)]; }
    bool pressed(Key key) const { return pressed_[index(key)]; }

    void pointerDown(Vec2 screen, PointerId pointer = kMousePointer);
    void pointerMove(Vec2 screen, PointerId pointer = kMousePointer);
    void pointerUp(Vec2 screen, PointerId pointer = kMousePointer);
    Vec2 pointerPosition(PointerId pointer = kMousePointer) const;
    bool pointerHeld(PointerId pointer = kMousePointer) const;
    // Pointer actions since the last beginFrame, in order, for the UI to deliver.
    const std::vector<PointerAction>& pointerActions() const { return actions_; }

    void sight(SightEvent event);
    // Not minimised, hidden or in the background: there is a screen to draw on.
    bool onScreen() const { return onScreen_; }
    bool focused() const { return focused_; }
    // The app lost the focus or the screen since the last beginFrame. It stays set until a frame
    // has run, so a frame loop that stops stepping while the app is away still lets the game see it.
    bool leftSight() const { return leftSight_; }

  private:
    struct Pointer {
        Vec2 position{};
        bool held = false;
    };
    static size_t index(Key k) { return static_cast<size_t>(k); }
    static bool known(PointerId p) { return p >= kMousePointer && p < kMaxFingers; }
    static size_t slot(PointerId p) { return static_cast<size_t>(p - kMousePointer); }
    void act(PointerKind kind, Vec2 screen, PointerId pointer);

    std::array<bool, static_cast<size_t>(Key::Count)> held_{};
    std::array<bool, static_cast<size_t>(Key::Count)> pressed_{};
    std::array<Pointer, kMaxFingers + 1> pointers_{};
    std::vector<PointerAction> actions_;
    bool onScreen_ = true;
    bool focused_ = true;
    bool leftSight_ = false;
    Listener* listener_ = nullptr;
};

} // namespace eng
