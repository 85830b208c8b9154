#pragma once
// Pictures for the front-end scenes, composed from the game's own sprites as UI images: the tank
// in a paint scheme, a block with its shield, a dotted aiming line.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

#include <initializer_list>

namespace content::art {

// The tank, body `width` wide, centred at `at`, its turret turned by `turn` degrees
// (counter-clockwise), in the given body and barrel tints.
void tankPicture(eng::World& world, eng::Transform* parent, eng::Vec2 at, float width, eng::Color body,
                 eng::Color barrel, float turn = 0);

// A block `size` wide with the shield of its hit points; gold blocks carry the gold mark.
void blockPicture(eng::World& world, eng::Transform* parent, eng::Vec2 at, float size, int hitPoints,
                  bool gold = false);

// Dots every `step` pixels along the broken line through `points`, as the aiming line draws.
void dottedPath(eng::World& world, eng::Transform* parent, std::initializer_list<eng::Vec2> points,
                eng::Color color, float step = 22);

} // namespace content::art
