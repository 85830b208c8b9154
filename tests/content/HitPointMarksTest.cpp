// Hit points readable without colour: the light edge under a black shield, and the numbers the
// player can switch on from the pause panel, saved under their own key.
#include "PlaySession.h"
#include "content/Templates.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/SpriteRenderer.h"
#include "game/blocks/BlockHP.h"

#include <gtest/gtest.h>

namespace {

using test::PlaySession;

// What a block shows of its hit points: the digit sprites drawn, left to right, and the edge.
struct Marks {
    // Empty when neither digit sprite is enabled, which is how the tests recognise that the number
    // is hidden.
    std::string digits;
    bool edge;
};

// Reads what is drawn, not the hit point count, so it also catches a block that was not redrawn.
// The block must have these children, because the lookups are used without a null check.
Marks marksOf(eng::GameObject& block) {
    Marks m{"", false};
    for (const char* name : {"HPTens", "HPOnes"}) {
        auto* sprite = block.transform().find(name)->gameObject().getComponent<eng::SpriteRenderer>();
        // Drops the prefix, so "digit7" adds "7". Tens come before ones: sprites 1 and 2 read
        // "12", while a hidden tens sprite leaves a single digit.
        if (sprite->enabled()) m.digits += sprite->sprite.substr(std::string("digit").size());
    }
    auto* edge = block.transform().find("Block_OutSide")->find("ShieldEdge");
    m.edge = edge->gameObject().getComponent<eng::SpriteRenderer>()->enabled();
    return m;
}

struct HitPointMarksTest : ::testing::Test {
    PlaySession s;
    eng::PreferenceStore& store() { return *s.world().service<eng::PreferenceStore>(); }
    // The level is an index into the block templates, and 0 hit points keeps the block's own
    // count. An override is written before the frame runs, so the block's start already sees it
    // when it sets the marks.
    eng::GameObject& block(size_t level, int hitPoints = 0) {
        eng::GameObject& b = s.world().instantiate(content::templates().blocks[level], {0, 1, 0}, 0);
        if (hitPoints > 0) b.getComponent<game::BlockHP>()->blockHP = hitPoints;
        s.frames(1);
        return b;
    }
};

TEST_F(HitPointMarksTest, ByDefaultOnlyTheBlackShieldGetsItsEdge) {
    // The fallback of -1 tells a missing key from a saved 0, which would also read as off.
    EXPECT_EQ(store().getInt("ShowBlockHP", -1), -1) << "nothing saved until the player switches";
    const struct {
        size_t level;
        bool edge;
    } cases[] = {{0, false}, {1, false}, {2, false}, {3, false}, {4, true}};
    for (const auto& c : cases) {
        const Marks m = marksOf(block(c.level));
        EXPECT_EQ(m.digits, "") << "level " << c.level;
        EXPECT_EQ(m.edge, c.edge) << "level " << c.level;
    }
}

TEST_F(HitPointMarksTest, ThePausePanelSwitchSavesTheOptionAndMarksTheBlocksOnTheField) {
    s.start();
    // Both blocks are on the field before the switch is used, so their numbers can appear only if
    // the option reaches existing blocks.
    eng::GameObject& strong = block(4);
    eng::GameObject& weak = block(1);
    s.tap("PauseButton");
    EXPECT_EQ(s.text("Off"), "HIT POINTS: OFF");
    s.tap("HitPointsButton");
    EXPECT_EQ(store().getInt("ShowBlockHP", -1), 1);
    EXPECT_TRUE(s.shown("On"));
    EXPECT_FALSE(s.shown("Off"));
    // Untouched, a level 4 block has 7 hit points and a level 1 block has 2.
    EXPECT_EQ(marksOf(strong).digits, "7");
    EXPECT_EQ(marksOf(weak).digits, "2");
    s.tap("HitPointsButton");
    // Switching off saves 0 and does not remove the key, so the fallback of -1 must not come back.
    EXPECT_EQ(store().getInt("ShowBlockHP", -1), 0);
    EXPECT_EQ(marksOf(strong).digits, "");
    EXPECT_TRUE(marksOf(strong).edge) << "the edge does not depend on the option";
}

TEST_F(HitPointMarksTest, TheNumberFollowsTheHitPointsAndTheEdgeGoesWithTheBlackShield) {
    store().setInt("ShowBlockHP", 1);
    eng::GameObject& b = block(4, 12);
    EXPECT_EQ(marksOf(b).digits, "12");
    auto* hp = b.getComponent<game::BlockHP>();
    // From 12 the damage leaves 10, 9, 5, 4 and 1. The step from 10 to 9 drops the tens digit with
    // no leading zero, and the edge goes between 5 and 4. No frame runs between the hit and the
    // reading, so Damaged has to update the marks itself.
    const struct {
        int damage;
        const char* digits;
        bool edge;
    } steps[] = {{2, "10", true}, {1, "9", true}, {4, "5", true}, {1, "4", false}, {3, "1", false}};
    for (const auto& step : steps) {
        hp->Damaged(step.damage);
        EXPECT_EQ(marksOf(b).digits, step.digits);
        EXPECT_EQ(marksOf(b).edge, step.edge) << step.digits;
    }
    EXPECT_EQ(marksOf(block(4, 250)).digits, "99") << "a count beyond two digits is capped";
}

TEST_F(HitPointMarksTest, ABlockDrawnBeforeItsFirstFrameShowsNoMarks) {
    // A wave's blocks are drawn in the frame that spawns them, before their start has run.
    eng::GameObject& b = s.world().instantiate(content::templates().blocks[0], {0, 1, 0}, 0);
    // The block is instantiated directly because the block() helper would run the frame this test
    // has to leave out.
    const Marks m = marksOf(b);
    EXPECT_EQ(m.digits, "");
    EXPECT_FALSE(m.edge);
}

TEST_F(HitPointMarksTest, AStoredValueOtherThanOneReadsAsOff) {
    // Each value is stored before a new block is spawned, so that block starts with the value
    // already in place.
    for (int stored : {0, 2, -1, 1 << 30}) {
        store().setInt("ShowBlockHP", stored);
        EXPECT_EQ(marksOf(block(3)).digits, "") << stored;
    }
}

} // namespace
