#pragma once
// UTF-8 to code points, for checking that the font has a glyph for every character of a text.
#include <string>
#include <string_view>

namespace eng {

// Malformed bytes come out as U+FFFD, one per byte, so a broken label is reported rather than skipped.
std::u32string decodeUtf8(std::string_view text);

} // namespace eng
