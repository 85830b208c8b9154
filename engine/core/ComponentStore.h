#pragma once
// Memory for one world's components. Components come and go by the thousand (every block made is
// a handful of them), so instead of a heap call each they are carved from large chunks, one free
// list per size: a component freed is the next of its size made, and the components of an object
// tree made together lie together. Sizes past the largest class, or alignments past the chunks',
// go to the heap. A freed piece is marked unusable for the address sanitizer until it is reused.
#include "engine/core/LargeRegion.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class ComponentStore {
  public:
    static constexpr size_t kGrain = __STDCPP_DEFAULT_NEW_ALIGNMENT__; // what every chunk is aligned to
    static constexpr size_t kLargestPooled = 512;

    ComponentStore() = default;
    ComponentStore(const ComponentStore&) = delete;
    ComponentStore& operator=(const ComponentStore&) = delete;
    ~ComponentStore();

    // Room for an object of this size and alignment, to be handed back with the same size.
    void* take(size_t size, size_t alignment);
    void give(void* memory, size_t size, size_t alignment);

  private:
    static constexpr size_t kChunkBytes = kLargePageBytes;
    static constexpr size_t kClasses = kLargestPooled / kGrain;
    static bool pooled(size_t size, size_t alignment) {
        return size <= kLargestPooled && alignment <= kGrain;
    }
    static size_t classOf(size_t size) { return (size + kGrain - 1) / kGrain - 1; }

    struct FreePiece {
        FreePiece* next;
    };
    FreePiece* free_[kClasses] = {};
    std::vector<LargeRegion> chunks_;
    std::byte* fresh_ = nullptr; // the unused end of the newest chunk
    size_t freshLeft_ = 0;
};

} // namespace eng
