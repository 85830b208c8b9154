/*
 * Widens a circle trigger frame by frame from radius zero and acts on whatever it comes to touch.
 * awake empties the circle, update grows it or ends the blast, and onContactEnter uses the hit
 * list so that a block touched again is not damaged twice.
 */
#include "game/shells/Explosion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/contracts/Contracts.h"
#include "game/contracts/Roles.h"
#include "game/shells/ImpactTags.h"

#include <fmt/format.h>

namespace game {

namespace {
constexpr float kGrowthPerFrame = 0.1f;
} // namespace

void Explosion::awake() {
    col = gameObject().getComponent<eng::CircleCollider>();
    if (col)
        col->radius = 0;
    else
        eng::log::warn(fmt::format("blast \"{}\" has no circle trigger", gameObject().name()));
    if (effectOBJ) world().instantiate(*effectOBJ, transform().position(), transform().rotation());
}

void Explosion::update() {
    eng::CircleCollider* circle = col.get();
    // The radius is tested before it grows, so it ends just past range and the object goes one
    // update later; without a circle it goes on the first.
    if (circle && circle->radius <= range) {
        circle->radius += kGrowthPerFrame * world().time().timeScale();
        return;
    }
    world().destroy(gameObject());
}

void Explosion::onContactEnter(eng::Collider& other) {
    eng::GameObject& o = other.gameObject();
    const ImpactTags& tag = impactTags();
    if (o.compareTag(tag.grass)) world().destroy(o);
    if (!o.compareTag(tag.blocks) || hitList.has(o)) return;
    hitList.add(o);
    if (Damageable* block = o.getComponent<Damageable>()) block->Damaged(damage);
}

} // namespace game
