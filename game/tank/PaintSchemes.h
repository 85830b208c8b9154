#pragma once
// The six paint schemes of the tank, numbered 0 to 5: a body tint and a barrel tint, each three
// channels from 0 to 1. The colour scene offers them to the player; the tank's developer keys
// write them straight into the saved tints.
namespace game {

struct PaintScheme {
    float body[3];
    float barrel[3];
};

inline constexpr PaintScheme kPaintSchemes[6] = {
    {{0, 0.8784314f, 0}, {0, 0.627451f, 0}},
    {{0.78431374f, 0.78431374f, 0}, {0.5019608f, 0.5019608f, 0}},
    {{1, 1, 1}, {0.7058824f, 0.7058824f, 0.7058824f}},
    {{1, 1, 0}, {0.78431374f, 0.78431374f, 0}},
    {{1, 0, 0}, {0.78431374f, 0, 0}},
    {{0.5019608f, 0.5019608f, 0.5019608f}, {0.2509804f, 0.2509804f, 0.2509804f}},
};

} // namespace game
