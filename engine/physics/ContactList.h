#pragma once
// The touching pairs of one physics step, as a sorted list, and the diff of two such lists.
//
// A pair names both objects by their ObjectId key (slot and generation), so a pair with an object
// that was destroyed and whose slot was reused never matches the new object's pair: it reads as an
// exit and an enter, never as a stay. The collider table indices break ties between several
// colliders on the same two objects.
#include <cstdint>
#include <vector>

namespace eng {

struct ContactPair {
    uint64_t objectA = 0, objectB = 0; // ObjectId keys, objectA < objectB
    uint32_t colliderA = 0, colliderB = 0;
    auto operator<=>(const ContactPair&) const = default;

    // The pair of two colliders on different objects, in its canonical order.
    static ContactPair of(uint64_t objectOne, uint32_t colliderOne, uint64_t objectTwo,
                          uint32_t colliderTwo) {
        if (objectOne < objectTwo) return {objectOne, objectTwo, colliderOne, colliderTwo};
        return {objectTwo, objectOne, colliderTwo, colliderOne};
    }
};

struct ContactDiff {
    std::vector<ContactPair> exited, entered, stayed;
    void clear() {
        exited.clear();
        entered.clear();
        stayed.clear();
    }
};

// Working space for sortContacts, kept by the caller so that a warm sort allocates nothing.
struct ContactSortScratch {
    std::vector<ContactPair> pairs;
    std::vector<uint64_t> keys, moreKeys;
};

// Sorts pairs into the order above. Large lists go through a radix sort on the packed object keys,
// which is several times cheaper than a comparison sort at the tens of thousands of pairs a busy
// field makes.
void sortContacts(std::vector<ContactPair>& pairs, ContactSortScratch& scratch);

// The touching pairs of the coming step, and how they differ from the last step's, in one pass.
// A pair of two colliders that did not change still touches as it did, so it is kept and stays
// without being looked for; a pair with a changed side stays only if it was found again, and exits
// otherwise. before and found are sorted and free of duplicates, and every pair in found has a
// changed side (changed(pair) says whether a pair has one); now gets the merged list.
template <class Changed>
void advanceContacts(const std::vector<ContactPair>& before, const std::vector<ContactPair>& found,
                     Changed&& changed, std::vector<ContactPair>& now, ContactDiff& out) {
    out.clear();
    now.clear();
    now.reserve(before.size() + found.size());
    out.stayed.reserve(before.size());
    const ContactPair* next = found.data();
    const ContactPair* const end = next + found.size();
    for (const ContactPair& p : before) {
        for (; next != end && *next < p; ++next) {
            out.entered.push_back(*next);
            now.push_back(*next);
        }
        if (next != end && *next == p) {
            ++next;
        } else if (changed(p)) {
            out.exited.push_back(p);
            continue;
        }
        now.push_back(p);
        out.stayed.push_back(p);
    }
    out.entered.insert(out.entered.end(), next, end);
    now.insert(now.end(), next, end);
}

} // namespace eng
