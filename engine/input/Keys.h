#pragma once
// The keys the game reads: the main-row digits, the keypad digits, letters, left Control, Escape,
// the Left and Right arrows, Space and the function keys F1 to F4 and F11.
#include <optional>
#include <string_view>

namespace eng {

enum class Key {
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    LeftControl,
    Escape,
    Left,
    Right,
    Space,
    F1,
    F2,
    F3,
    F4,
    F11,
    Count
};

// Names as scripts write them: "0".."9", "Keypad0".."Keypad9", "A".."Z", "LeftControl", "Escape",
// "Left", "Right", "Space", "F1".."F4", "F11".
std::string_view keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);

} // namespace eng
