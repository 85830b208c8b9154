#include "engine/core/ComponentStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Piece {
    std::byte* at;
    size_t size;
    size_t alignment;
    unsigned char fill;
};

// Pieces of many sizes, including ones past the pooled sizes and alignments, filled with a byte of
// their own: a piece that overlapped another, or was handed out twice, shows as a changed byte.
TEST(ComponentStoreTest, PiecesNeverOverlapKeepTheirAlignmentAndFreedOnesAreReused) {
    eng::ComponentStore store;
    std::vector<Piece> pieces;
    const size_t sizes[] = {1, 8, 16, 17, 48, 100, 256, 511, 512, 513, 4096};
    const size_t alignments[] = {1, 8, 16, 64};
    unsigned char fill = 1;
    for (int round = 0; round < 40; ++round)
        for (size_t size : sizes)
            for (size_t alignment : alignments) {
                auto* at = static_cast<std::byte*>(store.take(size, alignment));
                ASSERT_EQ(reinterpret_cast<uintptr_t>(at) % alignment, 0u) << size << " by " << alignment;
                std::memset(at, fill, size);
                pieces.push_back({at, size, alignment, fill});
                fill = static_cast<unsigned char>(fill % 250 + 1);
            }
    auto intact = [](const Piece& p) {
        for (size_t i = 0; i < p.size; ++i)
            if (p.at[i] != std::byte{p.fill}) return false;
        return true;
    };
    for (const Piece& p : pieces)
        ASSERT_TRUE(intact(p)) << p.size << " by " << p.alignment;

    // Every other piece goes back; the same requests again must get those places, not new ones.
    std::vector<Piece> kept, given;
    for (size_t i = 0; i < pieces.size(); ++i)
        (i % 2 ? given : kept).push_back(pieces[i]);
    for (const Piece& p : given)
        store.give(p.at, p.size, p.alignment);
    size_t reused = 0, pooled = 0;
    for (const Piece& p : given) {
        auto* at = static_cast<std::byte*>(store.take(p.size, p.alignment));
        const bool isPooled =
            p.size <= eng::ComponentStore::kLargestPooled && p.alignment <= eng::ComponentStore::kGrain;
        pooled += isPooled;
        for (const Piece& q : given)
            if (isPooled && q.at == at) {
                ++reused;
                break;
            }
        std::memset(at, 0xFF, p.size);
        store.give(at, p.size, p.alignment);
    }
    EXPECT_EQ(reused, pooled);
    for (const Piece& p : kept)
        EXPECT_TRUE(intact(p)) << p.size << " by " << p.alignment;
    for (const Piece& p : kept)
        store.give(p.at, p.size, p.alignment);
}

} // namespace
