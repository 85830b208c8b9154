/*
 * Exercises a blast whose circle collider starts at radius 0, grows by 0.1 a frame and is removed
 * by the first frame that finds the radius above the range. Blocks it touches lose the damage once
 * per blast, and grass is removed. Most tests clone targets around the origin, step past the
 * blast's lifetime and read the hit points through handles, which turn false once an object is
 * gone. The repeated contact is made by calling the callback directly, without the physics.
 */
#include "game/shells/Explosion.h"

#include "tests/game_blocks/GameFixture.h"

namespace {

using gametest::GameScene;

class ExplosionTest : public GameScene {
  protected:
    eng::Template effect = gametest::marker("blastEffect");
    eng::Template block = gametest::blockTemplate("block", {.hp = 5});
    eng::Template grass = gametest::taggedBox("grass", game::tags::kGrass, {0.1f, 0.1f});

    // The 3 given to the collider differs from the starting radius of 0, so a blast that failed to
    // reset it would be noticed. The effect is passed by address and therefore lives in the
    // fixture.
    eng::Template blastWith(float range, int damage) {
        return {"blast", [this, range, damage](eng::GameObject& root) {
                    root.addComponent<eng::CircleCollider>().radius = 3; // replaced at creation
                    auto& e = root.addComponent<game::Explosion>();
                    e.effectOBJ = &effect;
                    e.range = range;
                    e.damage = damage;
                }};
    }

    // Hit points left; a block that is gone reads as -1000.
    static int hp(const eng::ObjectHandle& b) {
        return b ? b->getComponent<game::BlockHP>()->blockHP : -1000;
    }
};

TEST_F(ExplosionTest, CreationStartsFromNothingAndShowsTheEffectOnceWhereTheBlastIs) {
    eng::Template t = blastWith(0.6f, 1);
    auto& blast = *clone(t, {1, 2, 0}, 45).getComponent<game::Explosion>();
    ASSERT_TRUE(blast.col);
    EXPECT_EQ(blast.col->radius, 0);
    // The effect is made by the clone itself, before any frame; the three frames below must not
    // add a second one.
    ASSERT_EQ(count("blastEffect"), 1);
    EXPECT_EQ(firstNamed("blastEffect")->transform().position(), (eng::Vec3{1, 2, 0}));
    EXPECT_NEAR(firstNamed("blastEffect")->transform().rotation(), 45, 1e-4f);
    step(3);
    EXPECT_EQ(count("blastEffect"), 1);
}

TEST_F(ExplosionTest, GrowsOneTenthPerFrameUntilPastItsRangeThenGoes) {
    eng::Template t = blastWith(0.6f, 1);
    auto& blast = *clone(t).getComponent<game::Explosion>();
    eng::ObjectHandle object = blast.gameObject().handle();
    // Frame 7 still finds a radius of about 0.6, not above the range, and grows it to 0.7. Frame 8
    // finds 0.7 and removes the blast instead of growing it.
    for (int frame = 1; frame <= 7; ++frame) {
        step();
        ASSERT_TRUE(object) << "frame " << frame;
        EXPECT_NEAR(blast.col->radius, 0.1f * static_cast<float>(frame), 1e-5f);
    }
    step();
    EXPECT_FALSE(object) << "the first frame that finds the radius above the range removes it";
}

TEST_F(ExplosionTest, DamagesEveryTouchedBlockOnceAndRemovesGrass) {
    // Blocks reach 0.2 from their centre, so the nearest faces lie 0.1, 0.4 and 1.3 away. The
    // radius peaks at 0.7, which covers the first two and leaves the third at full hit points.
    eng::ObjectHandle near = clone(block, {0.3f, 0, 0}).handle();
    eng::ObjectHandle far = clone(block, {0, 0.6f, 0}).handle();
    eng::ObjectHandle outside = clone(block, {0, -1.5f, 0}).handle();
    eng::ObjectHandle tuft = clone(grass, {-0.3f, 0.1f, 0}).handle();
    eng::Template t = blastWith(0.6f, 2);
    clone(t);
    step(12);
    EXPECT_EQ(count("blast"), 0);
    EXPECT_EQ(hp(near), 3);
    EXPECT_EQ(hp(far), 3);
    EXPECT_EQ(hp(outside), 5);
    EXPECT_FALSE(tuft);
}

TEST_F(ExplosionTest, ContactEnteredTwiceStillDamagesOnce) {
    // Placed far from the blast and never stepped, so the two calls below are the only contacts.
    eng::ObjectHandle b = clone(block, {3, 3, 0}).handle();
    eng::Template t = blastWith(0.6f, 1);
    auto& blast = *clone(t).getComponent<game::Explosion>();
    auto& collider = *b->getComponent<eng::BoxCollider>();
    blast.onContactEnter(collider);
    blast.onContactEnter(collider);
    EXPECT_EQ(hp(b), 4);
}

TEST_F(ExplosionTest, TwoBlastsReachingOneBlockEachDamageItOnce) {
    eng::ObjectHandle b = clone(block, {0, 0, 0}).handle();
    eng::Template t = blastWith(0.6f, 1);
    // Each blast is 0.2 from the nearest face, so both reach the block: 5 - 1 - 1 = 3. The
    // once-only rule belongs to a blast, not to the block.
    clone(t, {-0.4f, 0, 0});
    clone(t, {0.4f, 0, 0});
    step(12);
    EXPECT_EQ(hp(b), 3);
}

TEST_F(ExplosionTest, RangeZeroGrowsOnceAndDamagesWhatThatSmallCircleTouches) {
    // Block faces 0.05 and 0.15 from the centre: only the first is inside radius 0.1.
    eng::ObjectHandle touched = clone(block, {0.25f, 0, 0}).handle();
    eng::ObjectHandle missed = clone(block, {0, -0.35f, 0}).handle();
    eng::Template t = blastWith(0, 1);
    auto& blast = *clone(t).getComponent<game::Explosion>();
    eng::ObjectHandle object = blast.gameObject().handle();
    step();
    ASSERT_TRUE(object);
    EXPECT_NEAR(blast.col->radius, 0.1f, 1e-6f);
    // The radius grew in this frame, but the contact it causes is delivered in the next one, the
    // same frame that removes the blast.
    EXPECT_EQ(hp(touched), 5);
    step();
    EXPECT_FALSE(object);
    EXPECT_EQ(hp(touched), 4);
    EXPECT_EQ(hp(missed), 5);
}

TEST_F(ExplosionTest, PausedBlastKeepsItsRadiusAndLivesUntilPlayResumes) {
    eng::Template t = blastWith(0.3f, 1);
    auto& blast = *clone(t).getComponent<game::Explosion>();
    eng::ObjectHandle object = blast.gameObject().handle();
    step(2);
    const float r = blast.col->radius;
    world.time().setTimeScale(0);
    // A radius of about 0.2 is still below the range, so after the pause the blast has to go on
    // growing before it can be removed.
    step(100);
    ASSERT_TRUE(object);
    EXPECT_EQ(blast.col->radius, r);
    world.time().setTimeScale(1);
    step(10);
    EXPECT_FALSE(object);
}

TEST_F(ExplosionTest, BlockDestroyedByTheBlastIsLeftAlone) {
    eng::Template weak = gametest::blockTemplate("weak", {.hp = 1});
    // One hit point against one damage destroys the block at first contact, while the blast keeps
    // growing over the same spot. The block has to be cloned before the score keeper is added for
    // the zero score below to hold.
    eng::ObjectHandle b = clone(weak, {0.3f, 0, 0}).handle();
    game::ScoreManager& score = addScoreKeeper();
    eng::Template t = blastWith(0.6f, 1);
    clone(t);
    step(12);
    EXPECT_FALSE(b);
    EXPECT_EQ(score.ScoreThis, 0) << "no score keeper existed when the block was made";
}

} // namespace
