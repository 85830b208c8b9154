#include "content/Templates.h"

#include "content/Kit.h"
#include "content/ShellTuning.h"
#include "content/Texts.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteTween.h"
#include "engine/runtime/Services.h"
#include "game/arena/FreeWall.h"
#include "game/arena/ShortWall.h"
#include "game/blocks/BlockHP.h"
#include "game/blocks/BlockShield.h"
#include "game/blocks/BlockSpawner.h"
#include "game/contracts/Contracts.h"
#include "game/shells/CannonBullet.h"
#include "game/shells/DestroySelf.h"
#include "game/shells/Explosion.h"
#include "game/shells/GetAmmoSound.h"
#include "game/shells/GetAmmoText.h"
#include "game/shells/Puncture.h"

namespace content {
namespace {

using eng::Color;
using eng::GameObject;
using kit::sprite;

constexpr float kBlockSize = 0.42f;
constexpr float kShellRadius = 0.08f;

eng::AudioClipRef clip(GameObject& o, std::string_view name) {
    auto* audio = o.world().service<eng::AudioSystem>();
    return audio ? audio->clip(name) : nullptr;
}

// A sound that plays once from where it is made; muted with the sound switch by DestroySelf.
void oneShotSound(GameObject& o, std::string_view clipName, float volume, float seconds) {
    auto& src = o.addComponent<eng::AudioSource>();
    src.clip = clip(o, clipName);
    src.playOnAwake = true;
    src.volume = volume;
    o.addComponent<game::DestroySelf>().time = seconds;
}

// A sprite that grows and fades, then removes itself.
void effect(GameObject& o, const char* spriteName, float size, Color color, float seconds, float growTo,
            float spin = 0) {
    sprite(o, spriteName, {size, size}, color, order::kEffect);
    auto& tween = o.addComponent<eng::SpriteTween>();
    tween.seconds = seconds;
    tween.fromScale = 0.4f;
    tween.toScale = growTo;
    tween.spinDegreesPerSecond = spin;
    o.addComponent<game::DestroySelf>().time = seconds;
}

void buildStrike(GameObject& o, const tuning::StrikeTuning& t, const eng::Template& hit, Color streak) {
    o.setLayer(layer::kImpacts);
    o.addComponent<eng::CapsuleCollider>();
    sprite(o, "spark", {t.width * 1.4f, game::Puncture::kLength * 1.2f}, streak, order::kImpact);
    auto& p = o.addComponent<game::Puncture>();
    p.range = t.width;
    p.time = t.seconds;
    p.damage = t.damage;
    p.effectOBJ = &hit;
}

void buildBlast(GameObject& o, const tuning::BlastTuning& t, const eng::Template& look) {
    o.setLayer(layer::kImpacts);
    o.addComponent<eng::CircleCollider>();
    auto& e = o.addComponent<game::Explosion>();
    e.range = t.radius;
    e.damage = t.damage;
    e.effectOBJ = &look;
}

// Block tints: the body is a soft slate so the shield colour reads at a glance; gold blocks are warm.
constexpr Color kBlockBody{0.80f, 0.84f, 0.92f, 1};
constexpr Color kGoldBody{1.0f, 0.86f, 0.45f, 1};

void buildBlock(GameObject& o, int hitPoints, bool gold, const Templates& all) {
    o.setTag(std::string(game::tags::kBlocks));
    o.setLayer(layer::kBlocks);
    o.addComponent<eng::BoxCollider>().size = {kBlockSize, kBlockSize};
    sprite(o, "block", {kBlockSize, kBlockSize}, gold ? kGoldBody : kBlockBody, order::kBlock);
    auto& hp = o.addComponent<game::BlockHP>();
    hp.blockHP = hitPoints;
    hp.isG = gold;
    hp.ammoGetText = &all.pickupText;
    auto& shield = o.world().create(std::string(game::children::kShield), &o.transform());
    sprite(shield, "shield", {kBlockSize, kBlockSize}, {1, 1, 1, 0}, order::kShield);
    shield.addComponent<game::BlockShield>();
    shield.transform().setLocalScale({1.2f, 1.2f, 0});
    auto& mark = o.world().create(std::string(game::children::kGoldMark), &o.transform());
    sprite(mark, "gold_mark", {kBlockSize * 0.55f, kBlockSize * 0.55f}, {1, 1, 1, 0}, order::kGoldMark);
}

// A wall object: tagged "FreeWall" on the aiming ray's layer, so shells burst on it, piercing
// strikes flash on it and the aiming line stops at it. The line is the wall as the player sees it;
// the pivot cap marks the end it turns about.
constexpr Color kFreeWallColor{0.62f, 0.74f, 0.92f, 1};
constexpr Color kShortWallColor{0.98f, 0.62f, 0.32f, 1};
constexpr float kWallLineWidth = 0.12f;

void buildWallParts(GameObject& o, Color color) {
    o.setTag(std::string(game::tags::kFreeWall));
    o.setLayer(layer::kWalls);
    o.addComponent<eng::BoxCollider>();
    eng::World& w = o.world();
    auto& line =
        w.create(std::string(game::children::kWallLine), &o.transform()).addComponent<eng::LineRenderer>();
    line.width = kWallLineWidth;
    line.color = color;
    line.sortingOrder = order::kWall;
    GameObject& pivot = w.create(std::string(game::children::kWallPos1), &o.transform());
    sprite(pivot, "shield", {0.24f, 0.24f}, color, order::kWall + 1);
    w.create(std::string(game::children::kWallPos2), &o.transform());
}

// The recipes capture the address of the one Templates instance, so they can point at each other.
void fill(Templates& t) {
    Templates* all = &t;
    t.fireSound = {"FireSound", [](GameObject& o) { oneShotSound(o, "fire", 0.8f, 1.0f); }};
    t.hitEffect = {"HitEffect", [](GameObject& o) {
                       effect(o, "spark", 0.45f, {1, 0.95f, 0.75f, 1}, 0.25f, 1.3f, 180);
                       oneShotSound(o, "pierce", 0.55f, 0.5f);
                   }};
    t.hitEffectGold = {"HitEffectGold", [](GameObject& o) {
                           effect(o, "spark", 0.65f, {1, 0.82f, 0.3f, 1}, 0.32f, 1.4f, 240);
                           oneShotSound(o, "pierce", 0.7f, 0.5f);
                       }};
    t.blastEffect = {"BlastEffect", [](GameObject& o) {
                         effect(o, "blast", tuning::kHE.radius * 2.4f, {1, 0.75f, 0.35f, 1}, 0.45f, 1.1f);
                         oneShotSound(o, "blast", 0.8f, 1.0f);
                     }};
    t.blastEffectGold = {"BlastEffectGold", [](GameObject& o) {
                             effect(o, "blast", tuning::kHEG.radius * 2.4f, {1, 0.85f, 0.3f, 1}, 0.6f, 1.15f);
                             oneShotSound(o, "blast", 1.0f, 1.2f);
                         }};
    t.pickupSound = {"GetAmmoSound", [](GameObject& o) {
                         auto& src = o.addComponent<eng::AudioSource>();
                         src.volume = 0.8f;
                         auto& s = o.addComponent<game::GetAmmoSound>();
                         for (const char* name : {"pickup1", "pickup2", "pickup3"})
                             if (auto c = clip(o, name)) s.clips.push_back(c);
                         o.addComponent<game::DestroySelf>().time = 1.5f;
                     }};
    t.grass = {"Grass", [](GameObject& o) {
                   o.setTag(std::string(game::tags::kGrass));
                   o.setLayer(layer::kGrass);
                   o.addComponent<eng::CircleCollider>().radius = 0.1f;
                   sprite(o, "grass", {0.26f, 0.22f}, {1, 1, 1, 0.9f}, order::kGrass);
               }};
    t.pickupText = {"GetAmmoText", [all](GameObject& o) {
                        kit::label(o, say(o.world(), Say::PickupText), 34, kit::colors::kGold, {260, 60},
                                   eng::TextAlign::MiddleCenter, true);
                        o.addComponent<game::GetAmmoText>().ammoSound = &all->pickupSound;
                    }};
    t.strikeAP = {"AP", [all](GameObject& o) {
                      buildStrike(o, tuning::kAP, all->hitEffect, {0.85f, 0.9f, 1, 0.9f});
                  }};
    t.strikeAPG = {"APG", [all](GameObject& o) {
                       buildStrike(o, tuning::kAPG, all->hitEffectGold, {1, 0.85f, 0.35f, 0.95f});
                   }};
    t.blastHE = {"HE", [all](GameObject& o) { buildBlast(o, tuning::kHE, all->blastEffect); }};
    t.blastHEG = {"HEG", [all](GameObject& o) { buildBlast(o, tuning::kHEG, all->blastEffectGold); }};
    t.shell = {
        "Shell", [all](GameObject& o) {
            o.setTag(std::string(game::tags::kBullet));
            o.setLayer(layer::kShells);
            o.addComponent<eng::CircleCollider>().radius = kShellRadius;
            static constexpr const char* kSprites[4] = {"shell_ap", "shell_apg", "shell_he", "shell_heg"};
            for (int k = 0; k < 4; ++k) {
                auto& child = o.world().create(std::string(game::children::kShellSprites[k]), &o.transform());
                sprite(child, kSprites[k], {0.16f, 0.32f}, {1, 1, 1, 1}, order::kShell).setEnabled(k == 0);
            }
            auto& b = o.addComponent<game::CannonBullet>();
            b.AP = &all->strikeAP;
            b.APG = &all->strikeAPG;
            b.HE = &all->blastHE;
            b.HEG = &all->blastHEG;
            o.world().instantiate(all->fireSound, o.transform().position(), 0, &o.transform());
        }};
    t.freeWall = {"FreeWall", [](GameObject& o) {
                      buildWallParts(o, kFreeWallColor);
                      o.addComponent<game::FreeWall>();
                  }};
    t.shortWall = {"ShortWall", [](GameObject& o) {
                       buildWallParts(o, kShortWallColor);
                       o.addComponent<game::ShortWall>();
                   }};
    for (size_t i = 0; i < kBlockLevels.size(); ++i) {
        const int hp = kBlockLevels[i];
        t.blocks[i] = {"Block" + std::to_string(hp),
                       [all, hp](GameObject& o) { buildBlock(o, hp, false, *all); }};
        t.goldBlocks[i] = {"Block" + std::to_string(hp) + "G",
                           [all, hp](GameObject& o) { buildBlock(o, hp, true, *all); }};
    }
    t.spawner = {"BlockSpawner", [all](GameObject& o) {
                     o.setTag(std::string(game::tags::kBlockSpawner));
                     auto& s = o.addComponent<game::BlockSpawner>();
                     s.b1 = &all->blocks[0];
                     s.b2 = &all->blocks[1];
                     s.b3 = &all->blocks[2];
                     s.b4 = &all->blocks[3];
                     s.b7 = &all->blocks[4];
                     s.b1G = &all->goldBlocks[0];
                     s.b2G = &all->goldBlocks[1];
                     s.b3G = &all->goldBlocks[2];
                     s.b4G = &all->goldBlocks[3];
                     s.b7G = &all->goldBlocks[4];
                 }};
}

} // namespace

const Templates& templates() {
    static Templates t;
    static const bool filled = (fill(t), true);
    (void)filled;
    return t;
}

void setPlayLayers(eng::World& world) {
    auto& physics = eng::physics(world);
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            physics.setLayersMeet(a, b, false);
    const std::pair<int, int> meet[] = {
        {layer::kShells, layer::kBlocks}, {layer::kShells, layer::kWalls},  {layer::kImpacts, layer::kBlocks},
        {layer::kImpacts, layer::kWalls}, {layer::kImpacts, layer::kGrass},
    };
    for (auto [a, b] : meet)
        physics.setLayersMeet(a, b, true);
}

} // namespace content
