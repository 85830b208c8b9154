#pragma once
// Heap room for the elements of a list that has outgrown what it holds inline. Objects come and go
// by the thousand, and the lists of one kind of object outgrow their inline room alike each time,
// so a heap call each way would be paid with every such object: the room of a list's first growth
// comes from, and goes back to, a short list of spare rooms per kind of list and thread. Larger
// rooms, and spares past kKeptSpares, go to the heap.
#include <algorithm>
#include <cstddef>
#include <new>

namespace eng {

// Rooms for elements of type T, of which those of kFirstGrowth elements are kept for reuse. Kind
// keeps the spares of different kinds of list apart.
template <class T, size_t kFirstGrowth, class Kind> class SpareRooms {
  public:
    static void* take(size_t capacity) {
        if (capacity == kFirstGrowth && spares_) {
            Spare* room = spares_;
            spares_ = room->next;
            --spareCount_;
            return room;
        }
        return ::operator new(capacity * sizeof(T), kAlignment);
    }
    static void give(void* memory, size_t capacity) {
        if (capacity == kFirstGrowth && spareCount_ < kKeptSpares) {
            spares_ = new (memory) Spare{spares_};
            ++spareCount_;
            return;
        }
        ::operator delete(memory, kAlignment);
    }

  private:
    static constexpr size_t kKeptSpares = 64;
    static constexpr std::align_val_t kAlignment{std::max(alignof(T), alignof(void*))};
    struct Spare {
        Spare* next;
    };
    static_assert(kFirstGrowth * sizeof(T) >= sizeof(Spare));
    static inline thread_local Spare* spares_ = nullptr;
    static inline thread_local size_t spareCount_ = 0;
};

} // namespace eng
