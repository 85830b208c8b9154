/*
 * Checks endless mode in two parts: the pure schedule that turns a wave number into rows, hard
 * mode and interval, and the running scene that plays it. In the scene a timer starts a wave when
 * it passes the current interval, and a separate check marks that timer with 100 when few blocks
 * are left, so the next wave comes early. Starting a wave sets the field's hard mode and gold
 * flag, sets the next interval, and moves the counter on. The display copies counter and score
 * each frame. Tests reach late waves by writing the counter and timer directly.
 */
#include "game/blocks/BlockManager.h"
#include "game/blocks/BlockSpawner.h"
#include "game/modes/SurviveModeController.h"
#include "game/modes/SurviveUI_Text.h"

#include "tests/game_blocks/GameFixture.h"

#include <climits>

namespace {

using gametest::GameScene;
using Wave = game::SurviveModeController::Wave;

// Rows sit on both sides of each change, such as 49, 50 and 51, so a boundary that slips by one
// wave fails.
TEST(WaveSchedule, WaveNumbersToTheirRows) {
    struct Case {
        int wave, hardMode, rows, nextInterval; // 0: interval unchanged
        bool goldOn;
        std::string_view unlock;
    };
    // Milestone waves are larger than their neighbours: 100 brings 20 rows and 101 brings 10. From
    // 220 on the sampled multiples of ten also bring 20 rows, yet 210 still brings 10. Wave 75
    // starts a stretch of 10 rows that 74 does not have.
    const Case cases[] = {
        {0, 0, 10, 3, true, {}},
        {1, 1, 3, 0, false, {}},
        {9, 1, 3, 0, false, {}},
        {10, 2, 10, 0, true, {}},
        {11, 2, 5, 0, false, {}},
        {19, 2, 5, 0, false, {}},
        {20, 3, 10, 10, false, {}},
        {21, 3, 5, 5, false, {}},
        {49, 3, 5, 5, false, {}},
        {50, 4, 10, 10, false, "Color4Unlock"},
        {51, 4, 5, 5, false, {}},
        {74, 4, 5, 5, false, {}},
        {75, 4, 10, 5, false, {}},
        {76, 4, 10, 5, false, {}},
        {99, 4, 10, 5, false, {}},
        {100, 5, 20, 20, false, "Color5Unlock"},
        {101, 5, 10, 10, false, {}},
        {125, 5, 10, 10, false, {}},
        {126, 6, 10, 10, false, {}},
        {150, 6, 10, 10, false, {}},
        {151, 7, 10, 10, false, {}},
        {175, 7, 10, 10, false, {}},
        {176, 8, 10, 10, false, {}},
        {199, 8, 10, 10, false, {}},
        {200, 9, 20, 20, false, "Color6Unlock"},
        {201, 9, 10, 10, false, {}},
        {210, 9, 10, 10, false, {}},
        {219, 9, 10, 10, false, {}},
        {220, 9, 20, 10, false, {}},
        {221, 9, 10, 10, false, {}},
        {230, 9, 20, 10, false, {}},
        {990, 9, 20, 10, false, {}},
        {999, 9, 10, 10, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        const std::optional<Wave> w = game::SurviveModeController::WaveFor(c.wave);
        // An assertion, because the checks below read through the optional.
        ASSERT_TRUE(w);
        EXPECT_EQ(w->hardMode, c.hardMode);
        EXPECT_EQ(w->rows, c.rows);
        EXPECT_EQ(w->nextInterval, c.nextInterval);
        EXPECT_EQ(w->goldOn, c.goldOn);
        EXPECT_EQ(w->unlockKey, c.unlock);
    }
    // A negative number has no wave, and INT_MIN shows that the lower end is handled without
    // arithmetic trouble.
    EXPECT_FALSE(game::SurviveModeController::WaveFor(-1));
    EXPECT_FALSE(game::SurviveModeController::WaveFor(INT_MIN));
}

TEST(SurviveDisplay, WaveAndScoreFormats) {
    EXPECT_EQ(game::SurviveUI_Text::WaveText(0), "   WAVE: 000");
    EXPECT_EQ(game::SurviveUI_Text::WaveText(7), "   WAVE: 007");
    EXPECT_EQ(game::SurviveUI_Text::WaveText(999), "   WAVE: 999");
    EXPECT_EQ(game::SurviveUI_Text::ScoreText(0), "   SCORE: 000,000,000");
    EXPECT_EQ(game::SurviveUI_Text::ScoreText(1234), "   SCORE: 000,001,234");
}

// The survive scene: score keeper, block field with its spawn points and spawner, the mode's
// controller and its display. Made through templates so that the scene's field values are in
// place at creation, as scene content has them.
class SurviveModeTest : public GameScene {
  protected:
    // All ten block levels of the spawner point at this one template, so the number of blocks
    // depends only on the rows and not on the random or hard mode choice of level.
    eng::Template oneHp = gametest::blockTemplate("block", {.hp = 1});
    eng::Template spawner{"spawner", [this](eng::GameObject& root) {
                              root.setTag(game::tags::kBlockSpawner);
                              auto& s = root.addComponent<game::BlockSpawner>();
                              // Pointers to members let one loop fill the ten level fields.
                              for (auto level : {&game::BlockSpawner::b1, &game::BlockSpawner::b2,
                                                 &game::BlockSpawner::b3, &game::BlockSpawner::b4,
                                                 &game::BlockSpawner::b7, &game::BlockSpawner::b1G,
                                                 &game::BlockSpawner::b2G, &game::BlockSpawner::b3G,
                                                 &game::BlockSpawner::b4G, &game::BlockSpawner::b7G})
                                  s.*level = &oneHp;
                          }};
    game::ScoreManager* score = nullptr;
    game::BlockManager* field = nullptr;
    game::SurviveModeController* mode = nullptr;
    game::SurviveUI_Text* display = nullptr;

    // The score keeper comes first because blocks look it up when they are created. The active
    // flag goes in through the template, while the display's labels are attached after creation
    // and before the first frame.
    void makeScene(bool active) {
        score = &addScoreKeeper();
        eng::Template fieldT{std::string(game::names::kBlockManager), [this](eng::GameObject& root) {
                                 gametest::addSpawnPoints(root);
                                 root.addComponent<game::BlockManager>().blockOBJ = &spawner;
                             }};
        field = clone(fieldT).getComponent<game::BlockManager>();
        eng::Template modeT{std::string(game::names::kSurviveModeController),
                            [active](eng::GameObject& root) {
                                root.addComponent<game::SurviveModeController>().isActive = active;
                            }};
        mode = clone(modeT).getComponent<game::SurviveModeController>();
        eng::GameObject& ui = world.create("SurviveUI");
        auto& waveLabel = world.create("WaveLabel", &ui.transform()).addComponent<eng::Text>();
        auto& scoreLabel = world.create("ScoreLabel", &ui.transform()).addComponent<eng::Text>();
        display = &ui.addComponent<game::SurviveUI_Text>();
        display->waveText = &waveLabel;
        display->scoreText = &scoreLabel;
    }

    int blocks() const { return static_cast<int>(world.countWithTag(game::tags::kBlocks)); }
    // Steps until the wave counter moves on, at most `limit` frames; the frames it took.
    int framesUntilNextWave(int limit) {
        const int from = mode->spawnTimes;
        for (int f = 1; f <= limit; ++f) {
            step();
            if (mode->spawnTimes != from) return f;
        }
        return -1;
    }
};

TEST_F(SurviveModeTest, SceneStartsPausedOnWaveZeroAndShowsZeroes) {
    makeScene(true);
    step();
    EXPECT_EQ(world.time().timeScale(), 0);
    EXPECT_EQ(mode->spawnTimes, 0);
    EXPECT_EQ(mode->spawnTime, 5);
    // Six hundred frames are ten seconds at 60 frames a second, twice the first interval of five,
    // so an unpaused timer would have started a wave.
    step(600);
    EXPECT_EQ(mode->spawnTimes, 0) << "nothing moves while paused";
    EXPECT_EQ(display->waveText->text, "   WAVE: 000");
    EXPECT_EQ(display->scoreText->text, "   SCORE: 000,000,000");
}

TEST_F(SurviveModeTest, CheckOnAnEmptyFieldStartsWaveZeroAfterOneSecondInsteadOfFive) {
    makeScene(true);
    step();
    world.time().setTimeScale(1); // the start control
    const int frames = framesUntilNextWave(400);
    // One second is 60 frames; the few extra allow for rounding and for the wave starting in the
    // frame after the check.
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 63);
    EXPECT_EQ(mode->spawnTimes, 1);
    EXPECT_EQ(field->blockHardMode, 0);
    EXPECT_EQ(mode->spawnTime, 3);
    EXPECT_TRUE(field->isGoldAble);
    step();
    EXPECT_EQ(display->waveText->text, "   WAVE: 001");
    // One more second is enough for ten rows to arrive and is well short of the three seconds
    // before wave 1.
    step(60);
    // Rows alternate between five and four spawn points, so ten rows give 5 x 5 + 5 x 4 = 45
    // blocks.
    EXPECT_EQ(blocks(), 45) << "wave 0 brings ten rows";
}

// The mark of 100 lies far above the interval, so the timer's next comparison starts the wave and
// puts the timer back to 0. Splitting this over two frames keeps the wave start in one place.
TEST_F(SurviveModeTest, WaveZeroStartsInTheFrameAfterTheFirstCheck) {
    makeScene(true);
    step();
    world.time().setTimeScale(1);
    int checkFrame = 0;
    // Stops at the first frame that shows the mark, because one frame later it is gone.
    for (int f = 1; f <= 70 && checkFrame == 0; ++f) {
        step();
        if (mode->spawnTimer == 100) checkFrame = f;
    }
    ASSERT_GT(checkFrame, 0) << "the check's mark was never seen between frames";
    EXPECT_EQ(mode->spawnTimes, 0) << "the check only marks the timer";
    step();
    EXPECT_EQ(mode->spawnTimes, 1);
    EXPECT_EQ(mode->spawnTimer, 0);
}

TEST_F(SurviveModeTest, TimerStartsWavesOneToNineThreeSecondsApartWithThreeRowsOfHardModeOne) {
    makeScene(true);
    step();
    world.time().setTimeScale(1);
    ASSERT_GT(framesUntilNextWave(400), 0); // wave 0, ten rows
    // The counter has just moved on and the rows of wave 0 are still to come, so each difference
    // below belongs to the wave before.
    int atWaveStart = blocks();
    // Three rows are an odd number, so the starting row alternates: 5 + 4 + 5 = 14, then 4 + 5 + 4
    // = 13, then 14 again.
    const int rowsBefore[] = {45, 14, 13, 14}; // rows A, B, A then B, A, B after wave 0's ten
    for (int wave = 1; wave <= 4; ++wave) {
        SCOPED_TRACE(wave);
        const int frames = framesUntilNextWave(400);
        // Three seconds are 180 frames. The 45 blocks of wave 0 keep the field above ten, so the
        // check does not shorten this wait.
        EXPECT_GE(frames, 179);
        EXPECT_LE(frames, 182);
        EXPECT_EQ(field->blockHardMode, 1);
        EXPECT_EQ(mode->spawnTime, 3);
        // By the next wave's start every row of the last one has arrived, and none of the new one.
        EXPECT_EQ(blocks() - atWaveStart, rowsBefore[wave - 1]);
        atWaveStart = blocks();
    }
}

TEST_F(SurviveModeTest, InactiveModeNeverStartsAWaveThoughTheCheckRuns) {
    makeScene(false);
    step();
    world.time().setTimeScale(1);
    step(70);
    // In an inactive mode nothing uses up the mark, so it stays visible long after the check.
    EXPECT_EQ(mode->spawnTimer, 100) << "the check found fewer than 10 blocks";
    step(600);
    EXPECT_EQ(mode->spawnTimes, 0);
    EXPECT_EQ(blocks(), 0);
}

TEST_F(SurviveModeTest, CheckCallsTheNextWaveOnlyBelowTenBlocks) {
    // Nine and ten are the two sides of the limit: nine blocks call the next wave and ten do not.
    for (int n : {9, 10}) {
        SCOPED_TRACE(n);
        for (eng::GameObject* b : world.findAllWithTag(game::tags::kBlocks))
            world.destroy(*b);
        // Inactive, so the mark can be read at the end instead of being turned into a wave that
        // adds blocks.
        makeScene(false);
        for (int k = 0; k < n; ++k)
            clone(oneHp, {static_cast<float>(k) * 0.4f - 2, 2, 0});
        step();
        world.time().setTimeScale(1);
        // Slightly over one second, long enough for the first check to have run.
        step(65);
        EXPECT_EQ(mode->spawnTimer == 100, n < 10);
        world.destroy(mode->gameObject());
        world.destroy(field->gameObject());
        step();
    }
}

TEST_F(SurviveModeTest, WaveFiftyWritesTheUnlockKeyAndWavesOneHundredAndTwoHundredTheirs) {
    makeScene(true);
    step();
    world.time().setTimeScale(1);
    const std::pair<int, std::string_view> unlocks[] = {
        {50, "Color4Unlock"}, {100, "Color5Unlock"}, {200, "Color6Unlock"}};
    for (const auto& [wave, key] : unlocks) {
        SCOPED_TRACE(wave);
        EXPECT_EQ(prefs().getInt(key, 0), 0);
        // Jumps straight to the wave: the counter names it and the marked timer starts it in the
        // next frame.
        mode->spawnTimes = wave;
        mode->spawnTimer = 100;
        step();
        EXPECT_EQ(mode->spawnTimes, wave + 1);
        EXPECT_EQ(prefs().getInt(key, 0), 1);
        // The unlock waves are also the long ones: wave 50 is followed by 10 seconds, waves 100
        // and 200 by 20.
        EXPECT_EQ(mode->spawnTime, wave == 50 ? 10 : 20);
        EXPECT_EQ(field->blockHardMode, game::SurviveModeController::WaveFor(wave)->hardMode);
    }
    // None of these three waves writes the neighbouring key.
    EXPECT_EQ(prefs().getInt("Color3Unlock", 0), 0);
}

TEST_F(SurviveModeTest, WaveCounterStopsAtNineHundredNinetyNine) {
    makeScene(true);
    step();
    world.time().setTimeScale(1);
    // Wave 998 is the last one that moves the counter; wave 999 then repeats for as long as the
    // game lasts.
    mode->spawnTimes = 998;
    mode->spawnTimer = 100;
    step();
    EXPECT_EQ(mode->spawnTimes, 999);
    mode->spawnTimer = 100;
    step();
    EXPECT_EQ(mode->spawnTimes, 999) << "every wave from here is wave 999";
    EXPECT_EQ(display->waveText->text, "   WAVE: 999")
        << "the display, updated after the timer, reads 999 too";
    // Hard mode 9 and an interval of 10 are the schedule's values for wave 999, so the repeated
    // wave really ran.
    EXPECT_EQ(field->blockHardMode, 9);
    EXPECT_EQ(mode->spawnTime, 10);
    // A counter beyond the limit is pulled back in an ordinary frame, even though the timer is not
    // marked here.
    mode->spawnTimes = 5000;
    step();
    EXPECT_EQ(mode->spawnTimes, 999);
    step();
    EXPECT_EQ(display->waveText->text, "   WAVE: 999");
}

TEST_F(SurviveModeTest, DisplayShowsTheScoreInNineDigits) {
    makeScene(true);
    step();
    score->ScoreThis = 1234;
    step();
    EXPECT_EQ(display->scoreText->text, "   SCORE: 000,001,234");
    // The display keeps the number it last drew, next to the formatted text.
    EXPECT_EQ(display->scoreInt, 1234);
}

} // namespace
