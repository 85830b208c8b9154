// What this machine's memory alone charges for the shield pulse's walk, with none of the engine's
// work around it. Every frame the block field visits each block, finds its shield child, looks up
// the shield's component and sets the shield's scale: four cache lines per block in four scattered
// places (the block's transform, the shield's component table, the component, the shield's
// transform). Here each block gets those four lines at random places in a heap laid out like the
// world's (six 256-byte objects and about 1.5 KB of components per block, in large pages), and the
// walk reads and writes them in the same batches, fetching ahead by the same distances, as the
// field does.
//
// The difference it prints is about the least a block's cost can grow by from 1,000 blocks to
// 10,000 on this machine while the field reads four scattered lines per block every frame: the
// lines of 1,000 blocks (256 KB) fit a core's own cache and those of 10,000 (2.5 MB) do not. If a
// 1,000-block frame costs c ns a block, frames per second times K at 10,000 can be at most
// c / (c + difference) of its value at 1,000.
#include "engine/core/LargeRegion.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace {

struct alignas(64) Line {
    Line* next = nullptr;
    uint32_t name = 0;
    uint32_t stamp = 0;
    float scale = 0;
};

constexpr size_t kLinesPerObject = 4;
constexpr size_t kObjectsPerBlock = 6;
constexpr size_t kComponentLinesPerBlock = 24;
constexpr uint32_t kShieldName = 7;
constexpr uint32_t kShieldType = 9;

class ScatteredField {
  public:
    explicit ScatteredField(size_t blocks) : blocks_(blocks) {
        const size_t objectLines = blocks * kObjectsPerBlock * kLinesPerObject;
        const size_t lines = objectLines + blocks * kComponentLinesPerBlock;
        region_ = eng::makeLargeRegion(lines * sizeof(Line));
        Line* all = reinterpret_cast<Line*>(region_.get());
        std::uninitialized_default_construct_n(all, lines);
        Line* components = all + objectLines;

        std::mt19937 random(1);
        std::vector<size_t> objects(blocks * kObjectsPerBlock);
        std::iota(objects.begin(), objects.end(), 0);
        std::shuffle(objects.begin(), objects.end(), random);
        std::vector<size_t> pieces(blocks * kComponentLinesPerBlock);
        std::iota(pieces.begin(), pieces.end(), 0);
        std::shuffle(pieces.begin(), pieces.end(), random);

        for (size_t k = 0; k < blocks; ++k) {
            Line* block = all + objects[2 * k] * kLinesPerObject + 2;
            Line* shield = all + objects[2 * k + 1] * kLinesPerObject;
            Line* component = components + pieces[k];
            block->next = shield + 2; // the block's first child, by name
            block->name = kShieldName;
            shield->next = component; // the shield's component table, by type
            shield->name = kShieldType;
            component->next = component; // the component's reference to itself
            blocks_[k] = block;
        }
    }

    // One frame of the pulse, in batches of 32 with the component looked up 16 blocks ahead.
    void pulse(float scale) {
        constexpr size_t kBatch = 32, kLead = 16;
        std::array<Line*, kBatch> child{}, found{};
        auto lookUp = [&](size_t k) {
            const Line* table = child[k] - 2;
            found[k] = table->name == kShieldType ? table->next : nullptr;
            __builtin_prefetch(found[k]);
        };
        auto visit = [&](size_t k) {
            if (!found[k] || !found[k]->next) return;
            Line* transform = child[k];
            if (transform->scale == scale) return;
            transform->scale = scale;
            ++transform->stamp;
        };
        const size_t n = blocks_.size();
        for (size_t base = 0; base < n; base += kBatch) {
            const size_t m = std::min(kBatch, n - base);
            for (size_t k = 0; k < m; ++k) {
                const Line* block = blocks_[base + k];
                child[k] = block->name == kShieldName ? block->next : nullptr;
                __builtin_prefetch(child[k]);
                __builtin_prefetch(child[k] - 2);
            }
            const size_t lead = std::min(kLead, m);
            for (size_t k = 0; k < lead; ++k)
                lookUp(k);
            for (size_t k = lead; k < m; ++k) {
                lookUp(k);
                visit(k - lead);
            }
            for (size_t k = m - lead; k < m; ++k)
                visit(k);
        }
    }

  private:
    eng::LargeRegion region_;
    std::vector<Line*> blocks_;
};

// Nanoseconds per block of one frame's walk, the best of five runs of `frames` frames.
double nsPerBlock(size_t blocks, int frames) {
    ScatteredField field(blocks);
    double best = 1e30;
    for (int run = 0; run < 5; ++run) {
        float scale = 1.2f;
        const auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f) {
            scale = scale >= 1.3f ? 1.2f : scale + 0.001f;
            field.pulse(scale);
        }
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        best = std::min(best, s * 1e9 / frames / static_cast<double>(blocks));
    }
    return best;
}

} // namespace

int main() {
    const double small = nsPerBlock(1000, 20000);
    const double large = nsPerBlock(10000, 2000);
    std::printf("memory-floor: the pulse's 4 scattered lines per block: %.2f ns/block at 1000 blocks, "
                "%.2f at 10000 (+%.2f ns, %.2fx; best of 5)\n",
                small, large, large - small, large / small);
    return 0;
}
