#pragma once
// Non-owning references to objects and components.
//
// An object is named by a slot index plus a generation count. A handle reads as empty as soon as
// its object is destroyed (marked, not yet removed), and because a removed slot's generation is
// bumped, a recycled slot never passes for the old object.
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class World;
class GameObject;

// One entry of the world's object table: handles read it without touching the object itself.
struct ObjectSlot {
    GameObject* object = nullptr;
    uint32_t generation = 1;
    bool destroyed = false;
};
using ObjectTable = std::vector<ObjectSlot>;

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 is never issued: a default id is empty
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr auto operator<=>(const ObjectId&) const = default;
    constexpr uint64_t key() const { return (uint64_t{generation} << 32) | index; }
};

class ObjectHandle {
  public:
    ObjectHandle() = default;
    ObjectHandle(World* world, ObjectId id);
    explicit ObjectHandle(GameObject* object);

    // The object, or nullptr once it has been destroyed.
    GameObject* get() const {
        if (!table_ || id_.index >= table_->size()) return nullptr;
        const ObjectSlot& s = (*table_)[id_.index];
        return s.generation == id_.generation && !s.destroyed ? s.object : nullptr;
    }
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    bool operator==(const ObjectHandle& o) const { return id_ == o.id_ && table_ == o.table_; }

  private:
    const ObjectTable* table_ = nullptr;
    ObjectId id_{};
};

// A reference to a component that empties with its object.
template <class T> class Ref {
  public:
    Ref() = default;
    Ref(T* component); // defined in GameObject.h, which knows components
    T* get() const { return object_.get() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

  private:
    ObjectHandle object_;
    T* ptr_ = nullptr;
};

} // namespace eng
