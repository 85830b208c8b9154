/*
 * Assembles the playfield's objects in code, from shells and their impacts to blocks, walls and
 * grass. The recipes put colliders, sprites and behaviour on an empty object; fill wraps them,
 * with their figures, in named templates, and templates() hands out the one filled set. The
 * templates form chains: a shell points at four impacts, each impact at its effect, a block at its
 * pickup text and that text at its sound. Because these links are addresses inside the one set, it
 * must never be copied or moved. setPlayLayers stands apart and decides per world which of the
 * layers given here can touch.
 */
#include "content/Templates.h"

#include "content/Kit.h"
#include "content/ShellLooks.h"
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
#include "game/blocks/HitPointMarks.h"
#include "game/contracts/Contracts.h"
#include "game/shells/CannonBullet.h"
#include "game/shells/DestroySelf.h"
#include "game/shells/Explosion.h"
#include "game/shells/GetAmmoSound.h"
#include "game/shells/GetAmmoText.h"
#include "game/shells/Puncture.h"

#include <algorithm>
#include <span>

namespace content {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Name;
using kit::sprite;

// The names and tags a field gives its blocks and shells over and over, interned once.
struct FieldNames {
    Name::Spelling blocks = Name::spell(game::tags::kBlocks);
    Name::Spelling bullet = Name::spell(game::tags::kBullet);
    Name::Spelling shield = Name::spell(game::children::kShield);
    Name::Spelling shieldEdge = Name::spell(game::kShieldEdge);
    Name::Spelling goldMark = Name::spell(game::children::kGoldMark);
    // The size follows kHitPointDigits, but the entries are written out by hand: a longer list of
    // digit names needs an entry added here too.
    std::array<Name::Spelling, std::size(game::kHitPointDigits)> digits = {
        Name::spell(game::kHitPointDigits[0]), Name::spell(game::kHitPointDigits[1])};
};

// The function-local static spells the names at the first call, not at program start, and every
// later block and shell shares them.
const FieldNames& fieldNames() {
    static const FieldNames names;
    return names;
}

// Gives null when the world has no audio service. Callers may store the null: removeWhenDone
// passes over it and the pickup sound leaves it out of its list.
eng::AudioClipRef clip(GameObject& o, std::string_view name) {
    auto* audio = o.world().service<eng::AudioSystem>();
    return audio ? audio->clip(name) : nullptr;
}

// A sound that plays once from where it is made.
eng::AudioSource& oneShotSound(GameObject& o, std::string_view clipName, float volume) {
    auto& src = o.addComponent<eng::AudioSource>();
    src.clip = clip(o, clipName);
    src.playOnAwake = true;
    src.volume = volume;
    // Returned so that the caller can time the object's removal by the clip just set.
    return src;
}

// A sprite that grows and fades over `seconds`.
void effectSprite(GameObject& o, const char* spriteName, float size, Color color, float seconds, float growTo,
                  float spin = 0) {
    sprite(o, {.sprite = spriteName, .size = {size, size}, .color = color, .order = order::kEffect});
    auto& tween = o.addComponent<eng::SpriteTween>();
    tween.seconds = seconds;
    // The scale starts at 0.4 of the given size and ends at growTo. The plain hit spark, size 0.45
    // and growTo 1.3, goes from 0.18 to 0.585 units across.
    tween.fromScale = 0.4f;
    tween.toScale = growTo;
    tween.spinDegreesPerSecond = spin;
}

// The device starts a sound up to one mixing buffer (about 23 ms) after it is asked to; the
// object waits that much longer so the clip's tail is not cut.
constexpr float kSoundStartLag = 0.05f;

// The one DestroySelf of an effect object: it mutes the object's sound with the sound switch and
// removes the object once its sprite has faded and its clip has finished, since removing the object
// stops the sound.
void removeWhenDone(GameObject& o, float spriteSeconds, std::span<const eng::AudioClipRef> clips) {
    // The sprite's time is the least the object lives, and each clip can only lengthen it. A 0.25
    // s sprite with a 0.40 s clip gives 0.45 s; with a 0.15 s clip, which needs 0.20 s, it stays
    // at 0.25 s. Null clips are skipped, so without audio the sprite alone decides.
    float seconds = spriteSeconds;
    for (const eng::AudioClipRef& c : clips)
        if (c) seconds = std::max(seconds, c->seconds() + kSoundStartLag);
    o.addComponent<game::DestroySelf>().time = seconds;
}

void removeWhenDone(GameObject& o, float spriteSeconds, const eng::AudioSource& sound) {
    // Views the source's own clip as a list of one, without a copy, and passes it to the overload
    // above.
    removeWhenDone(o, spriteSeconds, std::span(&sound.clip, 1));
}

// An effect of the impacts: a sprite that grows and fades, with its sound.
void soundingEffect(GameObject& o, const char* spriteName, float size, Color color, float seconds,
                    float growTo, float spin, std::string_view clipName, float volume) {
    // The same seconds drive the tween and serve as the lower limit of the object's life, so the
    // fade is never cut. The sound has to be added before removeWhenDone, which reads its clip.
    effectSprite(o, spriteName, size, color, seconds, growTo, spin);
    const auto& sound = oneShotSound(o, clipName, volume);
    removeWhenDone(o, seconds, sound);
}

} // namespace

namespace recipes {

// The shell only carries references to its impacts and the caller keeps them alive. The fire sound
// is cloned while the recipe runs, at the position the object has at that moment, so each shell
// built brings exactly one.
void shell(GameObject& o, const ShellImpacts& impacts, const eng::Template& fireSound, float radius) {
    const FieldNames& names = fieldNames();
    o.setTag(names.bullet);
    o.setLayer(layer::kShells);
    o.addComponent<eng::CircleCollider>().radius = radius;
    // Index k pairs kShellLooks with spriteChildNames, so the two lists must keep the same order.
    // Every look gets its child here, but just the first one is showing; another kind is shown by
    // enabling a different child.
    for (size_t k = 0; k < kShellLooks.size(); ++k) {
        auto& child = o.world().create(game::shells::spriteChildNames()[k], &o.transform());
        sprite(child, {.sprite = kShellLooks[k].shellSprite, .size = {0.16f, 0.32f}, .order = order::kShell})
            .setEnabled(k == 0);
    }
    auto& b = o.addComponent<game::CannonBullet>();
    b.AP = impacts.ap;
    b.APG = impacts.apg;
    b.HE = impacts.he;
    b.HEG = impacts.heg;
    // Its own object, not a child: a shell that bursts at once would take the sound with it.
    o.world().instantiate(fireSound, o.transform().position(), 0);
}

void strike(GameObject& o, const tuning::StrikeTuning& t, const eng::Template& hit, Color streak) {
    o.setLayer(layer::kImpacts);
    // The collider gets no size here; the strike's width goes to Puncture below as its range.
    o.addComponent<eng::CapsuleCollider>();
    // The streak is drawn 1.4 times as wide as the strike and 1.2 times Puncture::kLength long.
    // These factors change the picture alone, not the range or the damage.
    sprite(o, {.sprite = "spark",
               .size = {t.width * 1.4f, game::Puncture::kLength * 1.2f},
               .color = streak,
               .order = order::kImpact});
    auto& p = o.addComponent<game::Puncture>();
    p.range = t.width;
    p.time = t.seconds;
    p.damage = t.damage;
    // Keeps the address of the caller's template, which must outlive every strike made from it.
    p.effectOBJ = &hit;
}

// A blast has no sprite of its own: it carries the radius and damage, and what the player sees is
// the separate look template handed over as effectOBJ.
void blast(GameObject& o, const tuning::BlastTuning& t, const eng::Template& look) {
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

// Builds a small tree: the shield, digits and gold mark hang from the block, and the shield edge
// hangs from the shield. The sounds are not set here; blockSounds adds them afterwards, so other
// users of this recipe choose their own.
void block(GameObject& o, int hitPoints, bool gold, const eng::Template& pickupText, float size) {
    const FieldNames& names = fieldNames();
    o.setTag(names.blocks);
    o.setLayer(layer::kBlocks);
    // The collider is as large as the body sprite, so a block is hit where it is seen, whatever
    // size the caller picks.
    o.addComponent<eng::BoxCollider>().size = {size, size};
    sprite(o, {.sprite = "block",
               .size = {size, size},
               .color = gold ? kGoldBody : kBlockBody,
               .order = order::kBlock});
    auto& hp = o.addComponent<game::BlockHP>();
    hp.blockHP = hitPoints;
    hp.isG = gold;
    hp.ammoGetText = &pickupText;
    // The shield sprite is enabled but has zero alpha, so it stays unseen until its colour is
    // changed.
    auto& shield = o.world().create(names.shield, &o.transform());
    sprite(shield,
           {.sprite = "shield", .size = {size, size}, .color = {1, 1, 1, 0}, .order = order::kShield});
    shield.addComponent<game::BlockShield>();
    // The scale also reaches the edge, which is the shield's child: at the default size of 0.42
    // both come out 0.504 wide and frame the block. Digits and gold mark are children of the block
    // and keep their own size.
    shield.transform().setLocalScale({1.2f, 1.2f, 0});
    // The marks start hidden: the block shows the ones its hit points call for once it starts.
    auto& edge = o.world().create(names.shieldEdge, &shield.transform());
    sprite(edge, {.sprite = "shield_edge",
                  .size = {size, size},
                  .color = {0.86f, 0.9f, 1, 0.75f},
                  .order = order::kShieldEdge})
        .setEnabled(false);
    // Sizes are fractions of the block: at 0.42 a digit is about 0.15 by 0.20. The picture digit0
    // is just a starting value, since these sprites begin disabled.
    for (const Name::Spelling& name : names.digits)
        sprite(o.world().create(name, &o.transform()),
               {.sprite = "digit0", .size = {size * 0.36f, size * 0.48f}, .order = order::kHitPoints})
            .setEnabled(false);
    // Added once the edge and the digits, the marks that start hidden, are in place.
    o.addComponent<game::HitPointMarks>();
    // Plain blocks get this child too, at zero alpha like the shield. Within this recipe the gold
    // flag changes only the body tint and isG.
    auto& mark = o.world().create(names.goldMark, &o.transform());
    sprite(mark, {.sprite = "gold_mark",
                  .size = {size * 0.55f, size * 0.55f},
                  .color = {1, 1, 1, 0},
                  .order = order::kGoldMark});
}

// Grass meets impacts but not shells under setPlayLayers, so a shell flies over it while a strike
// or blast can touch it. The collider is a little smaller than the picture.
void grass(GameObject& o) {
    o.setTag(game::tags::kGrass);
    o.setLayer(layer::kGrass);
    o.addComponent<eng::CircleCollider>().radius = 0.1f;
    sprite(o, {.sprite = "grass", .size = {0.26f, 0.22f}, .color = {1, 1, 1, 0.9f}, .order = order::kGrass});
}

} // namespace recipes

namespace {

// A wall object: tagged "FreeWall" on the aiming ray's layer, so shells burst on it, piercing
// strikes flash on it and the aiming line stops at it. The line is the wall as the player sees it;
// the pivot cap marks the end it turns about.
constexpr Color kFreeWallColor{0.62f, 0.74f, 0.92f, 1};
constexpr Color kShortWallColor{0.98f, 0.62f, 0.32f, 1};
// Width of the drawn line alone; the wall's box collider does not take its size from it.
constexpr float kWallLineWidth = 0.12f;

// Shared by both kinds of wall, so a stretching wall carries the FreeWall tag as well, and code
// that tests the tag treats the two alike. The component that tells them apart is added by the
// caller.
void buildWallParts(GameObject& o, Color color) {
    o.setTag(game::tags::kFreeWall);
    o.setLayer(layer::kWalls);
    // Left without a size, as a wall's length is known only after cloning.
    o.addComponent<eng::BoxCollider>();
    eng::World& w = o.world();
    auto& line = w.create(game::children::kWallLine, &o.transform()).addComponent<eng::LineRenderer>();
    line.width = kWallLineWidth;
    line.color = color;
    line.sortingOrder = order::kWall;
    // The cap is drawn one step above the line, at 9, which still keeps it below the tank at 10.
    // The second end, made below, is a bare marker without a sprite.
    GameObject& pivot = w.create(game::children::kWallPos1, &o.transform());
    sprite(pivot, {.sprite = "shield", .size = {0.24f, 0.24f}, .color = color, .order = order::kWall + 1});
    w.create(game::children::kWallPos2, &o.transform());
}

// Call it after recipes::block on the same object: the BlockHP that recipe adds is used here
// without a null check.
void blockSounds(GameObject& block, const Templates& all) {
    auto* hp = block.getComponent<game::BlockHP>();
    hp->hitSound = &all.hitSound;
    hp->breakSound = &all.breakSound;
}

// The recipes capture the address of the one Templates instance, so they can point at each other.
void fill(Templates& t) {
    // The lambdas copy this pointer and read the members only when a recipe runs, so a recipe may
    // refer to a template that is filled in further down.
    Templates* all = &t;
    // With a sprite time of 0 the clip alone sets the object's life: a 0.5 s clip keeps it for
    // 0.55 s. The hit, break and wave sounds work the same way.
    t.fireSound = {"FireSound", [](GameObject& o) {
                       const auto& sound = oneShotSound(o, "fire", 0.55f);
                       removeWhenDone(o, 0, sound);
                   }};
    t.hitSound = {"HitSound", [](GameObject& o) {
                      const auto& sound = oneShotSound(o, "hit", 0.4f);
                      removeWhenDone(o, 0, sound);
                  }};
    t.breakSound = {"BreakSound", [](GameObject& o) {
                        const auto& sound = oneShotSound(o, "block_break", 0.6f);
                        removeWhenDone(o, 0, sound);
                    }};
    t.waveSound = {"WaveSound", [](GameObject& o) {
                       const auto& sound = oneShotSound(o, "wave", 0.6f);
                       removeWhenDone(o, 0, sound);
                   }};
    t.hitEffect = {
        "HitEffect", [](GameObject& o) {
            soundingEffect(o, "spark", 0.45f, {1, 0.95f, 0.75f, 1}, 0.25f, 1.3f, 180, "pierce", 0.45f);
        }};
    t.hitEffectGold = {
        "HitEffectGold", [](GameObject& o) {
            soundingEffect(o, "spark", 0.65f, {1, 0.82f, 0.3f, 1}, 0.32f, 1.4f, 240, "pierce", 0.55f);
        }};
    // The size comes from the blast's tuned radius, so the picture follows when the radius is
    // changed. It ends at 2.4 x 1.1 = 2.64 radii across, reaching about 1.32 radii from the
    // centre, a little past the real blast.
    t.blastEffect = {"BlastEffect", [](GameObject& o) {
                         soundingEffect(o, "blast", tuning::kHE.radius * 2.4f, {1, 0.75f, 0.35f, 1}, 0.45f,
                                        1.1f, 0, "blast", 0.6f);
                     }};
    // The gold look ends slightly larger against its own radius, at 2.4 x 1.15 = 2.76 radii
    // across, and lasts 0.6 s where the plain one lasts 0.45 s.
    t.blastEffectGold = {"BlastEffectGold", [](GameObject& o) {
                             soundingEffect(o, "blast", tuning::kHEG.radius * 2.4f, {1, 0.85f, 0.3f, 1}, 0.6f,
                                            1.15f, 0, "blast", 0.7f);
                         }};
    t.pickupSound = {"GetAmmoSound", [](GameObject& o) {
                         // The source gets neither a clip nor playOnAwake here, since the choice
                         // among the clips is left to GetAmmoSound.
                         auto& src = o.addComponent<eng::AudioSource>();
                         src.volume = 0.6f;
                         auto& s = o.addComponent<game::GetAmmoSound>();
                         // A clip that cannot be found is left out, so the list holds no nulls but
                         // may be shorter than three, or empty without audio.
                         for (const char* name : {"pickup1", "pickup2", "pickup3"})
                             if (auto c = clip(o, name)) s.clips.push_back(c);
                         // The clip is drawn when the object wakes: wait for the longest.
                         removeWhenDone(o, 0, s.clips);
                     }};
    t.grass = {"Grass", recipes::grass};
    // The text is looked up when the recipe runs, not when the templates are filled, so it follows
    // the language set at that time.
    t.pickupText = {"GetAmmoText", [all](GameObject& o) {
                        kit::label(o, {.text = say(o.world(), Say::PickupText),
                                       .fontSize = 34,
                                       .color = kit::colors::kGold,
                                       .box = {260, 60},
                                       .bold = true});
                        o.addComponent<game::GetAmmoText>().ammoSound = &all->pickupSound;
                    }};
    t.strikeAP = {
        "AP", [all](GameObject& o) { recipes::strike(o, tuning::kAP, all->hitEffect, recipes::kStreakAP); }};
    t.strikeAPG = {"APG", [all](GameObject& o) {
                       recipes::strike(o, tuning::kAPG, all->hitEffectGold, recipes::kStreakAPG);
                   }};
    t.blastHE = {"HE", [all](GameObject& o) { recipes::blast(o, tuning::kHE, all->blastEffect); }};
    t.blastHEG = {"HEG", [all](GameObject& o) { recipes::blast(o, tuning::kHEG, all->blastEffectGold); }};
    // The impacts are matched by position to ap, apg, he and heg. All four have the same type, so
    // a swapped pair would still compile and give shells the wrong impact.
    t.shell = {"Shell", [all](GameObject& o) {
                   recipes::shell(o, {&all->strikeAP, &all->strikeAPG, &all->blastHE, &all->blastHEG},
                                  all->fireSound);
               }};
    t.freeWall = {"FreeWall", [](GameObject& o) {
                      buildWallParts(o, kFreeWallColor);
                      o.addComponent<game::FreeWall>();
                  }};
    t.shortWall = {"ShortWall", [](GameObject& o) {
                       buildWallParts(o, kShortWallColor);
                       o.addComponent<game::ShortWall>();
                   }};
    for (size_t i = 0; i < game::BlockSpawner::kLevels.size(); ++i) {
        // Copied out of the list so that both lambdas can capture the value. It also makes the
        // name: 7 hit points give "Block7" and "Block7G".
        const int hp = game::BlockSpawner::kLevels[i];
        t.blocks[i] = {"Block" + std::to_string(hp), [all, hp](GameObject& o) {
                           recipes::block(o, hp, false, all->pickupText);
                           blockSounds(o, *all);
                       }};
        t.goldBlocks[i] = {"Block" + std::to_string(hp) + "G", [all, hp](GameObject& o) {
                               recipes::block(o, hp, true, all->pickupText);
                               blockSounds(o, *all);
                           }};
    }
    t.spawner = {"BlockSpawner", [all](GameObject& o) {
                     o.setTag(game::tags::kBlockSpawner);
                     auto& s = o.addComponent<game::BlockSpawner>();
                     // The fields are tied to kLevels by index: blocks[4] goes to b7 because the
                     // fifth level is 7 hit points. Reordering the levels would put the wrong
                     // block behind a field, and a new level needs its own pair of lines here.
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
    // The set is filled in place, once, after it has its final address, which the recipes then
    // capture. Nothing called from fill may call templates(), because re-entering a static's
    // initialisation is undefined; the recipes use the captured pointer instead.
    static const bool filled = (fill(t), true);
    (void)filled;
    return t;
}

void setPlayLayers(eng::World& world) {
    auto& physics = eng::physics(world);
    // Switches every pair off first, in both orders, so that only the pairs listed below meet. A
    // new layer therefore touches nothing until it is added to the list.
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            physics.setLayersMeet(a, b, false);
    // Pairs left out matter as much: shells pass through one another and over grass, and impacts
    // do not meet shells.
    const std::pair<int, int> meet[] = {
        {layer::kShells, layer::kBlocks}, {layer::kShells, layer::kWalls},  {layer::kImpacts, layer::kBlocks},
        {layer::kImpacts, layer::kWalls}, {layer::kImpacts, layer::kGrass},
    };
    for (auto [a, b] : meet)
        physics.setLayersMeet(a, b, true);
}

} // namespace content
