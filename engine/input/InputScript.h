#pragma once
// A scripted input file: one event a line, so that tests and headless runs can play the game.
//
//   # comment, and blank lines, are ignored
//   <frame> key-down <KEY>          e.g.  30 key-down Keypad4
//   <frame> key-up <KEY>
//   <frame> pointer-down <x> <y> [finger]   x, y in reference pixels (720 x 1280, origin top left)
//   <frame> pointer-move <x> <y> [finger]
//   <frame> pointer-up <x> <y> [finger]
//   <frame> focus-lost              the window loses the keyboard focus
//   <frame> focus-gained
//   <frame> minimised               the window leaves the screen (minimised, hidden, background)
//   <frame> restored
//
// Without a finger number the event is the mouse's; with one (0 to kMaxFingers - 1) it is that
// touching finger's, so a script can hold one control while another finger taps.
// Events are fed before the frame of their number runs (frame 0 is the first frame). Key names are
// those of keyName(). A malformed line is reported with its line number and nothing is loaded.
// A UTF-8 byte-order mark at the start is skipped. Coordinates are finite and within
// kMaxCoordinate of the origin; a file holds at most kMaxFileBytes, a line kMaxLineBytes.
#include "engine/core/Math.h"
#include "engine/input/Input.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class InputScript {
  public:
    struct Event {
        long frame = 0;
        enum class Kind {
            KeyDown,
            KeyUp,
            PointerDown,
            PointerMove,
            PointerUp,
            FocusLost,
            FocusGained,
            Minimised,
            Restored
        } kind{};
        Key key{};
        Vec2 point{};
        PointerId pointer = kMousePointer;
    };

    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;
    static constexpr size_t kMaxLineBytes = 4096;
    static constexpr float kMaxCoordinate = 1e6f;

    // Parses text; on failure returns nullopt and sets error to "<source>:<line>: <what>".
    static std::optional<InputScript> parse(const std::string& text, const std::string& sourceName,
                                            std::string& error);
    // Reads a file (or a pipe) of at most kMaxFileBytes; a folder or a read error is an error.
    static std::optional<InputScript> load(const std::filesystem::path& file, std::string& error);

    // Feeds every event of this frame; refToScreen turns reference pixels into window pixels.
    void feed(long frame, Input& input, const std::function<Vec2(Vec2)>& refToScreen) const;
    const std::vector<Event>& events() const { return events_; }
    long lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

  private:
    std::vector<Event> events_; // sorted by frame, file order kept within a frame
};

} // namespace eng
