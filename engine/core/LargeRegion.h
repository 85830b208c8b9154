#pragma once
// Memory for a world's big stores that live as long as the world: the blocks of object slots and
// the chunks components are carved from. A field of ten thousand blocks spreads its objects over
// tens of megabytes, and a frame that visits every block then spends much of its time walking
// page tables; a region is asked for in whole large pages (2 MiB) and, on the desktop, offered
// to the system to back with huge pages, which it may or may not do. The browser's memory is one
// flat array, so there a region is ordinary memory.
#include <cstddef>
#include <memory>

namespace eng {

inline constexpr size_t kLargePageBytes = size_t{2} << 20;
// What every region is aligned to at least: a cache line, so slots that start on one can be cut
// from it.
inline constexpr size_t kLargeRegionAlignment = 64;

struct LargeRegionRelease {
    void operator()(std::byte* memory) const;
};
using LargeRegion = std::unique_ptr<std::byte[], LargeRegionRelease>;

// At least bytes of uninitialised memory, aligned to a large page on the desktop (to
// kLargeRegionAlignment in the browser); throws std::bad_alloc.
LargeRegion makeLargeRegion(size_t bytes);

} // namespace eng
