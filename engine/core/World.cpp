#include "engine/core/World.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <fmt/format.h>
#include <set>

namespace eng {

World::World(uint64_t seed) : random_(seed) {
    slots_.push_back({}); // index 0 stays unused so that no live object has a default id
}

// Tear-down makes no lifecycle calls: the components' world is going away with them.
World::~World() = default;

// ---------------------------------------------------------------- objects

GameObject& World::create(std::string name, Transform* parent) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    auto object = std::make_unique<GameObject>(*this, ObjectId{index, slots_[index].generation}, std::move(name));
    GameObject* o = object.get();
    slots_[index].object = o;
    owned_.push_back(std::move(object));
    objects_.push_back(o);
    indexAdd(byTag_, o->tag(), o);
    indexAdd(byName_, o->name(), o);
    if (parent) o->transform().setParent(parent, false);
    return *o;
}

GameObject& World::instantiate(const Template& recipe, Vec3 position, float rotationDegrees, Transform* parent) {
    ++buildDepth_;
    GameObject& root = create(recipe.name, parent);
    if (recipe.build) recipe.build(root);
    root.transform().setPosition(position);
    root.transform().setRotation(rotationDegrees);
    --buildDepth_;
    if (buildDepth_ == 0) flushPendingAwake();
    return root;
}

GameObject* World::resolve(ObjectId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

void World::destroy(GameObject& object) {
    if (object.isDestroyed()) return;
    markDestroyed(object);
}

void World::destroy(GameObject& object, float delaySeconds) {
    if (object.isDestroyed()) return;
    Timer t;
    t.destroyTarget = object.handle();
    t.scheduledAt = time_.time();
    t.due = time_.time() + std::max(0.0f, delaySeconds);
    t.order = timerOrder_++;
    timers_.push_back(std::move(t));
}

void World::markDestroyed(GameObject& object) {
    object.destroyed_ = true;
    anyDestroyed_ = true;
    for (auto& c : object.components_) {
        if (c->destroyed_) continue;
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
        if (c->awoken_) c->onDestroy();
        c->destroyed_ = true;
    }
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* c : children)
        if (!c->gameObject().isDestroyed()) markDestroyed(c->gameObject());
}

void World::keepAcrossLoads(GameObject& object) {
    Transform* root = &object.transform();
    while (root->parent()) root = root->parent();
    root->gameObject().persistent_ = true;
}

void World::removeDestroyed() {
    if (!anyDestroyed_) return;
    for (auto& hook : beforeRemoval_) hook();
    anyDestroyed_ = false;
    std::vector<GameObject*> dead;
    for (GameObject* o : objects_)
        if (o->destroyed_) dead.push_back(o);
    if (dead.empty()) return;

    auto isDeadComponent = [](Component* c) { return c->destroyed_; };
    std::erase_if(updateList_, isDeadComponent);
    std::erase_if(lateUpdateList_, isDeadComponent);
    std::erase_if(startQueue_, isDeadComponent);
    std::erase_if(pendingAwake_, isDeadComponent);
    std::erase_if(objects_, [](GameObject* o) { return o->destroyed_; });
    std::erase_if(timers_, [](const Timer& t) {
        return t.destroyTarget.id().index == 0 && t.owner && t.owner->destroyed_;
    });

    std::set<std::vector<GameObject*>*> touched;
    for (GameObject* o : dead) {
        touched.insert(&byTag_[o->tag()]);
        touched.insert(&byName_[o->name()]);
    }
    for (auto* bucket : touched) std::erase_if(*bucket, [](GameObject* o) { return o->destroyed_; });

    // Unlink first, free second: a parent and its children may die in the same frame.
    for (GameObject* o : dead) {
        Transform& t = o->transform();
        if (t.parent() && !t.parent()->gameObject().destroyed_) t.setParent(nullptr, false);
    }
    for (GameObject* o : dead) {
        Slot& s = slots_[o->id().index];
        s.object = nullptr;
        if (++s.generation == 0) s.generation = 1;
        freeSlots_.push_back(o->id().index);
    }
    std::erase_if(owned_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

// ---------------------------------------------------------------- indexes and look-ups

void World::indexAdd(Index& index, const std::string& key, GameObject* o) { index[key].push_back(o); }

void World::indexRemove(Index& index, const std::string& key, GameObject* o) {
    auto it = index.find(key);
    if (it == index.end()) return;
    auto& v = it->second;
    if (auto pos = std::find(v.begin(), v.end(), o); pos != v.end()) v.erase(pos);
}

void World::tagChanged(GameObject& object, const std::string& oldTag) {
    indexRemove(byTag_, oldTag, &object);
    indexAdd(byTag_, object.tag(), &object);
}

void World::nameChanged(GameObject& object, const std::string& oldName) {
    indexRemove(byName_, oldName, &object);
    indexAdd(byName_, object.name(), &object);
}

namespace {
bool visible(const GameObject* o) { return !o->isDestroyed() && o->activeInHierarchy(); }
} // namespace

GameObject* World::findWithTag(std::string_view tag) const {
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (visible(o)) return o;
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return out;
    out.reserve(it->second.size());
    for (GameObject* o : it->second)
        if (visible(o)) out.push_back(o);
    return out;
}

size_t World::countWithTag(std::string_view tag) const {
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(), visible));
}

GameObject* World::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (visible(o)) return o;
    return nullptr;
}

// ---------------------------------------------------------------- lifecycle

void World::componentAdded(Component& c, bool hasUpdate, bool hasLateUpdate) {
    if (hasUpdate) updateList_.push_back(&c);
    if (hasLateUpdate) lateUpdateList_.push_back(&c);
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(&c);
        return;
    }
    if (c.gameObject().activeInHierarchy()) objectActivated(c.gameObject());
}

void World::flushPendingAwake() {
    while (!pendingAwake_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingAwake_);
        std::vector<GameObject*> objects;
        for (Component* c : batch)
            if (objects.empty() || objects.back() != &c->gameObject()) objects.push_back(&c->gameObject());
        for (GameObject* o : objects)
            if (!o->isDestroyed() && o->activeInHierarchy()) objectActivated(*o);
    }
}

void World::objectActivated(GameObject& object) {
    // Index loop: awake may add components to its own object.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->destroyed_ || object.isDestroyed() || !object.activeInHierarchy()) return;
        if (!c->awoken_) {
            if (buildDepth_ > 0) continue; // woken when the build finishes
            c->awoken_ = true;
            c->awake();
            startQueue_.push_back(c);
        }
        if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && object.activeInHierarchy()) {
            c->enabledCalled_ = true;
            c->onEnable();
        }
    }
}

void World::objectDeactivated(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->enabledCalled_ && !c->destroyed_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
    }
}

void World::componentEnabledChanged(Component& c) {
    if (!c.awoken_ || !c.gameObject().activeInHierarchy()) return;
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.onEnable();
    } else if (!c.enabled_ && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
}

void World::runStarts() {
    std::vector<Component*> waiting;
    while (!startQueue_.empty()) {
        std::vector<Component*> batch;
        batch.swap(startQueue_);
        for (Component* c : batch) {
            if (c->destroyed_ || c->started_) continue;
            if (!c->isActiveAndEnabled()) {
                waiting.push_back(c);
                continue;
            }
            c->started_ = true;
            c->start();
        }
    }
    startQueue_.swap(waiting);
}

void World::runUpdates() {
    const size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        if (c->started_ && c->enabled_ && !c->destroyed_ && c->owner_->activeInHierarchy_) c->update();
    }
}

void World::runLateUpdates() {
    const size_t n = lateUpdateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = lateUpdateList_[i];
        if (c->started_ && c->enabled_ && !c->destroyed_ && c->owner_->activeInHierarchy_) c->lateUpdate();
    }
}

void World::endFrame() {
    removeDestroyed();
    if (!pendingScene_.empty()) {
        std::string name;
        name.swap(pendingScene_);
        loadSceneNow(name);
    }
}

// ---------------------------------------------------------------- timers

void World::schedule(Component& owner, std::string_view name, float delay, float interval, bool repeat) {
    const bool known = std::any_of(owner.operations_.begin(), owner.operations_.end(),
                                   [&](const auto& op) { return op.first == name; });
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
    t.scheduledAt = time_.time();
    t.due = time_.time() + std::max(0.0f, delay);
    t.interval = std::max(0.0f, interval);
    t.repeat = repeat;
    t.order = timerOrder_++;
    timers_.push_back(std::move(t));
}

void World::cancel(Component& owner, std::string_view name) {
    for (Timer& t : timers_)
        if (t.owner == &owner && t.name == name) t.cancelled = true;
}

bool World::isScheduled(const Component& owner, std::string_view name) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.cancelled && t.owner == &owner && t.name == name; });
}

void World::runTimers() {
    const double now = time_.time();
    // A timer is due once game time has reached it and moved on since it was set, so nothing
    // comes due while the clock stands still. The clock is a sum of 1/60 s steps, so "reached"
    // allows for its rounding: six frames reach 0.1 s.
    constexpr double kTolerance = 1e-6;
    std::vector<std::pair<double, uint64_t>> due;
    for (const Timer& t : timers_)
        if (!t.cancelled && now + kTolerance >= t.due && now > t.scheduledAt) due.emplace_back(t.due, t.order);
    if (due.empty()) return;
    std::sort(due.begin(), due.end());
    for (const auto& [when, order] : due) {
        auto it = std::find_if(timers_.begin(), timers_.end(), [order = order](const Timer& t) { return t.order == order; });
        if (it == timers_.end() || it->cancelled) continue;
        if (it->destroyTarget.id().index != 0) {
            it->cancelled = true;
            if (GameObject* target = it->destroyTarget.get()) destroy(*target);
            continue;
        }
        GameObject* owner = it->ownerObject.get();
        if (!owner || it->owner->destroyed_) {
            it->cancelled = true;
            continue;
        }
        Component* component = it->owner;
        const std::string name = it->name;
        if (it->repeat) {
            it->due = it->interval > 0 ? it->due + it->interval : now;
            it->scheduledAt = now;
        } else {
            it->cancelled = true;
        }
        if (owner->activeInHierarchy()) component->runOperation(name);
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

// ---------------------------------------------------------------- scenes

void World::registerScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool World::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

std::vector<std::string> World::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& [n, b] : scenes_) names.push_back(n);
    return names;
}

bool World::loadScene(std::string_view name) {
    if (!hasScene(name)) {
        log::error(fmt::format("cannot load scene \"{}\": no scene of that name is registered", name));
        return false;
    }
    pendingScene_ = std::string(name);
    return true;
}

void World::clearScene() {
    std::vector<GameObject*> roots;
    for (GameObject* o : objects_)
        if (!o->transform().parent() && !o->persistent_) roots.push_back(o);
    for (GameObject* r : roots) destroy(*r);
    removeDestroyed();
}

bool World::loadSceneNow(std::string_view name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        log::error(fmt::format("cannot load scene \"{}\": no scene of that name is registered", name));
        return false;
    }
    clearScene();
    activeScene_ = it->first;
    ++buildDepth_;
    it->second(*this);
    --buildDepth_;
    flushPendingAwake();
    return true;
}

} // namespace eng
