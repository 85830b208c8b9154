#pragma once
// A piercing strike: the impact an armour-piercing shell leaves where it strikes. It travels on
// along the shell's heading as a capsule range wide and 0.75 long for time seconds. Every block it
// meets loses damage hit points once and shows the hit effect; grass it meets is removed; every
// entry into a free wall shows the hit effect too. Nothing stops or turns it.
//
// The template carries the capsule trigger on the same object; effect clones own themselves.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "game/shells/HitList.h"

namespace game {

class Puncture : public eng::Component {
  public:
    static constexpr float kLength = 0.75f;

    eng::TemplateRef effectOBJ = nullptr;
    eng::Ref<eng::CapsuleCollider> col; // the strike's own capsule, found at creation
    float range = 0;                    // width across the direction of travel, world units
    float time = 0;                     // life time, seconds
    int damage = 0;                     // hit points taken from each block, once per block
    float flySpeed = 0.2f;              // world units per frame at time scale 1

    void awake() override;
    void update() override;
    void onContactEnter(eng::Collider& other) override;
    void onContactStay(eng::Collider& other) override;
    void onContactExit(eng::Collider& other) override;

  private:
    // A block is damaged on whichever contact call first reports it, and never again.
    void blockRule(eng::GameObject& other);
    void showEffect(eng::Vec3 at);

    HitList hitList;
};

} // namespace game
