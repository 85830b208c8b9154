#include "engine/physics/ContactList.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {

constexpr size_t kRadixFrom = 512; // below this, a comparison sort is as quick
// Every pass clears and sums all its buckets, which for the few hundred fresh pairs of a busy step
// costs more than moving the pairs does; narrow digits suit those, wide ones the tens of thousands.
constexpr size_t kWideFrom = 8192;
constexpr int kNarrowBits = 8, kWideBits = 11;
constexpr size_t kMostBuckets = size_t{1} << kWideBits;
constexpr int kMostDigits = (64 + kNarrowBits - 1) / kNarrowBits;

// The pairs' own order, spelled out: the defaulted comparison goes through a three-way result per
// field, which made a sort of the few hundred fresh pairs of a blast in a dense field an eighth
// dearer.
bool inOrder(const ContactPair& a, const ContactPair& b) {
    if (a.objectA != b.objectA) return a.objectA < b.objectA;
    if (a.objectB != b.objectB) return a.objectB < b.objectB;
    if (a.colliderA != b.colliderA) return a.colliderA < b.colliderA;
    return a.colliderB < b.colliderB;
}

int bitWidth(uint64_t v) {
    int n = 0;
    while (v) {
        ++n;
        v >>= 1;
    }
    return n;
}

} // namespace

void sortContacts(std::vector<ContactPair>& pairs, ContactSortScratch& scratch) {
    if (pairs.size() < kRadixFrom) {
        std::sort(pairs.begin(), pairs.end(), inOrder);
        return;
    }
    // An object key is (generation << 32 | slot); in practice both fit in far fewer bits, and
    // (generation, slot) packed tightly keeps the key's order.
    uint64_t slots = 0, generations = 0;
    for (const ContactPair& p : pairs) {
        slots |= (p.objectA | p.objectB) & 0xffffffffu;
        generations |= (p.objectA | p.objectB) >> 32;
    }
    const int slotBits = bitWidth(slots);
    const int keyBits = slotBits + bitWidth(generations);
    if (2 * keyBits > 64) {
        std::sort(pairs.begin(), pairs.end(), inOrder);
        return;
    }
    auto pack = [&](uint64_t key) { return ((key >> 32) << slotBits) | (key & 0xffffffffu); };
    std::vector<uint64_t>& keys = scratch.keys;
    keys.resize(pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k)
        keys[k] = (pack(pairs[k].objectA) << keyBits) | pack(pairs[k].objectB);

    const int digitBits = pairs.size() < kWideFrom ? kNarrowBits : kWideBits;
    const size_t buckets = size_t{1} << digitBits;
    const int digits = (2 * keyBits + digitBits - 1) / digitBits;
    static thread_local size_t count[kMostDigits][kMostBuckets];
    for (int d = 0; d < digits; ++d)
        std::fill(count[d], count[d] + buckets, size_t{0});
    for (const uint64_t key : keys)
        for (int d = 0; d < digits; ++d)
            ++count[d][(key >> (d * digitBits)) & (buckets - 1)];

    // Least significant digit first; each pass is stable, so the earlier digits' order survives.
    scratch.pairs.resize(pairs.size());
    scratch.moreKeys.resize(pairs.size());
    for (int d = 0; d < digits; ++d) {
        size_t* c = count[d];
        if (std::find(c, c + buckets, pairs.size()) != c + buckets) continue; // one value: nothing moves
        size_t at = 0;
        for (size_t b = 0; b < buckets; ++b)
            at += std::exchange(c[b], at);
        const int shift = d * digitBits;
        for (size_t k = 0; k < pairs.size(); ++k) {
            const size_t to = c[(keys[k] >> shift) & (buckets - 1)]++;
            scratch.pairs[to] = pairs[k];
            scratch.moreKeys[to] = keys[k];
        }
        pairs.swap(scratch.pairs);
        keys.swap(scratch.moreKeys);
    }
    // Pairs of the same two objects (several colliders on one object) are ordered by collider.
    for (size_t run = 0; run < pairs.size();) {
        size_t end = run + 1;
        while (end < pairs.size() && keys[end] == keys[run])
            ++end;
        if (end - run > 1)
            std::sort(pairs.begin() + static_cast<std::ptrdiff_t>(run),
                      pairs.begin() + static_cast<std::ptrdiff_t>(end));
        run = end;
    }
}

} // namespace eng
