#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::GameObject;
using eng::Transform;

// What a parent's children must read as: the objects in the order they joined, with their names.
struct Expected {
    std::vector<GameObject*> children;

    Transform* find(const std::string& name) const {
        for (GameObject* c : children)
            if (c->name() == name) return &c->transform();
        return nullptr;
    }
};

void expectSame(const Transform& parent, const Expected& model, int step) {
    std::vector<Transform*> want;
    for (GameObject* c : model.children)
        want.push_back(&c->transform());
    const auto got = parent.children();
    ASSERT_EQ(std::vector<Transform*>(got.begin(), got.end()), want) << "step " << step;
    for (const char* name : {"a", "b", "c", "d", "e", "absent"})
        EXPECT_EQ(parent.find(std::string(name)), model.find(name)) << "step " << step << " name " << name;
}

// The first two children live inline and the rest in a room that grows: children join, leave from
// any place, are renamed (names repeat, so a look-up must return the first) and join again, and
// the list must always read in order with every name found where it is.
TEST(ChildListTest, ChildrenKeepTheirOrderAndNamesThroughJoinsLeavesAndRenames) {
    eng::World world;
    eng::Random random(11);
    const std::vector<std::string> names = {"a", "b", "c", "d", "e"};
    for (int round = 0; round < 4; ++round) {
        GameObject& parent = world.create("parent");
        std::vector<GameObject*> pool;
        for (int k = 0; k < 12; ++k)
            pool.push_back(&world.create(names[static_cast<size_t>(random.range(0, 5))]));
        Expected model;
        for (int step = 0; step < 200; ++step) {
            GameObject& o = *pool[static_cast<size_t>(random.range(0, 12))];
            const bool under = o.transform().parent() == &parent.transform();
            switch (random.range(0, 3)) {
            case 0:
                if (!under) {
                    o.transform().setParent(&parent.transform());
                    model.children.push_back(&o);
                }
                break;
            case 1:
                if (under) {
                    o.transform().setParent(nullptr);
                    std::erase(model.children, &o);
                }
                break;
            default:
                o.setName(names[static_cast<size_t>(random.range(0, 5))]);
                break;
            }
            expectSame(parent.transform(), model, step);
        }
        world.destroy(parent);
        for (GameObject* o : pool)
            world.destroy(*o);
        world.endFrame();
    }
}

// A parent with many children hands each its place and finds the last as well as the first.
TEST(ChildListTest, AHundredChildrenAreFoundByName) {
    eng::World world;
    GameObject& parent = world.create("parent");
    std::vector<Transform*> made;
    for (int k = 0; k < 100; ++k)
        made.push_back(&world.create("child" + std::to_string(k), &parent.transform()).transform());
    const auto got = parent.transform().children();
    EXPECT_EQ(std::vector<Transform*>(got.begin(), got.end()), made);
    for (int k : {0, 1, 2, 3, 4, 63, 64, 99})
        EXPECT_EQ(parent.transform().find("child" + std::to_string(k)), made[static_cast<size_t>(k)]) << k;
    EXPECT_EQ(parent.transform().find(std::string("child100")), nullptr);
}

} // namespace
