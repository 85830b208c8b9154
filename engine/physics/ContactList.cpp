#include "engine/physics/ContactList.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace eng {

namespace {

constexpr size_t kRadixFrom = 512; // below this, a comparison sort is as quick
constexpr int kDigitBits = 8;
constexpr size_t kBuckets = size_t{1} << kDigitBits;

int bitWidth(uint64_t v) {
    int n = 0;
    while (v) {
        ++n;
        v >>= 1;
    }
    return n;
}

} // namespace

void sortContacts(std::vector<ContactPair>& pairs, std::vector<ContactPair>& scratch) {
    if (pairs.size() < kRadixFrom) {
        std::sort(pairs.begin(), pairs.end());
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
        std::sort(pairs.begin(), pairs.end());
        return;
    }
    auto pack = [&](uint64_t key) { return ((key >> 32) << slotBits) | (key & 0xffffffffu); };
    auto packed = [&](const ContactPair& p) { return (pack(p.objectA) << keyBits) | pack(p.objectB); };

    // Least significant digit first; each pass is stable, so the earlier digits' order survives.
    scratch.resize(pairs.size());
    for (int shift = 0; shift < 2 * keyBits; shift += kDigitBits) {
        size_t count[kBuckets] = {};
        for (const ContactPair& p : pairs) ++count[(packed(p) >> shift) & (kBuckets - 1)];
        size_t at = 0;
        for (size_t& c : count) at += std::exchange(c, at);
        for (const ContactPair& p : pairs) scratch[count[(packed(p) >> shift) & (kBuckets - 1)]++] = p;
        pairs.swap(scratch);
    }
    // Pairs of the same two objects (several colliders on one object) are ordered by collider.
    for (auto run = pairs.begin(); run != pairs.end();) {
        auto end = run + 1;
        while (end != pairs.end() && end->objectA == run->objectA && end->objectB == run->objectB) ++end;
        if (end - run > 1) std::sort(run, end);
        run = end;
    }
}

void diffContacts(const std::vector<ContactPair>& before, const std::vector<ContactPair>& now, ContactDiff& out) {
    out.clear();
    size_t i = 0, j = 0;
    while (i < before.size() && j < now.size()) {
        if (before[i] < now[j]) {
            out.exited.push_back(before[i++]);
        } else if (now[j] < before[i]) {
            out.entered.push_back(now[j++]);
        } else {
            out.stayed.push_back(now[j++]);
            ++i;
        }
    }
    out.exited.insert(out.exited.end(), before.begin() + static_cast<std::ptrdiff_t>(i), before.end());
    out.entered.insert(out.entered.end(), now.begin() + static_cast<std::ptrdiff_t>(j), now.end());
}

void mergeContacts(const std::vector<ContactPair>& a, const std::vector<ContactPair>& b, std::vector<ContactPair>& out) {
    out.clear();
    out.reserve(a.size() + b.size());
    std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
}

} // namespace eng
