#include "engine/core/LargeRegion.h"

#include <new>

namespace eng {

void LargeRegionRelease::operator()(std::byte* memory) const {
    ::operator delete(memory, std::align_val_t(kLargeRegionAlignment));
}

LargeRegion makeLargeRegion(size_t bytes) {
    // The browser has no huge pages, so the region needs no more than a cache line's alignment.
    return LargeRegion(
        static_cast<std::byte*>(::operator new(bytes, std::align_val_t(kLargeRegionAlignment))));
}

} // namespace eng
