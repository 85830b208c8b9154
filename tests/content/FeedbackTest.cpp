// What a player hears and sees answer their play: hits, breaks and waves have their sounds, the
// die board covers what lies under it, pickup texts included.
#include "PlaySession.h"
#include "content/Templates.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTree.h"
#include "game/blocks/BlockHP.h"
#include "game/modes/SurviveModeController.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using test::PlaySession;

// The clip of the one-shot sound object named `name`, or "" when there is none.
std::string clipOf(PlaySession& s, std::string_view name) {
    // A missing object, a missing source and a source without a clip all end as "", so the tests
    // can compare names without checking each link first.
    eng::GameObject* o = s.world().find(name);
    auto* source = o ? o->getComponent<eng::AudioSource>() : nullptr;
    return source && source->clip ? source->clip->name : "";
}

// Relies on blocks[1] standing after one point of damage and breaking on the second, so a single
// block shows both sounds.
TEST(FeedbackTest, AHitSoundsUnlessItBreaksTheBlockWhichSoundsItsBreak) {
    PlaySession s;
    s.start();
    auto& block = s.world().instantiate(content::templates().blocks[1], {0, 1, 0}, 0);
    // Gives the new block one frame in the running game before it is damaged.
    s.frames(1);
    block.getComponent<game::BlockHP>()->Damaged(1);
    EXPECT_EQ(clipOf(s, "HitSound"), "hit");
    EXPECT_EQ(clipOf(s, "BreakSound"), "");
    block.getComponent<game::BlockHP>()->Damaged(1);
    EXPECT_EQ(clipOf(s, "BreakSound"), "block_break");
    // Two seconds at 60 frames a second, by which time both sound objects must have removed
    // themselves.
    s.frames(120);
    EXPECT_FALSE(s.shown("HitSound")) << "the sound objects go once they are over";
    EXPECT_FALSE(s.shown("BreakSound"));
}

TEST(FeedbackTest, EachArrivingWaveSounds) {
    PlaySession s;
    s.start();
    auto& survive = *s.world().find("SurviveModeController")->getComponent<game::SurviveModeController>();
    int sounded = 0;
    // Twelve seconds at 60 frames a second is the bound, so a controller that sends no waves ends
    // the loop and fails the count below. The third wave ends it early.
    for (int f = 0; f < 60 * 12 && survive.spawnTimes < 3; ++f) {
        const int before = survive.spawnTimes;
        s.frames(1);
        // The sound is looked for in the very frame in which the count moves. The comparison adds
        // 1 for a wave heard and 0 for a silent one.
        if (survive.spawnTimes != before) sounded += clipOf(s, "WaveSound") == "wave";
    }
    EXPECT_EQ(survive.spawnTimes, 3);
    EXPECT_EQ(sounded, 3);
}

TEST(FeedbackTest, TheDieBoardIsDrawnOverAPickupText) {
    PlaySession s;
    s.start();
    auto& gold = s.world().instantiate(content::templates().goldBlocks[0], {0, 1, 0}, 0);
    s.frames(1);
    // One point of damage breaks the gold block, and the following frame lets its pickup text
    // appear.
    gold.getComponent<game::BlockHP>()->Damaged(1);
    s.frames(1);
    eng::GameObject* pickup = s.world().find("GetAmmoText");
    ASSERT_NE(pickup, nullptr);
    // The board is still hidden, so it is reached through its parent's transform and switched on
    // before the drawing order is taken.
    s.world().find("BoardsUI")->transform().find("DieBoard")->gameObject().setActive(true);
    const std::vector<eng::Graphic*> order = eng::graphicsInDrawingOrder(s.world());
    // Gives an object's place in the drawing order, where a smaller number is drawn earlier and so
    // lies beneath. An object without a graphic in the list gives the list's size.
    const auto at = [&](const eng::GameObject& o) {
        return std::find_if(order.begin(), order.end(),
                            [&](eng::Graphic* g) { return &g->gameObject() == &o; }) -
               order.begin();
    };
    EXPECT_LT(at(*pickup), at(*s.world().find("DieBoard")));
}

} // namespace
