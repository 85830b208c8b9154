#include "engine/core/LargeRegion.h"

#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace eng {

void LargeRegionRelease::operator()(std::byte* memory) const {
    std::free(memory);
}

LargeRegion makeLargeRegion(size_t bytes) {
    const size_t rounded = (bytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
    void* memory = std::aligned_alloc(kLargePageBytes, rounded);
    if (!memory) throw std::bad_alloc();
    // Only advice: where the system keeps huge pages off, or has none free, the region is served
    // in ordinary pages and nothing else changes.
    madvise(memory, rounded, MADV_HUGEPAGE);
    return LargeRegion(static_cast<std::byte*>(memory));
}

} // namespace eng
