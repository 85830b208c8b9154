#pragma once
// Named timers: a component's registered operations run after a delay in game time, once or
// repeating, and objects are destroyed after a delay. Waiting timers are kept in due order, so a
// frame looks only at the timers that have come due.
//
// Ordering rules: a timer is due once game time has reached it and moved on since it was set, so
// nothing comes due while the clock stands still and nothing set during a frame's timer step runs
// in that same step. Due timers run earliest due first, ties in the order they were set.
#include "engine/core/Handle.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <functional>
#include <map>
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
    size_t size() const { return queue_.size(); }

  private:
    struct Key {
        double due = 0;
        uint64_t order = 0;
        auto operator<=>(const Key&) const = default;
    };
    struct Timer {
        Component* owner = nullptr; // null for a delayed destruction
        ObjectHandle ownerObject;
        std::string name;
        ObjectHandle destroyTarget;
        double scheduledAt = 0;
        double interval = 0;
        bool repeat = false;
    };
    using Queue = std::map<Key, Timer>;

    void add(Key key, Timer timer);
    void remove(Queue::iterator it);
    // Takes a timer out of the queue and keeps its node for the next one set.
    void drop(Queue::iterator it);

    const Time& clock_;
    Queue queue_;
    // Each component's waiting timers, so cancelling and forgetting need no search of the queue.
    std::unordered_map<const Component*, std::vector<Key>> byOwner_;
    // Nodes of timers that ran or were dropped: every effect of the game sets a timer to remove
    // itself, and a node reused is a heap call saved each way.
    std::vector<Queue::node_type> spareNodes_;
    uint64_t nextOrder_ = 0;
};

} // namespace eng
