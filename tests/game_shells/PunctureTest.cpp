/*
 * Exercises a strike that moves along its own up axis by 0.2 units a frame, is stopped by nothing
 * it meets, and disappears when its time runs out. A block loses the damage once per strike,
 * whichever contact callback reports it first, and gets one effect at its own position. A free
 * wall gets an effect at the strike's position on every entry, a side wall gets none, and grass is
 * removed. Tests either let the strike fly through targets or call the contact callbacks by hand
 * to fix their order.
 */
#include "game/shells/Puncture.h"

#include "tests/game_blocks/GameFixture.h"

#include <algorithm>

namespace {

using gametest::GameScene;

class PunctureTest : public GameScene {
  protected:
    eng::Template effect = gametest::marker("hitEffect");
    eng::Template block = gametest::blockTemplate("block", {.hp = 5});
    eng::Template narrowBlock = gametest::blockTemplate("block", {.hp = 5, .size = 0.2f});
    eng::Template grass = gametest::taggedBox("grass", game::tags::kGrass, {0.1f, 0.1f});
    eng::Template freeWall = gametest::taggedBox("freeWall", game::tags::kFreeWall, {4, 0.1f});
    eng::Template sideWall = gametest::taggedBox("sideWall", game::tags::kSideWall, {0.1f, 4});

    // The 3 by 3 capsule differs from the size expected after creation, so a missing resize would
    // show. The effect is passed by address and has to outlive the strike's use of it.
    eng::Template strikeWith(float range, float time, int damage = 1) {
        return {"strike", [this, range, time, damage](eng::GameObject& root) {
                    root.addComponent<eng::CapsuleCollider>().size = {3, 3}; // replaced at creation
                    auto& p = root.addComponent<game::Puncture>();
                    p.effectOBJ = &effect;
                    p.range = range;
                    p.time = time;
                    p.damage = damage;
                }};
    }

    // Hit points left; a block that is gone reads as -1000.
    static int hp(const eng::ObjectHandle& b) {
        return b ? b->getComponent<game::BlockHP>()->blockHP : -1000;
    }
    // Positions come in the order of world.objects(). The free wall test reads the newest effect
    // at the last index, while the side-by-side test sorts them because contact order does not
    // matter there.
    std::vector<eng::Vec3> effectPositions() {
        std::vector<eng::Vec3> at;
        for (eng::GameObject* o : world.objects())
            if (o->name() == "hitEffect") at.push_back(o->transform().position());
        return at;
    }
};

TEST_F(PunctureTest, CapsuleIsRangeWideAndThreeQuartersLongAndNoEffectAtCreation) {
    eng::Template t = strikeWith(0.4f, 1);
    auto& strike = *clone(t).getComponent<game::Puncture>();
    ASSERT_TRUE(strike.col);
    // The width equals the range passed in, and the length is 0.75.
    EXPECT_EQ(strike.col->size, (eng::Vec2{0.4f, 0.75f}));
    EXPECT_EQ(count("hitEffect"), 0);
}

TEST_F(PunctureTest, PassingThroughABlockDamagesItOnceWithOneEffect) {
    eng::ObjectHandle b = clone(block, {1, 1, 0}).handle();
    eng::Template t = strikeWith(0.4f, 1);
    // Heading 45 degrees to the right of up passes straight through the block at (1, 1).
    eng::GameObject& strike = clone(t, {0, 0, 0}, 315);
    eng::ObjectHandle object = strike.handle();
    // Thirty frames cover 6 units, ending near (4.2, 4.2), well past the block and still within
    // the strike's one second.
    step(30);
    ASSERT_TRUE(object);
    EXPECT_GT(object->transform().position().y, 2) << "the strike went on through";
    EXPECT_EQ(hp(b), 4);
    ASSERT_EQ(effectPositions().size(), 1u);
    // Exact equality holds because the effect takes the block's position and not a point of
    // contact.
    EXPECT_EQ(effectPositions()[0], (eng::Vec3{1, 1, 0}));
}

TEST_F(PunctureTest, BlockFirstReportedAtStayOrExitIsDamagedThenAndNeverAgain) {
    eng::Template t = strikeWith(0.4f, 1);
    // 1 stands for a first report through stay, 2 through exit. The three calls that follow must
    // all find the block already recorded.
    for (int first : {1, 2}) {
        eng::ObjectHandle b = clone(block, {5, 5, 0}).handle();
        auto& strike = *clone(t).getComponent<game::Puncture>();
        auto& collider = *b->getComponent<eng::BoxCollider>();
        if (first == 1)
            strike.onContactStay(collider);
        else
            strike.onContactExit(collider);
        EXPECT_EQ(hp(b), 4);
        EXPECT_EQ(effectPositions().size(), 1u);
        strike.onContactEnter(collider);
        strike.onContactStay(collider);
        strike.onContactExit(collider);
        EXPECT_EQ(hp(b), 4);
        EXPECT_EQ(effectPositions().size(), 1u);
        // Block, strike and effects are all cleared before the next round, which again expects
        // exactly one effect in the world.
        world.destroy(*b.get());
        world.destroy(strike.gameObject());
        for (eng::GameObject* o : world.objects())
            if (o->name() == "hitEffect") world.destroy(*o);
        step();
    }
}

TEST_F(PunctureTest, TwoBlocksSideBySideAcrossItsWidthAreEachDamagedOnceWithTheirOwnEffect) {
    // The blocks span x from -0.22 to -0.02 and from 0.02 to 0.22, so a strike 0.4 wide, centred
    // on 0, overlaps both at the same time.
    eng::ObjectHandle left = clone(narrowBlock, {-0.12f, 1, 0}).handle();
    eng::ObjectHandle right = clone(narrowBlock, {0.12f, 1, 0}).handle();
    eng::Template t = strikeWith(0.4f, 1);
    clone(t);
    step(20);
    EXPECT_EQ(hp(left), 4);
    EXPECT_EQ(hp(right), 4);
    std::vector<eng::Vec3> at = effectPositions();
    ASSERT_EQ(at.size(), 2u);
    std::sort(at.begin(), at.end(), [](eng::Vec3 a, eng::Vec3 b) { return a.x < b.x; });
    EXPECT_EQ(at[0], left->transform().position());
    EXPECT_EQ(at[1], right->transform().position());
}

TEST_F(PunctureTest, EveryEntryIntoAFreeWallShowsAnEffectAtTheStrikeAndTheStrikeGoesOn) {
    eng::GameObject& wall = clone(freeWall, {0, 1, 0});
    eng::Template t = strikeWith(0.4f, 1);
    eng::GameObject& strike = clone(t);
    eng::ObjectHandle object = strike.handle();
    step(20);
    ASSERT_TRUE(object);
    EXPECT_GT(object->transform().position().y, 3) << "the wall did not stop it";
    ASSERT_EQ(effectPositions().size(), 1u);
    // The wall's lower face is at 0.95 and the capsule reaches ahead of its centre, so the
    // strike's own position is still below 1 when it enters.
    EXPECT_LT(effectPositions()[0].y, 1.0f) << "shown where the strike was when it entered";

    auto& p = *strike.getComponent<game::Puncture>();
    auto& collider = *wall.getComponent<eng::BoxCollider>();
    // One effect from the flight and two from these calls make three; the strike remembers blocks
    // but not walls.
    p.onContactEnter(collider);
    p.onContactEnter(collider);
    EXPECT_EQ(effectPositions().size(), 3u) << "no once-only rule for walls";
    EXPECT_EQ(effectPositions()[2], strike.transform().position());
}

TEST_F(PunctureTest, SideWallsHaveNoEffectAndGrassIsRemoved) {
    // The wall stands upright along the path and spans y from -1 to 3, so the strike starts inside
    // it. Reaching 20 × 0.2 = 4 shows that it was not slowed either.
    clone(sideWall, {0, 1, 0});
    eng::ObjectHandle tuft = clone(grass, {0, 1.5f, 0}).handle();
    eng::Template t = strikeWith(0.4f, 1);
    eng::ObjectHandle object = clone(t).handle();
    step(20);
    ASSERT_TRUE(object);
    EXPECT_NEAR(object->transform().position().y, 4, 1e-3f);
    EXPECT_EQ(effectPositions().size(), 0u);
    EXPECT_FALSE(tuft);
}

TEST_F(PunctureTest, LivesItsTimeAndTimeZeroRemovesItRightAway) {
    eng::Template zero = strikeWith(0.4f, 0);
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        world.time().setTimeScale(scale);
        step();
        eng::ObjectHandle gone = clone(zero).handle();
        step();
        EXPECT_FALSE(gone) << "gone in the frame of its start, paused or not";
    }
    // Undoes the scale of 0 left by the loop; otherwise the half-second strike below would never
    // age.
    world.time().setTimeScale(1);
    step();

    eng::Template half = strikeWith(0.4f, 0.5f);
    eng::ObjectHandle lives = clone(half).handle();
    // The strike must outlast 28 frames and be gone after 32, a window around its half second.
    step(28);
    EXPECT_TRUE(lives);
    step(4);
    EXPECT_FALSE(lives);
}

TEST_F(PunctureTest, PausedStrikeStandsStill) {
    eng::Template t = strikeWith(0.4f, 1);
    eng::GameObject& strike = clone(t, {0, 0, 0}, 90);
    eng::ObjectHandle object = strike.handle();
    step();
    // A rotation of 90 degrees turns up into -x, so one frame of travel gives -0.2.
    EXPECT_NEAR(strike.transform().position().x, -0.2f, 1e-5f) << "it travels along its own up axis";
    world.time().setTimeScale(0);
    const eng::Vec3 at = strike.transform().position();
    // Half a second runs out within 32 frames, so 200 frames are far more than this strike's one
    // second: the pause has to hold its lifetime as well as its motion.
    step(200);
    ASSERT_TRUE(object);
    EXPECT_EQ(strike.transform().position(), at);
}

} // namespace
