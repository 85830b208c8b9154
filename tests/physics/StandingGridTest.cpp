// The grid of standing colliders against a brute-force answer, and through the physics system:
// colliders that span many cells, sit at negative places or exactly on cell borders, and rays that
// cross many empty cells.
#include "engine/physics/StandingGrid.h"
#include "tests/physics/PhysicsTestSupport.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace {
using eng::StandingGrid;
using physics_test::Calls;
using physics_test::Scene;
using physics_test::Shape;

b2AABB boxOf(float x, float y, float w, float h) {
    b2AABB b;
    b.lowerBound.Set(x, y);
    b.upperBound.Set(x + w, y + h);
    return b;
}

// How many times the grid reports each index for this query box and these layers.
std::map<uint32_t, int> reports(const StandingGrid& grid, const b2AABB& box, uint32_t layers) {
    std::map<uint32_t, int> seen;
    grid.query(box, layers, [&](const StandingGrid::Item& item) { ++seen[item.index]; });
    return seen;
}

bool wants(uint32_t layers, int layer) {
    return ((layers >> layer) & 1u) != 0;
}

// Random boxes of mixed sizes (most like blocks, some points, some walls, a few huge) on both sides
// of the origin, many on whole multiples of the block size so their edges fall on cell borders,
// on a few layers, inserted in batches that force rebuilds and removed at random, so cells lose the
// last item of a layer and gain one again; every query must report each overlapping item on the
// layers it wants exactly once and nothing else.
TEST(StandingGrid, EveryQueryReportsEachOverlappingItemOnce) {
    std::mt19937 rng(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto snapped = [&](float lo, float hi) { return std::round(uniform(lo, hi) / 0.4f) * 0.4f; };
    auto randomBox = [&] {
        switch (rng() % 8) {
        case 0:
            return boxOf(uniform(-20, 20), uniform(-20, 20), 0, 0);
        case 1:
            return boxOf(snapped(-20, 0), snapped(-20, 20), 40, 0.4f); // a wall across the field
        case 2:
            return boxOf(uniform(-1e6f, 1e6f), uniform(-1e6f, 1e6f), uniform(0, 5e5f), uniform(0, 5e5f));
        case 3:
            return boxOf(uniform(-20, 20), uniform(-20, 20), uniform(0, 2), uniform(0, 2));
        default:
            return boxOf(snapped(-20, 20), snapped(-20, 20), 0.4f, 0.4f);
        }
    };
    StandingGrid grid;
    std::map<uint32_t, StandingGrid::Item> stored;
    uint32_t next = 0;
    for (int round = 0; round < 40; ++round) {
        std::vector<StandingGrid::Item> batch((round % 5 == 0) ? 200 : 5);
        for (StandingGrid::Item& item : batch) {
            item = {randomBox(), next++, static_cast<int>(rng() % 3) * 15};
            stored[item.index] = item;
        }
        grid.insert(batch);
        for (int k = 0; k < 20 && !stored.empty(); ++k) {
            auto victim = std::next(stored.begin(), static_cast<long>(rng() % stored.size()));
            grid.remove(victim->first, victim->second.box);
            stored.erase(victim);
        }
        ASSERT_EQ(grid.size(), stored.size());
        for (int q = 0; q < 30; ++q) {
            const b2AABB query = q % 3 ? randomBox() : boxOf(snapped(-20, 20), snapped(-20, 20), 0.8f, 0.8f);
            const uint32_t layers = std::array<uint32_t, 4>{1u, 1u << 15 | 1u << 30, ~0u, 1u << 7}[q % 4];
            std::map<uint32_t, int> expected;
            for (const auto& [index, item] : stored)
                if (wants(layers, item.layer) && b2TestOverlap(item.box, query)) expected[index] = 1;
            ASSERT_EQ(reports(grid, query, layers), expected)
                << "round " << round << ", layers " << layers << ", query (" << query.lowerBound.x << ", "
                << query.lowerBound.y << ") to (" << query.upperBound.x << ", " << query.upperBound.y
                << "), cell " << grid.cellSize();
        }
    }
}

// A field of blocks on layer 0 with one item on layer 2 among them, in cells shared with blocks:
// when it leaves, a query for layer 2 finds nothing there and blocks in the same cells are still
// found; a new item on layer 2 placed without a rebuild in one of those cells is found again, and
// the blocks left in a cell that loses one are still found.
TEST(StandingGrid, ACellThatLosesItsLastItemOfALayerFindsTheNextOneOnIt) {
    StandingGrid grid;
    std::vector<StandingGrid::Item> field;
    for (uint32_t k = 0; k < 100; ++k)
        field.push_back(
            {boxOf(static_cast<float>(k % 10) * 0.5f, static_cast<float>(k / 10) * 0.5f, 0.4f, 0.4f), k, 0});
    const b2AABB odd = boxOf(1.1f, 1.1f, 0.4f, 0.4f);
    field.push_back({odd, 100, 2});
    grid.insert(field);
    const uint32_t both = 1u << 0 | 1u << 2;
    EXPECT_EQ(reports(grid, odd, 1u << 2), (std::map<uint32_t, int>{{100, 1}}));

    grid.remove(100, odd);
    EXPECT_TRUE(reports(grid, odd, 1u << 2).empty());
    EXPECT_EQ(reports(grid, odd, both), (std::map<uint32_t, int>{{22, 1}, {23, 1}, {32, 1}, {33, 1}}));

    grid.insert({{odd, 101, 2}});
    EXPECT_EQ(reports(grid, odd, 1u << 2), (std::map<uint32_t, int>{{101, 1}}));

    grid.remove(22, field[22].box);
    EXPECT_EQ(reports(grid, odd, 1u << 0), (std::map<uint32_t, int>{{23, 1}, {32, 1}, {33, 1}}));
}

// The cells over the field are an array and the rest a hash, and every cell's items share one pool:
// a block set down far beyond the field, a cell that outgrows its run again and again, a cell
// emptied and filled again, and a second field far away that makes the next
// rebuild move the array, are each found exactly as a brute-force search finds them.
TEST(StandingGrid, FieldsFarApartCrowdedCellsAndEmptiedCellsAreAllFound) {
    StandingGrid grid;
    std::map<uint32_t, StandingGrid::Item> stored;
    uint32_t next = 0;
    auto block = [&](float x, float y) {
        const StandingGrid::Item item{boxOf(x, y, 0.4f, 0.4f), next++, 0};
        stored[item.index] = item;
        return item;
    };
    auto removeAt = [&](const b2AABB& area) {
        for (auto it = stored.begin(); it != stored.end();)
            if (b2TestOverlap(it->second.box, area)) {
                grid.remove(it->first, it->second.box);
                it = stored.erase(it);
            } else {
                ++it;
            }
    };
    auto check = [&](const char* stage) {
        ASSERT_EQ(grid.size(), stored.size()) << stage;
        for (const b2AABB& query : {boxOf(-1, -1, 7, 7), boxOf(1.9f, 1.9f, 0.3f, 0.3f), boxOf(998, 998, 5, 5),
                                    boxOf(-3001, 2999, 2, 2), boxOf(-1e7f, -1e7f, 2e7f, 2e7f)}) {
            std::map<uint32_t, int> expected;
            for (const auto& [index, item] : stored)
                if (b2TestOverlap(item.box, query)) expected[index] = 1;
            ASSERT_EQ(reports(grid, query, 1u), expected)
                << stage << ": query (" << query.lowerBound.x << ", " << query.lowerBound.y << ")";
        }
    };

    std::vector<StandingGrid::Item> field;
    for (int k = 0; k < 64; ++k)
        field.push_back(block(static_cast<float>(k % 8) * 0.6f, static_cast<float>(k / 8) * 0.6f));
    grid.insert(field);
    check("first field");

    grid.insert({block(1000, 1000), block(-3000, 3000)});
    check("blocks far beyond the field");

    for (int k = 0; k < 40; ++k)
        grid.insert({block(2.0f + static_cast<float>(k % 3) * 0.01f, 2.0f)});
    check("one cell crowded");

    removeAt(boxOf(1.9f, 1.9f, 0.6f, 0.6f));
    check("the crowded cell emptied");
    for (int k = 0; k < 6; ++k)
        grid.insert({block(2.05f, 2.05f)});
    check("the emptied cell filled again");

    std::vector<StandingGrid::Item> farField;
    for (int k = 0; k < 150; ++k)
        farField.push_back(
            block(1000 + static_cast<float>(k % 10) * 0.5f, 1000 + static_cast<float>(k / 10) * 0.5f));
    grid.insert(farField);
    check("a second field far away, after a rebuild");

    removeAt(boxOf(-1, -1, 7, 7));
    grid.insert({block(0.3f, 0.3f)});
    check("the first field cleared but for one block");
}

// A field of small blocks sets the cell size; a wall many cells long and a box spanning several
// of the same cells meet once, and leave once.
TEST(StandingGridPhysics, AColliderSpanningManyCellsPairsOnce) {
    Scene s;
    for (int x = -10; x < 10; ++x)
        s.spawn("block", Shape::box(0.4f, 0.4f), {{x * 0.8f + 0.2f, -5}});
    s.spawn("wall", Shape::box(30, 0.4f), {{0, 2}});
    s.frame();
    eng::GameObject& sweep = s.spawn("sweep", Shape::box(3, 3), {{-20, -20}});
    s.frame();
    sweep.transform().setPosition({-3.7f, 3.2f, 0});
    const Calls met = s.frame();
    EXPECT_EQ(std::count(met.begin(), met.end(), "wall enter sweep"), 1);
    EXPECT_EQ(std::count(met.begin(), met.end(), "sweep enter wall"), 1);
    EXPECT_EQ(s.physics.contactCount(), 1u);
    const Calls stayed = s.frame();
    EXPECT_EQ(std::count(stayed.begin(), stayed.end(), "wall stay sweep"), 1);
}

// Blocks on both sides of the origin whose edges fall exactly on each other's (and on cell borders):
// touching counts, so each block meets its neighbours and the probe placed on a shared corner meets
// all four around it.
TEST(StandingGridPhysics, TouchingAtNegativePlacesAndCellBordersCounts) {
    Scene s;
    for (int y = -2; y < 2; ++y)
        for (int x = -2; x < 2; ++x)
            s.spawn(fmt::format("b{}{}", x, y), Shape::box(0.5f, 0.5f),
                    {{x * 0.5f + 0.25f, y * 0.5f + 0.25f}});
    s.frame();
    // 4 by 4 blocks touching along edges and at corners: 24 edge pairs and 18 corner pairs.
    EXPECT_EQ(s.physics.contactCount(), 42u);
    eng::GameObject& probe = s.spawn("probe", Shape::circle(0), {{-10, -10}});
    s.frame();
    probe.transform().setPosition({-0.5f, -0.5f, 0});
    s.frame();
    EXPECT_EQ(s.physics.contactCount(), 46u);
}

// A long ray over empty ground reaches two boxes far apart on its line and takes the nearer, in
// either direction and on either side of the origin.
TEST(StandingGridPhysics, ARayAcrossManyEmptyCellsHitsTheNearestOfTwo) {
    Scene s;
    for (int k = 0; k < 50; ++k)
        s.spawn("filler", Shape::box(0.4f, 0.4f), {{k * 0.4f, 40}});
    s.spawn("west", Shape::box(0.4f, 0.4f), {{-30, -7}});
    s.spawn("east", Shape::box(0.4f, 0.4f), {{25, -7}});
    s.frame();
    struct Case {
        eng::Vec2 origin, direction;
        const char* hit;
        float distance;
    };
    const Case cases[] = {
        {{-40, -7}, {1, 0}, "west", 9.8f},
        {{40, -7}, {-1, 0}, "east", 14.8f},
        {{0, -7}, {1, 0}, "east", 24.8f},
        {{0, -7}, {-1, 0}, "west", 29.8f},
    };
    for (const Case& c : cases) {
        const auto hit = s.physics.raycast(c.origin, c.direction, 100, ~0u);
        ASSERT_TRUE(hit) << c.hit;
        EXPECT_EQ(hit->collider->gameObject().name(), c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.hit;
    }
}

} // namespace
