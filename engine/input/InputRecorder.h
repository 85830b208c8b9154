#pragma once
// Writes down a played session's input, from the window or a script alike, in the scripted-input
// format (InputScript), so that the session can be played again frame for frame: the same seed and
// the recording given to --input make the same game.
//
// An event belongs to the frame that will see it: the frame loop calls setFrame with the number
// of the next frame to run, before it pumps the window's events or feeds a script. Pointer
// positions are turned back into reference pixels (origin top left) by screenToReference.
#include "engine/input/Input.h"

#include <functional>
#include <string>

namespace eng {

class InputRecorder final : public Input::Listener {
  public:
    explicit InputRecorder(std::function<Vec2(Vec2)> screenToReference);

    void setFrame(long frame) { frame_ = frame; }
    // Everything recorded so far, a heading comment first.
    const std::string& text() const { return text_; }

    void keyChanged(Key key, bool down) override;
    void pointerActed(Input::PointerKind kind, Vec2 screen, PointerId pointer) override;
    void sightChanged(Input::SightEvent event) override;

  private:
    std::function<Vec2(Vec2)> screenToReference_;
    long frame_ = 0;
    std::string text_;
};

} // namespace eng
