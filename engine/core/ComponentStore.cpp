#include "engine/core/ComponentStore.h"

#include "engine/core/Prefetch.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define TANK_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define TANK_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define TANK_POISON(p, n) ((void)(p), (void)(n))
#define TANK_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace eng {

ComponentStore::~ComponentStore() {
    // The chunks go back whole; the sanitizer must not see their freed pieces as still poisoned.
    for (auto& chunk : chunks_)
        TANK_UNPOISON(chunk.get(), kChunkBytes);
}

void* ComponentStore::take(size_t size, size_t alignment) {
    if (!pooled(size, alignment)) return ::operator new(size, std::align_val_t(alignment));
    const size_t k = classOf(size);
    const size_t bytes = (k + 1) * kGrain;
    if (FreePiece* piece = free_[k]) {
        TANK_UNPOISON(piece, bytes);
        free_[k] = piece->next;
        // Reading a piece's link waits for its memory; the next piece of this size is fetched now,
        // so the next component made of it finds its link, and its room, at hand.
        if (free_[k]) prefetch(free_[k]);
        return piece;
    }
    if (freshLeft_ < bytes) {
        // Pieces are whole grains, so every piece keeps the chunk's own alignment.
        chunks_.push_back(makeLargeRegion(kChunkBytes));
        fresh_ = chunks_.back().get();
        freshLeft_ = kChunkBytes;
    }
    void* memory = fresh_;
    fresh_ += bytes;
    freshLeft_ -= bytes;
    return memory;
}

void ComponentStore::give(void* memory, size_t size, size_t alignment) {
    if (!pooled(size, alignment)) {
        ::operator delete(memory, std::align_val_t(alignment));
        return;
    }
    const size_t k = classOf(size);
    auto* piece = static_cast<FreePiece*>(memory);
    piece->next = free_[k];
    free_[k] = piece;
    TANK_POISON(piece, (k + 1) * kGrain);
}

} // namespace eng
