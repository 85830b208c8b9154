#include "engine/core/Excerpt.h"

#include <cstdint>
#include <fmt/format.h>

namespace eng {
namespace {

// Length of the well-formed UTF-8 sequence at the start of s, or 0 if it is not one. Overlong
// forms, surrogates and code points above U+10FFFF are not well formed.
size_t utf8Length(std::string_view s, char32_t& codePoint) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (s.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char b = byte(i);
        if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return 0;
        codePoint = codePoint << 6 | (b & 0x3F);
    }
    return length;
}

// Characters a reader cannot see or that reorder the text around them: C1 controls, zero-width
// and direction marks, the line and paragraph separators, the byte-order mark.
bool invisible(char32_t c) {
    constexpr struct {
        char32_t first, last;
    } kRanges[] = {{0x80, 0x9F},     {0xAD, 0xAD},     {0x200B, 0x200F}, {0x2028, 0x202E},
                   {0x2060, 0x206F}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}};
    for (const auto& r : kRanges)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

void appendEscaped(std::string& out, unsigned char c) {
    switch (c) {
    case '"':
        out += "\\\"";
        break;
    case '\\':
        out += "\\\\";
        break;
    case '\t':
        out += "\\t";
        break;
    case '\n':
        out += "\\n";
        break;
    case '\r':
        out += "\\r";
        break;
    default:
        if (c < 0x20 || c == 0x7F)
            out += fmt::format("\\x{:02x}", c);
        else
            out += static_cast<char>(c);
    }
}

} // namespace

std::string quotedExcerpt(std::string_view text) {
    std::string out = "\"";
    size_t shown = 0, at = 0;
    while (at < text.size() && shown < kExcerptChars) {
        const auto c = static_cast<unsigned char>(text[at]);
        char32_t codePoint = 0;
        if (c < 0x80) {
            appendEscaped(out, c);
            at += 1;
        } else if (const size_t length = utf8Length(text.substr(at), codePoint); length == 0) {
            out += fmt::format("\\x{:02x}", c);
            at += 1;
        } else {
            if (invisible(codePoint))
                out += fmt::format("\\u{{{:04x}}}", static_cast<uint32_t>(codePoint));
            else
                out.append(text.substr(at, length));
            at += length;
        }
        ++shown;
    }
    out += '"';
    if (at < text.size()) {
        out.insert(out.size() - 1, "...");
        out += fmt::format(" ({} bytes)", text.size());
    }
    return out;
}

} // namespace eng
