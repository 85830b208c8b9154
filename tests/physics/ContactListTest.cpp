// The contact order: the radix sort must give exactly the order of a plain comparison sort, for
// small keys, for keys too wide to pack, and for several colliders on the same two objects. And the
// pass from one step's pairs to the next.
#include "engine/physics/ContactList.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {
using eng::ContactPair;

uint64_t key(uint32_t generation, uint32_t slot) {
    return (uint64_t{generation} << 32) | slot;
}

struct SortCase {
    const char* name;
    size_t count;
    uint32_t slots, generations, collidersPerObject;
};

TEST(ContactList, SortGivesThePairOrderWhateverTheKeys) {
    const SortCase cases[] = {
        {"short list", 100, 500, 1, 1},
        {"a busy step's fresh pairs", 1500, 10500, 1, 1},
        {"dense field", 60000, 10500, 1, 1},
        {"recycled slots", 20000, 4000, 3000, 1},
        {"recycled slots, fewer pairs", 3000, 4000, 3000, 1},
        {"generations too wide to pack", 5000, 70000, 4000000000u, 1},
        {"several colliders per object", 20000, 300, 2, 4},
        {"several colliders per object, fewer pairs", 2000, 300, 2, 4},
    };
    std::mt19937 rng(11);
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::uniform_int_distribution<uint32_t> slot(1, c.slots), generation(1, c.generations),
            collider(0, c.collidersPerObject - 1);
        std::vector<ContactPair> pairs;
        while (pairs.size() < c.count) {
            const uint32_t sa = slot(rng), sb = slot(rng);
            if (sa == sb) continue;
            pairs.push_back(ContactPair::of(key(generation(rng), sa), sa * 8 + collider(rng),
                                            key(generation(rng), sb), sb * 8 + collider(rng)));
        }
        std::vector<ContactPair> expected = pairs;
        std::sort(expected.begin(), expected.end());
        eng::ContactSortScratch scratch;
        eng::sortContacts(pairs, scratch);
        EXPECT_TRUE(pairs == expected);
    }
}

TEST(ContactList, AdvanceSplitsExitsEntersAndStays) {
    auto pair = [](uint32_t a, uint32_t b) { return ContactPair::of(key(1, a), a, key(1, b), b); };
    const std::vector<ContactPair> before{pair(1, 2), pair(1, 3), pair(2, 5), pair(4, 9)};
    const std::vector<ContactPair> found{pair(1, 3), pair(2, 4), pair(4, 9), pair(7, 8)};
    std::vector<ContactPair> now;
    eng::ContactDiff diff;
    eng::advanceContacts(
        before, found, [](const ContactPair&) { return true; }, now, diff);
    EXPECT_EQ(diff.exited, (std::vector<ContactPair>{pair(1, 2), pair(2, 5)}));
    EXPECT_EQ(diff.entered, (std::vector<ContactPair>{pair(2, 4), pair(7, 8)}));
    EXPECT_EQ(diff.stayed, (std::vector<ContactPair>{pair(1, 3), pair(4, 9)}));
    EXPECT_EQ(now, found);
}

// Pairs of unchanged colliders stay without being found again, between, before and after the
// found ones; a pair with a changed side that is not found again exits.
TEST(ContactList, AdvanceCarriesThePairsOfUnchangedColliders) {
    auto pair = [](uint32_t a, uint32_t b) { return ContactPair::of(key(1, a), a, key(1, b), b); };
    const std::vector<ContactPair> before{pair(1, 2), pair(2, 3), pair(3, 5),
                                          pair(4, 5), pair(6, 7), pair(8, 9)};
    const std::vector<ContactPair> found{pair(2, 3), pair(3, 4), pair(5, 9)};
    auto changed = [](const ContactPair& p) {
        return p.colliderA == 3 || p.colliderB == 3 || p.colliderA == 5 || p.colliderB == 5;
    };
    std::vector<ContactPair> now;
    eng::ContactDiff diff;
    eng::advanceContacts(before, found, changed, now, diff);
    EXPECT_EQ(diff.exited, (std::vector<ContactPair>{pair(3, 5), pair(4, 5)}));
    EXPECT_EQ(diff.entered, (std::vector<ContactPair>{pair(3, 4), pair(5, 9)}));
    EXPECT_EQ(diff.stayed, (std::vector<ContactPair>{pair(1, 2), pair(2, 3), pair(6, 7), pair(8, 9)}));
    EXPECT_EQ(now, (std::vector<ContactPair>{pair(1, 2), pair(2, 3), pair(3, 4), pair(5, 9), pair(6, 7),
                                             pair(8, 9)}));
}

} // namespace
