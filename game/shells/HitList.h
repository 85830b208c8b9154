#pragma once
// The objects a shell or an impact has already struck, so that it strikes each at most once.
// Entries are only ever added; an entry whose object has since been destroyed stays and matches
// nothing, because objects are told apart by id and a reused slot gets a new generation.
#include "engine/core/GameObject.h"
#include "engine/core/SmallVector.h"

#include <algorithm>
#include <cstdint>

namespace game {

class HitList {
  public:
    bool has(const eng::GameObject& object) const {
        const uint64_t key = object.id().key();
        if (keys_.empty()) return false;
        // A binary search whose steps pick the half without a branch: the answers are as hard to
        // guess as the block is random, and a missed guess costs more than the step.
        const uint64_t* first = keys_.begin();
        for (size_t n = keys_.size(); n > 1;) {
            const size_t half = n / 2;
            first = first[half] <= key ? first + half : first;
            n -= half;
        }
        return *first == key;
    }
    // Adds the object; false, and nothing added, when it is on the list already.
    bool add(const eng::GameObject& object) {
        const uint64_t key = object.id().key();
        const uint64_t* at = std::lower_bound(keys_.begin(), keys_.end(), key);
        if (at != keys_.end() && *at == key) return false;
        const size_t pos = static_cast<size_t>(at - keys_.begin());
        keys_.push_back(key);
        std::rotate(keys_.begin() + pos, keys_.end() - 1, keys_.end());
        return true;
    }

  private:
    // Kept in order: a piercing strike asks again about every block it still touches on every
    // contact stay, and in a dense field it has struck hundreds, so each question is a binary search.
    // A shell strikes one object and a blast a few, so their lists stay inside the impact.
    eng::SmallVector<uint64_t, 8> keys_;
};

} // namespace game
