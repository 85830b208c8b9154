#pragma once
// A blast: the impact a high-explosive shell leaves where it strikes. It stays where it was made,
// shows its effect once, and grows its circle trigger from nothing, 0.1 per frame at time scale 1,
// until the radius has passed range; then it removes itself. Every block the circle touches loses
// damage hit points once, and every grass tuft it touches is removed.
//
// The template carries the circle trigger on the same object; the effect clone owns itself.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "game/shells/HitList.h"

namespace game {

class Explosion : public eng::Component {
  public:
    eng::TemplateRef effectOBJ = nullptr;
    eng::Ref<eng::CircleCollider> col; // the blast's own circle, found at creation
    float range = 0;                   // world units
    int damage = 0;                    // hit points taken from each block, once per block

    void awake() override;
    void update() override;
    void onContactEnter(eng::Collider& other) override;

  private:
    HitList hitList;
};

} // namespace game
