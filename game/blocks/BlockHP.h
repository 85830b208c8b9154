#pragma once
// A block: a target tagged "Blocks" with hit points. Its child "Block_OutSide" is the shield, whose
// tint tells the hit points left; its child "cannonHE" is the gold mark, visible on gold blocks.
//
// Blasts and piercing strikes call Damaged once per impact. Each hit adds to the score kept by the
// "ScoreManager" object (when the scene has one); a destroyed block earns 2 more points, and a
// destroyed gold block shows a pickup text over itself and pays a random amount of ammunition into
// the tank tagged "Player".
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "game/contracts/Roles.h"

#include <array>

namespace game {

class BlockHP : public eng::Component, public Damageable {
  public:
    struct Payout {
        int AP, AP_G, HE, HE_G;
    };
    static constexpr int kDestroyBonus = 2;

    // Shield tint by hit points: 1 invisible, 2 cyan, 3 azure, 4 violet, 5 or more black.
    static eng::Color ShieldTint(int hitPoints);
    // What a gold block pays for a roll of 1 to 10.
    static Payout GoldPayout(int roll);

    eng::TemplateRef ammoGetText = nullptr; // pickup text template (GetAmmoText)
    // Sounds of a hit the block survives and of the block breaking, each cloned at the block as an
    // object of its own (the block may be gone before the sound ends); either may be empty.
    eng::TemplateRef hitSound = nullptr;
    eng::TemplateRef breakSound = nullptr;

  private:
    eng::ObjectHandle outSideShield;
    eng::ObjectHandle imageG;
    // Their sprites, found once at creation: every hit retints them.
    eng::Ref<eng::SpriteRenderer> shieldLook;
    eng::Ref<eng::SpriteRenderer> goldMarkLook;
    eng::Ref<ScoreBoard> scoreManager;   // empty in scenes without a score keeper
    eng::Ref<class HitPointMarks> marks; // empty on a block made without them

  public:
    eng::Ref<BlockHP> _ins;
    int blockHP = 1; // may go below 0
    bool isG = false;

    // Takes i hit points, credits the score and redraws; at 0 or fewer the block goes.
    void Damaged(int i) override;
    // Redraws the gold mark and the shield; at 0 or fewer hit points scores, pays a gold block
    // out and destroys the block.
    void ReBlock();

    void awake() override;
    void start() override;
    // Only a block that moved or turned can have left upright.
    static constexpr bool kLateUpdateWhenMoved = true;
    void lateUpdate() override;

  private:
    void payOut();
};

} // namespace game
