// Several fingers at once: each button and panel follows the finger that pressed it.
#include "engine/ui/Button.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {
using namespace ui_test;
using eng::Vec2;

// Plays scripted pointer actions into a scene with two buttons and compares the exact order of
// what the buttons heard. Each inner list of a case is one frame, handed to the scene in turn, so
// a press and its release may share a frame or be spread over several. Button callbacks and raw
// pointer calls go into one log, which lets an expected list fix the order between the two kinds.
// The two plain tests after the table cover finger numbers out of range and a forced release.
constexpr Vec2 kDrive{150, 130};
constexpr Vec2 kFire{600, 130};
// Far from both 140-unit buttons, which sit at y 130, so a pointer here is over neither.
constexpr Vec2 kAway{360, 900};

// Two buttons whose press, release and click are written to the log, with their pointer calls.
struct TwoButtons {
    // The callbacks added here keep this, so the object must stay where it was built for as long
    // as the scene delivers pointers to it.
    explicit TwoButtons(UiScene& scene) {
        add(scene, "Drive", kDrive);
        add(scene, "Fire", kFire);
    }
    void add(UiScene& scene, const std::string& name, Vec2 at) {
        eng::GameObject& o = scene.image(name, at, {140, 140});
        auto& b = o.addComponent<eng::Button>();
        // The name is copied into each callback because the parameter refers to a temporary string
        // that is gone once add returns.
        b.onPress.push_back([this, name] { log.push_back(name + ":press"); });
        b.onRelease.push_back([this, name] { log.push_back(name + ":release"); });
        b.onClick.push_back([this, name] { log.push_back(name + ":click"); });
        o.addComponent<PointerRecorder>(log);
    }
    Log log;
};

struct TouchCase {
    const char* name;
    std::vector<std::vector<UiScene::Action>> frames;
    Log expected;
};

class Fingers : public testing::TestWithParam<TouchCase> {};

TEST_P(Fingers, EachButtonHearsOnlyTheFingerThatPressedIt) {
    UiScene scene;
    TwoButtons buttons(scene);
    for (const auto& f : GetParam().frames)
        scene.frame(f);
    // The whole list is compared, so an extra or misplaced call fails just as a missing one does.
    EXPECT_EQ(buttons.log, GetParam().expected);
}

// In the last case finger 2 goes down on Drive and then on Fire with no up between: Drive gets
// exit, release and up but no click before Fire hears its press. In the mouse case the log ends at
// Drive:click without an exit, because a mouse that lets go is still over the button, while a
// lifted finger leaves it.
INSTANTIATE_TEST_SUITE_P(
    Touch, Fingers,
    testing::Values(
        TouchCase{"HoldOneTapTheOther",
                  {{down(kDrive, 0)}, {down(kFire, 1)}, {up(kFire, 1)}, {down(kFire, 1)}, {up(kFire, 1)}},
                  {"Drive:press", "Drive:down", "Fire:press", "Fire:down", "Fire:release", "Fire:up",
                   "Fire:click", "Fire:exit", "Fire:press", "Fire:down", "Fire:release", "Fire:up",
                   "Fire:click", "Fire:exit"}},
        TouchCase{"ReleasingTheFirstFingerLeavesTheSecondsPress",
                  {{down(kDrive, 3), down(kFire, 5)}, {up(kDrive, 3)}, {move(kFire, 5)}},
                  {"Drive:press", "Drive:down", "Fire:press", "Fire:down", "Drive:release", "Drive:up",
                   "Drive:click", "Drive:exit"}},
        TouchCase{"ASecondFingerOnAHeldButtonIsIgnored",
                  {{down(kFire, 0)}, {down(kFire, 1)}, {up(kFire, 1)}, {up(kFire, 0)}},
                  {"Fire:press", "Fire:down", "Fire:release", "Fire:up", "Fire:click", "Fire:exit"}},
        TouchCase{"AnotherFingerPassingOverAHeldButtonSendsNoExit",
                  {{down(kFire, 0)}, {down(kAway, 1)}, {move(kFire, 1)}, {move(kAway, 1)}, {move(kAway, 0)}},
                  {"Fire:press", "Fire:down", "Fire:exit"}},
        TouchCase{"MouseAndFingerPressTogether",
                  {{down(kDrive)}, {down(kFire, 0), up(kFire, 0)}, {up(kDrive)}},
                  {"Drive:press", "Drive:down", "Fire:press", "Fire:down", "Fire:release", "Fire:up",
                   "Fire:click", "Fire:exit", "Drive:release", "Drive:up", "Drive:click"}},
        TouchCase{"AFingerGoingDownAgainReleasesWhatItHeld",
                  {{down(kDrive, 2)}, {down(kFire, 2)}, {up(kFire, 2)}},
                  {"Drive:press", "Drive:down", "Drive:exit", "Drive:release", "Drive:up", "Fire:press",
                   "Fire:down", "Fire:release", "Fire:up", "Fire:click", "Fire:exit"}}),
    [](const testing::TestParamInfo<TouchCase>& info) { return info.param.name; });

TEST(Fingers, FingerNumbersBeyondTheHandAreDropped) {
    UiScene scene;
    TwoButtons buttons(scene);
    // Fingers count from 0, so kMaxFingers is the first number too high.
    scene.frame({down(kFire, eng::kMaxFingers), up(kFire, eng::kMaxFingers), down(kFire, -2)});
    EXPECT_TRUE(scene.input.pointerActions().empty());
    EXPECT_TRUE(buttons.log.empty());
}

TEST(Fingers, ReleasingEverythingLetsGoOfEachHeldButtonWithoutAClick) {
    UiScene scene;
    TwoButtons buttons(scene);
    scene.frame({down(kDrive, 4), down(kFire)});
    // Drops the press lines, so the log compared below starts with the forced release.
    buttons.log.clear();
    scene.ui.releasePressed();
    // The real releases come after the forced one and must not release or click a second time;
    // only finger 4 adds a line, its exit.
    scene.frame({up(kDrive, 4), up(kFire)});
    EXPECT_EQ(buttons.log, (Log{"Fire:release", "Fire:up", "Drive:release", "Drive:up", "Drive:exit"}))
        << "the lifted finger still leaves what it was over, and nothing clicks";
}

} // namespace
