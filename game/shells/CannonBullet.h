#pragma once
// A cannon shell in flight: a clone of the shell template fired by the tank or by the menu
// backdrop. It shows the sprite of its ammunition kind, flies straight along its own up axis,
// mirrors its heading off the side walls and, on the first block or free wall it touches, bursts
// in its next frame by cloning the impact template of its kind. A shell that touches nothing is
// gone 2 seconds after its start.
//
// The firing code clones the template, then calls UpdateBullet(kind) through the clone's _ins in
// the same frame, before the shell's first frame. The impact clones it leaves own themselves.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "game/shells/HitList.h"

namespace game {

class CannonBullet : public eng::Component {
  public:
    eng::Ref<CannonBullet> _ins;
    float flySpeed = 0.2f; // world units per frame at time scale 1
    int bulletType = 1;    // 1 AP, 2 AP_G, 3 HE, 4 HE_G
    eng::TemplateRef AP = nullptr;
    eng::TemplateRef APG = nullptr;
    eng::TemplateRef HE = nullptr; // also left at a side wall by an HE shell
    eng::TemplateRef HEG = nullptr;

    // Sets the kind and, for kinds 1 to 4, draws that kind's sprite only.
    void UpdateBullet(int i);

    void awake() override;
    void start() override;
    void update() override;
    void onContactEnter(eng::Collider& other) override;

  private:
    // The impact a shell of this kind leaves; nullptr for a kind outside 1 to 4.
    eng::TemplateRef impactOf(int kind) const;
    void leaveImpact(eng::TemplateRef impact);
    void burst();
    // Adds a block or free wall not struck before and arms the burst; false when struck already.
    bool strike(const eng::GameObject& other);

    bool goBoom = false;
    HitList hitList;
};

} // namespace game
