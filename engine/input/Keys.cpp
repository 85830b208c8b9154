/*
 * Holds one static table of key names, built on first use, and reads it both ways: keyName()
 * indexes it and keyFromName() searches it, so the views handed out stay valid until the program
 * ends.
 */
#include "engine/input/Keys.h"

#include <array>
#include <string>
#include <utility>

namespace eng {
namespace {
constexpr int kKeyCount = static_cast<int>(Key::Count);

const std::array<std::string, kKeyCount>& names() {
    static const std::array<std::string, kKeyCount> table = [] {
        std::array<std::string, kKeyCount> t;
        for (int i = 0; i < 10; ++i) {
            // Relies on the digits being consecutive in Key: i = 4 fills Num4 with "4" and Keypad4
            // with "Keypad4".
            t[static_cast<size_t>(static_cast<int>(Key::Num0) + i)] = std::to_string(i);
            t[static_cast<size_t>(static_cast<int>(Key::Keypad0) + i)] = "Keypad" + std::to_string(i);
        }
        for (int i = 0; i < 26; ++i)
            t[static_cast<size_t>(static_cast<int>(Key::A) + i)] = std::string(1, static_cast<char>('A' + i));
        t[static_cast<size_t>(Key::LeftControl)] = "LeftControl";
        t[static_cast<size_t>(Key::Escape)] = "Escape";
        // A key added outside the digit and letter runs needs a name here, or its entry stays
        // empty and keyFromName() finds it for an empty name.
        const std::pair<Key, const char*> named[] = {
            {Key::Left, "Left"}, {Key::Right, "Right"}, {Key::Space, "Space"}, {Key::F1, "F1"},
            {Key::F2, "F2"},     {Key::F3, "F3"},       {Key::F4, "F4"},       {Key::F11, "F11"}};
        for (const auto& [key, name] : named)
            t[static_cast<size_t>(key)] = name;
        return t;
    }();
    return table;
}
} // namespace

std::string_view keyName(Key key) {
    const int i = static_cast<int>(key);
    // Key::Count and values outside the enum give "?", which keyFromName() does not map back to a
    // key.
    return i >= 0 && i < kKeyCount ? std::string_view(names()[static_cast<size_t>(i)])
                                   : std::string_view("?");
}

std::optional<Key> keyFromName(std::string_view name) {
    const auto& t = names();
    for (int i = 0; i < kKeyCount; ++i)
        if (t[static_cast<size_t>(i)] == name) return static_cast<Key>(i);
    return std::nullopt;
}

} // namespace eng
