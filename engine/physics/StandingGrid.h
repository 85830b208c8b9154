#pragma once
// A uniform grid of square cells for colliders that stand still.
//
// Each item sits in every cell its box overlaps. The cell size is taken from the items themselves
// (twice the extent three items in four stay within) and is chosen again only when the grid is
// rebuilt, which happens when the number of items has doubled or fallen to a quarter since the
// last build. An item that would cover more than a few hundred cells (a collider far larger than
// the rest) is kept on a short list that every query reads instead.
//
// The cells over the rectangle the items occupied at the last build, with a margin, are a plain
// array, so a query finds a cell by arithmetic; cells beyond it (an item that came to stand far from
// the rest) live in a hash of their integer coordinates, which costs nothing while it is empty.
// The items of all cells share one array, each cell holding a run of it with room to grow, so a
// query reads a cell's items from one or two cache lines rather than from a vector of its own
// somewhere on the heap. A cell that outgrows its run moves to one twice as long at the end; as
// runs only double, those left behind never make up more than half the array, and a rebuild lays
// the runs out afresh, in the order of the cells.
//
// An item of at most two cells by two (every block: cells are twice the typical item) remembers
// its place in the run of each of its cells, so taking it out of a crowded cell is no search: in a
// dense field a cell holds hundreds of items, and blocks are destroyed every frame. A run moved
// to a longer one keeps its items' places. Larger items are searched for, and are few.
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
#include <limits>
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
        bool holds(int32_t x, int32_t y) const { return x >= lx && x <= hx && y >= ly && y <= hy; }
    };
    struct Cell {
        uint32_t layers = 0; // of its items, exactly
        uint32_t first = 0;  // its items are pool_[first, first + count)
        uint32_t count = 0;
        uint32_t room = 0; // pool_[first, first + room) is the cell's
    };
    struct Place {
        int32_t lx = 0, ly = 0;         // the item's first cell
        bool small = false;             // at most two cells by two, so the slots are kept
        std::array<uint32_t, 4> slot{}; // its place in the run of cell (lx + k % 2, ly + k / 2)
    };
    struct FarCell {
        int32_t x, y;
        Cell cell;
    };
    static constexpr uint32_t bit(int layer) { return LayerMatrix::bit(layer); }

    // Cell coordinates are clamped here, far inside int32, so a box at any finite place has cells.
    static constexpr float kFarthestCell = 1 << 30;
    static constexpr uint32_t kEmpty = ~0u; // a free slot of the hash
    int32_t cellOf(float at) const;
    CellBox cellsOf(const b2AABB& box) const;
    static uint64_t keyOf(int32_t x, int32_t y);
    const Cell* findFar(int32_t x, int32_t y) const;
    Cell* find(int32_t x, int32_t y);
    Cell& cellAt(int32_t x, int32_t y);
    void add(Cell& cell, const Item& item, uint32_t* slot);
    Place& remember(uint32_t index, const CellBox& cells);
    Place* smallPlace(uint32_t index);
    static uint32_t* slotIn(Place& place, int32_t x, int32_t y);
    void place(const Item& item);
    void rebuild(std::vector<Item> items);
    void frame(const std::vector<Item>& items);
    void count(const Item& item);
    static double edgeOf(int32_t cell, int32_t first);
    bool startsFrom(float at, double edge) const;

    float cell_ = 1;
    float inverse_ = 1;
    size_t count_ = 0;
    size_t builtWith_ = 0;
    CellBox window_{0, 0, -1, -1}; // the cells kept in the array; empty before the first build
    int32_t windowWidth_ = 0;
    std::vector<Cell> near_;      // the window's cells, row by row
    std::vector<FarCell> far_;    // cells outside the window
    std::vector<uint32_t> slots_; // open-addressed hash of cell coordinates to far_; ~0u is empty
    std::vector<Item> pool_;      // the items of every cell, in runs
    std::vector<Item> large_;
    std::vector<Place> places_;               // by item index
    std::array<uint32_t, kLayers> onLayer_{}; // items by layer
    uint32_t layers_ = 0;                     // bit n set while some item is on layer n
};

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

inline const StandingGrid::Cell* StandingGrid::findFar(int32_t x, int32_t y) const {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t h = (keyOf(x, y) >> 32) & mask;; h = (h + 1) & mask) {
        const uint32_t slot = slots_[h];
        if (slot == kEmpty) return nullptr;
        const FarCell& c = far_[slot];
        if (c.x == x && c.y == y) return &c.cell;
    }
}

// The item is in cell (x, y) and the cell is in the query's span, so the first cell they share in
// x is the query's first or, if later, the item's own first. Most items met in a cell other than
// the query's first are asked, so the test compares with the cell's edge instead of working out
// the item's cell; in the query's first column or row every item passes.
inline double StandingGrid::edgeOf(int32_t cell, int32_t first) {
    return cell == first ? -std::numeric_limits<double>::infinity() : static_cast<double>(cell);
}

// Whether cellOf(at) reaches edge, for an at whose cell is at most edge: the scaled coordinate,
// clamped as cellOf clamps it, reaches a whole number exactly when its floor does, and in double
// every cell number and every float compare without rounding.
inline bool StandingGrid::startsFrom(float at, double edge) const {
    return static_cast<double>(std::max(at * inverse_, -kFarthestCell)) >= edge;
}

template <class Visit> void StandingGrid::query(const b2AABB& box, uint32_t wanted, Visit&& visit) const {
    if ((wanted & layers_) == 0) return;
    for (const Item& item : large_)
        if ((wanted & bit(item.layer)) && b2TestOverlap(item.box, box)) visit(item);
    const CellBox q = cellsOf(box);
    auto scan = [&](const Cell& c, int32_t x, int32_t y) {
        if ((wanted & c.layers) == 0) return;
        const double edgeX = edgeOf(x, q.lx), edgeY = edgeOf(y, q.ly);
        const Item* const end = pool_.data() + c.first + c.count;
        for (const Item* item = pool_.data() + c.first; item != end; ++item)
            if ((wanted & bit(item->layer)) && b2TestOverlap(item->box, box) &&
                startsFrom(item->box.lowerBound.x, edgeX) && startsFrom(item->box.lowerBound.y, edgeY))
                visit(*item);
    };
    // The part of the query inside the window, which a long ray or a huge collider clips to it.
    const int32_t lx = std::max(q.lx, window_.lx), hx = std::min(q.hx, window_.hx);
    const int32_t ly = std::max(q.ly, window_.ly), hy = std::min(q.hy, window_.hy);
    for (int32_t y = ly; y <= hy; ++y) {
        const Cell* row = near_.data() + static_cast<ptrdiff_t>(y - window_.ly) * windowWidth_;
        for (int32_t x = lx; x <= hx; ++x)
            scan(row[x - window_.lx], x, y);
    }
    if (far_.empty()) return;
    // A query box wider than the cells beyond the window reads those cells instead.
    if (q.cells() > static_cast<int64_t>(far_.size())) {
        for (const FarCell& c : far_)
            if (q.holds(c.x, c.y)) scan(c.cell, c.x, c.y);
        return;
    }
    for (int32_t y = q.ly; y <= q.hy; ++y)
        for (int32_t x = q.lx; x <= q.hx; ++x)
            if (!window_.holds(x, y))
                if (const Cell* c = findFar(x, y)) scan(*c, x, y);
}

} // namespace eng
