// What the timer queue must get right when operations change the queue while it runs, and the
// order it runs many timers in.
#include "Recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

// A component whose operations write "<who>.<name>@<frame>" into a shared list, and may run an
// extra action (set per operation) when they do.
struct Caller : eng::Component {
    std::vector<std::string>& heard;
    std::string who;
    std::map<std::string, std::function<void()>> also;
    Caller(std::vector<std::string>& h, std::string w, std::initializer_list<const char*> names)
        : heard(h), who(std::move(w)) {
        for (const char* n : names)
            registerOperation(n, [this, name = std::string(n)] {
                heard.push_back(who + "." + name + "@" + std::to_string(world().time().frameCount()));
                if (auto it = also.find(name); it != also.end() && it->second) it->second();
            });
    }
};

struct TimerQueueTest : ::testing::Test {
    eng::World world;
    std::vector<std::string> heard;
    Caller& make(const char* who, std::initializer_list<const char*> names) {
        return world.create(who).addComponent<Caller>(heard, who, names);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            test::frame(world);
    }
};

TEST_F(TimerQueueTest, AnOperationCanCancelOrDestroyWhatIsDueInTheSameStep) {
    auto& a = make("a", {"first", "second"});
    auto& b = make("b", {"third"});
    a.also["first"] = [&] { a.cancelInvoke("second"); };
    a.invoke("first", 0.1f);
    a.invoke("second", 0.1f);
    b.invoke("third", 0.1f);
    run(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"a.first@6", "b.third@6"}));

    heard.clear();
    a.also["first"] = [&] { world.destroy(b.gameObject()); };
    a.invoke("first", 0.1f);
    b.invoke("third", 0.1f);
    run(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"a.first@16"})) << "a destroyed owner's due timer never runs";
}

TEST_F(TimerQueueTest, WhatAnOperationSetsWaitsForALaterStep) {
    auto& a = make("a", {"tick", "echo"});
    a.also["tick"] = [&] { a.invoke("echo", 0); };
    a.invoke("tick", 0.1f);
    run(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"a.tick@6", "a.echo@7"}));
}

TEST_F(TimerQueueTest, ARepeatingOperationCanStopOrRestartItself) {
    auto& a = make("a", {"beat"});
    int beats = 0;
    a.also["beat"] = [&] {
        if (++beats == 3) a.cancelInvoke("beat");
    };
    a.invokeRepeating("beat", 0.5f, 0.5f);
    run(300);
    EXPECT_EQ(heard, (std::vector<std::string>{"a.beat@30", "a.beat@60", "a.beat@90"}));
    EXPECT_FALSE(a.isInvoking("beat"));

    heard.clear();
    a.also["beat"] = [&] { a.invoke("beat", 1); };
    a.invoke("beat", 0.5f);
    run(200);
    EXPECT_EQ(heard, (std::vector<std::string>{"a.beat@330", "a.beat@390", "a.beat@450"}))
        << "half a second, then a second apart";
    EXPECT_TRUE(a.isInvoking("beat"));
}

TEST_F(TimerQueueTest, ManyTimersRunEarliestFirstTiesInTheOrderTheyWereSet) {
    // 200 owners, each with one call due on one of five frames, set in a scrambled order.
    std::vector<int> owners(200);
    std::iota(owners.begin(), owners.end(), 0);
    std::vector<std::pair<int, int>> expected; // (due frame, owner) in the order they must run
    std::vector<Caller*> callers;
    for (int i : owners)
        callers.push_back(&make(("o" + std::to_string(i)).c_str(), {"go"}));
    for (int k = 0; k < 200; ++k) {
        const int i = (k * 37) % 200;
        const int dueFrame = 6 * (1 + (i * 7) % 5);
        callers[static_cast<size_t>(i)]->invoke("go", static_cast<float>(dueFrame) / 60.0f);
        expected.emplace_back(dueFrame, i);
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    run(40);
    std::vector<std::string> want;
    for (auto [f, i] : expected)
        want.push_back("o" + std::to_string(i) + ".go@" + std::to_string(f));
    EXPECT_EQ(heard, want);
}

TEST_F(TimerQueueTest, CancellingOneOwnersNameLeavesTheOthers) {
    auto& a = make("a", {"go"});
    auto& b = make("b", {"go"});
    a.invoke("go", 0.1f);
    a.invokeRepeating("go", 0.2f, 1);
    b.invoke("go", 0.1f);
    b.cancelInvoke("go");
    EXPECT_TRUE(a.isInvoking("go"));
    EXPECT_FALSE(b.isInvoking("go"));
    a.cancelInvoke("go");
    EXPECT_FALSE(a.isInvoking("go")) << "cancelling a name cancels every timer of it";
    run(100);
    EXPECT_TRUE(heard.empty());
}

// A cancelled timer leaves its place in the queue behind, and its slot goes to the next timer set:
// neither may run the other, however often it happens, and the queue's clean-ups of such places,
// which come while timers are due, must keep every live one.
TEST_F(TimerQueueTest, CancelledTimersNeverRunAndTheirPlacesRunNoOther) {
    auto& a = make("a", {"far", "near", "beat"});
    a.invoke("far", 0.1f);
    a.cancelInvoke("far");
    a.invoke("near", 0.5f); // takes the cancelled timer's slot
    run(20);
    EXPECT_TRUE(heard.empty()) << "the cancelled timer's time came, and nothing may run at it";
    run(20);
    EXPECT_EQ(heard, (std::vector<std::string>{"a.near@30"}));

    heard.clear();
    a.invokeRepeating("beat", 0.1f, 0.1f);
    for (int frame = 0; frame < 600; ++frame) {
        for (int k = 0; k < 5; ++k) {
            a.invoke("far", 1000);
            a.cancelInvoke("far");
        }
        test::frame(world);
    }
    const auto beats = std::count_if(heard.begin(), heard.end(),
                                     [](const std::string& h) { return h.starts_with("a.beat@"); });
    EXPECT_EQ(beats, 99) << "a beat every six frames, the first six after it was set, in 600 frames";
    EXPECT_EQ(heard.size(), 99u) << "no cancelled far timer ran";

    heard.clear();
    a.cancelInvoke("beat");
    const uint64_t setAt = world.time().frameCount();
    a.invoke("far", 0.1f);
    run(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"a.far@" + std::to_string(setAt + 6)}));
}

TEST(TimersTest, DestructionsAndForgottenOwnersLeaveTheQueue) {
    eng::World world;
    eng::Timers timers(world.time());
    std::vector<std::string> heard;
    auto& a = world.create("a").addComponent<Caller>(heard, "a", std::initializer_list<const char*>{"go"});
    eng::GameObject& doomed = world.create("doomed");
    timers.schedule(a, "go", 1, 1, true);
    timers.schedule(a, "go", 2, 0, false);
    timers.scheduleDestroy(doomed.handle(), 0.05f);
    EXPECT_EQ(timers.size(), 3u);
    std::vector<eng::GameObject*> destroyed;
    for (int i = 0; i < 5; ++i) {
        world.time().advance();
        timers.runDue([&](eng::GameObject& o) { destroyed.push_back(&o); });
    }
    EXPECT_EQ(destroyed, (std::vector<eng::GameObject*>{&doomed}));
    EXPECT_EQ(timers.size(), 2u);
    timers.forget(a);
    EXPECT_EQ(timers.size(), 0u);
    EXPECT_FALSE(timers.isScheduled(a, "go"));
}

// Every effect of the game sets a timer to remove itself, so the queue reuses the room of timers
// that ran: a timer set afterwards must carry nothing of the one whose room it takes.
TEST(TimersTest, ATimerSetAfterOthersRanCarriesNothingOfThem) {
    eng::World world;
    eng::Timers timers(world.time());
    std::vector<std::string> heard;
    auto& a =
        world.create("a").addComponent<Caller>(heard, "a", std::initializer_list<const char*>{"go", "stop"});
    eng::GameObject& first = world.create("first");
    eng::GameObject& second = world.create("second");
    std::vector<eng::GameObject*> destroyed;
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            world.time().advance();
            timers.runDue([&](eng::GameObject& o) { destroyed.push_back(&o); });
        }
    };
    auto count = [&](std::string_view prefix) {
        return std::count_if(heard.begin(), heard.end(),
                             [&](const std::string& h) { return h.starts_with(prefix); });
    };
    timers.schedule(a, "go", 0.05f, 1, true);
    timers.scheduleDestroy(first.handle(), 0.05f);
    step(5);
    timers.forget(a);
    ASSERT_EQ(timers.size(), 0u);
    // The destruction's room goes to an operation and the repeating operation's to a destruction.
    timers.schedule(a, "stop", 0.05f, 0, false);
    timers.scheduleDestroy(second.handle(), 0.05f);
    step(120);
    EXPECT_EQ(destroyed, (std::vector<eng::GameObject*>{&first, &second}));
    EXPECT_EQ(count("a.go@"), 1);
    EXPECT_EQ(count("a.stop@"), 1);
    EXPECT_EQ(timers.size(), 0u) << "nothing set again by a repeat left behind";
    EXPECT_FALSE(timers.isScheduled(a, "go"));
}

} // namespace
