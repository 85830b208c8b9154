#pragma once
// Every object template of the play scenes. They live for the whole process (components hold
// plain pointers to them), are built on first use, and refer to one another by address.
#include "engine/core/Template.h"

#include <array>

namespace eng {
class World;
}

namespace content {

struct Templates {
    // Shell and its four impacts, with their effects.
    eng::Template shell, strikeAP, strikeAPG, blastHE, blastHEG;
    eng::Template hitEffect, hitEffectGold, blastEffect, blastEffectGold, fireSound;
    // Blocks by hit points 1, 2, 3, 4, 7, plain then gold; the spawner that picks one.
    std::array<eng::Template, 5> blocks, goldBlocks;
    eng::Template spawner;
    eng::Template grass;
    // Pickup feedback over a destroyed gold block.
    eng::Template pickupText, pickupSound;
    // Stage walls: a fixed or turning wall, and a stretching one. Both stand along their local x
    // axis from their origin; the stage sets their length and motion after cloning.
    eng::Template freeWall, shortWall;
};

const Templates& templates();

// Hit points of the five block levels, in the order of Templates::blocks.
inline constexpr std::array<int, 5> kBlockLevels = {1, 2, 3, 4, 7};

// Physics layers of the play scenes.
namespace layer {
inline constexpr int kWalls = 8; // the aiming ray's layer
inline constexpr int kBlocks = 9;
inline constexpr int kShells = 10;
inline constexpr int kImpacts = 11;
inline constexpr int kGrass = 12;
} // namespace layer

// Which layers meet: shells meet blocks and walls; impacts meet blocks, walls and grass.
void setPlayLayers(eng::World& world);

// Sorting orders of the playfield, back to front.
namespace order {
inline constexpr int kBackground = -100;
inline constexpr int kGrass = -20;
inline constexpr int kLoseLine = -10;
inline constexpr int kAimLine = -5;
inline constexpr int kBlock = 0;
inline constexpr int kShield = 1;
inline constexpr int kGoldMark = 2;
inline constexpr int kShell = 5;
inline constexpr int kImpact = 6;
inline constexpr int kEffect = 7;
inline constexpr int kWall = 8;
inline constexpr int kTank = 10;
} // namespace order

} // namespace content
