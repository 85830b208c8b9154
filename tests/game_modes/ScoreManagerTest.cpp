/*
 * Checks the score keeper from its two pure rules, the text and the clamp, up to its work in a
 * running scene. Creation clears the current score, the first frame loads the stored high score,
 * and each later frame clamps, saves and redraws. Tests therefore write ScoreThis or ScoreHigh
 * directly, step once, and read back the label and the preference store. The developer reset also
 * depends on a tank, whose flag permits it.
 */
#include "game/modes/ScoreManager.h"

#include "tests/game_blocks/GameFixture.h"

#include <climits>

namespace {

using gametest::GameScene;

TEST(ScoreRules, ScoreTextHasFourLines) {
    EXPECT_EQ(game::ScoreManager::ScoreText(0, 0), "SCORE:\n0\nHiGH SCORE:\n0");
    EXPECT_EQ(game::ScoreManager::ScoreText(1234567, 98), "SCORE:\n1234567\nHiGH SCORE:\n98");
}

TEST(ScoreRules, ScoreStaysBetweenZeroAndNineHundredNinetyNineMillion) {
    const std::pair<int, int> cases[] = {{-3, 0},
                                         {0, 0},
                                         {1, 1},
                                         {999'999'998, 999'999'998},
                                         {999'999'999, 999'999'999},
                                         {1'000'000'000, 999'999'999},
                                         {INT_MAX, 999'999'999},
                                         {INT_MIN, 0}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(game::ScoreManager::ClampScore(in), out) << in;
}

class ScoreManagerTest : public GameScene {
  protected:
    eng::Text& label(game::ScoreManager& s) { return *s.scTEXT; }
    // The fallback of -1 tells a key that was never written from a stored 0.
    int saved() { return prefs().getInt(game::prefs::kSurviveScoreHigh, -1); }
    void holdJKL(bool held) {
        for (eng::Key k : {eng::Key::J, eng::Key::K, eng::Key::L})
            engine.input().setKey(k, held);
    }
};

TEST_F(ScoreManagerTest, FreshInstallShowsZeroesAndSavesTheHighScore) {
    game::ScoreManager& s = addScoreKeeper();
    EXPECT_EQ(s._ins.get(), &s);
    step();
    EXPECT_EQ(label(s).text, "SCORE:\n0\nHiGH SCORE:\n0");
    EXPECT_EQ(saved(), 0);
}

TEST_F(ScoreManagerTest, StartReadsTheSavedHighScoreAndCreationClearsTheScore) {
    prefs().setInt(game::prefs::kSurviveScoreHigh, 1500);
    // A template sets 77 and 20 before the creation step runs, which shows that 77 is cleared and
    // not merely absent.
    eng::Template keeper{std::string(game::names::kScoreManager), [](eng::GameObject& root) {
                             auto& s = root.addComponent<game::ScoreManager>();
                             s.ScoreThis = 77;
                             s.ScoreHigh = 20;
                         }};
    auto& s = *clone(keeper).getComponent<game::ScoreManager>();
    // Read before any frame: the clearing belongs to creation, while the stored 1500 arrives with
    // the first step.
    EXPECT_EQ(s.ScoreThis, 0);
    step();
    EXPECT_EQ(s.ScoreHigh, 1500);
}

// With no stored value the scene's 20 stays, and the same first frame writes it to the store.
TEST_F(ScoreManagerTest, AbsentKeyKeepsTheScenesHighScore) {
    eng::Template keeper{std::string(game::names::kScoreManager), [](eng::GameObject& root) {
                             root.addComponent<game::ScoreManager>().ScoreHigh = 20;
                         }};
    auto& s = *clone(keeper).getComponent<game::ScoreManager>();
    step();
    EXPECT_EQ(s.ScoreHigh, 20);
    EXPECT_EQ(saved(), 20);
}

TEST_F(ScoreManagerTest, SavesTheHighScoreEveryFrameAndShowsBothScores) {
    game::ScoreManager& s = addScoreKeeper();
    step();
    // The drop from 900 to 3 matters: the store follows ScoreHigh down as well and does not keep a
    // maximum.
    for (int high : {5, 900, 3}) {
        s.ScoreThis = high - 1;
        s.ScoreHigh = high;
        step();
        EXPECT_EQ(saved(), high);
        EXPECT_EQ(label(s).text,
                  "SCORE:\n" + std::to_string(high - 1) + "\nHiGH SCORE:\n" + std::to_string(high));
    }
}

TEST_F(ScoreManagerTest, ScoreIsClampedAfterEachFrame) {
    game::ScoreManager& s = addScoreKeeper();
    step();
    s.ScoreThis = 1'200'000'000;
    step();
    EXPECT_EQ(s.ScoreThis, 999'999'999);
    s.ScoreThis = -3;
    step();
    EXPECT_EQ(s.ScoreThis, 0);
}

TEST_F(ScoreManagerTest, DeveloperResetNeedsAllThreeKeysAndDeveloperMode) {
    game::ScoreManager& s = addScoreKeeper();
    game::PlayerController& tank = addTank();
    // Nothing is stored yet, so this 400 survives the first frame.
    s.ScoreHigh = 400;
    step();
    holdJKL(true);
    step();
    EXPECT_EQ(s.ScoreHigh, 400) << "not in developer mode";
    EXPECT_EQ(eng::log::count("JKL :0"), 0);

    tank.開發者模式 = true;
    // J and L stay down from before, so K alone decides the outcome here.
    engine.input().setKey(eng::Key::K, false);
    step();
    EXPECT_EQ(s.ScoreHigh, 400) << "K is not held";

    holdJKL(true);
    step();
    EXPECT_EQ(s.ScoreHigh, 0);
    // The zero reaches the store in the frame of the reset, so a restart would not bring 400 back.
    EXPECT_EQ(saved(), 0);
    EXPECT_EQ(eng::log::count("JKL :0"), 1);
    // One line from the first reset frame plus two more frames gives three.
    step(2);
    EXPECT_EQ(eng::log::count("JKL :0"), 3) << "it repeats while the keys stay held";
}

// The developer flag lives on the tank, so without one the held keys must be harmless, neither
// resetting nor crashing.
TEST_F(ScoreManagerTest, HeldKeysWithoutATankChangeNothing) {
    game::ScoreManager& s = addScoreKeeper();
    s.ScoreHigh = 12;
    step();
    holdJKL(true);
    step();
    EXPECT_EQ(s.ScoreHigh, 12);
}

TEST_F(ScoreManagerTest, BackButtonReturnsToTheMenu) {
    bool built = false;
    world.registerScene(game::scenes::kMenu, [&](eng::World&) { built = true; });
    game::ScoreManager& s = addScoreKeeper();
    s.BackButtonClick();
    step();
    EXPECT_TRUE(built);
    EXPECT_EQ(world.activeSceneName(), game::scenes::kMenu);
}

} // namespace
