#pragma once
// Asks the memory system for an object a loop will reach a few steps later. Walks over thousands
// of objects scattered on the heap are bound by memory latency; fetching ahead overlaps the waits.
#include <cstddef>

namespace eng {

// The cache lines holding `bytes` bytes from `at` (a hint: reads nothing, never faults).
inline void prefetch(const void* at, size_t bytes = 1) {
    constexpr size_t kLine = 64;
    const char* p = static_cast<const char*>(at);
    for (size_t off = 0; off < bytes; off += kLine)
        __builtin_prefetch(p + off);
}

} // namespace eng
