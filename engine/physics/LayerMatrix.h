#pragma once
// Which physics layers meet: a symmetric 32 x 32 table of bits, all set to begin with.
#include <array>
#include <cstdint>

namespace eng {

class LayerMatrix {
  public:
    static constexpr int kLayers = 32;
    static constexpr bool valid(int layer) { return layer >= 0 && layer < kLayers; }

    LayerMatrix() { rows_.fill(~uint32_t{0}); }

    // Both layers must be valid. Returns whether the table changed.
    bool set(int a, int b, bool meet) {
        const bool before = meets(a, b);
        if (meet) {
            rows_[a] |= bit(b);
            rows_[b] |= bit(a);
        } else {
            rows_[a] &= ~bit(b);
            rows_[b] &= ~bit(a);
        }
        return before != meet;
    }
    bool meets(int a, int b) const { return valid(a) && valid(b) && (rows_[a] & bit(b)) != 0; }
    // Bit n set when layer n meets a, which must be valid.
    uint32_t row(int a) const { return rows_[a]; }
    static constexpr uint32_t bit(int layer) { return uint32_t{1} << layer; }

  private:
    std::array<uint32_t, kLayers> rows_{};
};

} // namespace eng
