#pragma once
// An object's components in the order they were added, each with the id of the exact type it was
// made as. The first four, their type ids, the count and the room for the rest fill one cache
// line, so a look-up by type among them reads that line and nothing else: a field of thousands of
// blocks asks each for a component every frame. A fifth component and beyond go to a room of
// their own, which only objects with that many pay for.
#include "engine/core/Component.h"
#include "engine/core/SpareRooms.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

namespace eng {

using ComponentPtr = std::unique_ptr<Component, ComponentRelease>;

class alignas(64) ComponentTable {
  public:
    // No type is given this id, so an unused slot never matches a look-up.
    static constexpr uint32_t kNoType = 0;
    static constexpr size_t kInline = 4;

    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ComponentPtr;
        using difference_type = std::ptrdiff_t;
        using pointer = const ComponentPtr*;
        using reference = const ComponentPtr&;
        Iterator() = default;
        Iterator(const ComponentTable* table, size_t at) : table_(table), at_(at) {}
        reference operator*() const { return (*table_)[at_]; }
        pointer operator->() const { return &(*table_)[at_]; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator was = *this;
            ++at_;
            return was;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

      private:
        const ComponentTable* table_ = nullptr;
        size_t at_ = 0;
    };

    ComponentTable() = default;
    ComponentTable(const ComponentTable&) = delete;
    ComponentTable& operator=(const ComponentTable&) = delete;
    // Components go in the order they were added, as they always have.
    ~ComponentTable() {
        for (ComponentPtr& c : inline_)
            c.reset();
        if (!spill_) return;
        for (uint32_t k = 0; k + kInline < count_; ++k)
            spill_[k].~Spilled();
        giveRoom(spill_, spillCapacity_);
    }

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const ComponentPtr& operator[](size_t k) const {
        return k < kInline ? inline_[k] : spill_[k - kInline].component;
    }
    uint32_t typeAt(size_t k) const { return k < kInline ? types_[k] : spill_[k - kInline].type; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, count_}; }

    // The first component made as exactly this type, or nullptr. The four inline slots are all
    // compared, used or not, so the common case has no count to test first.
    Component* findExact(uint32_t type) const {
        for (size_t k = 0; k < kInline; ++k)
            if (types_[k] == type) return inline_[k].get();
        if (count_ <= kInline) return nullptr;
        for (uint32_t k = 0; k + kInline < count_; ++k)
            if (spill_[k].type == type) return spill_[k].component.get();
        return nullptr;
    }

    void push_back(uint32_t type, ComponentPtr component) {
        if (count_ < kInline) {
            types_[count_] = type;
            inline_[count_] = std::move(component);
        } else {
            const uint32_t at = count_ - static_cast<uint32_t>(kInline);
            if (at == spillCapacity_) grow();
            new (spill_ + at) Spilled{std::move(component), type};
        }
        ++count_;
    }

  private:
    struct Spilled {
        ComponentPtr component;
        uint32_t type;
    };

    void grow() {
        const uint32_t capacity = spillCapacity_ ? spillCapacity_ * 2 : kFirstRoom;
        Spilled* fresh = static_cast<Spilled*>(takeRoom(capacity));
        for (uint32_t k = 0; k < spillCapacity_; ++k) {
            new (fresh + k) Spilled(std::move(spill_[k]));
            spill_[k].~Spilled();
        }
        if (spill_) giveRoom(spill_, spillCapacity_);
        spill_ = fresh;
        spillCapacity_ = capacity;
    }

    // A room of four is what objects with five to eight components take, and it is kept for
    // reuse (SpareRooms.h).
    static constexpr uint32_t kFirstRoom = 4;
    using Rooms = SpareRooms<Spilled, kFirstRoom, ComponentTable>;
    static void* takeRoom(uint32_t capacity) { return Rooms::take(capacity); }
    static void giveRoom(Spilled* memory, uint32_t capacity) { Rooms::give(memory, capacity); }

    uint32_t types_[kInline] = {kNoType, kNoType, kNoType, kNoType};
    uint32_t count_ = 0;
    uint32_t spillCapacity_ = 0;
    Spilled* spill_ = nullptr;
    ComponentPtr inline_[kInline];
};

static_assert(sizeof(ComponentTable) == 64, "the table is one cache line");

} // namespace eng
