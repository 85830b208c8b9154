#include "engine/physics/StandingGrid.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Past this many cells an item goes on the list every query reads.
constexpr int64_t kMostCellsPerItem = 256;

float extentOf(const b2AABB& box) {
    const b2Vec2 size = box.upperBound - box.lowerBound;
    return std::max(size.x, size.y);
}

} // namespace

StandingGrid::Cell& StandingGrid::cellAt(int32_t x, int32_t y) {
    if (Cell* c = find(x, y)) return *c;
    if ((cells_.size() + 1) * 2 > slots_.size()) {
        // Grow the hash to keep it at most half full.
        slots_.assign(std::max<size_t>(64, slots_.size() * 2), kEmpty);
        const size_t mask = slots_.size() - 1;
        for (uint32_t k = 0; k < cells_.size(); ++k) {
            size_t h = (keyOf(cells_[k].x, cells_[k].y) >> 32) & mask;
            while (slots_[h] != kEmpty)
                h = (h + 1) & mask;
            slots_[h] = k;
        }
    }
    const size_t mask = slots_.size() - 1;
    size_t h = (keyOf(x, y) >> 32) & mask;
    while (slots_[h] != kEmpty)
        h = (h + 1) & mask;
    slots_[h] = static_cast<uint32_t>(cells_.size());
    cells_.push_back({x, y, 0, {}});
    return cells_.back();
}

void StandingGrid::place(const Item& item) {
    const CellBox b = cellsOf(item.box);
    if (b.cells() > kMostCellsPerItem) {
        large_.push_back(item);
        return;
    }
    for (int32_t y = b.ly; y <= b.hy; ++y)
        for (int32_t x = b.lx; x <= b.hx; ++x) {
            Cell& c = cellAt(x, y);
            c.items.push_back(item);
            c.layers |= bit(item.layer);
        }
}

void StandingGrid::count(const Item& item) {
    ++onLayer_[static_cast<size_t>(item.layer)];
    layers_ |= bit(item.layer);
}

void StandingGrid::insert(const std::vector<Item>& items) {
    count_ += items.size();
    for (const Item& item : items)
        count(item);
    if (builtWith_ == 0 || count_ > 2 * builtWith_ || count_ * 4 < builtWith_) {
        std::vector<Item> all = items;
        all.insert(all.end(), large_.begin(), large_.end());
        for (const Cell& c : cells_)
            for (const Item& item : c.items)
                if (cellOf(item.box.lowerBound.x) == c.x && cellOf(item.box.lowerBound.y) == c.y)
                    all.push_back(item);
        rebuild(std::move(all));
        return;
    }
    for (const Item& item : items)
        place(item);
}

void StandingGrid::rebuild(std::vector<Item> items) {
    std::vector<float> extents;
    extents.reserve(items.size());
    for (const Item& item : items)
        extents.push_back(extentOf(item.box));
    float typical = 0;
    if (!extents.empty()) {
        auto middle = extents.begin() + static_cast<std::ptrdiff_t>(extents.size() / 2);
        std::nth_element(extents.begin(), middle, extents.end());
        typical = *middle;
    }
    // Points have no extent to go by; any size is right for them.
    cell_ = typical > 0 && std::isfinite(2 * typical) ? 2 * typical : 1;
    inverse_ = 1 / cell_;
    cells_.clear();
    slots_.clear();
    large_.clear();
    builtWith_ = items.size();
    count_ = items.size();
    for (const Item& item : items)
        place(item);
}

void StandingGrid::remove(uint32_t index, const b2AABB& box) {
    int layer = -1;
    // Returns whether the items still hold one on the dropped item's layer; in a cell full of blocks
    // its first item usually answers that.
    auto drop = [index, &layer](std::vector<Item>& items) {
        auto at =
            std::find_if(items.begin(), items.end(), [index](const Item& i) { return i.index == index; });
        if (at == items.end()) return true;
        layer = at->layer;
        *at = items.back();
        items.pop_back();
        return std::any_of(items.begin(), items.end(), [&](const Item& i) { return i.layer == layer; });
    };
    const CellBox b = cellsOf(box);
    if (b.cells() > kMostCellsPerItem) {
        drop(large_);
    } else {
        for (int32_t y = b.ly; y <= b.hy; ++y)
            for (int32_t x = b.lx; x <= b.hx; ++x)
                if (Cell* c = find(x, y); c && !drop(c->items)) c->layers &= ~bit(layer);
    }
    if (layer >= 0 && --onLayer_[static_cast<size_t>(layer)] == 0) layers_ &= ~bit(layer);
    --count_;
}

} // namespace eng
