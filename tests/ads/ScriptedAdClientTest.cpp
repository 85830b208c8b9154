/*
 * Checks the scripted ad client, whose outcomes and readiness are set by the test and not by a
 * real video. show() takes the next queued outcome and tick() hands it to the callback, so each
 * test alternates the two and looks at what arrived. The client also counts its calls and keeps
 * their arguments.
 */
#include "engine/ads/ScriptedAdClient.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::ShowResult;

TEST(ScriptedAdClient, EachOutcomeReachesTheCallbackOnceAndOnlyOnTick) {
    for (ShowResult outcome : {ShowResult::Failed, ShowResult::Skipped, ShowResult::Finished}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        eng::ScriptedAdClient client;
        client.queueOutcome(outcome);
        std::vector<ShowResult> got;
        client.show("rewardedVideo", [&](ShowResult r) { got.push_back(r); });
        EXPECT_TRUE(got.empty()) << "never inside show()";
        EXPECT_EQ(client.pendingResults(), 1);
        client.tick();
        EXPECT_EQ(got, std::vector<ShowResult>{outcome});
        // Two more ticks show that a delivered result is not delivered again.
        client.tick();
        client.tick();
        EXPECT_EQ(got.size(), 1u);
    }
}

TEST(ScriptedAdClient, OutcomesAreUsedInOrderAndAnEmptyQueueFinishes) {
    eng::ScriptedAdClient client;
    client.queueOutcome(ShowResult::Skipped);
    client.queueOutcome(ShowResult::Failed);
    std::vector<ShowResult> got;
    // Three shows meet two queued outcomes, so the third gets the default, Finished.
    for (int i = 0; i < 3; ++i) {
        client.show("rewardedVideo", [&](ShowResult r) { got.push_back(r); });
        client.tick();
    }
    EXPECT_EQ(got, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Failed, ShowResult::Finished}));
    EXPECT_EQ(client.showCalls(), 3);
    EXPECT_EQ(client.shownPlacements(), (std::vector<std::string>(3, "rewardedVideo")));
}

TEST(ScriptedAdClient, ShowFromInsideACallbackIsAnsweredOnTheNextTick) {
    eng::ScriptedAdClient client;
    int calls = 0;
    // The callback has a name so that it can pass itself to show(). It captures itself by
    // reference and must outlive the ticks; the counter stops it after one further show.
    std::function<void(ShowResult)> again = [&](ShowResult) {
        if (++calls == 1) client.show("rewardedVideo", again);
    };
    client.show("rewardedVideo", again);
    client.tick();
    // Had tick() also delivered what was added while it ran, this would already be 2.
    EXPECT_EQ(calls, 1);
    client.tick();
    EXPECT_EQ(calls, 2);
}

TEST(ScriptedAdClient, ReadinessIsScripted) {
    eng::ScriptedAdClient notReady(false);
    EXPECT_FALSE(notReady.isReady("rewardedVideo"));
    notReady.setReady(true);
    EXPECT_TRUE(notReady.isReady("rewardedVideo"));

    eng::ScriptedAdClient later(false);
    // The first two queries answer false, and from the third on the answer is true.
    later.setReadyAfterQueries(2);
    std::vector<bool> answers;
    for (int i = 0; i < 4; ++i)
        answers.push_back(later.isReady("rewardedVideo"));
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(later.isReadyCalls(), 4);
}

TEST(ScriptedAdClient, RecordsInitialisation) {
    eng::ScriptedAdClient client;
    EXPECT_EQ(client.initializeCalls(), 0);
    client.initialize("1234567", true);
    // Both arguments differ from the first call, so the checks below show that the latest values
    // replace the earlier ones.
    client.initialize("7654321", false);
    EXPECT_EQ(client.initializeCalls(), 2);
    EXPECT_EQ(client.lastGameId(), "7654321");
    EXPECT_FALSE(client.lastTestMode());
}

} // namespace
