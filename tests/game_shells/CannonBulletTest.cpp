/*
 * Fires shells of the four kinds at blocks and walls and checks sprite, flight, mirroring, burst
 * and expiry. A shell is cloned and then told its kind, which selects both the sprite shown and
 * the impact left behind. Blocks and free walls make it burst after one more flight step; side
 * walls turn it round, except for HE, which bursts on the spot. Since a burst destroys the shell,
 * tests hold an object handle, which becomes empty, and count the impact markers that remain.
 * Flight covers 0.2 units a frame.
 */
#include "game/shells/CannonBullet.h"

#include "tests/game_blocks/GameFixture.h"

#include <cmath>

namespace {

using gametest::GameScene;

class CannonBulletTest : public GameScene {
  protected:
    eng::Template impactAP = gametest::marker("impactAP");
    eng::Template impactAPG = gametest::marker("impactAPG");
    eng::Template impactHE = gametest::marker("impactHE");
    eng::Template impactHEG = gametest::marker("impactHEG");
    eng::Template block = gametest::blockTemplate("block", {.hp = 3});
    eng::Template freeWall = gametest::taggedBox("freeWall", game::tags::kFreeWall, {1, 0.1f});
    eng::Template sideWall = gametest::taggedBox("sideWall", game::tags::kSideWall, {0.1f, 20});
    eng::Template shell{
        "shell", [this](eng::GameObject& root) {
            eng::World& w = root.world();
            root.setTag(game::tags::kBullet);
            root.addComponent<eng::CircleCollider>().radius = 0.1f;
            // The four sprite children are created before the shell component, in the order of the
            // kinds, so kind k is at index k - 1.
            for (std::string_view name : game::children::kShellSprites)
                w.create(std::string(name), &root.transform()).addComponent<eng::SpriteRenderer>();
            auto& b = root.addComponent<game::CannonBullet>();
            b.AP = &impactAP;
            b.APG = &impactAPG;
            b.HE = &impactHE;
            b.HEG = &impactHEG;
        }};

    // Fired as the tank does it: clone, then tell the clone its kind through _ins.
    game::CannonBullet& fire(int kind, eng::Vec3 at = {}, float heading = 0) {
        auto& bullet = *clone(shell, at, heading).getComponent<game::CannonBullet>();
        // Kind 0 stands for a shell that was not told anything, and it keeps the component's own
        // default.
        if (kind != 0) bullet._ins->UpdateBullet(kind);
        return bullet;
    }

    std::array<bool, 4> spritesShown(game::CannonBullet& b) {
        std::array<bool, 4> shown{};
        for (size_t k = 0; k < 4; ++k)
            shown[k] = sprite(b.gameObject(), game::children::kShellSprites[k]).enabled();
        return shown;
    }

    int impacts() { return count("impactAP") + count("impactAPG") + count("impactHE") + count("impactHEG"); }
};

TEST_F(CannonBulletTest, EachKindShowsOnlyItsOwnSpriteAndOtherKindsLeaveTheSprites) {
    struct Case {
        int kind;
        std::array<bool, 4> shown;
    };
    const Case cases[] = {
        {1, {true, false, false, false}},
        {2, {false, true, false, false}},
        {3, {false, false, true, false}},
        {4, {false, false, false, true}},
    };
    for (const Case& c : cases) {
        auto& b = fire(c.kind);
        EXPECT_EQ(b.bulletType, c.kind);
        EXPECT_EQ(spritesShown(b), c.shown) << "kind " << c.kind;
        // An unknown kind is stored, but the sprites keep showing the last valid one, so the shell
        // does not become invisible.
        for (int outside : {0, 5, -1}) {
            b.UpdateBullet(outside);
            EXPECT_EQ(b.bulletType, outside);
            EXPECT_EQ(spritesShown(b), c.shown) << "kind " << outside << " after " << c.kind;
        }
    }
}

// The default settles within the first frame: the type reads 1, the AP sprite is on, and the burst
// matches them.
TEST_F(CannonBulletTest, ShellGivenNoKindDrawsApAndLeavesTheApImpact) {
    auto& b = fire(0);
    clone(block, {0, 1, 0});
    step();
    EXPECT_EQ(b.bulletType, 1);
    EXPECT_EQ(spritesShown(b), (std::array<bool, 4>{true, false, false, false}));
    step(10);
    EXPECT_EQ(count("impactAP"), 1);
    EXPECT_EQ(impacts(), 1);
}

TEST_F(CannonBulletTest, EachKindBurstsIntoItsOwnImpact) {
    const std::pair<int, const char*> cases[] = {
        {1, "impactAP"}, {2, "impactAPG"}, {3, "impactHE"}, {4, "impactHEG"}};
    // Lanes one unit apart keep each shell away from its neighbours' blocks.
    float x = -2;
    for (const auto& [kind, impact] : cases) {
        fire(kind, {x, 0, 0});
        clone(block, {x, 1, 0});
        x += 1;
    }
    step(10);
    for (const auto& [kind, impact] : cases)
        EXPECT_EQ(count(impact), 1) << "kind " << kind;
}

TEST_F(CannonBulletTest, BurstsOneFlightStepAfterTouchingABlockAndLeavesExactlyOneImpact) {
    auto& b = fire(1);
    eng::GameObject& target = clone(block, {0, 1, 0});
    eng::ObjectHandle shellObject = b.gameObject().handle();
    // Circle 0.1 against the block's lower edge at 0.8: the physics step sees the touch with the
    // shell at 0.8, the frame's move takes it to 1.0, and the burst happens there.
    float lastY = 0;
    int frames = 0;
    // The position is read before each step, so lastY is where the shell stood in its last frame
    // alive. The limit of 20 frames lies far below the two-second lifetime, so an expiry cannot
    // pass for a burst.
    while (shellObject && frames < 20) {
        lastY = shellObject->transform().position().y;
        step();
        ++frames;
    }
    ASSERT_FALSE(shellObject);
    EXPECT_NEAR(lastY, 0.8f, 1e-4f);
    eng::GameObject* impact = firstNamed("impactAP");
    ASSERT_NE(impact, nullptr);
    EXPECT_NEAR(impact->transform().position().y, 1.0f, 1e-4f);
    // Extra frames would reveal a second impact that comes late.
    step(10);
    EXPECT_EQ(impacts(), 1);
    EXPECT_EQ(target.getComponent<game::BlockHP>()->blockHP, 3) << "the shell itself does no damage";
}

// The blocks are 0.2 wide at -0.12 and 0.12, leaving a gap of 0.04 around the flight line. A
// circle of radius 0.1 flying up the middle meets both in the same physics step, and two contacts
// must not give two bursts.
TEST_F(CannonBulletTest, TwoBlocksTouchedInOneStepStillLeaveOneImpact) {
    eng::Template small = gametest::blockTemplate("block", {.hp = 3, .size = 0.2f});
    fire(1);
    clone(small, {-0.12f, 1, 0});
    clone(small, {0.12f, 1, 0});
    step(15);
    EXPECT_EQ(impacts(), 1);
}

TEST_F(CannonBulletTest, FreeWallBurstsTheShellLikeABlock) {
    fire(2);
    clone(freeWall, {0, 1, 0});
    step(10);
    EXPECT_EQ(count("impactAPG"), 1);
    EXPECT_EQ(count("shell"), 0);
}

TEST_F(CannonBulletTest, SideWallMirrorsEveryKindButHe) {
    struct Case {
        int kind;
        bool bursts;
    };
    for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE(c.kind);
        auto& b = fire(c.kind, {0, 0, 0}, 30);
        eng::ObjectHandle shellObject = b.gameObject().handle();
        eng::GameObject& wall = clone(sideWall, {-0.5f, 0, 0});
        // Heading 30 degrees left of up: 0.1 to the left per frame, so the physics step of frame 5
        // sees the shell at x = -0.4 touching the wall's face at -0.45.
        step(4);
        // Four frames of 0.2 x sin 30 = 0.1 each; this confirms that no contact has acted yet.
        EXPECT_NEAR(shellObject->transform().position().x, -0.4f, 1e-4f);
        step();
        if (c.bursts) {
            EXPECT_FALSE(shellObject);
            eng::GameObject* impact = firstNamed("impactHE");
            ASSERT_NE(impact, nullptr);
            // Still -0.4, the place where the contact was seen: unlike the burst at a block, no
            // further flight step comes first, which would have carried it to -0.5, inside the
            // wall.
            EXPECT_NEAR(impact->transform().position().x, -0.4f, 1e-4f)
                << "the HE impact is left at the wall";
        } else {
            ASSERT_TRUE(shellObject);
            // The mirrored heading is 360 - 30 = 330, the same slope to the right.
            EXPECT_NEAR(shellObject->transform().localRotation(), 330, 1e-3f);
            const float x = shellObject->transform().position().x;
            step(3);
            EXPECT_GT(shellObject->transform().position().x, x) << "it flies back to the right";
            EXPECT_EQ(impacts(), 0);
        }
        if (shellObject) world.destroy(*shellObject.get());
        world.destroy(wall);
        // The HE round leaves an impact behind, and the kind 4 round after it expects to find
        // none.
        for (eng::GameObject* o : world.objects())
            if (o->name().starts_with("impact")) world.destroy(*o);
        step();
    }
}

TEST_F(CannonBulletTest, MirroredHeadingIsTheSameAngleToTheOtherSide) {
    // The wall stands far off, and contacts are delivered by direct calls, so only the angle rule
    // is at work and no frame is stepped.
    eng::GameObject& wall = clone(sideWall, {5, 0, 0});
    auto& wallCollider = *wall.getComponent<eng::BoxCollider>();
    for (float a : {30.0f, 330.0f, 0.0f, 45.0f, 300.5f}) {
        auto& b = fire(1, {}, a);
        b.onContactEnter(wallCollider);
        // The remainder keeps the result below 360: heading 0 stays 0 instead of becoming 360, and
        // 300.5 becomes 59.5.
        EXPECT_NEAR(b.transform().localRotation(), std::fmod(360 - a, 360.0f), 1e-3f) << a;
        b.onContactEnter(wallCollider);
        EXPECT_NEAR(b.transform().localRotation(), a, 1e-3f) << "every further contact mirrors again";
        world.destroy(b.gameObject());
    }
}

TEST_F(CannonBulletTest, ShellThatMeetsNothingIsGoneTwoSecondsAfterItsStartWithoutAnImpact) {
    auto& b = fire(1);
    eng::ObjectHandle shellObject = b.gameObject().handle();
    b.flySpeed = 0; // keeps it in place, touching nothing
    // Two seconds are 120 frames: one frame earlier the shell must still exist, and two frames
    // later it must be gone.
    step(119);
    EXPECT_TRUE(shellObject);
    step(3);
    EXPECT_FALSE(shellObject);
    EXPECT_EQ(impacts(), 0);
}

TEST_F(CannonBulletTest, PausedShellHangsStillAndDoesNotExpire) {
    auto& b = fire(1, {0, 0, 0}, 20);
    eng::ObjectHandle shellObject = b.gameObject().handle();
    step();
    const eng::Vec3 at = b.transform().position();
    world.time().setTimeScale(0);
    // Five seconds of frames, more than twice the lifetime, so a lifetime counted in real time
    // would end the shell here.
    step(300);
    ASSERT_TRUE(shellObject);
    EXPECT_EQ(shellObject->transform().position(), at);
    world.time().setTimeScale(1);
    step();
    const eng::Vec2 moved = (shellObject->transform().position() - at).xy();
    // One frame's flight exactly; the pause is not made up for in a single jump.
    EXPECT_NEAR(moved.length(), 0.2f, 1e-4f);
}

TEST_F(CannonBulletTest, OtherContactsAreIgnored) {
    auto& b = fire(1);
    eng::Template grass = gametest::taggedBox("grass", game::tags::kGrass, {0.2f, 0.2f});
    eng::Template player = gametest::taggedBox("other", game::tags::kPlayer, {0.2f, 0.2f});
    clone(grass, {0, 0.6f, 0});
    clone(player, {0, 1.2f, 0});
    eng::ObjectHandle shellObject = b.gameObject().handle();
    // Ten frames carry the shell to 2.0, past both boxes on its line, the grass at 0.6 and the
    // player at 1.2.
    step(10);
    EXPECT_TRUE(shellObject);
    EXPECT_EQ(impacts(), 0);
}

} // namespace
