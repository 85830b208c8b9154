#include "game/tank/UIButtonPress.h"
#include "engine/ui/Image.h"
#include "tests/game_tank/TankScene.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

using tanktest::TankScene;

constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};

class UIButtonPressTest : public ::testing::Test {
  protected:
    // A button object named `name` with the pressing component on its child.
    game::UIButtonPress& button(std::string_view name, bool withImage = true) {
        scene.load([&](eng::World& w, tanktest::Tank&) {
            eng::GameObject& parent = w.create(std::string(name));
            eng::GameObject& face = w.create("Face", &parent.transform());
            image = withImage ? &face.addComponent<eng::Image>() : nullptr;
            press = &face.addComponent<game::UIButtonPress>();
            press->thisImage = image;
        });
        scene.step();
        return *press;
    }
    game::PlayerController& pc() { return *scene.tank.controller; }
    float tankX() { return scene.tank.root->transform().position().x; }
    float turret() { return scene.tank.turret->localRotation(); }

    TankScene scene;
    eng::Image* image = nullptr;
    game::UIButtonPress* press = nullptr;
};

struct HeldCase {
    std::string_view parent;
    float x;
    float turret;
};

void PrintTo(const HeldCase& c, std::ostream* os) {
    *os << c.parent;
}

class HeldButton : public UIButtonPressTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldButton, HeldThreeFramesStepsThreeTimes) {
    game::UIButtonPress& b = button(GetParam().parent);
    b.PressButton(true);
    scene.step(3);
    b.PressButton(false);
    scene.step(2);
    EXPECT_NEAR(tankX(), GetParam().x, 1e-5);
    EXPECT_NEAR(turret(), GetParam().turret, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Parents, HeldButton,
                         ::testing::Values(HeldCase{game::children::kButtonML, -0.15f, 0},
                                           HeldCase{game::children::kButtonMR, 0.15f, 0},
                                           HeldCase{game::children::kButtonRL, 0, 3},
                                           HeldCase{game::children::kButtonRR, 0, 357},
                                           HeldCase{game::children::kButtonAmmo, 0, 0},
                                           HeldCase{game::children::kButtonFire, 0, 0},
                                           HeldCase{"SomethingElse", 0, 0}));

TEST_F(UIButtonPressTest, ImageIsGreyWhileHeldAndWhiteWhenReleased) {
    game::UIButtonPress& b = button(game::children::kButtonML);
    image->color = {0, 0, 1, 1};
    scene.step();
    EXPECT_EQ(image->color, kWhite);
    b.PressButton(true);
    scene.step();
    EXPECT_EQ(image->color, kGrey);
    b.PressButton(false);
    scene.step();
    EXPECT_EQ(image->color, kWhite);
}

TEST_F(UIButtonPressTest, WithoutAnImageTheActionsStillRun) {
    game::UIButtonPress& b = button(game::children::kButtonMR, false);
    b.PressButton(true);
    scene.step();
    EXPECT_NEAR(tankX(), 0.05f, 1e-6);
}

TEST_F(UIButtonPressTest, AmmoClickOpensTheBoxEvenWithAKindLoaded) {
    game::UIButtonPress& b = button(game::children::kButtonAmmo);
    pc().Button_LoadBullet(2);
    ASSERT_FALSE(scene.tank.boxOpen());
    b.ClickButton();
    EXPECT_TRUE(scene.tank.boxOpen());
    EXPECT_EQ(pc().loadType, 2);
    EXPECT_FALSE(eng::log::contains("開火！"));
}

TEST_F(UIButtonPressTest, FireClickFires) {
    game::UIButtonPress& b = button(game::children::kButtonFire);
    pc().Button_LoadBullet(4);
    b.ClickButton();
    EXPECT_EQ(eng::log::count("開火！"), 1);
    EXPECT_EQ(pc().bulletHE_G, 2);
    EXPECT_FALSE(scene.tank.boxOpen());
}

TEST_F(UIButtonPressTest, ClicksOnHoldButtonsDoNothing) {
    game::UIButtonPress& b = button(game::children::kButtonML);
    pc().Button_LoadBullet(1);
    b.ClickButton();
    EXPECT_FALSE(scene.tank.boxOpen());
    EXPECT_FALSE(eng::log::contains("開火！"));
    EXPECT_FLOAT_EQ(tankX(), 0);
}

} // namespace
