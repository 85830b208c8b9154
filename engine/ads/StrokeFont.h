#pragma once
// A tiny stroke font for the video stand-in's overlay: the digits and the capitals of "REWARDED
// VIDEO" and "SKIP", drawn as thick line segments with SDL_RenderGeometry. It keeps the overlay
// free of the font machinery of the UI module. Glyphs sit on a 4 x 6 grid; other characters draw
// as blanks.
#include <SDL.h>

#include <string_view>
#include <vector>

namespace eng::strokefont {

struct Style {
    float height;    // pixels from the top of a capital to its baseline
    float thickness; // pixels
    SDL_Color color;
};

// Width in pixels of text drawn at this style (advance of every character, no trailing gap).
float width(std::string_view text, const Style& style);

// Appends the triangles of text, with its top-left corner at (x, y) in window pixels.
void append(std::vector<SDL_Vertex>& out, std::string_view text, float x, float y, const Style& style);

// Draws text centred on (cx, cy).
void drawCentred(SDL_Renderer* r, std::string_view text, float cx, float cy, const Style& style);

} // namespace eng::strokefont
