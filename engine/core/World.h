#pragma once
// The world: every live object and its lifecycle, with the named timers (Timers.h), the scene
// registry (SceneRegistry.h), the clock, the random source and the services beside it. It runs the
// core steps of a frame; the runtime's frame loop calls them in the order of FrameOrder.h, with
// the other systems (input, physics, drawing) in between.
//
// Destroying an object marks it and its descendants at once: they get onDisable and onDestroy,
// no further calls, handles to them read empty, and look-ups no longer see them. Memory is freed
// at the end of the frame. Objects created while a template or scene is being built get their
// creation calls together when the build finishes, so fields set by the recipe are in place.
#include "engine/core/ComponentStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/LargeRegion.h"
#include "engine/core/MovedLateUpdates.h"
#include "engine/core/Random.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/core/TypeKeyed.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class World {
  public:
    explicit World(uint64_t seed = 1);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // ---- objects
    GameObject& create(std::string_view name, Transform* parent = nullptr);
    // For a caller that makes objects of one name over and over: the name is interned once.
    GameObject& create(Name::Spelling name, Transform* parent = nullptr);
    GameObject& instantiate(const Template& recipe, Vec3 position, float rotationDegrees,
                            Transform* parent = nullptr);
    void destroy(GameObject& object);
    void destroy(GameObject& object, float delaySeconds);
    // Roots marked persistent survive scene loads, with their children.
    void keepAcrossLoads(GameObject& object);
    // Runs at the end of every frame in which something was destroyed, while the destroyed objects
    // still exist (marked) and before they are freed; physics delivers their contact exits here.
    void addBeforeRemovalHook(std::function<void()> hook) { beforeRemoval_.push_back(std::move(hook)); }
    GameObject* resolve(ObjectId id) const;
    const ObjectTable& objectTable() const { return table_; }

    // ---- look-ups: all by exact name or tag; only shown, live objects are seen
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // The same list written into `into` (cleared first), for a caller that asks every frame and
    // keeps the buffer, so the look-up allocates nothing once the buffer has grown.
    void findAllWithTag(std::string_view tag, std::vector<GameObject*>& into) const;
    // The same with the tag interned by the caller, which then costs no hash of its text.
    void findAllWithTag(Name tag, std::vector<GameObject*>& into) const;
    size_t countWithTag(std::string_view tag) const;
    GameObject* find(std::string_view name) const;
    GameObject* find(Name name) const;
    // Every live object, shown or hidden, in no particular order (GameObject::serial() gives
    // creation order). A destroyed object leaves the world's list at once; this is a copy of the
    // list, so a caller may destroy objects while walking it.
    std::vector<GameObject*> objects() const { return objects_; }
    // Every component of exactly type T not yet removed (destroyed-this-frame included), for types
    // that declare `static constexpr bool kTracked = true;`. In no particular order.
    template <class T> std::vector<T*> componentsOf() const {
        std::vector<T*> out;
        const auto* listed = tracked_.find(detail::typeKey<std::remove_cv_t<T>>());
        if (!listed) return out;
        out.reserve(listed->size());
        for (Component* c : *listed)
            out.push_back(static_cast<T*>(c));
        return out;
    }

    // ---- scenes
    using SceneBuilder = SceneRegistry::Builder;
    void registerScene(std::string_view name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    std::vector<std::string> sceneNames() const;
    // Requests a load at the end of this frame; false (and a log line) for an unknown name.
    bool loadScene(std::string_view name);
    // Loads at once; for start-up and tests, never from inside a frame. Every load, either way,
    // sets the time scale back to 1.
    bool loadSceneNow(std::string_view name);
    const std::string& activeSceneName() const { return scenes_.active(); }
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // ---- clock, random source, services
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    template <class T> void setService(T* service) {
        services_[detail::typeKey<std::remove_cv_t<T>>()] = service;
    }
    template <class T> T* service() const {
        void* const* found = services_.find(detail::typeKey<std::remove_cv_t<T>>());
        return found ? static_cast<T*>(*found) : nullptr;
    }

    // ---- frame steps (see FrameOrder.h)
    // Steps 3 to 7 in order: starts, updates, timers, late updates, end of frame.
    void runFrame() {
        runStarts();
        runUpdates();
        runTimers();
        runLateUpdates();
        endFrame();
    }
    void runTimers();
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    void endFrame();

  private:
    // What components and objects tell the world about themselves.
    friend class Component;
    friend class GameObject;
    friend struct ComponentRelease;
    void schedule(Component& owner, std::string_view name, float delay, float interval, bool repeat) {
        timers_.schedule(owner, name, delay, interval, repeat);
    }
    void cancel(Component& owner, std::string_view name) { timers_.cancel(owner, name); }
    bool isScheduled(const Component& owner, std::string_view name) const {
        return timers_.isScheduled(owner, name);
    }
    // Calls `call` on every component of the list that is started, enabled, not destroyed and active.
    template <class Call> void runListed(const std::vector<Component*>& list, Call call) const;
    void componentAdded(Component& c, uint32_t type, bool hasUpdate, bool hasLateUpdate, bool tracked);
    void objectActivated(GameObject& object);
    void objectDeactivated(GameObject& object);
    void componentEnabledChanged(Component& c);
    void tagChanged(GameObject& object, Name was);
    void nameChanged(GameObject& object, Name was);
    MovedLateUpdates& movedLateUpdates() { return movedLateUpdates_; }

    // Objects by interned name and by interned tag, one list per name id: making an object hashes
    // nothing. The tag lists also keep, beside each object, whether it is shown (live and active in
    // the hierarchy), so the look-up by tag the block field makes every frame reads no object it
    // leaves out: in a big field that flag was a cache miss per block.
    // How many are hidden is counted, so a list with none is copied whole instead of sifted.
    struct TagList {
        std::vector<GameObject*> objects;
        std::vector<uint8_t> shown;
        size_t hidden = 0;
    };
    // Called when an object's active-in-hierarchy flag changes; destroyed objects stay hidden.
    void shownChanged(GameObject& object);
    // The objects themselves live in blocks of slots that never move, by the same index as the
    // table: a slot freed by a removal is the next one filled, so an object tree made together lies
    // together in memory and a field of blocks is walked with few cache misses. A GameObject is
    // aligned to a cache line, so every slot starts on one and its field order decides which
    // fields share a line.
    // A block fills one large page (LargeRegion.h).
    static constexpr size_t kSlotsPerBlock = kLargePageBytes / sizeof(GameObject);
    static_assert(alignof(GameObject) <= kLargeRegionAlignment);
    void* slotStorage(uint32_t index) {
        return storage_[index / kSlotsPerBlock].get() + index % kSlotsPerBlock * sizeof(GameObject);
    }

    // Past about a core's second-level cache of live objects, the frame's other work has evicted
    // an object by the time a walk of the world reaches it, and the walks fetch ahead; in a
    // smaller world everything is at hand and the fetches would only cost instructions.
    static constexpr size_t kColdWorldBytes = size_t{1} << 20;
    bool outgrowsCache() const { return objects_.size() * sizeof(GameObject) > kColdWorldBytes; }

    void wake(GameObject& object);
    void flushPendingAwake();
    void markDestroyed(GameObject& object);
    void removeDestroyed();
    void clearScene();
    void nameListAdd(GameObject& o);
    void nameListRemove(Name name, size_t pos);
    void tagListAdd(GameObject& o);
    // Puts o at the end of list, shown or not, and remembers its place.
    static void joinTagList(TagList& list, GameObject& o, bool shown);
    void tagListRemove(Name tag, size_t pos);
    void setShown(const GameObject& o, bool shown) {
        TagList& list = byTag_[o.tagId_.id()];
        uint8_t& flag = list.shown[o.tagPos_];
        list.hidden = list.hidden + flag - shown;
        flag = shown;
    }
    // The list for a tag given as text; nullptr when no object ever had it.
    const TagList* tagList(std::string_view tag) const;
    const TagList* tagList(Name tag) const { return tag.id() < byTag_.size() ? &byTag_[tag.id()] : nullptr; }
    static void collectShown(const TagList* tagged, std::vector<GameObject*>& into);
    // Out of the update, late-update and tracked lists, for a component about to be freed.
    void unlistComponent(Component& c, uint32_t type);
    void queueWaitingStart(Component& c);

    Time time_;
    Random random_;
    ObjectTable table_; // what handles read
    std::vector<LargeRegion> storage_;
    ComponentStore componentStore_; // outlives the objects: the destructor frees them first
    std::vector<uint32_t> freeSlots_;
    std::vector<GameObject*> objects_;
    std::vector<GameObject*> dead_;      // destroyed this frame, to be removed at its end
    std::vector<GameObject*> spareDead_; // the last removal's list, emptied, kept for its room
    uint64_t nextSerial_ = 1;
    const Name::Spelling untagged_ = Name::spell("Untagged"); // every object's tag when made
    std::vector<TagList> byTag_;                              // by tag id
    std::vector<std::vector<GameObject*>> byName_;            // by name id
    TypeKeyed<std::vector<Component*>> tracked_;
    std::vector<Component*> updateList_;
    std::vector<Component*> lateUpdateList_;
    MovedLateUpdates movedLateUpdates_;
    std::vector<Component*> startQueue_; // in awake order, unless startQueueUnsorted_
    bool startQueueUnsorted_ = false;
    std::vector<Component*> spareStarts_; // the last start round's batch, emptied, kept for its room
    uint64_t nextAwakeOrder_ = 1;
    // Objects given components during a build, in the order of their first such component: each
    // wakes once, with all its components, when the build finishes.
    std::vector<GameObject*> pendingAwake_;
    int buildDepth_ = 0;
    Timers timers_{time_};
    SceneRegistry scenes_;
    bool quitRequested_ = false;
    TypeKeyed<void*> services_;
    std::vector<std::function<void()>> beforeRemoval_;
};

// Here rather than in World.cpp: every component made passes through it, from GameObject::attach,
// and the call was a good part of what making a small component costs.
inline void World::componentAdded(Component& c, uint32_t type, bool hasUpdate, bool hasLateUpdate,
                                  bool tracked) {
    if (hasUpdate) {
        c.updatePos_ = static_cast<Component::ListPos>(updateList_.size());
        updateList_.push_back(&c);
    }
    if (hasLateUpdate) {
        c.latePos_ = static_cast<Component::ListPos>(lateUpdateList_.size());
        lateUpdateList_.push_back(&c);
    }
    if (tracked) {
        auto& list = tracked_[type];
        c.trackedPos_ = static_cast<Component::ListPos>(list.size());
        list.push_back(&c);
    }
    if (buildDepth_ > 0) {
        GameObject& o = c.gameObject();
        if (!o.awakePending_) {
            o.awakePending_ = true;
            pendingAwake_.push_back(&o);
        }
        return;
    }
    if (c.gameObject().activeInHierarchy()) objectActivated(c.gameObject());
}

} // namespace eng
