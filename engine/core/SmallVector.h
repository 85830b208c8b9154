#pragma once
// A vector that keeps its first N elements inside itself. Objects hold a few children and a few
// components each; keeping them inline saves a pointer chase on the look-ups every frame makes
// (a child by name, a component by type), which at thousands of objects is most of their cost.
#include "engine/core/SpareRooms.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace eng {

template <class T, size_t N> class SmallVector {
  public:
    SmallVector() = default;
    SmallVector(const SmallVector&) = delete;
    SmallVector& operator=(const SmallVector&) = delete;
    ~SmallVector() {
        clear();
        if (data_ != inlineData()) giveRoom(data_, capacity_);
    }

    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }
    T& back() { return data_[size_ - 1]; }

    void push_back(T value) {
        if (size_ == capacity_) grow();
        new (data_ + size_) T(std::move(value));
        ++size_;
    }
    // Removes the element at position, keeping the order of the rest.
    void erase(T* position) {
        std::move(position + 1, end(), position);
        data_[--size_].~T();
    }
    void clear() {
        for (size_t i = 0; i < size_; ++i)
            data_[i].~T();
        size_ = 0;
    }

  private:
    T* inlineData() { return std::launder(reinterpret_cast<T*>(storage_)); }
    void grow() {
        const size_t capacity = capacity_ * 2;
        T* fresh = static_cast<T*>(takeRoom(capacity));
        for (size_t i = 0; i < size_; ++i) {
            new (fresh + i) T(std::move(data_[i]));
            data_[i].~T();
        }
        if (data_ != inlineData()) giveRoom(data_, capacity_);
        data_ = fresh;
        capacity_ = static_cast<uint32_t>(capacity);
    }

    // The first growth's room is kept for reuse (SpareRooms.h).
    using Rooms = SpareRooms<T, 2 * N, SmallVector>;
    static void* takeRoom(size_t capacity) { return Rooms::take(capacity); }
    static void giveRoom(T* memory, size_t capacity) { Rooms::give(memory, capacity); }

    // The pointer and the counts first, then the inline elements: a look-up reads the first
    // elements together with the counts, in the same cache line as whatever precedes the list.
    // 32-bit counts keep a list of four pointers to 48 bytes.
    T* data_ = inlineData();
    uint32_t size_ = 0;
    uint32_t capacity_ = N;
    alignas(T) unsigned char storage_[N * sizeof(T)];
};

} // namespace eng
