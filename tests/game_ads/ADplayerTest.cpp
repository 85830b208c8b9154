/*
 * Runs the advert player inside a tank scene against a scripted client and checks what each advert
 * result pays, logs and leaves waiting. The reward tests first fire the tank dry, which brings up
 * the board and stops the clock, then press the button and step a frame, in which the client
 * reports. Between press and step the advert is still showing, and some tests use that gap to send
 * odd results or destroy the player.
 */
#include "game/ads/ADplayer.h"
#include "engine/ads/ScriptedAdClient.h"
#include "game/contracts/AdIdentifiers.h"
#include "tests/game_tank/TankScene.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using eng::ShowResult;
using Labels = std::array<std::string, 4>;

// The tank scene with the advert player on its own object and a scripted advertising client.
class ADplayerTest : public ::testing::Test {
  protected:
    void SetUp() override { start(true); }

    void start(bool ready) {
        auto client = std::make_unique<eng::ScriptedAdClient>(ready);
        // Taken before the move empties client; the engine owns the client from then on.
        ads = client.get();
        scene.engine.setAdClient(std::move(client));
        scene.load([this](eng::World& w, tanktest::Tank&) {
            player = &w.create("ADManager").addComponent<game::ADplayer>();
        });
        scene.step();
    }
    // Runs the tank out of HE so that the board is up and the game paused, as when the player meets it.
    void emptyKindOrdered(int ap = 95, int apG = 8, int he = 0, int heG = 9) {
        pc().BulletAmountSet(ap, apG, he, heG);
        pc().Button_LoadBullet(3);
        pc().CannonFire();
        // A failed ASSERT leaves only this helper, so the calling test would still run on.
        ASSERT_TRUE(boardShown());
        ASSERT_EQ(timeScale(), 0);
        // Drops what the setup logged, so that tests can compare the whole log with the advert's
        // own lines.
        eng::log::clearCapture();
    }
    // The board's button, then a frame for the client to report.
    void watch(ShowResult outcome) {
        ads->queueOutcome(outcome);
        player->ADClick();
        scene.step();
    }

    game::PlayerController& pc() { return *scene.tank.controller; }
    bool boardShown() { return scene.tank.adBoard->activeSelf(); }
    float timeScale() { return scene.world().time().timeScale(); }

    tanktest::TankScene scene;
    eng::ScriptedAdClient* ads = nullptr;
    game::ADplayer* player = nullptr;
};

TEST_F(ADplayerTest, CreationInitialisesTheClientWithTheAndroidIdentifierOutOfTestMode) {
    EXPECT_EQ(ads->initializeCalls(), 1);
    EXPECT_EQ(ads->lastGameId(), game::contracts::kAdGameIdAndroid);
    EXPECT_FALSE(ads->lastTestMode());
    EXPECT_EQ(player->GameID_ANDROID, game::contracts::kAdGameIdAndroid);
    EXPECT_EQ(player->GameID_IOS, game::contracts::kAdGameIdIos);
    EXPECT_FALSE(player->isADReady);
    EXPECT_EQ(game::ADplayer::Inst.get(), player);
}

TEST_F(ADplayerTest, InstEmptiesWithItsObject) {
    scene.world().destroy(player->gameObject());
    EXPECT_FALSE(game::ADplayer::Inst);
}

TEST(ADplayerInstance, EmptiesWhenItsWorldIsTornDown) {
    {
        // A local scene, so that leaving the block destroys its world before the last check.
        tanktest::TankScene scene;
        scene.load(
            [](eng::World& w, tanktest::Tank&) { w.create("ADManager").addComponent<game::ADplayer>(); });
        scene.step();
        ASSERT_TRUE(game::ADplayer::Inst);
    }
    EXPECT_FALSE(game::ADplayer::Inst);
}

TEST_F(ADplayerTest, FinishedAdvertPaysTheRefillClosesTheBoardAndResumes) {
    emptyKindOrdered(95, 8, 0, 9);
    watch(ShowResult::Finished);
    EXPECT_EQ(ads->shownPlacements(), (std::vector<std::string>{"rewardedVideo"}));
    // The refill adds 10 and 3 but stops at 99 and 9: 95 becomes 99, not 105, and 8 becomes 9, not
    // 11. The empty kind goes from 0 to 10.
    EXPECT_EQ(scene.tank.labels(), (Labels{"99", "9", "10", "9"}));
    EXPECT_FALSE(boardShown());
    EXPECT_EQ(timeScale(), 1);
    EXPECT_TRUE(scene.tank.boxOpen());
    EXPECT_EQ(pc().loadType, 3);
    EXPECT_EQ(eng::log::captured(), (std::vector<std::string>{"AD Finished.", "廣告播放完畢"}));
    EXPECT_FALSE(player->onADRewardCallBack);
    EXPECT_FALSE(player->isADReady);
}

struct OutcomeCase {
    std::vector<ShowResult> outcomes; // one advert watched per entry
    int rewards;
    bool boardStillShown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in OutcomeCase's namespace.
// A failing case is then shown by its outcome numbers, not its raw bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) {
    for (ShowResult r : c.outcomes)
        *os << static_cast<int>(r) << " ";
}

class AdOutcomes : public ADplayerTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(AdOutcomes, OnlyFinishedAdvertsPayAndEachPaysOnce) {
    // From zero, even two refills (20 and 6) stay below the limits of 99 and 9, so the amounts
    // count the payments.
    emptyKindOrdered(0, 0, 0, 0);
    for (ShowResult r : GetParam().outcomes)
        watch(r);
    const int n = GetParam().rewards;
    EXPECT_EQ(pc().bulletAP, 10 * n);
    EXPECT_EQ(pc().bulletAP_G, 3 * n);
    EXPECT_EQ(eng::log::count("廣告播放完畢"), n);
    EXPECT_EQ(boardShown(), GetParam().boardStillShown);
    EXPECT_EQ(timeScale(), GetParam().boardStillShown ? 0 : 1);
}

// The last case presses again after the first reward has closed the board, and that advert pays
// too.
INSTANTIATE_TEST_SUITE_P(
    Sequences, AdOutcomes,
    ::testing::Values(OutcomeCase{{ShowResult::Finished}, 1, false},
                      OutcomeCase{{ShowResult::Skipped}, 0, true}, OutcomeCase{{ShowResult::Failed}, 0, true},
                      OutcomeCase{{ShowResult::Skipped, ShowResult::Finished}, 1, false},
                      OutcomeCase{{ShowResult::Failed, ShowResult::Skipped, ShowResult::Finished}, 1, false},
                      OutcomeCase{{ShowResult::Finished, ShowResult::Finished}, 2, false}));

TEST_F(ADplayerTest, SkippedAdvertLogsAndKeepsThePendingReward) {
    emptyKindOrdered();
    watch(ShowResult::Skipped);
    EXPECT_EQ(eng::log::captured(), (std::vector<std::string>{"AD Skipped."}));
    // The reward callback outlives a skipped advert, while the readiness latch was spent by
    // showing it.
    EXPECT_TRUE(player->onADRewardCallBack);
    EXPECT_FALSE(player->isADReady);
}

TEST_F(ADplayerTest, FailedAdvertAsksForReadinessAgainAtOnce) {
    emptyKindOrdered();
    watch(ShowResult::Failed);
    EXPECT_EQ(eng::log::captured(), (std::vector<std::string>{"AD Failed."}));
    EXPECT_TRUE(player->isADReady);
    EXPECT_TRUE(player->onADRewardCallBack);
    // The failure has already latched readiness, so the next press shows without a query: the
    // query count stands still and the shows go from 1 to 2.
    const int queries = ads->isReadyCalls();
    player->ADClick();
    EXPECT_EQ(ads->isReadyCalls(), queries);
    EXPECT_EQ(ads->showCalls(), 2);
}

TEST_F(ADplayerTest, SecondFinishedReportOnlyLogs) {
    emptyKindOrdered(0, 0, 0, 0);
    watch(ShowResult::Finished);
    eng::log::clearCapture();
    // Called by hand as a repeated report: the first one used up the callback, so nothing is left
    // to pay and the amount stays at 10.
    player->HandleShowResult(static_cast<int>(ShowResult::Finished));
    EXPECT_EQ(eng::log::captured(), (std::vector<std::string>{"AD Finished."}));
    EXPECT_EQ(pc().bulletAP, 10);
}

TEST_F(ADplayerTest, UnknownResultCodesDoNothing) {
    emptyKindOrdered(0, 0, 0, 0);
    player->ADClick();
    // These come in while the advert is still showing, so one taken for a result would pay early
    // or lose the callback.
    for (int code : {-1, 3, 99})
        player->HandleShowResult(code);
    EXPECT_TRUE(eng::log::captured().empty());
    EXPECT_TRUE(player->onADRewardCallBack);
    // No outcome was queued, and the client then reports a finished advert.
    scene.step();
    EXPECT_EQ(pc().bulletAP, 10) << "the pending reward survives and the real result pays it";
}

TEST_F(ADplayerTest, PressWhileAlreadyReadyShowsWithoutAskingTheClient) {
    player->CheckRewardIsReady();
    ASSERT_TRUE(player->isADReady);
    const int queries = ads->isReadyCalls();
    player->ADClick();
    EXPECT_EQ(ads->isReadyCalls(), queries);
    EXPECT_EQ(ads->showCalls(), 1);
    player->CheckRewardIsReady();
    EXPECT_EQ(ads->isReadyCalls(), queries + 1) << "showing clears the latch";
}

TEST_F(ADplayerTest, ReadinessIsLatchedUntilAShow) {
    player->CheckRewardIsReady();
    ads->setReady(false);
    const int queries = ads->isReadyCalls();
    player->CheckRewardIsReady();
    EXPECT_TRUE(player->isADReady);
    EXPECT_EQ(ads->isReadyCalls(), queries);
}

TEST_F(ADplayerTest, ShowWhileNotReadyIgnoresTheCallback) {
    int runs = 0;
    // The client is ready, but the player has not asked it yet, so its own latch is off and the
    // callback is not kept.
    player->ShowRewardAD([&] { ++runs; });
    EXPECT_EQ(ads->showCalls(), 0);
    EXPECT_FALSE(player->onADRewardCallBack);
    player->HandleShowResult(static_cast<int>(ShowResult::Finished));
    EXPECT_EQ(runs, 0);
}

TEST_F(ADplayerTest, ResultAfterTheAdvertPlayerIsGoneIsDropped) {
    emptyKindOrdered(0, 0, 0, 0);
    player->ADClick();
    // The result is still on its way here; the step below would pay 10 if it reached a living
    // player.
    scene.world().destroy(player->gameObject());
    scene.step();
    EXPECT_EQ(pc().bulletAP, 0);
    EXPECT_TRUE(boardShown());
}

class ADplayerNotReady : public ADplayerTest {
  protected:
    void SetUp() override { start(false); }
};

TEST_F(ADplayerNotReady, PressLogsTheLoadFailureAndChangesNothing) {
    emptyKindOrdered();
    player->ADClick();
    player->ADClick();
    EXPECT_EQ(eng::log::count("廣告讀取失敗"), 2);
    EXPECT_EQ(ads->isReadyCalls(), 2) << "each press asks the client again";
    EXPECT_EQ(ads->showCalls(), 0);
    EXPECT_TRUE(boardShown());
    EXPECT_EQ(timeScale(), 0);
    EXPECT_FALSE(player->onADRewardCallBack);
}

TEST_F(ADplayerNotReady, PressAfterTheAdvertHasLoadedShowsIt) {
    emptyKindOrdered(0, 0, 0, 0);
    // The first query is answered no and later ones yes, so the first press fails and the second,
    // inside watch, shows the advert.
    ads->setReadyAfterQueries(1);
    player->ADClick();
    EXPECT_EQ(eng::log::count("廣告讀取失敗"), 1);
    watch(ShowResult::Finished);
    EXPECT_EQ(pc().bulletAP, 10);
    EXPECT_FALSE(boardShown());
}

} // namespace
