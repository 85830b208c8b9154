#pragma once
// Values kept by component or service type (the address detail::typeKey gives each type). A world
// knows a handful of such types, and asks for one with every block it makes and removes, so a
// short list walked in order beats hashing the key: the keys share a cache line or two.
#include <utility>
#include <vector>

namespace eng {

template <class Value> class TypeKeyed {
  public:
    // The value for this type, made empty on first use.
    Value& operator[](const void* type) {
        for (auto& [key, value] : entries_)
            if (key == type) return value;
        return entries_.emplace_back(type, Value{}).second;
    }
    // nullptr when the type was never given a value.
    const Value* find(const void* type) const {
        for (const auto& [key, value] : entries_)
            if (key == type) return &value;
        return nullptr;
    }

  private:
    std::vector<std::pair<const void*, Value>> entries_;
};

} // namespace eng
