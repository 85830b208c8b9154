/*
 * Pins down the order in which the world calls component hooks, and when objects and scenes come
 * and go. Recorders write each call as a "name.hook" line into one shared journal, and the tests
 * step the world frame by frame and compare the whole list, so an extra, missing or misplaced call
 * fails. Other tests change the world from inside an update through a recorder's onUpdate
 * callback, or check handles, look-ups and the object list around the end of a frame.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

using test::Journal;
using test::Recorder;
using Lines = std::vector<std::string>;

namespace {

// GoogleTest builds a new fixture for each test, so each starts with an empty journal and a world
// that knows the scene "Two" but has not loaded it.
struct LifecycleTest : ::testing::Test {
    eng::World world;
    Journal journal;
    void SetUp() override {
        world.registerScene("Two", [this](eng::World& w) {
            w.create("a").addComponent<Recorder>(journal, "a");
            w.create("b").addComponent<Recorder>(journal, "b");
        });
    }
};

// The second frame adds no start lines: start runs once, before the first update. Within a frame
// both updates come before either lateUpdate.
TEST_F(LifecycleTest, SceneObjectsAllWakeBeforeAnyStartAndUpdateInOrder) {
    ASSERT_TRUE(world.loadSceneNow("Two"));
    test::frame(world);
    test::frame(world);
    EXPECT_EQ(journal.lines, (Lines{"a.awake", "a.onEnable", "b.awake", "b.onEnable", "a.start", "b.start",
                                    "a.update", "b.update", "a.lateUpdate", "b.lateUpdate", "a.update",
                                    "b.update", "a.lateUpdate", "b.lateUpdate"}));
    EXPECT_EQ(world.activeSceneName(), "Two");
}

TEST_F(LifecycleTest, CloneDuringUpdateWakesInsideTheCallAndStartsNextFrame) {
    eng::Template recipe{"clone",
                         [this](eng::GameObject& root) { root.addComponent<Recorder>(journal, "c"); }};
    auto& spawner = world.create("s").addComponent<Recorder>(journal, "s");
    bool cloned = false;
    spawner.onUpdate = [&] {
        // The callback runs on each update of the spawner, so without this guard the second frame
        // would clone again.
        if (cloned) return;
        cloned = true;
        journal.lines.push_back("clone-call");
        world.instantiate(recipe, {1, 2, 0}, 90);
        journal.lines.push_back("clone-returned");
    };
    test::frame(world);
    test::frame(world);
    // The clone's awake and onEnable fall between the two marker lines, so instantiate has woken
    // it before returning. Its start waits for the second frame, where it comes ahead of that
    // frame's updates.
    EXPECT_EQ(journal.lines, (Lines{"s.awake", "s.onEnable", "s.start", "s.update", "clone-call", "c.awake",
                                    "c.onEnable", "clone-returned", "s.lateUpdate", "c.start", "s.update",
                                    "c.update", "s.lateUpdate", "c.lateUpdate"}));
}

TEST_F(LifecycleTest, TemplateFieldsAreSetBeforeAwakeAndRootIsPlaced) {
    struct Probe : eng::Component {
        int value = 0, seenAtAwake = -1;
        void awake() override { seenAtAwake = value; }
    };
    eng::Template recipe{"probe", [](eng::GameObject& root) {
                             // The value is set only after addComponent has returned. Awake must
                             // therefore wait until the recipe is done, or it would see 0 instead
                             // of 7.
                             root.addComponent<Probe>().value = 7;
                             auto& child = root.world().create("child", &root.transform());
                             child.transform().setLocalPosition({1, 0, 0});
                         }};
    eng::GameObject& clone = world.instantiate(recipe, {2, 3, 0}, 90);
    EXPECT_EQ(clone.getComponent<Probe>()->seenAtAwake, 7);
    EXPECT_FLOAT_EQ(clone.transform().position().x, 2);
    // The child's local (1, 0) turned by 90 degrees becomes (0, 1), and adding the root's (2, 3)
    // gives (2, 4).
    eng::Vec3 child = clone.transform().find("child")->position();
    EXPECT_NEAR(child.x, 2, 1e-5);
    EXPECT_NEAR(child.y, 4, 1e-5);
}

TEST_F(LifecycleTest, HiddenObjectsGetDisableAndEnableAndNoUpdates) {
    auto& a = world.create("a");
    a.addComponent<Recorder>(journal, "a");
    test::frame(world);
    a.setActive(false);
    test::frame(world);
    a.setActive(true);
    test::frame(world);
    // The hidden frame adds nothing but onDisable, and showing the object again brings onEnable
    // without a second awake or start.
    EXPECT_EQ(journal.lines, (Lines{"a.awake", "a.onEnable", "a.start", "a.update", "a.lateUpdate",
                                    "a.onDisable", "a.onEnable", "a.update", "a.lateUpdate"}));
}

TEST_F(LifecycleTest, ObjectHiddenFromCreationWakesOnlyWhenShown) {
    world.registerScene("Hidden", [this](eng::World& w) {
        auto& board = w.create("board");
        board.addComponent<Recorder>(journal, "board");
        // The recorder is already attached here, yet it must not have woken: waking waits for the
        // builder to finish, and by then the object is hidden.
        board.setActive(false);
    });
    world.loadSceneNow("Hidden");
    test::frame(world);
    EXPECT_TRUE(journal.lines.empty());
    world.resolve(world.objects().front()->id())->setActive(true);
    test::frame(world);
    EXPECT_EQ(journal.lines,
              (Lines{"board.awake", "board.onEnable", "board.start", "board.update", "board.lateUpdate"}));
}

TEST_F(LifecycleTest, WaitingComponentsStartWhenAbleInAwakeOrder) {
    auto& a = world.create("a").addComponent<Recorder>(journal, "a");
    auto& b = world.create("b").addComponent<Recorder>(journal, "b");
    auto& shown = world.create("c");
    shown.addComponent<Recorder>(journal, "c");
    // Outside a build a component wakes as soon as it is added, so all three are awake and only
    // their start is held back, two by their own switch and the third by its hidden object.
    a.setEnabled(false);
    b.setEnabled(false);
    shown.setActive(false);
    test::frame(world);
    test::frame(world);
    // Drops the awake, onEnable and onDisable lines of the set-up, so the list below begins with
    // the components being made able.
    journal.lines.clear();
    // Made able in the reverse of their awake order, while a later one is queued behind them.
    shown.setActive(true);
    b.setEnabled(true);
    a.setEnabled(true);
    world.create("d").addComponent<Recorder>(journal, "d");
    test::frame(world);
    // The onEnable lines follow the order of the calls, c, b, a, but the starts go back to awake
    // order, a, b, c. Then comes d, which woke last.
    EXPECT_EQ(journal.lines,
              (Lines{"c.onEnable", "b.onEnable", "a.onEnable", "d.awake", "d.onEnable", "a.start", "b.start",
                     "c.start", "d.start", "a.update", "b.update", "c.update", "d.update", "a.lateUpdate",
                     "b.lateUpdate", "c.lateUpdate", "d.lateUpdate"}));
}

TEST_F(LifecycleTest, ComponentWaitingOnAHiddenObjectStartsOnceShownAndEnabled) {
    auto& o = world.create("o");
    auto& r = o.addComponent<Recorder>(journal, "o");
    r.setEnabled(false);
    test::frame(world);
    // The component is already disabled, so hiding its object must not bring a second onDisable.
    // Enabling it on the hidden object brings no onEnable either, which is why the list stays at
    // three lines.
    o.setActive(false);
    r.setEnabled(true); // enabled while hidden: still waits for the object
    test::frame(world);
    EXPECT_EQ(journal.lines, (Lines{"o.awake", "o.onEnable", "o.onDisable"}));
    o.setActive(true);
    test::frame(world);
    // Hiding and showing between two frames still gives an onDisable and onEnable pair, but start
    // is not repeated.
    o.setActive(false);
    o.setActive(true);
    test::frame(world);
    EXPECT_EQ(journal.lines,
              (Lines{"o.awake", "o.onEnable", "o.onDisable", "o.onEnable", "o.start", "o.update",
                     "o.lateUpdate", "o.onDisable", "o.onEnable", "o.update", "o.lateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedObjectGetsNoFurtherCallsAndIsRemovedAtEndOfFrame) {
    auto& a = world.create("a");
    auto& ra = a.addComponent<Recorder>(journal, "a");
    auto& b = world.create("b");
    b.addComponent<Recorder>(journal, "b");
    eng::ObjectHandle handleB = b.handle();
    test::frame(world);
    journal.lines.clear();
    ra.onUpdate = [&] {
        world.destroy(b);
        EXPECT_FALSE(handleB) << "a handle reads empty as soon as its object is destroyed";
        EXPECT_EQ(world.find("b"), nullptr);
        EXPECT_EQ(world.objects().size(), 1u) << "the list of objects holds only live ones";
        EXPECT_TRUE(b.isDestroyed()) << "its memory is kept until the end of the frame";
    };
    test::frame(world);
    // Since b comes after a in update order, it is destroyed before its turn and gets no update in
    // this frame. Its onDisable and onDestroy run during the updates, not at the end of the frame,
    // as they stand before a.lateUpdate.
    EXPECT_EQ(journal.lines, (Lines{"a.update", "b.onDisable", "b.onDestroy", "a.lateUpdate"}));
    EXPECT_EQ(world.objects().size(), 1u);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
    auto& parent = world.create("p");
    auto& child = world.create("c", &parent.transform());
    child.addComponent<Recorder>(journal, "c");
    eng::ObjectHandle h = child.handle();
    world.destroy(parent);
    // Checked before any frame has run: the child's handle empties within the call that destroys
    // the parent.
    EXPECT_FALSE(h);
    test::frame(world);
    EXPECT_TRUE(world.objects().empty());
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTimeOnly) {
    auto& a = world.create("a");
    world.destroy(a, 0.5f);
    world.time().setTimeScale(0);
    for (int i = 0; i < 100; ++i)
        test::frame(world);
    ASSERT_EQ(world.objects().size(), 1u);
    world.time().setTimeScale(1);
    // After a hundred paused frames the full half second must still be left. The object outlasts
    // 29 running frames and is gone after 32, so the test does not depend on the exact frame in
    // which the delay runs out.
    for (int i = 0; i < 29; ++i)
        test::frame(world);
    EXPECT_EQ(world.objects().size(), 1u);
    for (int i = 0; i < 3; ++i)
        test::frame(world);
    EXPECT_TRUE(world.objects().empty());
}

TEST_F(LifecycleTest, DestroyWithNoDelayRemovesTheObjectAtTheEndOfThatFrameRunningOrPaused) {
    auto& killer = world.create("killer").addComponent<Recorder>(journal, "killer");
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        world.time().setTimeScale(scale);
        test::frame(world); // the scale reaches the frame time
        auto& doomed = world.create("doomed");
        doomed.addComponent<Recorder>(journal, "doomed");
        eng::ObjectHandle handle = doomed.handle();
        // Lets the doomed object start and run a normal frame first, so that a missing lateUpdate
        // later is due to the destroy and not to an object that had yet to start.
        test::frame(world);
        journal.lines.clear();
        // Goes through the handle because the object's memory does not outlive the frame; an empty
        // handle makes the callback do nothing.
        killer.onUpdate = [&] {
            if (eng::GameObject* o = handle.get()) world.destroy(*o, 0);
        };
        test::frame(world);
        EXPECT_FALSE(handle);
        EXPECT_EQ(world.find("doomed"), nullptr);
        EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "doomed.lateUpdate"), 0)
            << "it gets no calls after the destroy";
        EXPECT_EQ(world.objects().size(), 1u) << "removed at the end of the frame that asked";
        // The callback refers to this round's handle, a local of the loop body. Left in place, it
        // would be called in the next round's first frame, after that handle is gone.
        killer.onUpdate = nullptr;
    }
}

TEST_F(LifecycleTest, SceneLoadHappensAtEndOfFrameAndKeepsPersistentObjects) {
    world.registerScene("Other", [](eng::World& w) { w.create("other"); });
    world.loadSceneNow("Two");
    auto& music = world.create("music");
    world.keepAcrossLoads(music);
    // A true result means only that the scene is known and the load is queued; the swap itself
    // happens inside the next frame call.
    EXPECT_TRUE(world.loadScene("Other"));
    EXPECT_NE(world.find("a"), nullptr) << "the load waits for the end of the frame";
    test::frame(world);
    EXPECT_EQ(world.find("a"), nullptr);
    EXPECT_NE(world.find("other"), nullptr);
    EXPECT_NE(world.find("music"), nullptr);
    EXPECT_EQ(world.activeSceneName(), "Other");
}

// Each load that succeeds puts the scale back to one, so the test pauses the clock anew before
// each of the three cases.
TEST_F(LifecycleTest, SceneLoadRunsTheClockAgainAfterAPause) {
    world.registerScene("Paused", [](eng::World& w) { w.create("paused"); });
    world.loadSceneNow("Two");
    world.time().setTimeScale(0);
    world.loadScene("Paused");
    test::frame(world);
    EXPECT_EQ(world.time().timeScale(), 1.0f) << "a load at the end of a paused frame";
    world.time().setTimeScale(0);
    world.loadSceneNow("Two");
    EXPECT_EQ(world.time().timeScale(), 1.0f) << "an immediate load";
    world.time().setTimeScale(0);
    EXPECT_FALSE(world.loadScene("NoSuchScene"));
    test::frame(world);
    EXPECT_EQ(world.time().timeScale(), 0.0f) << "a refused load changes nothing";
}

TEST_F(LifecycleTest, UnknownSceneIsRefusedAndTheGameGoesOn) {
    world.loadSceneNow("Two");
    EXPECT_FALSE(world.loadScene("NoSuchScene"));
    test::frame(world);
    EXPECT_EQ(world.activeSceneName(), "Two");
    EXPECT_NE(world.find("a"), nullptr);
}

// The child is created after the root but gets the first component, so it wakes first. Its c2
// follows c1 directly, although r1 was added between them.
TEST_F(LifecycleTest, ABuildWakesEachObjectOnceWithAllItsComponentsInTheOrderOfItsFirstOne) {
    eng::Template recipe{"tree", [this](eng::GameObject& root) {
                             auto& child = root.world().create("child", &root.transform());
                             child.addComponent<Recorder>(journal, "c1");
                             root.addComponent<Recorder>(journal, "r1");
                             child.addComponent<Recorder>(journal, "c2");
                             root.addComponent<Recorder>(journal, "r2");
                         }};
    world.instantiate(recipe, {0, 0, 0}, 0);
    EXPECT_EQ(journal.lines, (Lines{"c1.awake", "c1.onEnable", "c2.awake", "c2.onEnable", "r1.awake",
                                    "r1.onEnable", "r2.awake", "r2.onEnable"}));
    test::frame(world);
    EXPECT_EQ(std::vector(journal.lines.begin() + 8, journal.lines.begin() + 12),
              (Lines{"c1.start", "c2.start", "r1.start", "r2.start"}));
}

// Neither type overrides start: what they do overridden must still wait for the frame after the
// one they were made in, as for any component made during the updates.
TEST_F(LifecycleTest, ComponentsWithoutAStartMadeDuringUpdatesWaitForTheNextFrameAlike) {
    struct UpdatesOnly : eng::Component {
        Journal* journal = nullptr;
        void update() override { journal->add("u", "update"); }
    };
    struct LateOnly : eng::Component {
        Journal* journal = nullptr;
        void lateUpdate() override { journal->add("l", "lateUpdate"); }
    };
    eng::Template recipe{"made", [this](eng::GameObject& root) {
                             root.addComponent<UpdatesOnly>().journal = &journal;
                             root.addComponent<LateOnly>().journal = &journal;
                         }};
    auto& spawner = world.create("s").addComponent<Recorder>(journal, "s");
    bool made = false;
    spawner.onUpdate = [&] {
        // exchange returns the old value while setting the flag, so only the first update builds
        // the object.
        if (std::exchange(made, true)) return;
        world.instantiate(recipe, {0, 0, 0}, 0);
    };
    test::frame(world);
    test::frame(world);
    // The first frame holds lines of s alone. In the second, u.update follows s.update and
    // l.lateUpdate follows s.lateUpdate, because the spawner was made first.
    EXPECT_EQ(journal.lines, (Lines{"s.awake", "s.onEnable", "s.start", "s.update", "s.lateUpdate",
                                    "s.update", "u.update", "s.lateUpdate", "l.lateUpdate"}));
}

} // namespace

// The world skips the hooks a component's type leaves to the base: one that inherits them from a
// class between it and Component must still get every call, and a type beside it that overrides
// almost nothing changes nothing.
TEST_F(LifecycleTest, HooksInheritedFromAnIntermediateClassStillRun) {
    // Overrides no hook itself, so each line it writes comes from an override inherited from
    // Recorder.
    struct Inherits : Recorder {
        using Recorder::Recorder;
    };
    struct Moves : eng::Component {
        Journal* journal = nullptr;
        void onTransformChanged() override { journal->add("m", "onTransformChanged"); }
    };
    struct InheritsMoves : Moves {};
    struct Bare : eng::Component {};
    auto& o = world.create("o");
    o.addComponent<Bare>();
    o.addComponent<Inherits>(journal, "i");
    o.addComponent<InheritsMoves>().journal = &journal;
    test::frame(world);
    o.transform().setLocalPosition({1, 0, 0});
    o.setActive(false);
    o.setActive(true);
    world.destroy(o);
    test::frame(world);
    // The move is recorded when the position is set, ahead of the onDisable that follows. The last
    // two lines come from the destroy, which disables a component before its onDestroy, and the
    // final frame adds nothing.
    EXPECT_EQ(journal.lines,
              (Lines{"i.awake", "i.onEnable", "i.start", "i.update", "i.lateUpdate", "m.onTransformChanged",
                     "i.onDisable", "i.onEnable", "i.onDisable", "i.onDestroy"}));
}
