#pragma once
// Named timers: a component's registered operations run after a delay in game time, once or
// repeating, and objects are destroyed after a delay. Waiting timers sit in a binary heap by due
// time, so setting one costs no heap call once the queue has grown and a frame looks only at the
// timers that have come due. A cancelled timer's place in the heap is left to be skipped when it
// comes up (its slot no longer holds it); the heap is rebuilt without such places once they
// outnumber the live timers, so a game that keeps cancelling keeps a bounded queue.
//
// Ordering rules: a timer is due once game time has reached it and moved on since it was set, so
// nothing comes due while the clock stands still and nothing set during a frame's timer step runs
// in that same step. Due timers run earliest due first, ties in the order they were set.
#include "engine/core/Handle.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class Component;
class GameObject;

class Timers {
  public:
    explicit Timers(const Time& clock) : clock_(clock) {}
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    // Scheduling a name the component never registered is a programming error: it asserts in
    // debug builds and logs once otherwise.
    void schedule(Component& owner, std::string_view name, float delay, float interval, bool repeat);
    void scheduleDestroy(ObjectHandle target, float delay);
    void cancel(const Component& owner, std::string_view name);
    bool isScheduled(const Component& owner, std::string_view name) const;
    // Drops every timer of a component that is about to be freed.
    void forget(const Component& owner);
    // Runs the timers due now; delayed destructions go to destroy.
    void runDue(const std::function<void(GameObject&)>& destroy);
    size_t size() const { return live_; }

  private:
    struct Key {
        double due = 0;
        uint64_t order = 0;
    };
    struct Timer {
        Component* owner = nullptr; // null for a delayed destruction
        ObjectHandle ownerObject;
        std::string name;
        ObjectHandle destroyTarget;
        double scheduledAt = 0;
        double interval = 0;
        bool repeat = false;
        bool live = false;
        uint64_t order = 0; // of the heap place that holds it
    };
    // A place in the heap: the slot it was made for, valid while that slot still holds the same timer.
    struct Place {
        Key key;
        uint32_t slot;
    };
    // The heap's order: earliest due first, ties in the order they were set.
    static bool later(const Place& a, const Place& b) {
        return a.key.due != b.key.due ? a.key.due > b.key.due : a.key.order > b.key.order;
    }

    // A free slot for a timer about to be written in place, then started.
    uint32_t takeSlot();
    void start(uint32_t slot, double due);
    void push(Key key, uint32_t slot);
    Place popEarliest();
    bool holds(const Place& place) const;
    // Frees a slot; an owner's timer also leaves its owner's list.
    void release(uint32_t slot);
    // Frees a slot whose owner's list is dealt with by the caller.
    void freeSlot(uint32_t slot);

    const Time& clock_;
    std::vector<Place> heap_; // earliest first (std::push_heap with `later`)
    std::vector<Timer> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Place> notYet_; // runDue's: due but set in this very step, kept for its room
    size_t live_ = 0;
    // Each component's waiting timers, so cancelling and forgetting need no search of the queue.
    std::unordered_map<const Component*, std::vector<uint32_t>> byOwner_;
    uint64_t nextOrder_ = 0;
};

} // namespace eng
