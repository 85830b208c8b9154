// The button behaviour table of Button.h and UiSystem.h, driven through real Input pointer actions.
#include "engine/ui/Button.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {
using namespace ui_test;
using eng::Vec2;

// Tests place images in a UiScene, feed down, move and up actions to scene.frame, and compare what
// button callbacks and PointerRecorders wrote to a shared log. The log keeps order, so a test
// checks sequence as well as presence. An object that took the press stays the receiver until the
// release, wherever the pointer goes, while a click also needs the release to land over it. Points
// are in reference pixels with y counted up from the bottom.
constexpr Vec2 kOn{360, 640};
constexpr Vec2 kOnToo{440, 670};
constexpr Vec2 kOff{100, 100};

// The outer list holds frames and the inner one the actions of a single frame, so a case can
// choose whether a press and its release share a frame. interactable comes last so that cases can
// leave it out.
struct ButtonCase {
    const char* name;
    std::vector<std::vector<UiScene::Action>> frames;
    Log expected;
    bool interactable = true;
};

class ButtonTable : public testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonTable, ReportsWhatTheTableSays) {
    const ButtonCase& c = GetParam();
    UiScene scene;
    Log log;
    // Centred on (360, 640) at 200 x 100, the button covers x 260 to 460 and y 590 to 690: kOnToo
    // at (440, 670) is still inside, kOff is not.
    eng::GameObject& o = scene.image("Fire", kOn, {200, 100});
    auto& b = o.addComponent<eng::Button>();
    b.interactable = c.interactable;
    b.onPress.push_back([&] { log.push_back("press"); });
    b.onRelease.push_back([&] { log.push_back("release"); });
    b.onClick.push_back([&] { log.push_back("click"); });
    // The recorder sits on the same object as the button, so the log shows how the two interleave:
    // press comes before Fire:down, and click comes last, after Fire:up.
    o.addComponent<PointerRecorder>(log);
    for (const auto& f : c.frames)
        scene.frame(f);
    EXPECT_EQ(log, c.expected);
}

// A release outside yields an exit first, even when no move was reported before it. Coming back
// over the button while held restores the click and logs nothing by itself. A button that is not
// interactable silences its own callbacks only; the recorder beside it still hears down and up.
// The names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Button, ButtonTable,
    testing::Values(ButtonCase{"PressAndReleaseOver",
                               {{down(kOn)}, {up(kOn)}},
                               {"press", "Fire:down", "release", "Fire:up", "click"}},
                    ButtonCase{"PressAndReleaseInOneFrame",
                               {{down(kOn), up(kOn)}},
                               {"press", "Fire:down", "release", "Fire:up", "click"}},
                    ButtonCase{"HoldAndWanderInside",
                               {{down(kOn)}, {move(kOnToo)}, {move(kOn)}, {up(kOnToo)}},
                               {"press", "Fire:down", "release", "Fire:up", "click"}},
                    ButtonCase{"ReleaseOutside",
                               {{down(kOn)}, {move(kOff)}, {up(kOff)}},
                               {"press", "Fire:down", "Fire:exit", "release", "Fire:up"}},
                    ButtonCase{"ReleaseOutsideWithoutMoving",
                               {{down(kOn)}, {up(kOff)}},
                               {"press", "Fire:down", "Fire:exit", "release", "Fire:up"}},
                    ButtonCase{"LeaveAndComeBack",
                               {{down(kOn)}, {move(kOff)}, {move(kOn)}, {up(kOn)}},
                               {"press", "Fire:down", "Fire:exit", "release", "Fire:up", "click"}},
                    ButtonCase{"DownElsewhereUpOver", {{down(kOff)}, {move(kOn)}, {up(kOn)}}, {}},
                    ButtonCase{"HoverOnly", {{move(kOn)}, {move(kOnToo)}}, {}},
                    ButtonCase{"TwoTaps",
                               {{down(kOn)}, {up(kOn)}, {down(kOn)}, {up(kOn)}},
                               {"press", "Fire:down", "release", "Fire:up", "click", "press", "Fire:down",
                                "release", "Fire:up", "click"}},
                    ButtonCase{"NotInteractable", {{down(kOn)}, {up(kOn)}}, {"Fire:down", "Fire:up"}, false}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

TEST(PointerDelivery, PanelGetsOneExitWhenThePointerLeavesWhileHeld) {
    UiScene scene;
    Log log;
    scene.image("Panel", kOn, {300, 300}).addComponent<PointerRecorder>(log);
    scene.frame({down(kOn)});
    // The panel ends at x 210 and 510, so this point and the two after it are all outside: only
    // the first crossing may report an exit, yet the release still goes to the panel.
    scene.frame({move(kOff)});
    scene.frame({move({50, 60})});
    scene.frame({move({700, 1200})});
    scene.frame({up({700, 1200})});
    EXPECT_EQ(log, (Log{"Panel:down", "Panel:exit", "Panel:up"}));
}

TEST(PointerDelivery, HoveringOutGivesExitWithoutAPress) {
    UiScene scene;
    Log log;
    scene.image("Panel", kOn, {300, 300}).addComponent<PointerRecorder>(log);
    // All four moves arrive in one frame and are still handled one by one; the second kOff finds
    // the pointer already outside and adds no exit.
    scene.frame({move(kOn), move(kOnToo), move(kOff), move(kOff)});
    EXPECT_EQ(log, (Log{"Panel:exit"}));
}

TEST(PointerDelivery, ReleaseOverAnotherButtonClicksNeither) {
    UiScene scene;
    Log log;
    for (auto [name, at] : {std::pair{"A", Vec2{200, 640}}, std::pair{"B", Vec2{520, 640}}}) {
        auto& b = scene.image(name, at, {150, 150}).addComponent<eng::Button>();
        // The callback runs long after this loop pass has ended, so n holds its own copy of the
        // name; log outlives the clicks and is taken by reference.
        b.onClick.push_back([&log, n = std::string(name)] { log.push_back(n + ":click"); });
        b.onRelease.push_back([&log, n = std::string(name)] { log.push_back(n + ":release"); });
    }
    // A spans x 125 to 275 and B 445 to 595. A took the press, so it gets the release; B never saw
    // a press and stays silent.
    scene.frame({down({200, 640})});
    scene.frame({move({520, 640})});
    scene.frame({up({520, 640})});
    EXPECT_EQ(log, (Log{"A:release"}));
}

TEST(PointerDelivery, TapOnAButtonsIconPressesTheButton) {
    UiScene scene;
    Log log;
    eng::GameObject& button = scene.image("Pause", kOn, {160, 160});
    auto& b = button.addComponent<eng::Button>();
    b.onClick.push_back([&] { log.push_back("click"); });
    scene.image("Icon", {0, 0}, {120, 120}, &button.transform()).getComponent<eng::Image>()->sprite =
        "icon_pause";

    // The raw hit is the topmost graphic, the icon. pointerTarget then climbs from it to the
    // parent that has pointer behaviour, which is how the tap reaches the button.
    EXPECT_EQ(scene.ui.hitTest(scene.screen(kOn))->name(), "Icon");
    EXPECT_EQ(scene.ui.pointerTarget(scene.screen(kOn)), &button);
    scene.frame({down(kOn)});
    scene.frame({up(kOn)});
    EXPECT_EQ(log, (Log{"click"}));
}

TEST(PointerDelivery, ChildWithItsOwnBehaviourKeepsThePointer) {
    UiScene scene;
    Log log;
    eng::GameObject& panel = scene.image("Panel", kOn, {400, 400});
    panel.addComponent<PointerRecorder>(log);
    // The climb stops at the first object with pointer behaviour, so the panel's recorder, though
    // also under the pointer, hears nothing.
    scene.image("Knob", {0, 0}, {100, 100}, &panel.transform()).addComponent<PointerRecorder>(log);
    scene.frame({down(kOn), up(kOn)});
    EXPECT_EQ(log, (Log{"Knob:down", "Knob:up"}));
}

TEST(PointerDelivery, ClickThatDestroysItsButtonEndsCleanly) {
    UiScene scene;
    Log log;
    eng::GameObject& o = scene.image("Close", kOn, {200, 100});
    auto& b = o.addComponent<eng::Button>();
    // Release is reported before click, so the object is destroyed in the middle of its own
    // delivery and the click that would follow must be dropped.
    b.onRelease.push_back([&] { scene.world.destroy(o); });
    b.onClick.push_back([&] { log.push_back("click"); });
    // The second tap is queued in the same frame, before endFrame runs, so it meets an object that
    // is destroyed but whose frame is not yet over.
    scene.frame({down(kOn), up(kOn), down(kOn), up(kOn)});
    scene.world.endFrame();
    scene.frame({down(kOn), up(kOn)});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(scene.ui.hitTest(scene.screen(kOn)), nullptr);
}

TEST(PointerDelivery, ObjectHiddenWhilePressedGetsNoUpAndNoClick) {
    UiScene scene;
    Log log;
    eng::GameObject& o = scene.image("Menu", kOn, {200, 100});
    o.addComponent<PointerRecorder>(log);
    auto& b = o.addComponent<eng::Button>();
    // Hiding the object during its press ends the press: the later release finds no receiver,
    // although the pointer is still at the same spot.
    b.onPress.push_back([&] { o.setActive(false); });
    b.onClick.push_back([&] { log.push_back("click"); });
    scene.frame({down(kOn)});
    scene.frame({up(kOn)});
    EXPECT_EQ(log, (Log{"Menu:down"}));
}

TEST(PointerDelivery, EventCarriesTopLeftWindowPixelsAndReferencePixels) {
    // A square window makes the two coordinate systems differ: the scale is 1000 / 1280 = 0.78125
    // with bars of 218.75 at the sides, so x 360 becomes 218.75 + 281.25 = 500.
    UiScene scene(1000, 1000);
    struct Probe final : eng::Component {
        eng::PointerEvent seen{};
        void onPointerDown(const eng::PointerEvent& e) override { seen = e; }
    };
    auto& probe = scene.image("Panel", {360, 640}, {720, 1280}).addComponent<Probe>();
    scene.frame({down({360, 320})});
    EXPECT_NEAR(probe.seen.reference.x, 360, 1e-3);
    EXPECT_NEAR(probe.seen.reference.y, 320, 1e-3);
    EXPECT_NEAR(probe.seen.screen.x, 500, 1e-3);
    EXPECT_NEAR(probe.seen.screen.y, 750, 1e-3); // 320 of 1280 up from the bottom is 750 of 1000 down
}

} // namespace
