#include "engine/core/World.h"

#include <algorithm>
#include <typeinfo>

namespace eng {

namespace {
// Removes v[pos] in constant time by moving the last element there; setPos records its new place.
template <class T, class SetPos> void swapRemove(std::vector<T*>& v, size_t pos, SetPos setPos) {
    if (pos + 1 != v.size()) {
        v[pos] = v.back();
        setPos(v[pos], pos);
    }
    v.pop_back();
}
} // namespace

World::World(uint64_t seed) : random_(seed) {
    // Index 0 stays unused so that no live object has a default id.
    table_.push_back({});
    owned_.push_back(nullptr);
}

// Tear-down makes no lifecycle calls: the components' world is going away with them.
World::~World() = default;

// ---------------------------------------------------------------- objects

GameObject& World::create(std::string_view name, Transform* parent) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(table_.size());
        table_.push_back({});
        owned_.push_back(nullptr);
    }
    ObjectSlot& slot = table_[index];
    owned_[index] = std::make_unique<GameObject>(*this, ObjectId{index, slot.generation}, std::string(name));
    GameObject* o = owned_[index].get();
    slot.object = o;
    slot.destroyed = false;
    o->serial_ = nextSerial_++;
    o->objectsPos_ = objects_.size();
    objects_.push_back(o);
    bucketAdd(byTag_, o->tag(), o, o->tagBucket_, o->tagPos_);
    bucketAdd(byName_, o->name(), o, o->nameBucket_, o->namePos_);
    if (parent) o->transform().setParent(parent, false);
    return *o;
}

GameObject& World::instantiate(const Template& recipe, Vec3 position, float rotationDegrees,
                               Transform* parent) {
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
    if (id.index == 0 || id.index >= table_.size()) return nullptr;
    const ObjectSlot& s = table_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

void World::destroy(GameObject& object) {
    if (object.isDestroyed()) return;
    markDestroyed(object);
}

void World::destroy(GameObject& object, float delaySeconds) {
    if (object.isDestroyed()) return;
    // No delay means this frame, even with the clock stopped: a timer would wait for game time.
    if (!(delaySeconds > 0)) {
        markDestroyed(object);
        return;
    }
    timers_.scheduleDestroy(object.handle(), delaySeconds);
}

void World::markDestroyed(GameObject& object) {
    object.destroyed_ = true;
    table_[object.id().index].destroyed = true;
    dead_.push_back(&object);
    swapRemove(objects_, object.objectsPos_, [](GameObject* m, size_t p) { m->objectsPos_ = p; });
    for (auto& c : object.components_) {
        if (c->destroyed_) continue;
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
        if (c->awoken_) c->onDestroy();
        c->destroyed_ = true;
    }
    const auto& kids = object.transform().children();
    const std::vector<Transform*> children(kids.begin(), kids.end());
    for (Transform* c : children)
        if (!c->gameObject().isDestroyed()) markDestroyed(c->gameObject());
}

void World::keepAcrossLoads(GameObject& object) {
    Transform* root = &object.transform();
    while (root->parent())
        root = root->parent();
    root->gameObject().persistent_ = true;
}

void World::unlistComponent(Component& c) {
    if (c.updatePos_ != Component::kNotListed)
        swapRemove(updateList_, c.updatePos_, [](Component* m, size_t p) { m->updatePos_ = p; });
    if (c.latePos_ != Component::kNotListed)
        swapRemove(lateUpdateList_, c.latePos_, [](Component* m, size_t p) { m->latePos_ = p; });
    if (c.trackedPos_ != Component::kNotListed)
        swapRemove(tracked_[std::type_index(typeid(c))], c.trackedPos_,
                   [](Component* m, size_t p) { m->trackedPos_ = p; });
    c.updatePos_ = c.latePos_ = c.trackedPos_ = Component::kNotListed;
}

void World::removeDestroyed() {
    if (dead_.empty()) return;
    for (auto& hook : beforeRemoval_)
        hook();
    std::vector<GameObject*> dead;
    dead.swap(dead_);

    auto isDeadComponent = [](Component* c) { return c->destroyed_; };
    if (!startQueue_.empty()) std::erase_if(startQueue_, isDeadComponent);
    if (!pendingAwake_.empty()) std::erase_if(pendingAwake_, isDeadComponent);

    for (GameObject* o : dead) {
        for (auto& c : o->components_) {
            unlistComponent(*c);
            timers_.forget(*c);
        }
        bucketRemove(o->tagBucket_, o->tagPos_, true);
        bucketRemove(o->nameBucket_, o->namePos_, false);
    }
    // Unlink first, free second: a parent and its children may die in the same frame.
    for (GameObject* o : dead) {
        Transform& t = o->transform();
        if (t.parent() && !t.parent()->gameObject().destroyed_) t.setParent(nullptr, false);
    }
    for (GameObject* o : dead) {
        const uint32_t index = o->id().index;
        ObjectSlot& s = table_[index];
        if (++s.generation == 0) s.generation = 1;
        s.object = nullptr;
        freeSlots_.push_back(index);
        owned_[index].reset();
    }
}

// ---------------------------------------------------------------- indexes and look-ups

void World::bucketAdd(Index& index, const std::string& key, GameObject* o, std::vector<GameObject*>*& bucket,
                      size_t& pos) {
    bucket = &index[key];
    pos = bucket->size();
    bucket->push_back(o);
}

void World::bucketRemove(std::vector<GameObject*>* bucket, size_t pos, bool byTag) {
    swapRemove(*bucket, pos, [byTag](GameObject* m, size_t p) { (byTag ? m->tagPos_ : m->namePos_) = p; });
}

void World::tagChanged(GameObject& object) {
    bucketRemove(object.tagBucket_, object.tagPos_, true);
    bucketAdd(byTag_, object.tag(), &object, object.tagBucket_, object.tagPos_);
}

void World::nameChanged(GameObject& object) {
    bucketRemove(object.nameBucket_, object.namePos_, false);
    bucketAdd(byName_, object.name(), &object, object.nameBucket_, object.namePos_);
}

namespace {
bool visible(const GameObject* o) {
    return !o->isDestroyed() && o->activeInHierarchy();
}
} // namespace

GameObject* World::findWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (visible(o)) return o;
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    findAllWithTag(tag, out);
    return out;
}

void World::findAllWithTag(std::string_view tag, std::vector<GameObject*>& into) const {
    into.clear();
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return;
    into.reserve(it->second.size());
    for (GameObject* o : it->second)
        if (visible(o)) into.push_back(o);
}

size_t World::countWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(), visible));
}

GameObject* World::find(std::string_view name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (visible(o)) return o;
    return nullptr;
}

// ---------------------------------------------------------------- lifecycle

void World::componentAdded(Component& c, bool hasUpdate, bool hasLateUpdate, bool tracked) {
    if (hasUpdate) {
        c.updatePos_ = updateList_.size();
        updateList_.push_back(&c);
    }
    if (hasLateUpdate) {
        c.latePos_ = lateUpdateList_.size();
        lateUpdateList_.push_back(&c);
    }
    if (tracked) {
        auto& list = tracked_[std::type_index(typeid(c))];
        c.trackedPos_ = list.size();
        list.push_back(&c);
    }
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
            c->awakeOrder_ = nextAwakeOrder_++;
            c->awake();
            startQueue_.push_back(c);
        }
        if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && object.activeInHierarchy()) {
            c->enabledCalled_ = true;
            c->onEnable();
        }
        if (c->enabled_) queueWaitingStart(*c);
    }
}

void World::queueWaitingStart(Component& c) {
    if (!c.startWaits_ || c.destroyed_) return;
    c.startWaits_ = false;
    if (!startQueue_.empty() && startQueue_.back()->awakeOrder_ > c.awakeOrder_) startQueueUnsorted_ = true;
    startQueue_.push_back(&c);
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
    if (c.enabled_) queueWaitingStart(c);
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.onEnable();
    } else if (!c.enabled_ && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
}

void World::runStarts() {
    std::vector<Component*> batch;
    while (!startQueue_.empty()) {
        batch.clear();
        batch.swap(startQueue_);
        if (std::exchange(startQueueUnsorted_, false))
            std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
                return a->awakeOrder_ < b->awakeOrder_;
            });
        for (Component* c : batch) {
            if (c->destroyed_ || c->started_) continue;
            if (!c->isActiveAndEnabled()) {
                c->startWaits_ = true;
                continue;
            }
            c->started_ = true;
            c->start();
        }
    }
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
    movedLateUpdates_.run();
}

void World::endFrame() {
    removeDestroyed();
    if (const std::string name = scenes_.takeRequest(); !name.empty()) loadSceneNow(name);
}

// ---------------------------------------------------------------- timers

void World::runTimers() {
    timers_.runDue([this](GameObject& target) { destroy(target); });
}

// ---------------------------------------------------------------- scenes

void World::registerScene(std::string_view name, SceneBuilder builder) {
    scenes_.add(name, std::move(builder));
}

bool World::hasScene(std::string_view name) const {
    return scenes_.has(name);
}

std::vector<std::string> World::sceneNames() const {
    return scenes_.names();
}

bool World::loadScene(std::string_view name) {
    return scenes_.request(name);
}

void World::clearScene() {
    std::vector<GameObject*> roots;
    for (GameObject* o : objects_)
        if (!o->transform().parent() && !o->persistent_) roots.push_back(o);
    for (GameObject* r : roots)
        destroy(*r);
    removeDestroyed();
}

bool World::loadSceneNow(std::string_view name) {
    const SceneBuilder* build = scenes_.builder(name);
    if (!build) return false;
    clearScene();
    // A scene left while paused (a board up, a start panel waiting) must not hand its pause on:
    // every scene starts running, and one that wants to wait pauses itself at its start.
    time_.setTimeScale(1);
    scenes_.setActive(name);
    ++buildDepth_;
    (*build)(*this);
    --buildDepth_;
    flushPendingAwake();
    return true;
}

} // namespace eng
