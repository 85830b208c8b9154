#pragma once
// Turns SDL events into Input calls: the game's keys, and mouse and touch as the one pointer.
//
// Pointer positions become screen points (window pixels, origin bottom left, y up), the units the
// UI and the camera work in. Mouse: the left button only; motion with or without a button (so the
// UI sees the pointer leave things). Touch: the first finger down is the pointer until it lifts;
// other fingers are ignored. SDL also synthesises mouse events from touches (and touches from the
// mouse, where that hint is on); those copies are dropped, so one tap is one down and one up and
// never clicks twice.
//
// The runtime owns one, feeds it every polled event, and acts on what handle() reports.
#include "engine/input/Input.h"

#include <SDL.h>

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
    Vec2 fromTopLeft(float x, float y) const;

    Input& input_;
    int width_, height_;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    bool mouseDown_ = false;
};

} // namespace eng
