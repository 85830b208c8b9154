#include "game/shells/HitList.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Objects struck in any order are all remembered and no others are; an object made in the slot of
// a struck one that has been removed is a new object, not struck yet.
TEST(HitListTest, RemembersEveryObjectStruckAndOnlyThose) {
    eng::World world;
    std::vector<eng::GameObject*> objects;
    for (int i = 0; i < 200; ++i)
        objects.push_back(&world.create("block"));
    game::HitList list;
    for (size_t i = 0; i < objects.size(); i += 3)
        list.add(*objects[(i * 7919) % objects.size()]);
    for (size_t i = 0; i < objects.size(); i += 3)
        list.add(*objects[(i * 7919) % objects.size()]); // again: still one entry each
    std::vector<bool> struck(objects.size());
    for (size_t i = 0; i < objects.size(); i += 3)
        struck[(i * 7919) % objects.size()] = true;
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(list.has(*objects[i]), struck[i]) << "object " << i;

    eng::GameObject& gone = *objects[0];
    ASSERT_TRUE(list.has(gone));
    const uint32_t slot = gone.id().index;
    world.destroy(gone);
    world.runFrame();
    eng::GameObject& fresh = world.create("block");
    ASSERT_EQ(fresh.id().index, slot) << "the new object was meant to take the freed slot";
    EXPECT_FALSE(list.has(fresh));
}

} // namespace
