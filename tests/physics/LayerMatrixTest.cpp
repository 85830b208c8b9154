// The layer matrix: symmetric, all layers meeting by default, and blocked layers never tested.
#include "engine/core/Log.h"
#include "tests/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

namespace {
using physics_test::Calls;
using physics_test::Scene;
using physics_test::Shape;

TEST(LayerMatrix, AllLayersMeetUntilBlockedAndBlockingIsSymmetric) {
    Scene s;
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            ASSERT_TRUE(s.physics.layersMeet(a, b)) << a << " " << b;
    // Only one order of the pair is written here; the checks below read both (9, 8) and (8, 9),
    // while (5, 5) blocks a layer against itself.
    s.physics.setLayersMeet(8, 9, false);
    s.physics.setLayersMeet(5, 5, false);
    EXPECT_FALSE(s.physics.layersMeet(9, 8));
    EXPECT_FALSE(s.physics.layersMeet(8, 9));
    EXPECT_FALSE(s.physics.layersMeet(5, 5));
    // Blocking 8 against 9 must not spill over to 8 with itself or 9 with its other neighbours.
    EXPECT_TRUE(s.physics.layersMeet(8, 8));
    EXPECT_TRUE(s.physics.layersMeet(9, 10));
    // Lifting the block with the arguments swapped must undo what (8, 9) set, so both orders have
    // to reach the same state.
    s.physics.setLayersMeet(9, 8, true);
    EXPECT_TRUE(s.physics.layersMeet(8, 9));
}

TEST(LayerMatrix, LayersOutOfRangeAreReportedAndChangeNothing) {
    Scene s;
    // Emptied first so that the messages found below can only come from the two calls that follow.
    eng::log::clearCapture();
    s.physics.setLayersMeet(-1, 3, false);
    s.physics.setLayersMeet(3, 32, false);
    EXPECT_TRUE(eng::log::contains(
        "error: setLayersMeet(-1, 3): layers run from 0 to 31; the layer matrix is unchanged"));
    EXPECT_TRUE(eng::log::contains(
        "error: setLayersMeet(3, 32): layers run from 0 to 31; the layer matrix is unchanged"));
    // Layer 3 is the valid half of both refused calls, so a write that got through on its side
    // would show up in this sweep.
    for (int b = 0; b < 32; ++b)
        EXPECT_TRUE(s.physics.layersMeet(3, b));
    // A pair with a layer out of range reads as not meeting, the opposite of the default for
    // layers in range.
    EXPECT_FALSE(s.physics.layersMeet(3, 32));
    EXPECT_FALSE(s.physics.layersMeet(-1, 0));
}

TEST(LayerMatrix, BlockedLayersNeverMeetWhateverMoves) {
    // The game's own arrangement: blocks never test blocks, grass never tests grass or blocks.
    constexpr int kBlocks = 9, kGrass = 10, kShells = 11;
    Scene s;
    s.physics.setLayersMeet(kBlocks, kBlocks, false);
    s.physics.setLayersMeet(kGrass, kGrass, false);
    s.physics.setLayersMeet(kGrass, kBlocks, false);
    s.physics.setLayersMeet(kShells, kShells, false);
    // The blocks and grass all overlap one another near the origin and the two shells overlap at x
    // = 3, so only the matrix keeps the contact count at 0.
    eng::GameObject& block1 = s.spawn("block1", Shape::box(0.4f, 0.4f), {}, kBlocks);
    s.spawn("block2", Shape::box(0.4f, 0.4f), {{0.1f, 0}}, kBlocks);
    s.spawn("grass1", Shape::circle(0.1f), {{0, 0.1f}}, kGrass);
    s.spawn("grass2", Shape::circle(0.1f), {{0.05f, 0.1f}}, kGrass);
    s.spawn("shell1", Shape::circle(0.1f), {{3, 0}}, kShells);
    s.spawn("shell2", Shape::circle(0.1f), {{3, 0.05f}}, kShells);
    EXPECT_EQ(s.frame(), Calls{});
    EXPECT_EQ(s.physics.contactCount(), 0u);

    // Moving one of each kind keeps the blocked pairs apart; the shell meets all four.
    block1.transform().setPosition({0.05f, 0.05f, 0});
    s.world.find("grass1")->transform().setPosition({0.1f, 0.05f, 0});
    s.world.find("shell1")->transform().setPosition({0.05f, 0.05f, 0});
    s.frame();
    EXPECT_EQ(s.physics.contactCount(), 4u);
    Calls shellCalls;
    // Each contact is logged from both sides. The prefix test keeps the lines shell1 received and
    // drops those such as "block1 enter shell1".
    for (const std::string& line : s.log)
        if (line.rfind("shell1 ", 0) == 0) shellCalls.push_back(line);
    EXPECT_EQ(shellCalls, (Calls{"shell1 enter block1", "shell1 enter block2", "shell1 enter grass1",
                                 "shell1 enter grass2"}));
}

TEST(LayerMatrix, AnObjectOnALayerOutOfRangeIsReportedOnceAndTakesNoPart) {
    Scene s;
    eng::log::clearCapture();
    s.spawn("box", Shape::box(1, 1));
    eng::GameObject& stray = s.spawn("stray", Shape::circle(0.3f), {{0, -2}}, 40);
    // Three frames, yet the message is counted once below: it must not repeat with each step.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s.frame(), Calls{});
    EXPECT_EQ(
        eng::log::count("error: collider on \"stray\" is on layer 40; layers run from 0 to 31, so it meets "
                        "nothing and no ray sees it until its object's layer is set in that range"),
        1);
    // The stray circle lies on this ray, with its near side at y = -2.3. Getting the box at y =
    // -0.5 instead shows that the ray passed through it, even with every mask bit set.
    const auto hit = s.physics.raycast({0, -5}, {0, 1}, 10, ~0u);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "box");
    // A valid layer brings the collider back without respawning it, and the move puts it inside
    // the box for a fresh enter.
    stray.setLayer(4);
    stray.transform().setPosition({0, 0, 0});
    EXPECT_EQ(s.frame(), (Calls{"box enter stray", "stray enter box"}));
}

} // namespace
