/*
 * Ties a collider to its world's PhysicsSystem: awake() registers it, and later changes and its
 * destruction are forwarded through system_, which is null while it is unregistered.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

#include <fmt/format.h>
#include <utility>

namespace eng {

void Collider::awake() {
    if (PhysicsSystem* physics = world().service<PhysicsSystem>()) {
        physics->add(*this);
        return;
    }
    // Shared by all colliders, so only the first one to wake without a system is named.
    static bool reported = false;
    if (!std::exchange(reported, true))
        log::error(
            fmt::format("collider on \"{}\" woke in a world with no PhysicsSystem, so it takes no part in "
                        "contacts or ray casts; register one with World::setService<PhysicsSystem>() "
                        "before building the scene",
                        gameObject().name()));
}

void Collider::onDestroy() {
    if (system_) system_->remove(*this);
}

void Collider::changed() {
    // Changes made before awake() are not forwarded, but none is lost: registering marks the
    // collider dirty, and its first refresh reads the current values.
    if (system_) system_->colliderChanged(*this);
}

} // namespace eng
