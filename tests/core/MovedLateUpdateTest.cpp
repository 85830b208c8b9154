/*
 * Checks the late update that a component type can ask to get only after its object has moved.
 * Small components count their calls while the tests move, hide, disable, destroy or re-parent
 * objects and run whole frames in between. The first frame gives one call in any case, so the
 * tests run it before the move they are about. A change in a parent or grandparent counts as a
 * move of the child, and a call that could not be made is kept until it can.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

namespace {

// Counts its late updates; its kind asks for them only after a move.
class Upright final : public eng::Component {
  public:
    // The engine reads this constant from the type, so the choice holds for every object of the
    // type and cannot be switched at run time.
    static constexpr bool kLateUpdateWhenMoved = true;
    int calls = 0;
    void lateUpdate() override {
        ++calls;
        // The reset is a move too and brings one more call on the next frame. The test for 0 ends
        // it there: a turn to 30 gives one call that resets and one that finds 0 and changes
        // nothing.
        if (transform().rotation() != 0) transform().setRotation(0);
    }
};

class EveryFrame final : public eng::Component {
  public:
    int calls = 0;
    void lateUpdate() override { ++calls; }
};

TEST(MovedLateUpdateTest, RunsOnceAfterStartThenOnlyOnFramesWithAMove) {
    eng::World world;
    auto& block = world.create("Block");
    auto& upright = block.addComponent<Upright>();
    auto& every = block.addComponent<EveryFrame>();
    test::frame(world);
    EXPECT_EQ(upright.calls, 1) << "its first frame";
    for (int k = 0; k < 5; ++k)
        test::frame(world);
    EXPECT_EQ(upright.calls, 1) << "nothing moved";
    // The plain component on the same object was called in all six frames, which shows that the
    // frames did run late updates.
    EXPECT_EQ(every.calls, 6);

    block.transform().setLocalPosition({1, 2, 0});
    test::frame(world);
    EXPECT_EQ(upright.calls, 2);
    // Setting the same position again is no change, so it must not wake the watcher.
    block.transform().setLocalPosition({1, 2, 0});
    test::frame(world);
    EXPECT_EQ(upright.calls, 2) << "set to where it already was";
}

TEST(MovedLateUpdateTest, ATurnOfAParentReachesTheChildAndIsUndoneTheSameFrame) {
    eng::World world;
    auto& arm = world.create("Arm");
    auto& block = world.create("Block", &arm.transform());
    auto& upright = block.addComponent<Upright>();
    test::frame(world);
    // Only the parent is turned; the block's own values stay as they were, and it has to learn of
    // the change from above.
    arm.transform().setLocalRotation(30);
    test::frame(world);
    EXPECT_EQ(upright.calls, 2);
    EXPECT_EQ(block.transform().rotation(), 0) << "upright at the end of the frame";
    test::frame(world);
    EXPECT_EQ(upright.calls, 3) << "its own reset was a change, seen once more";
    test::frame(world);
    EXPECT_EQ(upright.calls, 3);
}

TEST(MovedLateUpdateTest, AMoveWhileHiddenOrDisabledWaitsForItsCall) {
    eng::World world;
    auto& block = world.create("Block");
    auto& upright = block.addComponent<Upright>();
    test::frame(world);
    block.setActive(false);
    // The move comes while the block is hidden, so it has to be remembered: the call is made in
    // the first frame after the block is shown again.
    block.transform().setLocalRotation(45);
    test::frame(world);
    EXPECT_EQ(upright.calls, 1) << "hidden objects get no late update";
    block.setActive(true);
    test::frame(world);
    EXPECT_EQ(upright.calls, 2);
    EXPECT_EQ(block.transform().rotation(), 0);

    // The same wait is checked for a disabled component on an object that stays shown.
    upright.setEnabled(false);
    block.transform().setLocalRotation(10);
    test::frame(world);
    EXPECT_EQ(upright.calls, 2);
    upright.setEnabled(true);
    test::frame(world);
    EXPECT_EQ(upright.calls, 3);
    EXPECT_EQ(block.transform().rotation(), 0);
}

// Counts into a tally that outlives it.
class Tallied final : public eng::Component {
  public:
    static constexpr bool kLateUpdateWhenMoved = true;
    // Points at a counter in the test, which can still be read after the component is gone. It
    // must be set before the first frame, as lateUpdate follows it without a check.
    int* tally = nullptr;
    void lateUpdate() override { ++*tally; }
};

TEST(MovedLateUpdateTest, AnObjectDestroyedAfterItsMoveGetsNoCall) {
    eng::World world;
    int calls = 0;
    auto& block = world.create("Block");
    block.addComponent<Tallied>().tally = &calls;
    test::frame(world);
    EXPECT_EQ(calls, 1);
    block.transform().setLocalRotation(20);
    // The move is already noted when the object is destroyed. Two frames follow, so a call left
    // over past the removal would show up in the tally as well.
    world.destroy(block);
    test::frame(world);
    test::frame(world);
    EXPECT_EQ(calls, 1);
}

} // namespace

namespace {

TEST(MovedLateUpdateTest, AGrandparentMovingOnWhileNothingReadsItStillReachesTheWatcher) {
    eng::World world;
    auto& root = world.create("Root");
    auto& mid = world.create("Mid", &root.transform());
    auto& leaf = world.create("Leaf", &mid.transform());
    int tally = 0;
    leaf.addComponent<Tallied>().tally = &tally;
    test::frame(world);
    ASSERT_EQ(tally, 1);
    // Tallied never reads its transform, so the chain stays stale from frame to frame.
    for (int k = 1; k <= 3; ++k) {
        // The first move already leaves the chain below out of date, and nothing brings it up to
        // date again. The second and third moves must still get through to the leaf, and not stop
        // at a middle object that is already marked.
        root.transform().setLocalPosition({static_cast<float>(k), 0, 0});
        test::frame(world);
        EXPECT_EQ(tally, 1 + k);
    }
}

TEST(MovedLateUpdateTest, AWatcherMovedUnderAStaleParentIsStillTold) {
    eng::World world;
    auto& b = world.create("B");
    auto& leaf = world.create("Leaf");
    int tally = 0;
    leaf.addComponent<Tallied>().tally = &tally;
    test::frame(world);
    b.transform().setLocalPosition({1, 0, 0}); // b is stale from here on
    leaf.transform().setParent(&b.transform(), false);
    test::frame(world);
    // The count is taken here and not fixed in advance, so the test leaves open how many calls the
    // change of parent brings and checks only the move after it.
    const int afterMove = tally;
    b.transform().setLocalPosition({2, 0, 0});
    test::frame(world);
    EXPECT_EQ(tally, afterMove + 1) << "the new parent learnt that something below it watches";
}

} // namespace
