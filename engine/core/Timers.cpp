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
    const uint32_t slot = takeSlot();
    Timer& t = slots_[slot];
    t.owner = &owner;
    t.ownerObject = owner.gameObject().handle();
    t.name.assign(name);
    t.scheduledAt = clock_.time();
    t.interval = std::max(0.0f, interval);
    t.repeat = repeat;
    byOwner_[&owner].push_back(slot);
    owner.timed_ = true;
    start(slot, t.scheduledAt + std::max(0.0f, delay));
}

void Timers::scheduleDestroy(ObjectHandle target, float delay) {
    const uint32_t slot = takeSlot();
    Timer& t = slots_[slot];
    t.destroyTarget = target;
    t.scheduledAt = clock_.time();
    start(slot, t.scheduledAt + delay);
}

// A timer is written into its slot in place: a whole Timer moved in and a blank one moved over it
// on release were most of what a delayed destruction cost.
uint32_t Timers::takeSlot() {
    if (freeSlots_.empty()) {
        slots_.emplace_back();
        return static_cast<uint32_t>(slots_.size() - 1);
    }
    const uint32_t slot = freeSlots_.back();
    freeSlots_.pop_back();
    return slot;
}

void Timers::start(uint32_t slot, double due) {
    slots_[slot].live = true;
    ++live_;
    push({due, nextOrder_++}, slot);
}

void Timers::push(Key key, uint32_t slot) {
    // Places of cancelled timers wait to be skipped; past as many again as there are live timers
    // they go at once, so the heap stays within twice the live count.
    if (heap_.size() >= 2 * live_ + 16) {
        std::erase_if(heap_, [this](const Place& p) { return !holds(p); });
        std::make_heap(heap_.begin(), heap_.end(), later);
    }
    slots_[slot].order = key.order;
    heap_.push_back({key, slot});
    std::push_heap(heap_.begin(), heap_.end(), later);
}

Timers::Place Timers::popEarliest() {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    const Place earliest = heap_.back();
    heap_.pop_back();
    return earliest;
}

bool Timers::holds(const Place& place) const {
    const Timer& t = slots_[place.slot];
    return t.live && t.order == place.key.order;
}

void Timers::release(uint32_t slot) {
    if (const Component* owner = slots_[slot].owner) {
        auto mine = byOwner_.find(owner);
        std::erase(mine->second, slot);
        if (mine->second.empty()) byOwner_.erase(mine);
    }
    freeSlot(slot);
}

void Timers::freeSlot(uint32_t slot) {
    // What tells the two kinds apart is reset; the rest is written by whoever takes the slot next.
    Timer& t = slots_[slot];
    t.live = false;
    t.owner = nullptr;
    freeSlots_.push_back(slot);
    --live_;
}

void Timers::cancel(const Component& owner, std::string_view name) {
    auto mine = byOwner_.find(&owner);
    if (mine == byOwner_.end()) return;
    const std::vector<uint32_t> owned = mine->second;
    for (uint32_t slot : owned)
        if (slots_[slot].name == name) release(slot);
}

bool Timers::isScheduled(const Component& owner, std::string_view name) const {
    auto mine = byOwner_.find(&owner);
    if (mine == byOwner_.end()) return false;
    return std::any_of(mine->second.begin(), mine->second.end(),
                       [&](uint32_t slot) { return slots_[slot].name == name; });
}

void Timers::forget(const Component& owner) {
    if (!owner.timed_) return;
    auto mine = byOwner_.find(&owner);
    if (mine == byOwner_.end()) return;
    const std::vector<uint32_t> owned = std::move(mine->second);
    byOwner_.erase(mine);
    for (uint32_t slot : owned)
        freeSlot(slot);
}

void Timers::runDue(const std::function<void(GameObject&)>& destroy) {
    const double now = clock_.time();
    // A frame in which nothing has come due has nothing to set aside either.
    if (heap_.empty() || now + kTolerance < heap_.front().key.due) return;
    // An operation may set or cancel any timer. Whatever it sets was set now, so it waits with the
    // other timers set in this step until the walk is over.
    std::vector<Place> notYet = std::move(notYet_);
    notYet.clear();
    while (!heap_.empty() && now + kTolerance >= heap_.front().key.due) {
        const Place place = popEarliest();
        if (!holds(place)) continue;
        Timer& t = slots_[place.slot];
        if (!(now > t.scheduledAt)) {
            notYet.push_back(place);
            continue;
        }
        if (!t.owner) {
            const ObjectHandle target = t.destroyTarget;
            release(place.slot);
            if (GameObject* object = target.get()) destroy(*object);
            continue;
        }
        GameObject* object = t.ownerObject.get();
        Component* component = t.owner;
        if (!object || component->destroyed_) {
            release(place.slot);
            continue;
        }
        const std::string name = t.name;
        if (t.repeat) {
            t.scheduledAt = now;
            push({t.interval > 0 ? place.key.due + t.interval : now, place.key.order}, place.slot);
        } else {
            release(place.slot);
        }
        if (object->activeInHierarchy()) component->runOperation(name);
    }
    for (const Place& place : notYet) {
        heap_.push_back(place);
        std::push_heap(heap_.begin(), heap_.end(), later);
    }
    notYet.clear();
    notYet_ = std::move(notYet);
}

} // namespace eng
