#pragma once
// Numbers read from text the game takes in (input scripts, the unsaved-changes file): the whole
// text must be the number, nothing before or after it.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

namespace eng {

template <class Int> bool parseWhole(std::string_view text, Int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Floats go through strtof, since the browser's standard library has no floating-point from_chars;
// the game never changes the C locale, so the decimal point is always '.'. A value too small for
// a float reads as the nearest one (subnormal or zero); one too large for it is refused.
inline bool parseFloat(std::string_view text, float& out) {
    if (text.empty() || text.front() == ' ' || text.front() == '\t' || text.front() == '+') return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    out = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    return errno == 0 || (errno == ERANGE && std::isfinite(out));
}

} // namespace eng
