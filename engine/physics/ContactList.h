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

// Both lists sorted and free of duplicates.
void diffContacts(const std::vector<ContactPair>& before, const std::vector<ContactPair>& now,
                  ContactDiff& out);

// Merges two sorted, disjoint lists into out.
void mergeContacts(const std::vector<ContactPair>& a, const std::vector<ContactPair>& b,
                   std::vector<ContactPair>& out);

} // namespace eng
