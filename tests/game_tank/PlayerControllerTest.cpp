/*
 * Runs PlayerController inside a real engine world and checks its stock, loading, firing, driving,
 * turning, pausing and developer keys. The base fixture loads a new TankScene for each test. A
 * test then either calls the controller directly and reads the effect straight back, or sets key
 * states and steps a frame so that the controller sees them. Results come from labels, icons,
 * transforms, stored preferences and the captured log. Stock has to be set before a kind is
 * loaded, because setting it clears the load.
 */
#include "game/tank/PlayerController.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/game_tank/TankScene.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <string>
#include <vector>

namespace {

using tanktest::TankScene;
using Labels = std::array<std::string, 4>;

class PlayerControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { scene.load(); }
    // Reads the pointer from the scene on each call, so after a scene reload it gives the new
    // tank's controller. It must not be used once the tank is destroyed.
    game::PlayerController& pc() { return *scene.tank.controller; }
    tanktest::Tank& tank() { return scene.tank; }
    float x() { return tank().root->transform().position().x; }
    // Holds the key for exactly one frame. The release comes after the step, so a second press in
    // the same test starts from a key that is up.
    void press(eng::Key key) {
        scene.engine.input().setKey(key, true);
        scene.step();
        scene.engine.input().setKey(key, false);
    }
    // Sets every key before the single step, so the controller meets them all in the same frame
    // and its own order of checks decides the outcome, not the order of the list.
    void pressTogether(std::initializer_list<eng::Key> keys) {
        for (eng::Key k : keys)
            scene.engine.input().setKey(k, true);
        scene.step();
        for (eng::Key k : keys)
            scene.engine.input().setKey(k, false);
    }

    TankScene scene;
};

TEST_F(PlayerControllerTest, CreationShowsTheDefaultStockWithNothingLoadedAndTheBoxOpen) {
    EXPECT_EQ(tank().labels(), (Labels{"60", "3", "60", "3"}));
    EXPECT_EQ(pc().loadType, 0);
    EXPECT_EQ(tank().shownIcons(), 0);
    EXPECT_TRUE(tank().boxOpen());
    EXPECT_EQ(game::PlayerController::_ins.get(), &pc());
    // The frame rate is checked only after a frame has run, and the box must still be open then,
    // so the first frame may not undo what creation set up.
    scene.step();
    EXPECT_EQ(scene.world().time().targetFrameRate(), 60);
    EXPECT_TRUE(tank().boxOpen());
}

TEST_F(PlayerControllerTest, InstanceEmptiesWhenTheTankIsDestroyed) {
    // No frame is stepped afterwards: the handle has to be empty as soon as destroy returns.
    scene.world().destroy(*tank().root);
    EXPECT_FALSE(game::PlayerController::_ins);
}

// A world torn down makes no destroy calls; the score keeper of the next scene must not find the
// old tank through _ins.
TEST(PlayerControllerInstance, EmptiesWhenItsWorldIsTornDown) {
    {
        TankScene scene;
        scene.load();
        // Guards the check below, which would also pass if the instance had not been set at all.
        ASSERT_TRUE(game::PlayerController::_ins);
    }
    EXPECT_FALSE(game::PlayerController::_ins);
}

TEST(PlayerControllerFields, LabelsSetInTheSceneAreKeptAndTheNamedOnesLeftAlone) {
    TankScene scene;
    eng::Text* own = nullptr;
    // The callback runs inside the scene builder, before the creation calls, so the controller
    // already finds textAP filled in. It must then write the AP stock to that label and leave the
    // scene's named AP label untouched, while the other labels are still found by name.
    scene.load([&](eng::World& w, tanktest::Tank& t) {
        own = &w.create("MyLabel").addComponent<eng::Text>();
        t.controller->textAP = own;
    });
    EXPECT_EQ(own->text, "60");
    EXPECT_EQ(scene.tank.counters[0]->text, "");
    EXPECT_EQ(scene.tank.counters[1]->text, "3");
}

TEST(PlayerControllerTint, FreshInstallShowsSchemeZero) {
    TankScene scene;
    scene.load();
    EXPECT_EQ(scene.tank.bodySprite->color, (eng::Color{0, 0.8784314f, 0, 1}));
    EXPECT_EQ(scene.tank.barrelSprite->color, (eng::Color{0, 0.627451f, 0, 1}));
}

TEST(PlayerControllerTint, SavedTintsColourTheTankAtCreation) {
    TankScene scene;
    // The tints must be in the store before load(), since the tank is coloured at creation. Three
    // channels are stored per part; the expected alpha of 1 does not come from the store.
    eng::PreferenceStore& store = scene.engine.prefs();
    const float body[3] = {0.1f, 0.2f, 0.3f};
    const float barrel[3] = {0.4f, 0.5f, 0.6f};
    for (size_t c = 0; c < 3; ++c) {
        store.setFloat(game::prefs::kTankBodyColor[c], body[c]);
        store.setFloat(game::prefs::kTankConnonColor[c], barrel[c]);
    }
    scene.load();
    EXPECT_EQ(scene.tank.bodySprite->color, (eng::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(scene.tank.barrelSprite->color, (eng::Color{0.4f, 0.5f, 0.6f, 1}));
}

// ---------------------------------------------------------------- fire

struct FireCase {
    // Kinds run from 1 to 4 and match the label order, so kind k is counted in slot k - 1: kind 3
    // takes the third label from 60 to 59.
    int loadType;
    Labels after;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name the parameter in
// its messages, so it has to stay in the same namespace as FireCase.
void PrintTo(const FireCase& c, std::ostream* os) {
    *os << "load type " << c.loadType;
}

class PlayerFireKinds : public PlayerControllerTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(PlayerFireKinds, SpendsOneShellOfTheLoadedKindAndClonesAShellOfThatKindAtTheMuzzle) {
    const FireCase& c = GetParam();
    // A turned turret makes the muzzle differ from the tank in both place and angle. The pivot is
    // at y = -2.25 and the muzzle 0.5 beyond it, so at 30 degrees the muzzle is near (-0.25,
    // -1.82); a shell cloned at the tank's root or left unrotated would fail.
    tank().turret->setLocalRotation(30);
    pc().Button_LoadBullet(c.loadType);
    pc().CannonFire();

    EXPECT_EQ(tank().labels(), c.after);
    auto shells = scene.world().findAllWithTag(game::tags::kBullet);
    ASSERT_EQ(shells.size(), 1u);
    const eng::Transform& muzzle = tank().firePos->transform();
    EXPECT_EQ(shells[0]->transform().position(), muzzle.position());
    EXPECT_FLOAT_EQ(shells[0]->transform().rotation(), muzzle.rotation());
    EXPECT_EQ(shells[0]->getComponent<game::CannonBullet>()->bulletType, c.loadType);
    // The count beside the loaded kind has to follow the shot as well as the four stock labels.
    EXPECT_EQ(tank().nowCount->text, c.after[static_cast<size_t>(c.loadType - 1)]);
    EXPECT_EQ(eng::log::count("開火！"), 1);
    EXPECT_FALSE(tank().adBoard->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(EachKind, PlayerFireKinds,
                         ::testing::Values(FireCase{1, {"59", "3", "60", "3"}},
                                           FireCase{2, {"60", "2", "60", "3"}},
                                           FireCase{3, {"60", "3", "59", "3"}},
                                           FireCase{4, {"60", "3", "60", "2"}}));

TEST_F(PlayerControllerTest, LastShellFiresNormallyAndTheNextOrderOpensTheBoardAndPauses) {
    // One AP shell is left. This call comes before the load because it resets loadType to 0; in
    // the other order the shot would find nothing loaded.
    pc().BulletAmountSet(1, 3, 60, 3);
    pc().Button_LoadBullet(1);
    pc().CannonFire();
    EXPECT_EQ(tank().counters[0]->text, "0");
    EXPECT_EQ(scene.shellCount(), 1u);
    EXPECT_FALSE(tank().adBoard->activeSelf());
    EXPECT_EQ(scene.world().time().timeScale(), 1);
    EXPECT_EQ(eng::log::count("該種砲彈已無殘彈"), 0);

    // The stock is now 0. The order is still logged, which brings that count to 2, but no second
    // shell appears, the stock does not drop to -1 and the kind stays loaded.
    pc().CannonFire();
    EXPECT_EQ(scene.shellCount(), 1u);
    EXPECT_TRUE(tank().adBoard->activeSelf());
    EXPECT_EQ(scene.world().time().timeScale(), 0);
    EXPECT_EQ(eng::log::count("開火！"), 2);
    EXPECT_EQ(eng::log::count("該種砲彈已無殘彈"), 1);
    EXPECT_EQ(pc().bulletAP, 0);
    EXPECT_EQ(pc().loadType, 1);
}

// Load type 0 is a case of its own: unlike an empty kind, it neither opens the board nor pauses
// the game.
TEST_F(PlayerControllerTest, FireWithNothingLoadedOnlyLogs) {
    pc().CannonFire();
    EXPECT_EQ(eng::log::count("開火！"), 1);
    EXPECT_EQ(eng::log::count("未選擇砲彈"), 1);
    EXPECT_EQ(scene.shellCount(), 0u);
    EXPECT_FALSE(tank().adBoard->activeSelf());
    EXPECT_EQ(scene.world().time().timeScale(), 1);
    EXPECT_EQ(tank().labels(), (Labels{"60", "3", "60", "3"}));
}

TEST_F(PlayerControllerTest, LoadTypeOutsideTheKindsHidesTheIconsAndTakesTheEmptyPath) {
    pc().Button_LoadBullet(3);
    EXPECT_EQ(tank().shownIcons(), 1);
    // 7 is neither 0 nor a known kind. The load is still accepted and logged, but no icon matches
    // it, and the count keeps the 60 written for kind 3 because no stock belongs to 7. Firing then
    // acts as if the kind had run out.
    pc().Button_LoadBullet(7);
    EXPECT_TRUE(eng::log::contains("填裝彈藥 type= 7"));
    EXPECT_EQ(tank().shownIcons(), 0);
    EXPECT_EQ(tank().nowCount->text, "60");
    pc().CannonFire();
    EXPECT_EQ(eng::log::count("該種砲彈已無殘彈"), 1);
    EXPECT_TRUE(tank().adBoard->activeSelf());
    EXPECT_EQ(scene.world().time().timeScale(), 0);
    EXPECT_EQ(scene.shellCount(), 0u);
}

TEST_F(PlayerControllerTest, LoadingShowsTheKindAndItsCountAndClosesTheBox) {
    // Four different counts make a mix-up of slots visible; with the default stock, kinds 1 and 3
    // would both show 60.
    pc().BulletAmountSet(11, 2, 33, 4);
    const int kinds[] = {1, 2, 3, 4};
    const char* counts[] = {"11", "2", "33", "4"};
    for (int k : kinds) {
        pc().Button_LoadBullet(k);
        const size_t slot = static_cast<size_t>(k - 1);
        EXPECT_EQ(pc().loadType, k);
        // Only the first pass proves that loading closes the box, as nothing in the loop opens it
        // again.
        EXPECT_FALSE(tank().boxOpen());
        EXPECT_EQ(tank().nowCount->text, counts[slot]);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(tank().icons[i]->activeSelf(), i == slot) << "kind " << k;
        EXPECT_TRUE(eng::log::contains("填裝彈藥 type= " + std::to_string(k)));
    }
    EXPECT_EQ(tank().labels(), (Labels{"11", "2", "33", "4"}));
}

// ---------------------------------------------------------------- stock

TEST_F(PlayerControllerTest, SettersClampAndResetTheLoad) {
    // AP and HE are held to 0..99 and the two _G counters to 0..9, so (150, 20, -5, 4) shows 99,
    // 9, 0, 4. With two arguments the pair serves both AP and HE: (100, -1) shows 99, 0, 99, 0.
    // With none, the default stock returns.
    struct Case {
        std::function<void(game::PlayerController&)> set;
        Labels shown;
    } cases[] = {
        {[](auto& p) { p.BulletAmountSet(150, 20, -5, 4); }, {"99", "9", "0", "4"}},
        {[](auto& p) { p.BulletAmountSet(100, -1); }, {"99", "0", "99", "0"}},
        {[](auto& p) { p.BulletAmountSet(99, 9); }, {"99", "9", "99", "9"}},
        {[](auto& p) { p.BulletAmountSet(); }, {"60", "3", "60", "3"}},
    };
    for (auto& c : cases) {
        // Loading first closes the box and shows an icon, so each pass can prove that the setter
        // undoes all of it.
        pc().Button_LoadBullet(2);
        c.set(pc());
        EXPECT_EQ(tank().labels(), c.shown);
        EXPECT_EQ(pc().loadType, 0);
        EXPECT_TRUE(tank().boxOpen());
        EXPECT_EQ(tank().shownIcons(), 0);
    }
}

TEST_F(PlayerControllerTest, CreditClampsAndLeavesTheLoadAndTheBoxAlone) {
    // Credit is added to the stock and the sum is clamped: 95 + 10 = 105 shows 99, 8 + 3 = 11
    // shows 9, and a negative credit of 5 - 10 = -5 shows 0.
    struct Case {
        std::array<int, 4> stock, credit;
        Labels shown;
    } cases[] = {
        {{95, 8, 95, 8}, {10, 3, 10, 3}, {"99", "9", "99", "9"}},
        {{5, 1, 0, 0}, {-10, -3, 2, 1}, {"0", "0", "2", "1"}},
        {{0, 0, 0, 0}, {99, 9, 0, 0}, {"99", "9", "0", "0"}},
    };
    for (auto& c : cases) {
        pc().BulletAmountSet(c.stock[0], c.stock[1], c.stock[2], c.stock[3]);
        pc().Button_LoadBullet(1);
        pc().BulletAmountGet(c.credit[0], c.credit[1], c.credit[2], c.credit[3]);
        EXPECT_EQ(tank().labels(), c.shown);
        // The loaded kind's count is refreshed too: in the first case loading wrote 95 here and
        // the credit has to turn it into 99.
        EXPECT_EQ(tank().nowCount->text, c.shown[0]);
        EXPECT_EQ(pc().loadType, 1);
        EXPECT_FALSE(tank().boxOpen());
    }
}

TEST_F(PlayerControllerTest, CheckAmmoAmoutClampsEachCounterToItsRange) {
    // Writes the fields directly to get past the clamping in the setters. The 9 in bulletHE_G sits
    // on its upper limit and must be kept.
    pc().bulletAP = 100;
    pc().bulletAP_G = 10;
    pc().bulletHE = -1;
    pc().bulletHE_G = 9;
    pc().CheckAmmoAmout();
    EXPECT_EQ(pc().bulletAP, 99);
    EXPECT_EQ(pc().bulletAP_G, 9);
    EXPECT_EQ(pc().bulletHE, 0);
    EXPECT_EQ(pc().bulletHE_G, 9);
}

// ---------------------------------------------------------------- drive and turn

struct DriveCase {
    // One call moves 0.05 times the time scale, so scale 0.5 gives 0.025 and scale 0 gives
    // nothing.
    float startX;
    bool left;
    float timeScale;
    float endX;
};

void PrintTo(const DriveCase& c, std::ostream* os) {
    *os << (c.left ? "left" : "right") << " from " << c.startX << " at scale " << c.timeScale;
}

class PlayerDrive : public PlayerControllerTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(PlayerDrive, StepsAlongTheLineAndEndsOnTheLimits) {
    const DriveCase& c = GetParam();
    // The tank starts off its line at y = 1. Each drive call must put it back at -2.5, even the
    // one at scale 0 that leaves x alone.
    tank().root->transform().setPosition({c.startX, 1, 0});
    scene.setTimeScale(c.timeScale);
    if (c.left)
        pc().MoveLeft();
    else
        pc().MoveRight();
    EXPECT_FLOAT_EQ(x(), c.endX);
    EXPECT_FLOAT_EQ(tank().root->transform().position().y, -2.5f);
}

// The limits are -2 and 2, but a step to the right does not check the left one: from -3 it goes to
// -2.95, while a step to the left from -3 lands on -2.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerDrive,
                         ::testing::Values(DriveCase{0, true, 1, -0.05f}, DriveCase{0, false, 1, 0.05f},
                                           DriveCase{-1.98f, true, 1, -2}, DriveCase{-2, true, 1, -2},
                                           DriveCase{-3, true, 1, -2}, DriveCase{-3, false, 1, -2.95f},
                                           DriveCase{1.98f, false, 1, 2}, DriveCase{3, false, 1, 2},
                                           DriveCase{0.5f, true, 0, 0.5f},
                                           DriveCase{0, false, 0.5f, 0.025f}));

TEST_F(PlayerControllerTest, TurnLeftTremblesAboutTheLeftLimitAndLogsTheAngleBeforeEachStep) {
    // 70.5 is still below the left limit of 71, so the first step goes a full degree to 71.5. That
    // is past the limit, so the next left turn steps back to 70.5 and holding the turn swings
    // between the two. The log holds the angle before each step and nothing else.
    tank().turret->setLocalRotation(70.5f);
    pc().TurnLeft();
    EXPECT_FLOAT_EQ(tank().turret->localRotation(), 71.5f);
    pc().TurnLeft();
    EXPECT_FLOAT_EQ(tank().turret->localRotation(), 70.5f);
    EXPECT_EQ(eng::log::captured(), (std::vector<std::string>{"70.5", "71.5"}));
}

struct TurnCase {
    float start;
    bool left;
    float end;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << (c.left ? "left" : "right") << " from " << c.start;
}

class PlayerTurn : public PlayerControllerTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(PlayerTurn, TurnsOneDegreePerStepBetweenTheLimits) {
    const TurnCase& c = GetParam();
    tank().turret->setLocalRotation(c.start);
    if (c.left)
        pc().TurnLeft();
    else
        pc().TurnRight();
    // The comparison has a tolerance because the angle wraps: one degree right of 0 reads back as
    // 359.
    EXPECT_NEAR(tank().turret->localRotation(), c.end, 1e-4);
}

// The barrel is meant to stay out of the span from 71 to 289 degrees. A left turn begun at 71 or
// 180 steps back by one, and a right turn begun at 180 or 289 does the same. A left turn at 200 or
// a right turn at 100 keeps its usual direction, since that already leads out of the span.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerTurn,
                         ::testing::Values(TurnCase{0, true, 1}, TurnCase{0, false, 359},
                                           TurnCase{71, true, 70}, TurnCase{180, true, 179},
                                           TurnCase{200, true, 201}, TurnCase{289.5f, false, 288.5f},
                                           TurnCase{288.5f, false, 289.5f}, TurnCase{289, false, 290},
                                           TurnCase{180, false, 181}, TurnCase{100, false, 99}));

TEST_F(PlayerControllerTest, PausedStepsMoveByNothingButTurnsStillLog) {
    // Steps are scaled by the time scale, so at 0 the calls still run but add nothing. The turns
    // log their angle all the same, which gives 20 once for each direction.
    scene.setTimeScale(0);
    tank().turret->setLocalRotation(20);
    pc().MoveRight();
    pc().TurnLeft();
    pc().TurnRight();
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_FLOAT_EQ(tank().turret->localRotation(), 20);
    EXPECT_EQ(eng::log::count("20"), 2);
}

TEST_F(PlayerControllerTest, BodyStaysUprightUnderTheTankAfterEachFrame) {
    // The body is a child of the root and would tilt with it. If its 0.1 drop were turned by 30
    // degrees as well, it would end near (1.05, -2.587); the controller has to place it straight
    // below the tank, at x = 1.
    tank().root->transform().setRotation(30);
    tank().root->transform().setPosition({1, tanktest::kTankY, 0});
    scene.step();
    EXPECT_FLOAT_EQ(tank().body->transform().rotation(), 0);
    EXPECT_NEAR(tank().body->transform().position().x, 1, 1e-5);
    EXPECT_NEAR(tank().body->transform().position().y, tanktest::kTankY - 0.1f, 1e-5);
}

// ---------------------------------------------------------------- board and pause

TEST_F(PlayerControllerTest, SetPauseSwitchesTheTimeScaleAndLeavesTheBoardAlone) {
    // With no stock at all, a single fire order opens the board and pauses, which is the state the
    // rest of the test needs.
    pc().BulletAmountSet(0, 0, 0, 0);
    pc().Button_LoadBullet(4);
    pc().CannonFire();
    ASSERT_TRUE(tank().adBoard->activeSelf());
    pc().SetPause(false);
    EXPECT_EQ(scene.world().time().timeScale(), 1);
    EXPECT_TRUE(tank().adBoard->activeSelf());
    pc().SetPause(true);
    EXPECT_EQ(scene.world().time().timeScale(), 0);
    EXPECT_TRUE(tank().adBoard->activeSelf());
}

TEST_F(PlayerControllerTest, BoardCloseHidesTheBoardOpensTheBoxAndResumesWithTheKindStillLoaded) {
    pc().BulletAmountSet(0, 0, 0, 0);
    pc().Button_LoadBullet(2);
    pc().CannonFire();
    pc().ADBoardClose();
    EXPECT_FALSE(tank().adBoard->activeSelf());
    EXPECT_TRUE(tank().boxOpen());
    EXPECT_EQ(scene.world().time().timeScale(), 1);
    // The kind stays loaded while its stock is still 0, so closing the board does not by itself
    // make the tank able to fire.
    EXPECT_EQ(pc().loadType, 2);
}

TEST_F(PlayerControllerTest, DestroyGameStartRemovesThePanelWhenThereIsOne) {
    // The first call finds no panel and must simply return.
    pc().DestroyGameStart();
    eng::GameObject& panel = scene.world().create(game::names::kGameStartPanel);
    // Taken before the removal, because the reference to the panel may not be used afterwards
    // while the handle can still be asked whether its object exists.
    const eng::ObjectHandle handle = panel.handle();
    pc().DestroyGameStart();
    EXPECT_FALSE(handle);
    EXPECT_EQ(scene.world().find(game::names::kGameStartPanel), nullptr);
}

// ---------------------------------------------------------------- developer keys

class PlayerDevKeys : public PlayerControllerTest {
  protected:
    void SetUp() override {
        // The base call comes first, since pc() has no controller to return until the scene is
        // loaded.
        PlayerControllerTest::SetUp();
        pc().開發者模式 = true;
        scene.step();
    }
    // Gives the body channels in 0..2 and the barrel channels in 3..5. A missing key reads as -1,
    // which no expected tint uses, so a channel that was not written shows up in the comparison.
    std::array<float, 6> storedTints() {
        const eng::PreferenceStore& s = scene.engine.prefs();
        std::array<float, 6> t{};
        for (size_t c = 0; c < 3; ++c) {
            t[c] = s.getFloat(game::prefs::kTankBodyColor[c], -1);
            t[c + 3] = s.getFloat(game::prefs::kTankConnonColor[c], -1);
        }
        return t;
    }
};

TEST_F(PlayerDevKeys, LoadKeysOneAndTwoAreCrossed) {
    // Num1 loads kind 2 and Num2 loads kind 1, while Num3 and Num4 load their own numbers. The
    // table pins this crossing, so it must not be straightened here alone.
    const std::pair<eng::Key, int> cases[] = {
        {eng::Key::Num1, 2}, {eng::Key::Num2, 1}, {eng::Key::Num3, 3}, {eng::Key::Num4, 4}};
    for (auto [key, loaded] : cases) {
        press(key);
        EXPECT_EQ(pc().loadType, loaded) << eng::keyName(key);
    }
}

TEST_F(PlayerDevKeys, FirstLoadKeyInOrderWins) {
    // Num4 is set down first, yet Num2's kind is loaded. One frame handles one load key, so kind 4
    // is not even logged.
    pressTogether({eng::Key::Num4, eng::Key::Num2});
    EXPECT_EQ(pc().loadType, 1);
    EXPECT_EQ(eng::log::count("填裝彈藥 type= 4"), 0);
}

TEST_F(PlayerDevKeys, PaintKeysWriteOnlyTheStoredTints) {
    const eng::Color bodyBefore = tank().bodySprite->color;
    press(eng::Key::Num9);
    EXPECT_EQ(storedTints(), (std::array<float, 6>{0.78431374f, 0.78431374f, 0, 0.5019608f, 0.5019608f, 0}));
    EXPECT_EQ(tank().bodySprite->color, bodyBefore);
    EXPECT_FALSE(scene.engine.prefs().hasKey(game::prefs::kColorIndex));

    // All six channels must be replaced: the blue ones were 0 after the previous key and are now 1
    // and 0.7058824.
    pressTogether({eng::Key::Num5, eng::Key::Num8});
    EXPECT_EQ(storedTints(), (std::array<float, 6>{1, 1, 1, 0.7058824f, 0.7058824f, 0.7058824f}));
}

TEST_F(PlayerDevKeys, PaintKeysShowOnTheNextTank) {
    press(eng::Key::Num6);
    // The registered builder runs again and assigns scene.tank anew, so sprite pointers taken
    // before this line are stale; tank() has to be called again. Unlike load(), this does not hide
    // the board.
    scene.world().loadSceneNow("TankTest");
    EXPECT_EQ(tank().bodySprite->color, (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(tank().barrelSprite->color, (eng::Color{0.78431374f, 0, 0, 1}));
}

TEST_F(PlayerDevKeys, ZResetsXFiresAndCOpensTheBox) {
    pc().BulletAmountSet(5, 5, 5, 5);
    pc().Button_LoadBullet(3);
    // X comes before Z because Z clears the load, after which a fire order would spend nothing.
    press(eng::Key::X);
    EXPECT_EQ(pc().bulletHE, 4);
    EXPECT_EQ(eng::log::count("開火！"), 1);
    press(eng::Key::C);
    EXPECT_TRUE(tank().boxOpen());
    EXPECT_EQ(pc().loadType, 3);
    press(eng::Key::Z);
    EXPECT_EQ(tank().labels(), (Labels{"60", "3", "60", "3"}));
    EXPECT_EQ(pc().loadType, 0);
}

TEST_F(PlayerDevKeys, KeypadKeysDriveAndTurnEveryFrameWhileHeld) {
    scene.engine.input().setKey(eng::Key::Keypad6, true);
    scene.engine.input().setKey(eng::Key::Keypad7, true);
    // Both keys act in each of the three frames: 3 x 0.05 = 0.15 along the line and 3 x 1 = 3
    // degrees. The extra step after the release must add nothing.
    scene.step(3);
    scene.engine.input().setKey(eng::Key::Keypad6, false);
    scene.engine.input().setKey(eng::Key::Keypad7, false);
    scene.step();
    EXPECT_NEAR(x(), 0.15f, 1e-5);
    EXPECT_NEAR(tank().turret->localRotation(), 3, 1e-4);
}

TEST_F(PlayerDevKeys, NothingWorksWhilePaused) {
    scene.setTimeScale(0);
    // One key from each group is held, so loading, painting, firing, resetting and driving are all
    // shown to be ignored at time scale 0.
    pressTogether({eng::Key::Num1, eng::Key::Num0, eng::Key::X, eng::Key::Z, eng::Key::Keypad4});
    EXPECT_EQ(pc().loadType, 0);
    EXPECT_FALSE(scene.engine.prefs().hasKey(game::prefs::kTankBodyColor[0]));
    EXPECT_FALSE(eng::log::contains("開火！"));
    EXPECT_FLOAT_EQ(x(), 0);
}

// Uses the base fixture, which leaves the developer flag as the controller was created. The
// missing tint key also shows that creating the tank does not store the colours it displays.
TEST_F(PlayerControllerTest, DeveloperKeysNeedDeveloperMode) {
    pressTogether({eng::Key::Num1, eng::Key::Num0, eng::Key::X, eng::Key::Keypad4});
    EXPECT_EQ(pc().loadType, 0);
    EXPECT_FALSE(scene.engine.prefs().hasKey(game::prefs::kTankBodyColor[0]));
    EXPECT_FALSE(eng::log::contains("開火！"));
    EXPECT_FLOAT_EQ(x(), 0);
}

} // namespace
