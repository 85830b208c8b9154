#pragma once
// The direct children of a transform, in order, each with its name interned beside it so that a
// look-up by name compares ids without visiting the children.
//
// The first two children and their names are kept inline, in the same cache line as the rest of
// what a walk over thousands of objects that asks each for a first child reads of it. Past two, every
// child lives in one room on the heap, in order, so the list still reads as one array; the first
// two stay copied inline as well, so a look-up of either reads nothing more. The list is 34 bytes
// of data and is meant to be held [[no_unique_address]], so that small fields after it fill its
// tail padding.
#include "engine/core/Name.h"
#include "engine/core/SpareRooms.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace eng {

namespace detail {
// Pointer-wide cells for a room of this many children: its capacity, the children, their names.
constexpr size_t childRoomCells(size_t capacity) {
    return 1 + capacity + (capacity * sizeof(Name) + sizeof(void*) - 1) / sizeof(void*);
}
} // namespace detail

template <class Child> class ChildList {
  public:
    ChildList() = default;
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;
    ~ChildList() {
        if (room_) giveRoom(room_);
    }

    std::span<Child* const> children() const { return {room_ ? roomChildren(room_) : inline_, size_}; }

    // The first child with this name, or nullptr.
    Child* find(Name name) const {
        const size_t inlineCount = std::min<size_t>(size_, kInline);
        for (size_t k = 0; k < inlineCount; ++k)
            if (names_[k] == name) return inline_[k];
        if (size_ <= kInline) return nullptr;
        const Name* names = roomNames(room_);
        for (size_t k = kInline; k < size_; ++k)
            if (names[k] == name) return roomChildren(room_)[k];
        return nullptr;
    }
    // The place of a child in the list; size() if it is not there.
    size_t indexOf(const Child* child) const {
        const std::span<Child* const> all = children();
        return static_cast<size_t>(std::find(all.begin(), all.end(), child) - all.begin());
    }

    void push_back(Child* child, Name name) {
        if (!room_ && size_ < kInline) {
            inline_[size_] = child;
            names_[size_] = name;
            ++size_;
            return;
        }
        if (size_ == UINT16_MAX) throw std::length_error("more than 65535 children under one object");
        if (!room_ || size_ == room_->capacity) grow();
        roomChildren(room_)[size_] = child;
        roomNames(room_)[size_] = name;
        if (size_ < kInline) keepInline(size_);
        ++size_;
    }
    // Removes the child at index, keeping the order of the rest.
    void erase(size_t index) {
        if (room_) {
            Child** children = roomChildren(room_);
            Name* names = roomNames(room_);
            std::move(children + index + 1, children + size_, children + index);
            std::move(names + index + 1, names + size_, names + index);
        } else {
            std::move(inline_ + index + 1, inline_ + size_, inline_ + index);
            std::move(names_ + index + 1, names_ + size_, names_ + index);
        }
        --size_;
        if (room_)
            for (size_t k = index; k < std::min<size_t>(size_, kInline); ++k)
                keepInline(k);
    }
    void rename(size_t index, Name name) {
        if (room_) roomNames(room_)[index] = name;
        if (index < kInline) names_[index] = name;
    }

  private:
    static constexpr size_t kInline = 2;
    static constexpr uint32_t kFirstRoom = 4;
    // A room's capacity, then its children, then their names.
    struct Room {
        uint32_t capacity;
    };
    static Child** roomChildren(Room* room) { return reinterpret_cast<Child**>(room) + 1; }
    static Child* const* roomChildren(const Room* room) { return reinterpret_cast<Child* const*>(room) + 1; }
    static Name* roomNames(Room* room) {
        return reinterpret_cast<Name*>(roomChildren(room) + room->capacity);
    }
    static const Name* roomNames(const Room* room) {
        return reinterpret_cast<const Name*>(roomChildren(room) + room->capacity);
    }

    void keepInline(size_t k) {
        inline_[k] = roomChildren(room_)[k];
        names_[k] = roomNames(room_)[k];
    }
    void grow() {
        const uint32_t capacity = room_ ? room_->capacity * 2 : kFirstRoom;
        Room* fresh = new (Rooms::take(detail::childRoomCells(capacity))) Room{capacity};
        Child* const* children = room_ ? roomChildren(room_) : inline_;
        const Name* names = room_ ? roomNames(room_) : names_;
        std::copy(children, children + size_, roomChildren(fresh));
        std::copy(names, names + size_, roomNames(fresh));
        if (room_) giveRoom(room_);
        room_ = fresh;
    }
    static void giveRoom(Room* room) { Rooms::give(room, detail::childRoomCells(room->capacity)); }

    // A room of the first size is kept for reuse (SpareRooms.h): every block makes one.
    using Rooms = SpareRooms<Child*, detail::childRoomCells(kFirstRoom), ChildList>;

    Child* inline_[kInline] = {};
    Room* room_ = nullptr;
    Name names_[kInline];
    uint16_t size_ = 0;
};

} // namespace eng
