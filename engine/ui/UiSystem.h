#pragma once
// Delivers the pointer to the user interface (frame step 1) and draws the canvases (step 7).
//
// For each pointer action of the frame, the target is the topmost object under the point that
// carries a Graphic with raycastTarget, in drawing order (later siblings and children draw over
// earlier ones; canvases by sortingOrder). Down goes to the target's components; up goes to the
// object that got the down, wherever the pointer is, and a click follows when it is released over
// that same object; exit goes to an object when the pointer leaves it. The mouse and each finger
// are pointers of their own, each with its own pressed and hovered object, so one thumb can hold a
// button while another finger taps; an object held by one pointer hears nothing from the others.
//
//   pointer action (one per row, in order)   | calls
//   -----------------------------------------|--------------------------------------------------
//   down over A                              | A: onPointerDown                (A is pressed)
//   move within A                            | nothing
//   move from A to B (held or not)           | A: onPointerExit                (once per leaving)
//   up over A, A pressed                     | A: onPointerUp, then Button/Toggle click on A
//   up over B, A pressed                     | A: onPointerUp                  (no click)
//   up with nothing pressed                  | nothing
//   down over A while B is still pressed     | B: onPointerUp (no click), then A: onPointerDown
//   finger up                                | as above, then the finger leaves what it was over
//   another pointer down, up or out on A     | nothing while A is held: A hears only its presser
// An object moved by an Animator catches the pointer where its running motion will leave it, not
// where it is passing, so a panel sliding shut lets taps through to what it uncovers.
// An object whose components are all pictures (Graphic) or animation (Animator), such as an icon
// or a label on a button, passes the pointer to the nearest parent under the same canvas that has
// any other component, so a tap on a button's icon presses the button. Calls go to components that
// are active and enabled, from a snapshot, so a callback may hide, destroy or add objects.
// PointerEvent::screen is top-left window pixels; PointerEvent::reference is reference pixels
// (origin bottom left, y up), the canvas's own units; PointerEvent::pointer says which pointer.
//
// Drawing: the runtime adds one overlay pass to the Renderer, after the world, with attachTo();
// or calls draw() itself with any SDL renderer whose pixels are the Viewport's window pixels.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <SDL.h>
#include <memory>

namespace eng {

class World;
class Input;
class Viewport;
class GameObject;
class Renderer;
class SpriteLibrary;
class TextRenderer;

class UiSystem {
  public:
    UiSystem(World& world, Input& input, Viewport& viewport);
    ~UiSystem();

    // Step 1: lays out the canvases and delivers this frame's pointer actions.
    void deliverPointer();
    // Lets go of everything the pointers hold, with up and no click, for when something outside the
    // UI takes the screen (a full-screen video): a thumb lifted meanwhile must not leave a button
    // held after it.
    void releasePressed();
    // Lays out every canvas for the current viewport (also done by deliverPointer and draw).
    void layout();
    // The topmost pointer-catching object at a screen point, or nullptr.
    GameObject* hitTest(Vec2 screen) const;
    // The object that pointer calls at that point go to (hitTest, passed up from icons and labels).
    GameObject* pointerTarget(Vec2 screen) const;

    // Step 7: lays out and draws every shown canvas. sprites may be nullptr (sprite images skipped).
    void draw(SDL_Renderer* renderer, SpriteLibrary* sprites);
    // Registers draw() as an overlay pass of renderer, with its sprite library.
    void attachTo(Renderer& renderer);
    // Frees the cached text textures while their renderer is alive; the next draw starts afresh.
    // Not needed at shut-down (a destroyed renderer takes its textures with it), but needed before
    // replacing the renderer by a new one, which SDL may place at the same address.
    void releaseRenderer();
    // The text cache of the renderer last drawn on; nullptr before the first draw.
    TextRenderer* textRenderer() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
