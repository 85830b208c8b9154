#include "engine/physics/StandingGrid.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Past this many cells an item goes on the list every query reads.
constexpr int64_t kMostCellsPerItem = 256;
// The window never holds more cells than this plus a few per item, so items spread over a vast
// area cost no vast array: the window then covers where most of them stand.
constexpr int64_t kWindowCellsAtLeast = 1024;
constexpr int64_t kWindowCellsPerItem = 8;

float extentOf(const b2AABB& box) {
    const b2Vec2 size = box.upperBound - box.lowerBound;
    return std::max(size.x, size.y);
}

// The room a run is given for a cell of n items at a rebuild: enough that a cell whose items come
// and go stays in its run.
uint32_t roomFor(uint32_t n) {
    return n + n / 4 + 2;
}

} // namespace

StandingGrid::Cell* StandingGrid::find(int32_t x, int32_t y) {
    if (window_.holds(x, y))
        return &near_[static_cast<size_t>(y - window_.ly) * static_cast<size_t>(windowWidth_) +
                      static_cast<size_t>(x - window_.lx)];
    return const_cast<Cell*>(findFar(x, y));
}

StandingGrid::Cell& StandingGrid::cellAt(int32_t x, int32_t y) {
    if (Cell* c = find(x, y)) return *c;
    if ((far_.size() + 1) * 2 > slots_.size()) {
        // Grow the hash to keep it at most half full.
        slots_.assign(std::max<size_t>(64, slots_.size() * 2), kEmpty);
        const size_t mask = slots_.size() - 1;
        for (uint32_t k = 0; k < far_.size(); ++k) {
            size_t h = (keyOf(far_[k].x, far_[k].y) >> 32) & mask;
            while (slots_[h] != kEmpty)
                h = (h + 1) & mask;
            slots_[h] = k;
        }
    }
    const size_t mask = slots_.size() - 1;
    size_t h = (keyOf(x, y) >> 32) & mask;
    while (slots_[h] != kEmpty)
        h = (h + 1) & mask;
    slots_[h] = static_cast<uint32_t>(far_.size());
    far_.push_back({x, y, {}});
    return far_.back().cell;
}

StandingGrid::Place& StandingGrid::remember(uint32_t index, const CellBox& cells) {
    if (index >= places_.size()) places_.resize(size_t{index} + 1);
    Place& p = places_[index];
    p.lx = cells.lx;
    p.ly = cells.ly;
    p.small = cells.hx - cells.lx <= 1 && cells.hy - cells.ly <= 1;
    return p;
}

StandingGrid::Place* StandingGrid::smallPlace(uint32_t index) {
    return index < places_.size() && places_[index].small ? &places_[index] : nullptr;
}

uint32_t* StandingGrid::slotIn(Place& place, int32_t x, int32_t y) {
    return place.small ? &place.slot[static_cast<size_t>((x - place.lx) + 2 * (y - place.ly))] : nullptr;
}

void StandingGrid::add(Cell& cell, const Item& item, uint32_t* slot) {
    if (cell.count == cell.room) {
        // Moves to a run twice the size at the end of the pool, leaving the old one empty.
        const uint32_t room = std::max<uint32_t>(4, cell.room * 2);
        const auto first = static_cast<uint32_t>(pool_.size());
        pool_.resize(pool_.size() + room);
        std::copy_n(pool_.begin() + cell.first, cell.count, pool_.begin() + first);
        cell.first = first;
        cell.room = room;
    }
    if (slot) *slot = cell.count;
    pool_[cell.first + cell.count++] = item;
    cell.layers |= bit(item.layer);
}

void StandingGrid::place(const Item& item) {
    const CellBox b = cellsOf(item.box);
    if (b.cells() > kMostCellsPerItem) {
        large_.push_back(item);
        return;
    }
    Place& p = remember(item.index, b);
    for (int32_t y = b.ly; y <= b.hy; ++y)
        for (int32_t x = b.lx; x <= b.hx; ++x)
            add(cellAt(x, y), item, slotIn(p, x, y));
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
        auto keepFirst = [&](const Cell& c, int32_t x, int32_t y) {
            for (uint32_t k = c.first; k < c.first + c.count; ++k)
                if (cellOf(pool_[k].box.lowerBound.x) == x && cellOf(pool_[k].box.lowerBound.y) == y)
                    all.push_back(pool_[k]);
        };
        for (int32_t y = window_.ly; y <= window_.hy; ++y)
            for (int32_t x = window_.lx; x <= window_.hx; ++x)
                keepFirst(*find(x, y), x, y);
        for (const FarCell& c : far_)
            keepFirst(c.cell, c.x, c.y);
        rebuild(std::move(all));
        return;
    }
    for (const Item& item : items)
        place(item);
}

// Chooses the window: the cells the items cover, a quarter wider on every side for the items still
// to come; if that makes too many, each long side is cut down around the items' median cell.
void StandingGrid::frame(const std::vector<Item>& items) {
    std::vector<int32_t> xs, ys;
    CellBox span{0, 0, -1, -1};
    for (const Item& item : items) {
        const CellBox b = cellsOf(item.box);
        if (b.cells() > kMostCellsPerItem) continue;
        span = xs.empty() ? b
                          : CellBox{std::min(span.lx, b.lx), std::min(span.ly, b.ly), std::max(span.hx, b.hx),
                                    std::max(span.hy, b.hy)};
        xs.push_back(b.lx);
        ys.push_back(b.ly);
    }
    if (xs.empty()) {
        window_ = {0, 0, -1, -1};
        windowWidth_ = 0;
        return;
    }
    const auto farthest = static_cast<int64_t>(kFarthestCell);
    const int64_t most = kWindowCellsAtLeast + kWindowCellsPerItem * static_cast<int64_t>(xs.size());
    const auto side = static_cast<int64_t>(std::sqrt(static_cast<double>(most)));
    auto widen = [farthest](int32_t lo, int32_t hi, int64_t& outLo, int64_t& outHi) {
        const int64_t margin = std::max<int64_t>(1, (int64_t{hi} - lo + 1) / 4);
        outLo = std::max(-farthest, lo - margin);
        outHi = std::min(farthest, hi + margin);
    };
    // A side longer than the square's is cut to it around the median.
    auto cut = [side](std::vector<int32_t>& lows, int64_t& lo, int64_t& hi) {
        if (hi - lo + 1 <= side) return;
        auto middle = lows.begin() + static_cast<std::ptrdiff_t>(lows.size() / 2);
        std::nth_element(lows.begin(), middle, lows.end());
        lo = std::max(lo, *middle - side / 2);
        hi = std::min(hi, lo + side - 1);
    };
    int64_t lx, hx, ly, hy;
    widen(span.lx, span.hx, lx, hx);
    widen(span.ly, span.hy, ly, hy);
    if ((hx - lx + 1) * (hy - ly + 1) > most) {
        cut(xs, lx, hx);
        cut(ys, ly, hy);
    }
    window_ = {static_cast<int32_t>(lx), static_cast<int32_t>(ly), static_cast<int32_t>(hx),
               static_cast<int32_t>(hy)};
    windowWidth_ = static_cast<int32_t>(hx - lx + 1);
}

void StandingGrid::rebuild(std::vector<Item> items) {
    std::vector<float> extents;
    extents.reserve(items.size());
    for (const Item& item : items)
        extents.push_back(extentOf(item.box));
    // Cells twice the extent that three items in four do not pass, so those items span at most two
    // cells by two and leave a crowded cell without a search. The median would serve a field where
    // most items are small (grass among blocks) with cells the blocks barely fit: each of them then
    // spans three cells on an axis now and then, and a query reads twice the cells for the same
    // few neighbours.
    float typical = 0;
    if (!extents.empty()) {
        auto quartile = extents.begin() + static_cast<std::ptrdiff_t>(extents.size() * 3 / 4);
        std::nth_element(extents.begin(), quartile, extents.end());
        typical = *quartile;
    }
    // Points have no extent to go by; any size is right for them.
    cell_ = typical > 0 && std::isfinite(2 * typical) ? 2 * typical : 1;
    inverse_ = 1 / cell_;
    frame(items);
    near_.assign(static_cast<size_t>(std::max<int64_t>(0, window_.cells())), Cell{});
    far_.clear();
    slots_.clear();
    pool_.clear();
    large_.clear();
    builtWith_ = items.size();
    count_ = items.size();
    // Counted first, so that every cell gets one run, in the order of the cells.
    for (const Item& item : items) {
        const CellBox b = cellsOf(item.box);
        if (b.cells() > kMostCellsPerItem) continue;
        for (int32_t y = b.ly; y <= b.hy; ++y)
            for (int32_t x = b.lx; x <= b.hx; ++x)
                ++cellAt(x, y).count;
    }
    uint32_t next = 0;
    auto lay = [&next](Cell& c) {
        c.first = next;
        c.room = c.count == 0 ? 0 : roomFor(c.count);
        c.count = 0;
        next += c.room;
    };
    for (Cell& c : near_)
        lay(c);
    for (FarCell& c : far_)
        lay(c.cell);
    pool_.resize(next);
    for (const Item& item : items)
        place(item);
}

void StandingGrid::remove(uint32_t index, const b2AABB& box) {
    int layer = -1;
    // In a cell full of blocks its first item usually answers this.
    auto holdsLayer = [&layer](const Item* begin, const Item* end) {
        return std::any_of(begin, end, [&](const Item& i) { return i.layer == layer; });
    };
    const CellBox b = cellsOf(box);
    if (b.cells() > kMostCellsPerItem) {
        auto at =
            std::find_if(large_.begin(), large_.end(), [index](const Item& i) { return i.index == index; });
        if (at != large_.end()) {
            layer = at->layer;
            *at = large_.back();
            large_.pop_back();
        }
    } else {
        Place* const place = smallPlace(index);
        for (int32_t y = b.ly; y <= b.hy; ++y)
            for (int32_t x = b.lx; x <= b.hx; ++x) {
                Cell* c = find(x, y);
                if (!c) continue;
                Item* const begin = pool_.data() + c->first;
                Item* const end = begin + c->count;
                Item* at = end;
                if (!place) {
                    at = std::find_if(begin, end, [index](const Item& i) { return i.index == index; });
                } else if (const uint32_t k = *slotIn(*place, x, y);
                           k < c->count && begin[k].index == index) {
                    at = begin + k;
                }
                if (at == end) continue;
                layer = at->layer;
                // The run's last item takes its place, and remembers the new one.
                const Item& last = *(end - 1);
                if (Place* moved = smallPlace(last.index))
                    *slotIn(*moved, x, y) = static_cast<uint32_t>(at - begin);
                *at = last;
                --c->count;
                if (!holdsLayer(begin, end - 1)) c->layers &= ~bit(layer);
            }
    }
    if (layer >= 0 && --onLayer_[static_cast<size_t>(layer)] == 0) layers_ &= ~bit(layer);
    --count_;
}

} // namespace eng
