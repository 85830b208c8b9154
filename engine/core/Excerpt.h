#pragma once
// Quotes text that came from outside (a command-line value, a word of an input file) for a one-line
// message. Whatever the text holds, the result is short, printable and unambiguous: at most
// kExcerptChars characters are shown, control bytes, bytes that are not UTF-8 and invisible
// characters are escaped, and a cut text says how long it really was.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

inline constexpr size_t kExcerptChars = 40;

// "text" with escapes, or "first 40 characters..." (N bytes) for longer text.
std::string quotedExcerpt(std::string_view text);

} // namespace eng
