// Toggles flip on click; a group keeps exactly one on and reports the change in order.
#include "engine/ui/Toggle.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {
using namespace ui_test;

// Makes count toggles named group plus index and records their changes in log. The toggles live in
// the scene and the callbacks hold log by reference, so both must stay alive while a toggle can
// still report.
struct Group {
    explicit Group(UiScene& scene, eng::GameObject& canvas, const std::string& group, int count, Log& log) {
        for (int i = 0; i < count; ++i) {
            const std::string name = group + std::to_string(i);
            // The step of 150 against a width of 100 leaves 50 between neighbours: index 2 sits at
            // x 400.
            auto& t = scene
                          .image(name, {100.0f + 150.0f * static_cast<float>(i), 300}, {100, 100},
                                 &canvas.transform())
                          .addComponent<eng::Toggle>();
            t.group = group;
            // name is copied because it dies with this loop pass.
            t.onValueChanged.push_back(
                [&log, name](bool on) { log.push_back(name + (on ? ":on" : ":off")); });
            toggles.push_back(&t);
        }
    }
    int onCount() const {
        int n = 0;
        for (auto* t : toggles)
            n += t->isOn() ? 1 : 0;
        return n;
    }
    std::vector<eng::Toggle*> toggles;
};

TEST(Toggle, GroupKeepsExactlyOneOn) {
    UiScene scene;
    Log log;
    Group g(scene, *scene.canvas, "lang", 3, log);
    // A silent start, or "lang0:on" would come first in the log.
    g.toggles[0]->setIsOnWithoutNotify(true);
    // The repeated 2 and 1 click a toggle that is already on, so six clicks make four changes and
    // eight log entries.
    for (int pick : {1, 2, 2, 0, 1, 1}) {
        g.toggles[static_cast<size_t>(pick)]->click();
        EXPECT_EQ(g.onCount(), 1);
        EXPECT_TRUE(g.toggles[static_cast<size_t>(pick)]->isOn());
    }
    // Others report off before the new one reports on; clicking the one that is on changes nothing.
    EXPECT_EQ(log, (Log{"lang0:off", "lang1:on", "lang1:off", "lang2:on", "lang2:off", "lang0:on",
                        "lang0:off", "lang1:on"}));
}

TEST(Toggle, GroupIsPerCanvas) {
    UiScene scene;
    Log log;
    eng::GameObject& other = scene.addCanvas("Other", 1);
    Group a(scene, *scene.canvas, "mode", 2, log);
    // Same group name as a, so only the canvas tells the two groups apart.
    Group b(scene, other, "mode", 2, log);
    a.toggles[0]->click();
    b.toggles[1]->click();
    EXPECT_TRUE(a.toggles[0]->isOn());
    EXPECT_TRUE(b.toggles[1]->isOn());
    a.toggles[1]->click();
    EXPECT_FALSE(a.toggles[0]->isOn());
    EXPECT_TRUE(b.toggles[1]->isOn());
}

TEST(Toggle, HiddenMemberOfTheGroupIsTurnedOffToo) {
    UiScene scene;
    Log log;
    Group g(scene, *scene.canvas, "page", 2, log);
    g.toggles[0]->setIsOn(true);
    // onCount goes through the stored pointers and still counts the hidden toggle; if it stayed
    // on, the count below would be 2.
    g.toggles[0]->gameObject().setActive(false);
    g.toggles[1]->click();
    EXPECT_EQ(g.onCount(), 1);
}

TEST(Toggle, UngroupedToggleFlipsBothWays) {
    UiScene scene;
    Log log;
    Group g(scene, *scene.canvas, "", 1, log);
    g.toggles[0]->click();
    g.toggles[0]->click();
    g.toggles[0]->setIsOn(false); // no change, no report
    EXPECT_EQ(log, (Log{"0:on", "0:off"}));
}

TEST(Toggle, TapOnTheToggleFlipsIt) {
    UiScene scene;
    Log log;
    Group g(scene, *scene.canvas, "", 1, log);
    scene.frame({down({100, 300}), up({100, 300})});
    EXPECT_TRUE(g.toggles[0]->isOn());
    scene.frame({down({100, 300})});
    // The release lands far outside the image, so this is no tap; a flip would turn the toggle
    // off.
    scene.frame({up({600, 900})});
    EXPECT_TRUE(g.toggles[0]->isOn());
}

} // namespace
