#include "game/shells/Puncture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/contracts/Contracts.h"
#include "game/contracts/Roles.h"
#include "game/shells/ImpactTags.h"

#include <fmt/format.h>

namespace game {

void Puncture::awake() {
    col = gameObject().getComponent<eng::CapsuleCollider>();
    if (col)
        col->size = {range, kLength};
    else
        eng::log::warn(fmt::format("piercing strike \"{}\" has no capsule trigger", gameObject().name()));
    world().destroy(gameObject(), time);
}

void Puncture::update() {
    transform().translate({0, flySpeed * world().time().timeScale(), 0}, true);
}

void Puncture::showEffect(eng::Vec3 at) {
    if (effectOBJ) world().instantiate(*effectOBJ, at, transform().rotation());
}

void Puncture::blockRule(eng::GameObject& other) {
    // The list first: it asks only for the object's id, which the contact delivery has fetched
    // already, and nearly every stay and exit is of a block struck before, whose tag need not be read.
    if (hitList.has(other) || !other.compareTag(impactTags().blocks)) return;
    if (Damageable* block = other.getComponent<Damageable>()) block->Damaged(damage);
    showEffect(other.transform().position());
    hitList.add(other);
}

void Puncture::onContactEnter(eng::Collider& other) {
    eng::GameObject& o = other.gameObject();
    const ImpactTags& tag = impactTags();
    if (o.compareTag(tag.grass)) world().destroy(o);
    if (o.compareTag(tag.freeWall)) showEffect(transform().position());
    blockRule(o);
}

void Puncture::onContactStay(eng::Collider& other) {
    blockRule(other.gameObject());
}

void Puncture::onContactExit(eng::Collider& other) {
    blockRule(other.gameObject());
}

} // namespace game
