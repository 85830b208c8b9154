#pragma once
// A uniform grid of square cells for colliders that stand still.
//
// Each item sits in every cell its box overlaps; the cells live in a hash of their integer
// coordinates, so the grid costs nothing where nothing stands. The cell size is taken from the
// items themselves (twice the median extent) and is chosen again only when the grid is rebuilt,
// which happens when the number of items has doubled or fallen to a quarter since the last build.
// An item that would cover more than a few hundred cells (a collider far larger than the rest) is
// kept on a short list that every query reads instead.
//
// A query reports each item whose box overlaps the query box exactly once: an item met in several
// cells is reported only from the lowest cell (in x, then y) that it shares with the query.
//
// A query names the layers it wants, and most neighbours are on layers it does not (a new block
// meets nothing that stands: blocks do not meet blocks). Each cell, and the grid as a whole, keeps
// the set of layers its items are on, so a query skips the cells, or the whole grid, that hold
// none of them instead of reading every item there.
#include "engine/physics/LayerMatrix.h"

#include <algorithm>
#include <array>
#include <box2d/b2_collision.h>
#include <cstdint>
#include <vector>

namespace eng {

class StandingGrid {
  public:
    static constexpr int kLayers = LayerMatrix::kLayers;
    struct Item {
        b2AABB box;
        uint32_t index;
        int layer; // 0 to kLayers - 1
    };

    // Items keep no order; the caller passes the box an item was inserted with to remove it.
    void insert(const std::vector<Item>& items);
    void remove(uint32_t index, const b2AABB& box);
    size_t size() const { return count_; }
    float cellSize() const { return cell_; }

    // Calls visit(const Item&) once for every item on a layer whose bit is set in wanted and whose
    // box overlaps box (touching counts).
    template <class Visit> void query(const b2AABB& box, uint32_t wanted, Visit&& visit) const;

  private:
    struct CellBox {
        int32_t lx, ly, hx, hy;
        int64_t cells() const { return (int64_t{hx} - lx + 1) * (int64_t{hy} - ly + 1); }
    };
    struct Cell {
        int32_t x, y;
        uint32_t layers; // of its items, exactly
        std::vector<Item> items;
    };
    static constexpr uint32_t bit(int layer) { return LayerMatrix::bit(layer); }

    // Cell coordinates are clamped here, far inside int32, so a box at any finite place has cells.
    static constexpr float kFarthestCell = 1 << 30;
    static constexpr uint32_t kEmpty = ~0u; // a free slot of the hash
    int32_t cellOf(float at) const;
    CellBox cellsOf(const b2AABB& box) const;
    static uint64_t keyOf(int32_t x, int32_t y);
    const Cell* find(int32_t x, int32_t y) const;
    Cell* find(int32_t x, int32_t y) {
        return const_cast<Cell*>(static_cast<const StandingGrid&>(*this).find(x, y));
    }
    Cell& cellAt(int32_t x, int32_t y);
    void place(const Item& item);
    void rebuild(std::vector<Item> items);
    void count(const Item& item);
    bool reportedHere(const Item& item, const CellBox& query, int32_t x, int32_t y) const;

    float cell_ = 1;
    float inverse_ = 1;
    size_t count_ = 0;
    size_t builtWith_ = 0;
    std::vector<Cell> cells_;
    std::vector<uint32_t> slots_; // open-addressed hash of cell coordinates to cells_; ~0u is empty
    std::vector<Item> large_;
    std::array<uint32_t, kLayers> onLayer_{}; // items by layer
    uint32_t layers_ = 0;                     // bit n set while some item is on layer n
};

// The item is in cell (x, y) and the cell is in the query's span, so the first cell they share in
// x is the query's first or, if later, the item's own first; most queries span one or two cells
// and settle it without working out the item's cell.
inline int32_t StandingGrid::cellOf(float at) const {
    // Rounded down by hand: a conversion and a compare, shorter than std::floor's sequence.
    const float v = std::clamp(at * inverse_, -kFarthestCell, kFarthestCell);
    const auto towardZero = static_cast<int32_t>(v);
    return towardZero - (v < static_cast<float>(towardZero) ? 1 : 0);
}

inline StandingGrid::CellBox StandingGrid::cellsOf(const b2AABB& box) const {
    return {cellOf(box.lowerBound.x), cellOf(box.lowerBound.y), cellOf(box.upperBound.x),
            cellOf(box.upperBound.y)};
}

inline uint64_t StandingGrid::keyOf(int32_t x, int32_t y) {
    const uint64_t key = (uint64_t{static_cast<uint32_t>(x)} << 32) | static_cast<uint32_t>(y);
    return key * 0x9E3779B97F4A7C15ull;
}

inline const StandingGrid::Cell* StandingGrid::find(int32_t x, int32_t y) const {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t h = (keyOf(x, y) >> 32) & mask;; h = (h + 1) & mask) {
        const uint32_t slot = slots_[h];
        if (slot == kEmpty) return nullptr;
        const Cell& c = cells_[slot];
        if (c.x == x && c.y == y) return &c;
    }
}

inline bool StandingGrid::reportedHere(const Item& item, const CellBox& query, int32_t x, int32_t y) const {
    return (x == query.lx || x == cellOf(item.box.lowerBound.x)) &&
           (y == query.ly || y == cellOf(item.box.lowerBound.y));
}

template <class Visit> void StandingGrid::query(const b2AABB& box, uint32_t wanted, Visit&& visit) const {
    if ((wanted & layers_) == 0) return;
    for (const Item& item : large_)
        if ((wanted & bit(item.layer)) && b2TestOverlap(item.box, box)) visit(item);
    if (cells_.empty()) return;
    const CellBox q = cellsOf(box);
    auto scan = [&](const Cell& c) {
        if ((wanted & c.layers) == 0) return;
        for (const Item& item : c.items)
            if ((wanted & bit(item.layer)) && b2TestOverlap(item.box, box) && reportedHere(item, q, c.x, c.y))
                visit(item);
    };
    // A query box wider than the occupied cells (a long ray, a huge collider) reads the cells instead.
    if (q.cells() > static_cast<int64_t>(cells_.size())) {
        for (const Cell& c : cells_)
            if (c.x >= q.lx && c.x <= q.hx && c.y >= q.ly && c.y <= q.hy) scan(c);
        return;
    }
    for (int32_t y = q.ly; y <= q.hy; ++y)
        for (int32_t x = q.lx; x <= q.hx; ++x)
            if (const Cell* c = find(x, y)) scan(*c);
}

} // namespace eng
