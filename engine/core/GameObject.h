#pragma once
// A scene object: name, tag, layer, shown/hidden flag, a Transform and its components.
//
// Objects are made and owned by the World (World::create, World::instantiate, scene loads) and
// removed by it at the end of the frame in which they were destroyed. Everything else refers to
// them through ObjectHandle or Ref<T>.
#include "engine/core/Component.h"
#include "engine/core/ComponentTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Name.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeKeyed.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

class GameObject {
  public:
    GameObject(World& world, ObjectId id, Name::Spelling name, Name::Spelling tag);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return *name_; }
    // The name interned: what look-ups by name compare.
    Name nameId() const { return nameId_; }
    void setName(std::string_view name);
    // The tag's text, kept once by the table of names.
    std::string_view tag() const { return tagId_.text(); }
    // The tag interned: what look-ups by tag compare.
    Name tagId() const { return tagId_; }
    void setTag(std::string_view tag);
    void setTag(Name::Spelling tag);
    // Asked of the interned names: a spelling nothing was ever tagged or named with has no id.
    bool compareTag(std::string_view tag) const {
        const Name asked = Name::find(tag);
        return asked == tagId_ && (!asked.empty() || tag.empty());
    }
    // The same question asked with the tag interned: two integers compared, for the contact
    // handlers that ask it of every object they touch.
    bool compareTag(Name tag) const { return tagId_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // Shown, together with every parent.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    bool isDestroyed() const { return destroyed_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }
    ObjectId id() const { return id_; }
    // Rises with every object made: orders objects by creation (ids are recycled, serials never).
    uint64_t serial() const { return serial_; }
    ObjectHandle handle() const { return {&world_, id_}; }

    template <class T, class... Args> T& addComponent(Args&&... args);
    // The first component of type T (or derived from T); nullptr if none.
    template <class T> T* getComponent() const;
    // On this object or the nearest ancestor that has one.
    template <class T> T* getComponentInParent() const;
    const ComponentTable& components() const { return components_; }
    // Asks the memory system for what calling an object's components reads (the flags and the
    // component table), ahead of a walk over many objects that will call them (see Prefetch.h).
    void prefetchComponents() const {
        // Everything before the transform. A constant size, so the fetch is two instructions
        // rather than a loop over a distance worked out each time.
        prefetch(this, kBytesBeforeTransform);
    }
    // Asks for the components themselves, ahead of a walk that calls each (removal).
    void prefetchEachComponent() const {
        for (const ComponentPtr& c : components_)
            prefetch(c.get());
    }
    // Asks for what a look-up by component type reads, the component table's one line, for the
    // object that owns a transform, ahead of a walk over many objects that will ask. Asked for
    // from the transform alone: the object's address comes from the transform's place inside it,
    // so the fetch need not wait for the transform to arrive. Only a hint: a prefetch never faults
    // whatever the address.
    static void prefetchComponentsOf(const Transform& transform) { prefetchComponentsOf(&transform); }
    // The same by address, worked out as a number so that a missing transform (null) is fetched
    // from harmlessly too: a walk that may meet one need not test for it first.
    static void prefetchComponentsOf(const Transform* transform) {
        prefetch(ownerOf(transform), sizeof(ComponentTable));
    }
    // What prefetchComponents asks for, for the object that owns a transform.
    static void prefetchCallsOf(const Transform& transform) {
        prefetch(ownerOf(&transform), kBytesBeforeTransform);
    }

    // Called by Transform when re-parented, to refresh the shown-in-hierarchy flag.
    void parentChanged();
    // Some component of this object overrides a contact call; physics skips objects with none.
    bool listensForContacts() const { return listensForContacts_; }
    // Called by Transform on every change that can move this object in the world.
    void transformChanged();

  private:
    friend class World;
    friend class MovedLateUpdates;
    struct Hooks {
        bool update, lateUpdate, lateUpdateWhenMoved, tracked, contacts, changes;
    };
    void attach(Component& c, uint32_t type, Hooks hooks);
    static const void* ownerOf(const Transform* transform) {
        return reinterpret_cast<const void*>(Transform::objectAddress(transform));
    }
    // From the world's ComponentStore (ComponentStore.h).
    void* componentMemory(size_t size, size_t alignment);
    void returnComponentMemory(void* memory, size_t size, size_t alignment);
    void refreshActive(bool notify);
    // Puts a newly made object under `parent`, for World::create (see GameObject.cpp).
    void placeUnder(Transform& parent);

    // The fields every frame's look-ups read come first, in the object's first two cache lines:
    // the component table fills the first, so a look-up by type reads that line alone, and the
    // flags share the second with what is read when an object is made, renamed, retagged or
    // removed; the transform fills the third and fourth (objects live in line-aligned slots,
    // World.h), so an object takes four lines.
    ComponentTable components_;
    World& world_;
    ObjectId id_;
    const std::string* name_; // the interned text of nameId_
    uint64_t serial_ = 0;
    Name nameId_;
    Name tagId_;
    // Positions in the world's lists, for removal in constant time.
    uint32_t objectsPos_ = 0, tagPos_ = 0, namePos_ = 0;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool listensForContacts_ = false;
    bool lateUpdateWhenMoved_ = false; // some component's late update waits for a move
    bool lateUpdateDue_ = false;       // listed for one
    bool hearsChanges_ = false;        // some component overrides onTransformChanged or onLayerChanged
    // Read only when a scene is cleared and when a build finishes, so they share a byte.
    bool persistent_ : 1 = false;
    bool awakePending_ : 1 = false; // in the world's list of objects to wake when a build finishes
    // Where the transform starts, which a transform steps back to find its object (checked where
    // the constructor is built); prefetchComponents stops there.
    static constexpr size_t kBytesBeforeTransform = Transform::kPlaceInObject;
    alignas(64) Transform transform_;
};

// Four cache lines (on the desktop, where pointers are 8 bytes).
static_assert(sizeof(void*) != 8 || sizeof(GameObject) == 256);

namespace detail {
// A component of the exact type `type` (c being one) as a T, or nullptr. A cast walks the class
// hierarchy, and a look-up by interface (a shell asking a block for what it can damage) meets the
// object's other components first, so each thread keeps, per exact type, whether it is a T and
// where in it the T starts: that place is the same in every object of one exact type.
template <class T> T* asA(uint32_t type, Component* c) {
    struct Known {
        uint32_t type;
        bool yes;
        std::ptrdiff_t offset;
    };
    thread_local std::vector<Known> known;
    char* const at = reinterpret_cast<char*>(c);
    for (const Known& k : known)
        if (k.type == type) return k.yes ? reinterpret_cast<T*>(at + k.offset) : nullptr;
    T* const cast = dynamic_cast<T*>(c);
    known.push_back({type, cast != nullptr, cast ? reinterpret_cast<char*>(cast) - at : 0});
    return cast;
}

// A hook counts as overridden when T's own member pointer is not the base's: &T::update has type
// void (Component::*)() exactly when neither T nor any class between declares update.
using PlainHook = void (Component::*)();
template <class T> constexpr bool overridesUpdate = !std::is_same_v<decltype(&T::update), PlainHook>;
template <class T> constexpr bool overridesStart = !std::is_same_v<decltype(&T::start), PlainHook>;
template <class T> constexpr bool overridesLateUpdate = !std::is_same_v<decltype(&T::lateUpdate), PlainHook>;
template <class T> constexpr bool overridesAwake = !std::is_same_v<decltype(&T::awake), PlainHook>;
template <class T> constexpr bool overridesOnEnable = !std::is_same_v<decltype(&T::onEnable), PlainHook>;
template <class T> constexpr bool overridesOnDisable = !std::is_same_v<decltype(&T::onDisable), PlainHook>;
template <class T> constexpr bool overridesOnDestroy = !std::is_same_v<decltype(&T::onDestroy), PlainHook>;
using ContactCall = void (Component::*)(Collider&);
template <class T>
constexpr bool overridesContacts = !std::is_same_v<decltype(&T::onContactEnter), ContactCall> ||
                                   !std::is_same_v<decltype(&T::onContactStay), ContactCall> ||
                                   !std::is_same_v<decltype(&T::onContactExit), ContactCall>;
template <class T>
constexpr bool overridesChanges = !std::is_same_v<decltype(&T::onTransformChanged), PlainHook> ||
                                  !std::is_same_v<decltype(&T::onLayerChanged), PlainHook>;
// Types that declare `static constexpr bool kTracked = true;` are listed by World::componentsOf<T>().
template <class T> constexpr bool isTracked = requires {
    requires T::kTracked;
};
// Types that declare `static constexpr bool kLateUpdateWhenMoved = true;` (see MovedLateUpdates.h).
template <class T> constexpr bool lateUpdateWhenMoved = requires {
    requires T::kLateUpdateWhenMoved;
};
} // namespace detail

template <class T, class... Args> T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(sizeof(T) <= UINT16_MAX && alignof(T) <= UINT8_MAX);
    void* memory = componentMemory(sizeof(T), alignof(T));
    T* made;
    try {
        made = new (memory) T(std::forward<Args>(args)...);
    } catch (...) {
        returnComponentMemory(memory, sizeof(T), alignof(T));
        throw;
    }
    made->storedSize_ = sizeof(T);
    made->storedAlignment_ = alignof(T);
    const bool startOrUpdates =
        detail::overridesStart<T> || detail::overridesUpdate<T> || detail::overridesLateUpdate<T>;
    made->overrides_ = static_cast<uint8_t>((detail::overridesAwake<T> ? Component::kAwake : 0) |
                                            (detail::overridesOnEnable<T> ? Component::kOnEnable : 0) |
                                            (detail::overridesOnDisable<T> ? Component::kOnDisable : 0) |
                                            (detail::overridesOnDestroy<T> ? Component::kOnDestroy : 0) |
                                            (detail::overridesChanges<T> ? Component::kChanges : 0) |
                                            (startOrUpdates ? Component::kStartOrUpdates : 0));
    attach(*made, detail::typeKey<T>(),
           {detail::overridesUpdate<T>, detail::overridesLateUpdate<T>, detail::lateUpdateWhenMoved<T>,
            detail::isTracked<T>, detail::overridesContacts<T>, detail::overridesChanges<T>});
    return *made;
}

template <class T> T* GameObject::getComponent() const {
    // Exact type first: it is what nearly every look-up asks for, and it is cheaper than a cast.
    if constexpr (std::is_base_of_v<Component, T>) {
        if (Component* found = components_.findExact(detail::typeKey<std::remove_cv_t<T>>()))
            return static_cast<T*>(found);
    }
    // A class may be asked for by an interface it implements, or by a base class.
    if constexpr (!std::is_final_v<T>) {
        for (size_t k = 0; k < components_.size(); ++k)
            if (T* found = detail::asA<T>(components_.typeAt(k), components_[k].get())) return found;
    }
    return nullptr;
}

template <class T> T* GameObject::getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
}

template <class T> Ref<T>::Ref(T* component) {
    if (!component) return;
    // A reference may name a component by an interface it implements rather than by its class.
    if constexpr (std::is_base_of_v<Component, T>)
        object_ = component->gameObject().handle();
    else
        object_ = dynamic_cast<const Component&>(*component).gameObject().handle();
    ptr_ = component;
}

} // namespace eng
