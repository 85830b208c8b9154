#pragma once
// The objects a shell or an impact has already struck, so that it strikes each at most once.
// Entries are only ever added; an entry whose object has since been destroyed stays and matches
// nothing, because objects are told apart by id and a reused slot gets a new generation.
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace game {

class HitList {
  public:
    bool has(const eng::GameObject& object) const {
        const uint64_t key = object.id().key();
        if (keys_.empty()) return false;
        // A binary search whose steps pick the half without a branch: the answers are as hard to
        // guess as the block is random, and a missed guess costs more than the step.
        const uint64_t* first = keys_.data();
        for (size_t n = keys_.size(); n > 1;) {
            const size_t half = n / 2;
            first = first[half] <= key ? first + half : first;
            n -= half;
        }
        return *first == key;
    }
    void add(const eng::GameObject& object) {
        const uint64_t key = object.id().key();
        const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
        if (at == keys_.end() || *at != key) keys_.insert(at, key);
    }

  private:
    // Kept in order: a piercing strike asks again about every block it still touches on every
    // contact stay, and in a dense field it has struck hundreds, so each question is a binary search.
    std::vector<uint64_t> keys_;
};

} // namespace game
