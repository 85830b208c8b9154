/*
 * Takes damage, shows the hit points left and, at 0 or fewer, scores and removes the block.
 * Creation looks up the parts and the score keeper once; start and each hit then go through
 * ReBlock, which either redraws a living block or ends it. Because the end is decided there and
 * not in Damaged, a block that starts with no hit points also goes, with its bonus. A block works
 * without marks, score keeper or sounds, as each is tested before use.
 */
#include "game/blocks/BlockHP.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Services.h"
#include "game/blocks/BlockShield.h"
#include "game/blocks/HitPointMarks.h"
#include "game/contracts/Contracts.h"

#include <fmt/format.h>

namespace game {

namespace {

constexpr std::array<eng::Color, 5> kShieldTints = {{
    {1, 1, 1, 0},    // 1
    {0, 1, 1, 1},    // 2
    {0, 0.5f, 1, 1}, // 3
    {0.5f, 0, 1, 1}, // 4
    {0, 0, 0, 1},    // 5 or more
}};

// Rows 4 and 5 are equal on purpose: +10/+10 comes up one time in five.
constexpr std::array<BlockHP::Payout, 10> kGoldPayouts = {{
    {5, 0, 5, 0},
    {10, 0, 5, 0},
    {5, 0, 10, 0},
    {10, 0, 10, 0},
    {10, 0, 10, 0},
    {15, 0, 5, 0},
    {5, 0, 15, 0},
    {5, 1, 0, 0},
    {0, 0, 5, 1},
    {5, 1, 5, 1},
}};

eng::Ref<eng::SpriteRenderer> spriteOf(const eng::ObjectHandle& object) {
    eng::GameObject* o = object.get();
    return o ? o->getComponent<eng::SpriteRenderer>() : nullptr;
}

void tint(const eng::Ref<eng::SpriteRenderer>& look, eng::Color color) {
    if (eng::SpriteRenderer* sprite = look.get()) sprite->color = color;
}

eng::ObjectHandle childHandle(const eng::Transform& parent, eng::Name name) {
    eng::Transform* child = parent.find(name);
    return child ? child->gameObject().handle() : eng::ObjectHandle{};
}

} // namespace

// Clamps to the table's rows: 3 hit points read row 2, 8 read row 4, and 0 or fewer read row 0.
eng::Color BlockHP::ShieldTint(int hitPoints) {
    const int row = hitPoints < 1 ? 0 : (hitPoints > 5 ? 5 : hitPoints) - 1;
    return kShieldTints[static_cast<size_t>(row)];
}

// Rolls outside 1 to 10 take the nearest end. A roll of 8 reads row 7, which pays 5 AP and 1 AP_G.
BlockHP::Payout BlockHP::GoldPayout(int roll) {
    const int row = roll < 1 ? 1 : (roll > 10 ? 10 : roll);
    return kGoldPayouts[static_cast<size_t>(row - 1)];
}

void BlockHP::awake() {
    // Interned once: every block made asks for the same names.
    static const eng::Name scoreKeeper = eng::Name::of(names::kScoreManager);
    static const eng::Name goldMark = eng::Name::of(children::kGoldMark);
    _ins = this;
    if (eng::GameObject* keeper = world().find(scoreKeeper))
        scoreManager = keeper->getComponent<ScoreBoard>();
    if (!imageG) imageG = childHandle(transform(), goldMark);
    if (!outSideShield) outSideShield = childHandle(transform(), BlockShield::ChildName());
    // The sprites are read through the handles, so both children must be looked up first.
    goldMarkLook = spriteOf(imageG);
    shieldLook = spriteOf(outSideShield);
    marks = gameObject().getComponent<HitPointMarks>();
}

void BlockHP::start() {
    ReBlock();
}

void BlockHP::lateUpdate() {
    // Runs on the frames in which the block moved or turned, whatever turned it.
    if (transform().rotation() != 0) transform().setRotation(0);
}

void BlockHP::Damaged(int i) {
    blockHP -= i;
    ScoreBoard* score = scoreManager.get();
    if (score) score->AddScore(blockHP >= 0 ? i : blockHP);
    // The hit points are already reduced here, so the hit that brings them to 0 plays breakSound.
    if (eng::TemplateRef sound = blockHP > 0 ? hitSound : breakSound)
        world().instantiate(*sound, transform().position(), 0);
    // Must come before KeepHighScore, since a destroyed block adds its bonus in ReBlock.
    ReBlock();
    if (score) score->KeepHighScore();
}

void BlockHP::ReBlock() {
    tint(goldMarkLook, {1, 1, 1, isG ? 1.0f : 0.0f});
    if (blockHP > 0) {
        tint(shieldLook, ShieldTint(blockHP));
        if (HitPointMarks* m = marks.get()) m->Show(blockHP);
        return;
    }
    if (ScoreBoard* score = scoreManager.get()) score->AddScore(kDestroyBonus);
    // payOut reads the block's position and name, so it runs before the block is destroyed.
    if (isG) payOut();
    world().destroy(gameObject());
}

void BlockHP::payOut() {
    const eng::Vec3 at = transform().position();
    if (ammoGetText) {
        eng::GameObject& label = world().instantiate(*ammoGetText, at, transform().rotation());
        if (eng::GameObject* ui = world().find(names::kGameUI))
            label.transform().setParent(&ui->transform(), true);
        else
            eng::log::warn(
                fmt::format("gold block \"{}\": no object named \"{}\" to show the pickup text under",
                            gameObject().name(), names::kGameUI));
        // The label was made at the block's world position; with a camera it moves to the matching
        // screen point once it has its parent.
        if (eng::Camera* camera = eng::mainCamera(world()))
            label.transform().setPosition(camera->worldToScreen(at));
    } else {
        eng::log::warn(fmt::format("gold block \"{}\" has no pickup text template", gameObject().name()));
    }

    // The upper bound is exclusive, so rolls run from 1 to 10. The roll is drawn before the tank
    // is tested, so it uses up a random number even when nobody is paid.
    const Payout pay = GoldPayout(world().random().range(1, 11));
    eng::GameObject* tank = world().findWithTag(tags::kPlayer);
    AmmoStock* controller = tank ? tank->getComponent<AmmoStock>() : nullptr;
    if (!controller) {
        eng::log::warn(fmt::format("gold block \"{}\": no tank tagged \"{}\" to pay ammunition to",
                                   gameObject().name(), tags::kPlayer));
        // Only the ammunition is lost; ReBlock still destroys the block.
        return;
    }
    controller->BulletAmountGet(pay.AP, pay.AP_G, pay.HE, pay.HE_G);
}

} // namespace game
