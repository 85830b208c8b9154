/*
 * Walks text one UTF-8 sequence at a time, either to accept or refuse the whole string or to build
 * a shortened, escaped copy of it. Both walks ask sequenceLength about the front of what remains
 * and step by its answer, so they agree on what is well formed. A result of 0 ends the check, but
 * costs the copy just one escaped byte.
 */
#include "engine/prefs/KeyText.h"

#include <fmt/format.h>

namespace eng::prefs {
namespace {
// Length of the well-formed UTF-8 sequence at the start of text, or 0 when there is none.
std::size_t sequenceLength(std::string_view text) {
    // Read as unsigned, since where char is signed 0xC3 would compare below 0x80 and pass for
    // ASCII.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;  // overlong
        if (lead == 0xED) high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;  // overlong
        if (lead == 0xF4) high = 0x8F; // past U+10FFFF
    } else {
        return 0;
    }
    // The size test comes first, so a sequence cut off at the end is refused before byte(1) is
    // read.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}
} // namespace

bool isUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = sequenceLength(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

std::string printable(std::string_view text, std::size_t maxBytes) {
    std::string shown;
    std::size_t used = 0;
    while (used < text.size() && used < maxBytes) {
        const std::string_view rest = text.substr(used);
        const std::size_t length = sequenceLength(rest);
        const auto lead = static_cast<unsigned char>(rest[0]);
        if (length == 0 || lead < 0x20 || lead == 0x7F || lead == '\\') {
            shown += fmt::format("\\x{:02x}", lead);
            ++used;
        } else {
            // The limit counts bytes of text, not of output, and splits no character: at 47 of 48,
            // a two-byte one is left out.
            if (used + length > maxBytes) break;
            shown.append(rest.substr(0, length));
            used += length;
        }
    }
    if (used < text.size()) shown += "...";
    return shown;
}

} // namespace eng::prefs
