#include "engine/core/World.h"

#include "engine/core/Prefetch.h"
#include "engine/core/SmallVector.h"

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
    byTag_.resize(untagged_.name.id() + 1);
}

// Tear-down makes no lifecycle calls: the components' world is going away with them.
World::~World() {
    for (const ObjectSlot& s : table_)
        if (s.object) s.object->~GameObject();
}

// ---------------------------------------------------------------- objects

GameObject& World::create(std::string_view name, Transform* parent) {
    return create(Name::spell(name), parent);
}

GameObject& World::create(Name::Spelling name, Transform* parent) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
        // A block is six objects made back to back: the slot the next one will take is fetched
        // while this one is built, so its constructor does not wait for memory the frame evicted.
        if (!freeSlots_.empty()) prefetch(slotStorage(freeSlots_.back()), sizeof(GameObject));
    } else {
        index = static_cast<uint32_t>(table_.size());
        table_.push_back({});
        if (index / kSlotsPerBlock >= storage_.size())
            storage_.push_back(makeLargeRegion(kSlotsPerBlock * sizeof(GameObject)));
    }
    ObjectSlot& slot = table_[index];
    auto* o = new (slotStorage(index)) GameObject(*this, ObjectId{index, slot.generation}, name, untagged_);
    slot.object = o;
    slot.destroyed = false;
    o->serial_ = nextSerial_++;
    o->objectsPos_ = static_cast<uint32_t>(objects_.size());
    objects_.push_back(o);
    // Made untagged and, having no parent yet, shown: it joins the untagged list with nothing to
    // look up or work out. The list is there from the start (the constructor).
    joinTagList(byTag_[untagged_.name.id()], *o, true);
    nameListAdd(*o);
    if (parent) o->placeUnder(*parent);
    return *o;
}

GameObject& World::instantiate(const Template& recipe, Vec3 position, float rotationDegrees,
                               Transform* parent) {
    ++buildDepth_;
    GameObject& root = create(recipe.name, parent);
    if (recipe.build) recipe.build(root);
    root.transform().setPlacement(position, rotationDegrees);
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
    // A block's children and their components lie cold in a big field: asked for together here,
    // their fetches overlap instead of each waiting in turn through the walk below.
    if (outgrowsCache()) {
        object.prefetchEachComponent();
        for (const Transform* c : object.transform().children())
            GameObject::prefetchCallsOf(*c);
    }
    object.destroyed_ = true;
    setShown(object, false);
    table_[object.id().index].destroyed = true;
    dead_.push_back(&object);
    swapRemove(objects_, object.objectsPos_,
               [](GameObject* m, size_t p) { m->objectsPos_ = static_cast<uint32_t>(p); });
    for (auto& c : object.components_) {
        if (c->destroyed_) continue;
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            if (c->overrides(Component::kOnDisable)) c->onDisable();
        }
        if (c->awoken_ && c->overrides(Component::kOnDestroy)) c->onDestroy();
        c->destroyed_ = true;
    }
    if (object.transform().children().empty()) return; // most objects of a tree are its leaves
    // Copied: an onDestroy above may re-parent a child. Inline, so a block's subtree allocates nothing.
    SmallVector<Transform*, 8> children;
    for (Transform* c : object.transform().children())
        children.push_back(c);
    for (Transform* c : children)
        if (!c->gameObject().isDestroyed()) markDestroyed(c->gameObject());
}

void World::keepAcrossLoads(GameObject& object) {
    Transform* root = &object.transform();
    while (root->parent())
        root = root->parent();
    root->gameObject().persistent_ = true;
}

void World::unlistComponent(Component& c, uint32_t type) {
    if (c.updatePos_ != Component::kNotListed)
        swapRemove(updateList_, c.updatePos_,
                   [](Component* m, size_t p) { m->updatePos_ = static_cast<Component::ListPos>(p); });
    if (c.latePos_ != Component::kNotListed)
        swapRemove(lateUpdateList_, c.latePos_,
                   [](Component* m, size_t p) { m->latePos_ = static_cast<Component::ListPos>(p); });
    if (c.trackedPos_ != Component::kNotListed)
        swapRemove(tracked_[type], c.trackedPos_,
                   [](Component* m, size_t p) { m->trackedPos_ = static_cast<Component::ListPos>(p); });
    // Its own positions are left as they are: the component is freed straight after.
}

void World::removeDestroyed() {
    if (dead_.empty()) return;
    for (auto& hook : beforeRemoval_)
        hook();
    // The list is handed back emptied, so marking the next frame's dead allocates nothing. Taken
    // from the spare: a clear from a load inside this one finds it empty and makes its own.
    std::vector<GameObject*> dead = std::move(spareDead_);
    dead.clear();
    dead.swap(dead_);

    auto isDeadComponent = [](Component* c) { return c->destroyed_; };
    if (!startQueue_.empty()) std::erase_if(startQueue_, isDeadComponent);
    if (!pendingAwake_.empty())
        std::erase_if(pendingAwake_, [](const GameObject* o) { return o->destroyed_; });

    // In a big field the frame's other work has evicted the dead since they were marked: each is
    // fetched a few steps ahead, and its components and table slot a few after that.
    constexpr size_t kAhead = 4;
    const bool fetchAhead = outgrowsCache();
    for (size_t i = 0; i < dead.size(); ++i) {
        if (fetchAhead && i + kAhead < dead.size()) dead[i + kAhead]->prefetchComponents();
        if (fetchAhead && i + kAhead / 2 < dead.size()) {
            const GameObject* soon = dead[i + kAhead / 2];
            soon->prefetchEachComponent();
            prefetch(&table_[soon->id().index]);
        }
        GameObject* o = dead[i];
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component& c = *o->components_[k];
            unlistComponent(c, o->components_.typeAt(k));
            if (c.timed_) timers_.forget(c); // most components never had a timer: no call for them
        }
        tagListRemove(o->tagId_, o->tagPos_);
        nameListRemove(o->nameId_, o->namePos_);
        // Out of a parent that lives on; a child dying with its parent goes with it.
        Transform& t = o->transform();
        if (t.parent() && !t.parent()->gameObject().destroyed_) t.setParent(nullptr, false);
    }
    // Unlink first, free second: a parent and its children may die in the same frame.
    for (GameObject* o : dead) {
        const uint32_t index = o->id().index;
        ObjectSlot& s = table_[index];
        if (++s.generation == 0) s.generation = 1;
        s.object = nullptr;
        freeSlots_.push_back(index);
        o->~GameObject();
    }
    dead.clear();
    spareDead_ = std::move(dead);
}

// ---------------------------------------------------------------- indexes and look-ups

void World::nameListAdd(GameObject& o) {
    if (o.nameId_.id() >= byName_.size()) byName_.resize(o.nameId_.id() + 1);
    std::vector<GameObject*>& list = byName_[o.nameId_.id()];
    o.namePos_ = static_cast<uint32_t>(list.size());
    list.push_back(&o);
}

void World::nameListRemove(Name name, size_t pos) {
    swapRemove(byName_[name.id()], pos,
               [](GameObject* m, size_t p) { m->namePos_ = static_cast<uint32_t>(p); });
}

namespace {
bool visible(const GameObject* o) {
    return !o->isDestroyed() && o->activeInHierarchy();
}
} // namespace

void World::tagListAdd(GameObject& o) {
    if (o.tagId_.id() >= byTag_.size()) byTag_.resize(o.tagId_.id() + 1);
    joinTagList(byTag_[o.tagId_.id()], o, visible(&o));
}

void World::joinTagList(TagList& list, GameObject& o, bool shown) {
    o.tagPos_ = static_cast<uint32_t>(list.objects.size());
    list.objects.push_back(&o);
    list.shown.push_back(shown);
    list.hidden += !shown;
}

void World::tagListRemove(Name tag, size_t pos) {
    TagList& list = byTag_[tag.id()];
    list.hidden -= !list.shown[pos];
    list.shown[pos] = list.shown.back();
    list.shown.pop_back();
    swapRemove(list.objects, pos, [](GameObject* m, size_t p) { m->tagPos_ = static_cast<uint32_t>(p); });
}

void World::shownChanged(GameObject& object) {
    if (object.destroyed_) return; // hidden since it was marked, and perhaps no longer listed
    setShown(object, visible(&object));
}

// The object's fields hold the new key already; the old one is the list still holding it.
void World::tagChanged(GameObject& object, Name was) {
    tagListRemove(was, object.tagPos_);
    tagListAdd(object);
}

void World::nameChanged(GameObject& object, Name was) {
    nameListRemove(was, object.namePos_);
    nameListAdd(object);
}

const World::TagList* World::tagList(std::string_view tag) const {
    const Name name = Name::find(tag);
    if (name.empty() && !tag.empty()) return nullptr;
    return tagList(name);
}

GameObject* World::findWithTag(std::string_view tag) const {
    const TagList* tagged = tagList(tag);
    if (!tagged) return nullptr;
    for (size_t i = 0; i < tagged->objects.size(); ++i)
        if (tagged->shown[i]) return tagged->objects[i];
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    findAllWithTag(tag, out);
    return out;
}

void World::findAllWithTag(std::string_view tag, std::vector<GameObject*>& into) const {
    collectShown(tagList(tag), into);
}

void World::findAllWithTag(Name tag, std::vector<GameObject*>& into) const {
    collectShown(tagList(tag), into);
}

void World::collectShown(const TagList* tagged, std::vector<GameObject*>& into) {
    into.clear();
    if (!tagged) return;
    if (tagged->hidden == 0) {
        into.assign(tagged->objects.begin(), tagged->objects.end());
        return;
    }
    const size_t n = tagged->objects.size();
    into.resize(n);
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        into[kept] = tagged->objects[i];
        kept += tagged->shown[i];
    }
    into.resize(kept);
}

size_t World::countWithTag(std::string_view tag) const {
    const TagList* tagged = tagList(tag);
    if (!tagged) return 0;
    return tagged->objects.size() - tagged->hidden;
}

GameObject* World::find(std::string_view name) const {
    const Name id = Name::find(name);
    return id.empty() && !name.empty() ? nullptr : find(id);
}

GameObject* World::find(Name name) const {
    if (name.id() >= byName_.size()) return nullptr;
    for (GameObject* o : byName_[name.id()])
        if (visible(o)) return o;
    return nullptr;
}

// ---------------------------------------------------------------- lifecycle

void World::flushPendingAwake() {
    std::vector<GameObject*> batch;
    while (!pendingAwake_.empty()) {
        batch.clear();
        batch.swap(pendingAwake_);
        // Out of the list before any wakes: an awake that builds, and gives one of these objects a
        // component, lists it again and wakes it with that build, as the component asks.
        for (GameObject* o : batch)
            o->awakePending_ = false;
        for (GameObject* o : batch)
            if (!o->isDestroyed() && o->activeInHierarchy()) objectActivated(*o);
    }
    // The queue keeps its room for the next build.
    batch.clear();
    pendingAwake_.swap(batch);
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
            if (c->overrides(Component::kAwake)) c->awake();
            if (!c->overrides(Component::kStartOrUpdates))
                c->started_ = true;
            else
                startQueue_.push_back(c);
        }
        if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && object.activeInHierarchy()) {
            c->enabledCalled_ = true;
            if (c->overrides(Component::kOnEnable)) c->onEnable();
        }
        if (c->enabled_ && c->startWaits_) queueWaitingStart(*c);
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
            if (c->overrides(Component::kOnDisable)) c->onDisable();
        }
    }
}

void World::componentEnabledChanged(Component& c) {
    if (!c.awoken_ || !c.gameObject().activeInHierarchy()) return;
    if (c.enabled_) queueWaitingStart(c);
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        if (c.overrides(Component::kOnEnable)) c.onEnable();
    } else if (!c.enabled_ && c.enabledCalled_) {
        c.enabledCalled_ = false;
        if (c.overrides(Component::kOnDisable)) c.onDisable();
    }
}

void World::runStarts() {
    // The queue gets the batch's room back each round, so the blocks made every frame queue their
    // starts without growing it anew.
    std::vector<Component*> batch = std::move(spareStarts_);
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
    batch.clear();
    spareStarts_ = std::move(batch);
}

// The components lie scattered on the heap, so in a big world each is fetched a few calls ahead,
// and its object (whose flags the test reads) a few after that.
template <class Call> void World::runListed(const std::vector<Component*>& list, Call call) const {
    constexpr size_t kAhead = 8;
    const size_t n = list.size();
    const bool fetchAhead = outgrowsCache();
    for (size_t i = 0; i < n; ++i) {
        if (fetchAhead && i + kAhead < n) prefetch(list[i + kAhead], 2 * 64);
        if (fetchAhead && i + kAhead / 2 < n) prefetch(list[i + kAhead / 2]->owner_);
        Component* c = list[i];
        if (c->started_ && c->enabled_ && !c->destroyed_ && c->owner_->activeInHierarchy_) call(*c);
    }
}

void World::runUpdates() {
    runListed(updateList_, [](Component& c) { c.update(); });
}

void World::runLateUpdates() {
    runListed(lateUpdateList_, [](Component& c) { c.lateUpdate(); });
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
