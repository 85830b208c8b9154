#include "engine/core/Timers.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <fmt/format.h>
#include <set>

namespace eng {

namespace {
// The clock is a sum of 1/60 s steps, so "reached" allows for its rounding: six frames reach 0.1 s.
constexpr double kTolerance = 1e-6;
} // namespace

void Timers::schedule(Component& owner, std::string_view name, float delay, float interval, bool repeat) {
    const bool known = owner.knowsOperation(name);
    if (!known) {
        static std::set<std::string> reported;
        if (reported.insert(std::string(name)).second)
            log::error(fmt::format("scheduled operation \"{}\" is not registered on its component", name));
        assert(known && "schedule of an unregistered operation");
        return;
    }
    Timer t;
    t.owner = &owner;
    t.ownerObject = owner.gameObject().handle();
    t.name = std::string(name);
    t.scheduledAt = clock_.time();
    t.interval = std::max(0.0f, interval);
    t.repeat = repeat;
    add({t.scheduledAt + std::max(0.0f, delay), nextOrder_++}, std::move(t));
}

void Timers::scheduleDestroy(ObjectHandle target, float delay) {
    Timer t;
    t.destroyTarget = target;
    t.scheduledAt = clock_.time();
    add({t.scheduledAt + delay, nextOrder_++}, std::move(t));
}

void Timers::add(Key key, Timer timer) {
    if (timer.owner) {
        byOwner_[timer.owner].push_back(key);
        timer.owner->timed_ = true;
    }
    if (spareNodes_.empty()) {
        queue_.emplace(key, std::move(timer));
        return;
    }
    Queue::node_type node = std::move(spareNodes_.back());
    spareNodes_.pop_back();
    node.key() = key;
    node.mapped() = std::move(timer);
    queue_.insert(std::move(node));
}

void Timers::drop(Queue::iterator it) {
    spareNodes_.push_back(queue_.extract(it));
}

void Timers::remove(Queue::iterator it) {
    if (const Component* owner = it->second.owner) {
        auto mine = byOwner_.find(owner);
        std::erase(mine->second, it->first);
        if (mine->second.empty()) byOwner_.erase(mine);
    }
    drop(it);
}

void Timers::cancel(const Component& owner, std::string_view name) {
    auto mine = byOwner_.find(&owner);
    if (mine == byOwner_.end()) return;
    const std::vector<Key> keys = mine->second;
    for (const Key& key : keys) {
        auto it = queue_.find(key);
        if (it->second.name == name) remove(it);
    }
}

bool Timers::isScheduled(const Component& owner, std::string_view name) const {
    auto mine = byOwner_.find(&owner);
    if (mine == byOwner_.end()) return false;
    return std::any_of(mine->second.begin(), mine->second.end(),
                       [&](const Key& key) { return queue_.at(key).name == name; });
}

void Timers::forget(const Component& owner) {
    if (!owner.timed_) return;
    auto mine = byOwner_.find(&owner);
    if (mine == byOwner_.end()) return;
    for (const Key& key : mine->second)
        if (auto it = queue_.find(key); it != queue_.end()) drop(it);
    byOwner_.erase(mine);
}

void Timers::runDue(const std::function<void(GameObject&)>& destroy) {
    const double now = clock_.time();
    // An operation may set or cancel any timer, so the walk resumes after the last key it saw
    // instead of holding an iterator. Whatever it sets was set now, so is not due in this walk.
    auto it = queue_.begin();
    while (it != queue_.end() && now + kTolerance >= it->first.due) {
        const Key key = it->first;
        Timer& t = it->second;
        if (!(now > t.scheduledAt)) {
            ++it;
            continue;
        }
        if (!t.owner) {
            const ObjectHandle target = t.destroyTarget;
            drop(it);
            if (GameObject* object = target.get()) destroy(*object);
        } else {
            GameObject* object = t.ownerObject.get();
            Component* component = t.owner;
            if (!object || component->destroyed_) {
                remove(it);
            } else {
                const std::string name = t.name;
                if (t.repeat) {
                    Timer again = std::move(t);
                    again.scheduledAt = now;
                    const Key next{again.interval > 0 ? key.due + again.interval : now, key.order};
                    remove(it);
                    add(next, std::move(again));
                } else {
                    remove(it);
                }
                if (object->activeInHierarchy()) component->runOperation(name);
            }
        }
        it = queue_.upper_bound(key);
    }
}

} // namespace eng
