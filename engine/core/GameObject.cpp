#include "engine/core/GameObject.h"

#include "engine/core/World.h"

#include <cstddef>

namespace eng {

ObjectHandle::ObjectHandle(GameObject* object) {
    if (object) *this = object->handle();
}

ObjectHandle::ObjectHandle(World* world, ObjectId id)
    : table_(world ? &world->objectTable() : nullptr), id_(id) {}

GameObject::GameObject(World& world, ObjectId id, Name::Spelling name, Name::Spelling tag)
    : world_(world), id_(id), name_(name.text), nameId_(name.name), tagId_(tag.name) {
    // A transform finds its object by stepping back from its own address, so the place is checked
    // where the program is built, for the browser's 4-byte pointers as for the desktop's. The type is
    // not standard-layout, for which offsetof is only conditionally supported; both compilers the game
    // is built with support it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(GameObject, transform_) == kBytesBeforeTransform);
#pragma GCC diagnostic pop
}

GameObject::~GameObject() = default;

void GameObject::setName(std::string_view name) {
    if (name == *name_) return;
    const Name was = nameId_;
    const Name::Spelling spelling = Name::spell(name);
    name_ = spelling.text;
    nameId_ = spelling.name;
    transform_.nameChanged();
    world_.nameChanged(*this, was);
}

void GameObject::setTag(std::string_view tag) {
    if (!compareTag(tag)) setTag(Name::spell(tag));
}

void GameObject::setTag(Name::Spelling tag) {
    if (tag.name == tagId_) return;
    const Name was = tagId_;
    tagId_ = tag.name;
    world_.tagChanged(*this, was);
}

void GameObject::setLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    if (!hearsChanges_) return;
    // Index loop over the count at the start: a call may add components to the object.
    const size_t count = components_.size();
    for (size_t k = 0; k < count; ++k)
        if (const auto& c = components_[k]; !c->destroyed_ && c->overrides(Component::kChanges))
            c->onLayerChanged();
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_ || destroyed_) return;
    activeSelf_ = active;
    refreshActive(true);
}

void GameObject::parentChanged() {
    refreshActive(true);
}

void GameObject::refreshActive(bool notify) {
    const Transform* p = transform_.parent();
    const bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    world_.shownChanged(*this);
    if (notify && !destroyed_) {
        if (now)
            world_.objectActivated(*this);
        else
            world_.objectDeactivated(*this);
    }
    // Copy: a callback above may re-parent children.
    const std::vector<Transform*> children(transform_.children().begin(), transform_.children().end());
    for (Transform* c : children)
        c->gameObject().refreshActive(notify);
}

// What setParent(parent, false) does for an object just made: it has no parent, no children, no
// components and no watchers, so no cycle can form, nothing below has to hear of the move, and the
// stamp it bumps from its first value is already above what the object read before. Every child of
// every block, shell and effect goes through here.
void GameObject::placeUnder(Transform& parent) {
    transform_.attachTo(&parent);
    transform_.markDirty();
    refreshActive(true);
}

void* GameObject::componentMemory(size_t size, size_t alignment) {
    return world_.componentStore_.take(size, alignment);
}

void GameObject::returnComponentMemory(void* memory, size_t size, size_t alignment) {
    world_.componentStore_.give(memory, size, alignment);
}

void ComponentRelease::operator()(Component* c) const {
    ComponentStore& store = c->owner_->world().componentStore_;
    const size_t size = c->storedSize_, alignment = c->storedAlignment_;
    c->~Component();
    store.give(c, size, alignment);
}

void GameObject::attach(Component& ref, uint32_t type, Hooks hooks) {
    ref.owner_ = this;
    listensForContacts_ |= hooks.contacts;
    components_.push_back(type, ComponentPtr(&ref));
    const bool lateWhenMoved = hooks.lateUpdate && hooks.lateUpdateWhenMoved;
    ref.lateUpdateWhenMoved_ = lateWhenMoved;
    world_.componentAdded(ref, type, hooks.update, hooks.lateUpdate && !lateWhenMoved, hooks.tracked);
    if (hooks.changes) {
        hearsChanges_ = true;
        transform_.watchMoves();
    }
    if (lateWhenMoved) {
        lateUpdateWhenMoved_ = true;
        transform_.watchMoves();
        world_.movedLateUpdates().moved(*this);
    }
}

void GameObject::transformChanged() {
    if (lateUpdateWhenMoved_ && !lateUpdateDue_ && !destroyed_) world_.movedLateUpdates().moved(*this);
    if (!hearsChanges_) return;
    const size_t count = components_.size();
    for (size_t k = 0; k < count; ++k)
        if (const auto& c = components_[k]; !c->destroyed_ && c->overrides(Component::kChanges))
            c->onTransformChanged();
}

} // namespace eng
