#pragma once
// Turns SDL events into Input calls: the game's keys, the mouse as one pointer, and each touching
// finger as a pointer of its own.
//
// Pointer positions become screen points (window pixels, origin bottom left, y up), the units the
// UI and the camera work in. Mouse: the left button only; motion with or without a button (so the
// UI sees the pointer leave things). Touch: each finger that goes down takes the lowest free finger
// number until it lifts, so a thumb can hold a drive button while the other hand aims; a finger
// beyond kMaxFingers at once is ignored. SDL also synthesises mouse events from touches (and
// touches from the mouse, where that hint is on); those copies are dropped, so one tap is one down
// and one up and never clicks twice.
//
// The runtime owns one, feeds it every polled event, and acts on what handle() reports.
#include "engine/input/Input.h"

#include <SDL.h>
#include <array>
#include <optional>

namespace eng {

class SdlInput {
  public:
    struct Outcome {
        bool quit = false;    // the window was closed or the app is being terminated
        bool resized = false; // the window's size changed; width and height hold the new one
        int width = 0, height = 0;
    };

    SdlInput(Input& input, int windowWidth, int windowHeight);

    // Window size in pixels, which maps mouse and touch positions; resize events update it too.
    void setWindowSize(int width, int height);
    Outcome handle(const SDL_Event& event);

  private:
    struct Finger {
        bool down = false;
        SDL_TouchID touch = 0;
        SDL_FingerID id = 0;
    };
    Vec2 fromTopLeft(float x, float y) const;
    std::optional<PointerId> fingerOf(const SDL_TouchFingerEvent& e) const;
    void handleFinger(const SDL_TouchFingerEvent& e);

    Input& input_;
    int width_, height_;
    std::array<Finger, kMaxFingers> fingers_{};
    bool mouseDown_ = false;
};

} // namespace eng
