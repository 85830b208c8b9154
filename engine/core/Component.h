#pragma once
// The base of every behaviour attached to an object.
//
// The world calls a component in this order over its life (see FrameOrder.h for the frame):
//   awake        once, when its object first becomes active (inside the create or clone call)
//   onEnable     after awake, and each time the object is shown or the component enabled
//   start        once, before its first update
//   update       each frame;  lateUpdate  after every component's update of the frame
//   onDisable    when hidden, disabled, or destroyed
//   onDestroy    once, when destroyed; after it no call reaches the component again
// Contact calls (onContactEnter/Stay/Exit) arrive during the physics step; pointer calls
// (onPointerDown/Up/Exit) during input delivery. onTransformChanged comes at once after every change
// that can move the object in the world (its own or a parent's), onLayerChanged after a change of
// its layer: for components that keep something derived from them up to date. The hooks are public so the
// world can tell at compile time which ones a type overrides and skip the others entirely.
#include "engine/core/Handle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class GameObject;
class Transform;
class World;
class Collider;
struct PointerEvent;
class Component;

// Destroys a component and gives its memory back to its world's ComponentStore.
struct ComponentRelease {
    void operator()(Component* c) const;
};

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object that is shown (with all its parents) and not destroyed.
    bool isActiveAndEnabled() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onContactEnter(Collider&) {}
    virtual void onContactStay(Collider&) {}
    virtual void onContactExit(Collider&) {}
    virtual void onTransformChanged() {}
    virtual void onLayerChanged() {}
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}

    // Named operations that this component may schedule on itself. Scheduling a name that was
    // never registered is a programming error: it asserts in debug builds and logs once otherwise.
    void registerOperation(std::string name, std::function<void()> operation);
    void invoke(std::string_view name, float delaySeconds);
    void invokeRepeating(std::string_view name, float delaySeconds, float intervalSeconds);
    void cancelInvoke(std::string_view name);
    bool isInvoking(std::string_view name) const;
    // Runs a registered operation now; used by the timers and by bound controls.
    bool runOperation(std::string_view name);

  private:
    friend class GameObject;
    friend class World;
    friend class MovedLateUpdates;
    friend class Timers;
    friend struct ComponentRelease;
    // Only what every component needs lies in the component itself, so that small ones fill one or
    // two cache lines: a field of blocks is many thousands of them.
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // onEnable delivered and not yet matched by onDisable
    bool destroyed_ = false;
    bool lateUpdateWhenMoved_ = false; // see MovedLateUpdates.h
    // Awake but not yet able to start (disabled, or on a hidden object): out of the start queue
    // until it is enabled or shown, so a field of hidden marks costs the start step nothing.
    bool startWaits_ = false;
    bool timed_ = false; // has had a timer: removal has the timers forget it
    // The hooks its type overrides (set by GameObject::addComponent): the world skips calls that
    // would reach the base's empty ones, which is most of the calls a block's components would
    // get when it is made, moved and destroyed.
    enum Overrides : uint8_t {
        kAwake = 1,
        kOnEnable = 2,
        kOnDisable = 4,
        kOnDestroy = 8,
        kChanges = 16, // onTransformChanged or onLayerChanged
        // Any of start, update and lateUpdate. A type with none has nothing that waits for its
        // start: it counts as started when it wakes instead of passing through the start queue,
        // which most of the components of a block would otherwise do for nothing.
        kStartOrUpdates = 32,
    };
    uint8_t overrides_ = UINT8_MAX;
    bool overrides(Overrides hook) const { return (overrides_ & hook) != 0; }
    // What its memory was taken from the world's ComponentStore as, to give it back the same way.
    uint8_t storedAlignment_ = 0;
    uint16_t storedSize_ = 0;
    // Positions in the world's update, late-update and tracked lists, for removal in constant time.
    using ListPos = uint32_t;
    static constexpr ListPos kNotListed = UINT32_MAX;
    ListPos updatePos_ = kNotListed, latePos_ = kNotListed, trackedPos_ = kNotListed;
    uint64_t awakeOrder_ = 0; // starts run in awake order, whenever each became able to
    // Few components have named operations; those that do keep them off the component.
    using Operations = std::vector<std::pair<std::string, std::function<void()>>>;
    std::unique_ptr<Operations> operations_;
    bool knowsOperation(std::string_view name) const;
};

} // namespace eng
