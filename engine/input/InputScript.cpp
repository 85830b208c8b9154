/*
 * Reads input written as text, one event to a line, and plays it into Input frame by frame. load
 * reads the whole file under a size cap and hands it to parse, which refuses the script at the
 * first bad line and names the source and line in the error. The parsed events are sorted by
 * frame, and feed relies on that order to find those due. Points stay in reference pixels until
 * feed converts them.
 */
#include "engine/input/InputScript.h"

#include "engine/core/Excerpt.h"
#include "engine/core/Numbers.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>
#include <memory>
#include <sstream>
#include <string_view>
#include <utility>

namespace eng {
namespace {
template <class T> bool parseNumber(const std::string& s, T& out) {
    return parseWhole(s, out);
}
// Overload resolution prefers this to the template for a float, so coordinates go through
// parseFloat and whole numbers through parseWhole.
bool parseNumber(const std::string& s, float& out) {
    return parseFloat(s, out);
}

// "nan" and "inf" read as numbers too; neither is a place on the screen.
bool parseCoordinate(const std::string& s, float& out) {
    return parseNumber(s, out) && std::isfinite(out) && std::fabs(out) <= InputScript::kMaxCoordinate;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What must follow the verb on its line; parse picks its word count and checks by this.
enum class Takes { Key, Point, Nothing };
struct Verb {
    const char* name;
    InputScript::Event::Kind kind;
    Takes takes;
};
using Kind = InputScript::Event::Kind;
constexpr Verb kVerbs[] = {
    {"key-down", Kind::KeyDown, Takes::Key},
    {"key-up", Kind::KeyUp, Takes::Key},
    {"pointer-down", Kind::PointerDown, Takes::Point},
    {"pointer-move", Kind::PointerMove, Takes::Point},
    {"pointer-up", Kind::PointerUp, Takes::Point},
    {"focus-lost", Kind::FocusLost, Takes::Nothing},
    {"focus-gained", Kind::FocusGained, Takes::Nothing},
    {"minimised", Kind::Minimised, Takes::Nothing},
    {"restored", Kind::Restored, Takes::Nothing},
};

// Pairs the window events of a script with those of Input; feed looks them up here, so a new one
// needs a row both here and in kVerbs.
constexpr std::pair<Kind, Input::SightEvent> kSights[] = {
    {Kind::FocusLost, Input::SightEvent::FocusLost},
    {Kind::FocusGained, Input::SightEvent::FocusGained},
    {Kind::Minimised, Input::SightEvent::Minimised},
    {Kind::Restored, Input::SightEvent::Restored},
};
} // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& sourceName,
                                              std::string& error) {
    InputScript script;
    // Searching backwards from position 0 can match only at the start, so this drops a leading
    // byte order mark, which would otherwise stick to the first frame number.
    std::istringstream in(text.rfind(kByteOrderMark, 0) == 0 ? text.substr(kByteOrderMark.size()) : text);
    std::string line;
    int lineNo = 0;
    // Captures lineNo by reference, so the message names the line being read when it is called.
    auto fail = [&](const std::string& what) {
        error = fmt::format("{}:{}: {}", sourceName, lineNo, what);
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // Measured before the comment is cut off, so a long comment counts too.
        if (line.size() > kMaxLineBytes)
            return fail(fmt::format("the line is {} bytes long; a line holds at most {}", line.size(),
                                    kMaxLineBytes));
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        // Splitting on white space also swallows the carriage return of a Windows line ending.
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        // Blank and comment-only lines are skipped but were counted above, so error line numbers
        // match the file.
        if (w.empty()) continue;
        Event e;
        if (!parseNumber(w[0], e.frame) || e.frame < 0)
            return fail(
                fmt::format("{} is not a frame number (a whole number, 0 or more)", quotedExcerpt(w[0])));
        if (w.size() < 2) return fail("missing the event after the frame number");
        const Verb* verb = nullptr;
        for (const Verb& v : kVerbs)
            if (w[1] == v.name) verb = &v;
        if (!verb)
            return fail(fmt::format("unknown event {} (expected key-down, key-up, pointer-down, "
                                    "pointer-move, pointer-up, focus-lost, focus-gained, minimised or "
                                    "restored)",
                                    quotedExcerpt(w[1])));
        e.kind = verb->kind;
        if (verb->takes == Takes::Nothing) {
            if (w.size() != 2) return fail(fmt::format("{} takes nothing after it", w[1]));
        } else if (verb->takes == Takes::Key) {
            if (w.size() != 3) return fail(fmt::format("{} takes one key name", w[1]));
            auto key = keyFromName(w[2]);
            if (!key) return fail(fmt::format("unknown key {}", quotedExcerpt(w[2])));
            e.key = *key;
        } else {
            if (w.size() != 4 && w.size() != 5)
                return fail(fmt::format("{} takes two coordinates, x and y, and an optional finger", w[1]));
            if (!parseCoordinate(w[2], e.point.x) || !parseCoordinate(w[3], e.point.y))
                return fail(fmt::format("{} is not a point in reference pixels (two finite numbers, each "
                                        "within {:g} of 0)",
                                        quotedExcerpt(w[2] + " " + w[3]), kMaxCoordinate));
            // The range is the one Input accepts for fingers, so a bad number is reported here
            // instead of being dropped silently there. Without a fifth word the event keeps its
            // default pointer.
            if (w.size() == 5 && (!parseNumber(w[4], e.pointer) || e.pointer < 0 || e.pointer >= kMaxFingers))
                return fail(
                    fmt::format("{} is not a finger number (0 to {})", quotedExcerpt(w[4]), kMaxFingers - 1));
        }
        script.events_.push_back(e);
    }
    // Lines may come in any frame order. The sort must be stable: a key-down and a key-up both at
    // frame 5 have to reach Input in the order they were written.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& file, std::string& error) {
    const std::string name = file.string();
    std::error_code ec;
    // A path that cannot be examined gives false here and goes on to fopen, which reports the
    // reason.
    if (std::filesystem::is_directory(file, ec)) {
        error = fmt::format("{}: is a folder, not an input file", name);
        return std::nullopt;
    }
    // stdio rather than a stream: a failed read (EIO from /proc/self/mem, say) must show as an
    // error, not as an empty script.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(name.c_str(), "rb"), &std::fclose);
    if (!in) {
        error = fmt::format("{}: cannot open the input file: {}", name, std::strerror(errno));
        return std::nullopt;
    }
    std::string text;
    char chunk[64 * 1024];
    // fread gives 0 both at the end of the file and on a failure, so ferror has to be asked after
    // the loop.
    while (const size_t n = std::fread(chunk, 1, sizeof chunk, in.get())) {
        // Checked before the chunk is added, so text never grows past the cap; a file of exactly
        // kMaxFileBytes passes.
        if (text.size() + n > kMaxFileBytes) {
            error = fmt::format("{}: the input file is larger than {} MiB", name, kMaxFileBytes >> 20);
            return std::nullopt;
        }
        text.append(chunk, n);
    }
    if (std::ferror(in.get())) {
        error = fmt::format("{}: cannot read the input file: {}", name, std::strerror(errno));
        return std::nullopt;
    }
    return parse(text, name, error);
}

// Keeps no place between calls: with events at frames 3, 5, 5 and 9, feed(5) searches to the first
// 5, delivers two and stops at the 9. Events of a frame it is never called for are not delivered
// later.
void InputScript::feed(long frame, Input& input, const std::function<Vec2(Vec2)>& refToScreen) const {
    auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                  [](const Event& e, long f) { return e.frame < f; });
    for (auto it = first; it != events_.end() && it->frame == frame; ++it) {
        switch (it->kind) {
        case Event::Kind::KeyDown:
            input.setKey(it->key, true);
            break;
        case Event::Kind::KeyUp:
            input.setKey(it->key, false);
            break;
        case Event::Kind::PointerDown:
            input.pointerDown(refToScreen(it->point), it->pointer);
            break;
        case Event::Kind::PointerMove:
            input.pointerMove(refToScreen(it->point), it->pointer);
            break;
        case Event::Kind::PointerUp:
            input.pointerUp(refToScreen(it->point), it->pointer);
            break;
        default:
            for (const auto& [kind, sight] : kSights)
                if (it->kind == kind) input.sight(sight);
            break;
        }
    }
}

} // namespace eng
