#pragma once
// Every object template of the play scenes. They live for the whole process (components hold
// plain pointers to them), are built on first use, and refer to one another by address.
#include "content/ShellTuning.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/blocks/BlockSpawner.h"
#include "game/contracts/Contracts.h"

#include <array>

namespace eng {
class GameObject;
class World;
} // namespace eng

namespace content {

struct Templates {
    // Shell and its four impacts, with their effects.
    eng::Template shell, strikeAP, strikeAPG, blastHE, blastHEG;
    eng::Template hitEffect, hitEffectGold, blastEffect, blastEffectGold, fireSound;
    // A block hit and a block breaking; a new wave arriving.
    eng::Template hitSound, breakSound, waveSound;
    // Blocks by hit points 1, 2, 3, 4, 7, plain then gold; the spawner that picks one.
    std::array<eng::Template, game::BlockSpawner::kLevels.size()> blocks, goldBlocks;
    eng::Template spawner;
    eng::Template grass;
    // Pickup feedback over a destroyed gold block.
    eng::Template pickupText, pickupSound;
    // Stage walls: a fixed or turning wall, and a stretching one. Both stand along their local x
    // axis from their origin; the stage sets their length and motion after cloning.
    eng::Template freeWall, shortWall;
};

const Templates& templates();

// The recipes behind the playfield templates, open to whatever builds the same objects to other
// figures (the field soak benchmark does, with its own sizes and impacts).
namespace recipes {
inline constexpr float kBlockSize = 0.42f;
inline constexpr float kShellRadius = 0.08f;
inline constexpr eng::Color kStreakAP{0.85f, 0.9f, 1, 0.9f};
inline constexpr eng::Color kStreakAPG{1, 0.85f, 0.35f, 0.95f};

// The impact a shell leaves, by its kind.
struct ShellImpacts {
    eng::TemplateRef ap, apg, he, heg;
};

// A shell trigger with one sprite child per kind, and its fire sound.
void shell(eng::GameObject& o, const ShellImpacts& impacts, const eng::Template& fireSound,
           float radius = kShellRadius);
void strike(eng::GameObject& o, const tuning::StrikeTuning& t, const eng::Template& hit, eng::Color streak);
void blast(eng::GameObject& o, const tuning::BlastTuning& t, const eng::Template& look);
void block(eng::GameObject& o, int hitPoints, bool gold, const eng::Template& pickupText,
           float size = kBlockSize);
void grass(eng::GameObject& o);
} // namespace recipes

// Physics layers of the play scenes.
namespace layer = game::layers;

// Which layers meet: shells meet blocks and walls; impacts meet blocks, walls and grass.
void setPlayLayers(eng::World& world);

// Sorting orders of the playfield, back to front.
namespace order {
inline constexpr int kBackground = -100;
inline constexpr int kGrass = -20;
inline constexpr int kLoseLine = -10;
inline constexpr int kAimLine = -5;
inline constexpr int kBlock = 0;
inline constexpr int kShieldEdge = kBlock; // lies around the block, never over it
inline constexpr int kShield = 1;
inline constexpr int kGoldMark = 2;
inline constexpr int kHitPoints = 3;
inline constexpr int kShell = 5;
inline constexpr int kImpact = 6;
inline constexpr int kEffect = 7;
inline constexpr int kWall = 8;
inline constexpr int kTank = 10;
} // namespace order

} // namespace content
