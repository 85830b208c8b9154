#pragma once
// Ids for component and service types, and values kept by them. A world knows a handful of such
// types, and asks for one with every block it makes and removes, so a short list walked in order
// beats hashing the id: the ids share a cache line or two.
#include <cassert>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

namespace detail {
inline uint32_t nextTypeId() {
    static uint32_t last = 0; // 0 stays unused: an empty slot of a component table holds it
    return ++last;
}
// Given out while the program starts, so reading one costs a load and no first-use check. 32 bits
// rather than an address: an object's first four type ids then fit beside their components in
// one cache line (ComponentTable.h).
template <class T> inline const uint32_t typeId = nextTypeId();
// One id per type, the same wherever it is asked for. Asked for before the program has started
// (from another file's start-up code) it would still read 0: the assert says so.
template <class T> uint32_t typeKey() {
    assert(typeId<T> != 0);
    return typeId<T>;
}
} // namespace detail

template <class Value> class TypeKeyed {
  public:
    // The value for this type, made empty on first use.
    Value& operator[](uint32_t type) {
        for (auto& [key, value] : entries_)
            if (key == type) return value;
        return entries_.emplace_back(type, Value{}).second;
    }
    // nullptr when the type was never given a value.
    const Value* find(uint32_t type) const {
        for (const auto& [key, value] : entries_)
            if (key == type) return &value;
        return nullptr;
    }

  private:
    std::vector<std::pair<uint32_t, Value>> entries_;
};

} // namespace eng
