#pragma once
// Keys as text: which byte strings the store accepts as keys, and how a key the store refuses is
// shown in the log without passing its raw bytes on.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng::prefs {

// True for well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or code points
// past U+10FFFF.
bool isUtf8(std::string_view text);

// text for a log line: at most maxBytes of it, with control bytes, backslashes and bytes that are not
// UTF-8 written as \xHH, and "..." when it was cut.
std::string printable(std::string_view text, std::size_t maxBytes = 48);

} // namespace eng::prefs
