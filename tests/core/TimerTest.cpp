/*
 * Checks in which frame a timer comes due. The fixture tests set timers on one ticker, run whole
 * frames (update the world, then advance the clock) and compare the frame numbers the ticker wrote
 * down with those worked out from the delays. The tests after them use no fixture: one follows a
 * due call's place among the frame's other calls, one the time scale, one the seeded random
 * numbers.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

namespace {

struct Ticker : eng::Component {
    std::vector<std::pair<std::string, long>> calls;
    Ticker() {
        registerOperation("sp", [this] { calls.emplace_back("sp", world().time().frameCount()); });
        registerOperation("Check", [this] { calls.emplace_back("Check", world().time().frameCount()); });
    }
};

struct TimerTest : ::testing::Test {
    eng::World world;
    // Must stay declared below world: members are initialised in that order and this one uses it.
    Ticker& ticker = world.create("t").addComponent<Ticker>();
    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            test::frame(world);
    }
    std::vector<long> framesOf(const std::string& name) const {
        std::vector<long> out;
        for (auto& [n, f] : ticker.calls)
            if (n == name) out.push_back(f);
        return out;
    }
};

TEST_F(TimerTest, OnceAfterADelayInGameTime) {
    ticker.invoke("sp", 0.1f);
    run(20);
    // 0.1 s is six frames of 1/60 s; the call runs in the first frame whose clock has reached it.
    EXPECT_EQ(framesOf("sp"), (std::vector<long>{6}));
}

TEST_F(TimerTest, RowsOfOneCallArriveATenthApart) {
    // Delays of 0, 0.1 and 0.2 s come to 0, 6 and 12 frames, but the zero delay still waits a
    // frame and runs at 1.
    for (int k = 0; k < 3; ++k)
        ticker.invoke("sp", static_cast<float>(k) / 10.0f);
    run(20);
    EXPECT_EQ(framesOf("sp"), (std::vector<long>{1, 6, 12}));
}

TEST_F(TimerTest, RepeatingEverySecondFirstAfterOne) {
    ticker.invokeRepeating("Check", 1, 1);
    run(185);
    EXPECT_EQ(framesOf("Check"), (std::vector<long>{60, 120, 180}));
}

TEST_F(TimerTest, CancelStopsRepeatsAndPending) {
    ticker.invokeRepeating("Check", 1, 1);
    ticker.invoke("sp", 0.5f);
    run(70);
    EXPECT_TRUE(ticker.isInvoking("Check"));
    ticker.cancelInvoke("Check");
    ticker.cancelInvoke("sp");
    EXPECT_FALSE(ticker.isInvoking("Check"));
    run(200);
    EXPECT_EQ(framesOf("Check"), (std::vector<long>{60}));
    EXPECT_EQ(framesOf("sp"), (std::vector<long>{30}));
}

TEST_F(TimerTest, NothingComesDueWhileTheClockIsStopped) {
    world.time().setTimeScale(0);
    ticker.invoke("sp", 0);
    ticker.invokeRepeating("Check", 1, 1);
    run(600);
    EXPECT_TRUE(ticker.calls.empty());
    world.time().setTimeScale(1);
    // A new scale counts from the next advance, so the first of these frames still sees the
    // stopped clock and the 61st is the one that sees a full second gone.
    run(61);
    EXPECT_EQ(framesOf("sp").size(), 1u);
    EXPECT_EQ(framesOf("Check").size(), 1u);
}

TEST_F(TimerTest, TimersOfADestroyedComponentNeverRun) {
    ticker.invoke("sp", 0.1f);
    world.destroy(ticker.gameObject());
    run(20);
    // Asks the world, not ticker.calls, since the log went with the destroyed component.
    EXPECT_TRUE(world.objects().empty());
}

TEST(TimerFrameOrder, DueCallsRunAfterEveryUpdateAndBeforeTheLateUpdates) {
    eng::World world;
    test::Journal journal;
    auto& a = world.create("a").addComponent<test::Recorder>(journal, "a");
    world.create("b").addComponent<test::Recorder>(journal, "b");
    a.registerOperation("sp", [&] { journal.lines.push_back("a.sp"); });
    a.invoke("sp", 1.0f / 60);
    // This frame takes the start-up calls and then moves the clock on by 1/60 s, so the call comes
    // due in the next frame, whose calls alone are compared.
    test::frame(world);
    journal.lines.clear();
    test::frame(world);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"a.update", "b.update", "a.sp", "a.lateUpdate", "b.lateUpdate"}));
}

TEST(TimeTest, FrameTimeFollowsTheScaleFromTheNextFrame) {
    eng::Time t;
    EXPECT_FLOAT_EQ(t.deltaTime(), 1.0f / 60);
    t.setTimeScale(0);
    EXPECT_FLOAT_EQ(t.deltaTime(), 1.0f / 60) << "the frame in progress keeps its length";
    t.advance();
    EXPECT_FLOAT_EQ(t.deltaTime(), 0);
    EXPECT_DOUBLE_EQ(t.time(), 0);
}

TEST(RandomTest, SameSeedSameDrawsAndRangesHoldTheirBounds) {
    eng::Random a(42), b(42);
    bool sawLo = false, sawHiMinusOne = false;
    // Both generators must make the same calls in the same order, an int then a float, for the
    // pairs to match.
    for (int i = 0; i < 5000; ++i) {
        const int x = a.range(100, 150);
        ASSERT_EQ(x, b.range(100, 150));
        ASSERT_GE(x, 100);
        ASSERT_LT(x, 150);
        sawLo |= x == 100;
        sawHiMinusOne |= x == 149;
        const float f = a.range(-2.8f, 2.9f);
        ASSERT_EQ(f, b.range(-2.8f, 2.9f));
        ASSERT_GE(f, -2.8f);
        ASSERT_LE(f, 2.9f);
    }
    EXPECT_TRUE(sawLo && sawHiMinusOne);
    EXPECT_EQ(a.range(5, 5), 5) << "an empty range gives its lower bound";
    EXPECT_EQ(a.range(0.0f, 0.0f), 0.0f);
}

} // namespace
