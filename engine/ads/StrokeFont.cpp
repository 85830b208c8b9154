/*
 * Text becomes coloured triangles without a texture: a character's polylines are looked up, scaled
 * from the half-unit grid to pixels, and their segments widened into quads. drawCentred measures
 * the text with width, lets append fill a vertex list from the resulting top-left corner, and
 * submits it in one geometry call. No state is kept between calls.
 */
#include "engine/ads/StrokeFont.h"
#include "engine/render/DrawCalls.h"

#include <cmath>

namespace eng::strokefont {
namespace {

// Each glyph is polylines separated by spaces; a point is two hex digits, x then y, on a grid of
// half units (x 0-8, y 0-c), y down.
struct Glyph {
    char c;
    const char* strokes;
};
// Digits must be lower case and come in whole pairs: append takes two characters per point, so an
// odd one at the end would carry it past the terminator.
constexpr Glyph kGlyphs[] = {
    {'0', "00808c0c00"},
    {'1', "22404c 2c6c"},
    {'2', "008086060c8c"},
    {'3', "00808c0c 0686"},
    {'4', "000686 808c"},
    {'5', "800006868c0c"},
    {'6', "80000c8c8606"},
    {'7', "00808c"},
    {'8', "00808c0c00 0686"},
    {'9', "86060000808c0c"},
    {'A', "0c0440848c 0787"},
    {'D', "005083895c0c00"},
    {'E', "80000c8c 0666"},
    {'I', "404c 2060 2c6c"},
    {'K', "000c 80068c"},
    {'O', "2060828a6c2c0a0220"},
    {'P', "0c00808606"},
    {'R', "0c00808606 368c"},
    {'S', "81701001051676878b7c1c0b"},
    {'V', "004c80"},
    {'W', "002c456c80"},
};
constexpr float kGlyphWidth = 4, kAdvance = 5.5f, kSpaceAdvance = 3.5f;

const char* strokesOf(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return g.strokes;
    return nullptr;
}

float hex(char c) {
    return static_cast<float>(c <= '9' ? c - '0' : c - 'a' + 10);
}

// A segment as a quad, lengthened by half the thickness at both ends so corners close.
void segment(std::vector<SDL_Vertex>& out, SDL_FPoint a, SDL_FPoint b, float thickness, SDL_Color color) {
    float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A zero-length segment has no direction, and the divisions below would give NaN corners.
    if (length <= 0) return;
    const float h = thickness / 2;
    // From here (dx, dy) is half the thickness along the line and (-dy, dx) the same across it:
    // (0,0) to (10,0) at thickness 2 gives corners spanning (-1,-1) to (11,1).
    dx = dx / length * h;
    dy = dy / length * h;
    const SDL_FPoint p[4] = {{a.x - dx - dy, a.y - dy + dx},
                             {a.x - dx + dy, a.y - dy - dx},
                             {b.x + dx + dy, b.y + dy - dx},
                             {b.x + dx - dy, b.y + dy + dx}};
    for (int i : {0, 1, 2, 0, 2, 3})
        out.push_back({p[i], color, {0, 0}});
}

} // namespace

float width(std::string_view text, const Style& style) {
    if (text.empty()) return 0;
    float units = 0;
    for (char c : text)
        units += c == ' ' ? kSpaceAdvance : kAdvance;
    // The last character counts by its glyph width, not its advance: "SKIP" at height 24 is 4 *
    // 5.5 - 1.5 = 20.5 units, or 82 pixels.
    units -= (text.back() == ' ' ? kSpaceAdvance : kAdvance) - kGlyphWidth;
    return units * style.height / 6;
}

void append(std::vector<SDL_Vertex>& out, std::string_view text, float x, float y, const Style& style) {
    const float half = style.height / 12; // pixels per half unit of the grid
    for (char c : text) {
        if (const char* s = strokesOf(c)) {
            bool havePrevious = false;
            SDL_FPoint previous{};
            for (; *s; ++s) {
                if (*s == ' ') {
                    // The next point starts a new polyline instead of being joined to the last
                    // one.
                    havePrevious = false;
                    continue;
                }
                const SDL_FPoint p{x + hex(s[0]) * half, y + hex(s[1]) * half};
                ++s;
                if (havePrevious) segment(out, previous, p, style.thickness, style.color);
                previous = p;
                havePrevious = true;
            }
        }
        // Advances are in whole grid units, hence the doubling; a character without a glyph still
        // moves x on.
        x += (c == ' ' ? kSpaceAdvance : kAdvance) * 2 * half;
    }
}

void drawCentred(SDL_Renderer* r, std::string_view text, float cx, float cy, const Style& style) {
    std::vector<SDL_Vertex> vertices;
    append(vertices, text, cx - width(text, style) / 2, cy - style.height / 2, style);
    if (!vertices.empty()) drawcalls::add();
    SDL_RenderGeometry(r, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

} // namespace eng::strokefont
