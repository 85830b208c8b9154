/*
 * Links a component to its owner and world, and keeps its named operations. Timer requests go to
 * the world under a name, while the callables stay here and runOperation looks them up when
 * called. The list of operations is created by the first registration, so the look-ups treat a
 * null list as empty.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace eng {

// The owner is still null while a component's constructor runs, so this and world() need an
// attached component.
Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // After destruction the flag still changes, but the world is not told.
    if (!destroyed_) world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->activeInHierarchy() && !owner_->isDestroyed();
}

void Component::registerOperation(std::string name, std::function<void()> operation) {
    if (!operations_) operations_ = std::make_unique<Operations>();
    // Registering a name again replaces its operation, so names stay unique and look-ups can stop
    // at the first match.
    for (auto& [n, op] : *operations_)
        if (n == name) {
            op = std::move(operation);
            return;
        }
    operations_->emplace_back(std::move(name), std::move(operation));
}

bool Component::knowsOperation(std::string_view name) const {
    return operations_ && std::any_of(operations_->begin(), operations_->end(),
                                      [&](const auto& op) { return op.first == name; });
}

bool Component::runOperation(std::string_view name) {
    if (!operations_) return false;
    for (auto& [n, op] : *operations_)
        if (n == name) {
            op();
            return true;
        }
    return false;
}

void Component::invoke(std::string_view name, float delaySeconds) {
    world().schedule(*this, name, delaySeconds, 0, false);
}

void Component::invokeRepeating(std::string_view name, float delaySeconds, float intervalSeconds) {
    world().schedule(*this, name, delaySeconds, intervalSeconds, true);
}

void Component::cancelInvoke(std::string_view name) {
    world().cancel(*this, name);
}

bool Component::isInvoking(std::string_view name) const {
    return world().isScheduled(*this, name);
}

} // namespace eng
