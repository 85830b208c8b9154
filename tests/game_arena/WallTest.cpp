// The two wall kinds on the game's own wall templates: how they fit their box and line, turn,
// stretch, and where the aiming ray meets them.
#include "content/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Services.h"
#include "game/arena/FreeWall.h"
#include "game/arena/ShortWall.h"
#include "game/contracts/Contracts.h"

#include <gtest/gtest.h>

namespace {

class WallTest : public ::testing::Test {
  protected:
    WallTest() {
        eng::log::clearCapture();
        content::setPlayLayers(world);
    }

    eng::Engine engine{eng::Engine::Options{}};
    eng::World& world = engine.world();

    void step(int frames = 1) {
        for (int k = 0; k < frames; ++k)
            engine.step(false);
    }
    game::FreeWall& freeWall(eng::Vec3 at = {}, float rotation = 0) {
        return *world.instantiate(content::templates().freeWall, at, rotation).getComponent<game::FreeWall>();
    }
    // A stretching wall with its far end placed at its length, as a stage places it.
    game::ShortWall& shortWall(float length, float low, float high, float speed, eng::Vec3 at = {}) {
        eng::GameObject& o = world.instantiate(content::templates().shortWall, at, 0);
        auto& wall = *o.getComponent<game::ShortWall>();
        // Set before the first step, because start fits the wall to the values it finds then.
        wall.wallLengthBase = length;
        wall.wallLengthTransformLow = low;
        wall.wallLengthTransformHige = high;
        wall.wallTransformSpeed = speed;
        wall.pos2->transform().setLocalPosition({length, 0, 0});
        return wall;
    }
    // Looks up the line's child by name; point 0 is the near end and 1 the far end, both in world
    // coordinates.
    static eng::Vec3 linePoint(const eng::Component& wall, int k) {
        return wall.transform()
            .find(game::children::kWallLine)
            ->gameObject()
            .getComponent<eng::LineRenderer>()
            ->getPosition(k);
    }
    static void expectNear(eng::Vec3 a, eng::Vec3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
    }
};

TEST_F(WallTest, WallTemplatesAreFreeWallsOnTheAimingRaysLayer) {
    for (const eng::Template* t : {&content::templates().freeWall, &content::templates().shortWall}) {
        eng::GameObject& o = world.instantiate(*t, {}, 0);
        EXPECT_EQ(o.tag(), game::tags::kFreeWall) << *t->name.text;
        // layer() is a bit number and the mask a set of bits, so equality means the ray's mask
        // holds this layer and no other.
        EXPECT_EQ(1u << o.layer(), game::layers::kAimRayMask) << *t->name.text;
        for (std::string_view child :
             {game::children::kWallLine, game::children::kWallPos1, game::children::kWallPos2})
            EXPECT_NE(o.transform().find(child), nullptr) << *t->name.text << " " << child;
    }
}

TEST_F(WallTest, ADefaultFreeWallStandsStraightUpFiveUnitsLong) {
    game::FreeWall& wall = freeWall({1, -1, 0});
    step();
    EXPECT_FLOAT_EQ(wall.transform().rotation(), 90);
    // The collider is measured along the wall's own x axis, so a wall turned to 90 degrees still
    // has its length of 5 in size.x and its middle at offset 2.5, while the line runs in world
    // space from y = -1 to 4.
    EXPECT_NEAR(wall.col->size.value().x, 5, 1e-4f);
    EXPECT_FLOAT_EQ(wall.col->size.value().y, 0.2f);
    EXPECT_NEAR(wall.col->offset.value().x, 2.5f, 1e-4f);
    EXPECT_FLOAT_EQ(wall.col->offset.value().y, 0);
    expectNear(linePoint(wall, 0), {1, -1, 0});
    expectNear(linePoint(wall, 1), {1, 4, 0});
}

TEST_F(WallTest, AFixedWallTakesItsDirectionEveryFrame) {
    // Directions 0 to 3 set the angle to 90, 0, 270 and 180. 7 is none of these, so the wall keeps
    // the 33 degrees it was made with and its end lies at (2 cos 33, 2 sin 33), about (1.6773,
    // 1.0893).
    const struct {
        int direction;
        float rotation;
        eng::Vec3 end;
    } cases[] = {
        {0, 90, {0, 2}}, {1, 0, {2, 0}}, {2, 270, {0, -2}}, {3, 180, {-2, 0}}, {7, 33, {1.6773f, 1.0893f}}};
    for (const auto& c : cases) {
        game::FreeWall& wall = freeWall({}, 33);
        wall.wallLength = 2;
        wall.wallDirection = c.direction;
        step();
        EXPECT_NEAR(wall.transform().rotation(), c.rotation, 1e-3f) << "direction " << c.direction;
        expectNear(linePoint(wall, 1), c.end);
        world.destroy(wall.gameObject());
    }
    game::FreeWall& wall = freeWall();
    step();
    wall.wallDirection = 1;
    step();
    EXPECT_FLOAT_EQ(wall.transform().rotation(), 0) << "a changed direction shows on the next frame";
}

TEST_F(WallTest, ATurningWallTurnsSixtyDegreesASecondAndStopsWhenPaused) {
    // From 90 degrees, mode 1 takes 60 off in a second and mode 2 adds 60; modes 0 and 5 leave the
    // angle alone.
    const struct {
        int mode;
        float afterOneSecond;
    } cases[] = {{1, 30}, {2, 150}, {0, 90}, {5, 90}};
    for (const auto& c : cases) {
        game::FreeWall& wall = freeWall({}, 90);
        wall.wallRotateAble = true;
        wall.wallRotateMode = c.mode;
        wall.wallDirection = 1; // ignored while the wall may turn
        step(60);
        EXPECT_NEAR(wall.transform().rotation(), c.afterOneSecond, 1e-2f) << "mode " << c.mode;
        // The frame after the pause still runs on the last frame's time.
        world.time().setTimeScale(0);
        step();
        const float paused = wall.transform().rotation();
        step(30);
        EXPECT_EQ(wall.transform().rotation(), paused) << "paused, mode " << c.mode;
        world.destroy(wall.gameObject());
        world.time().setTimeScale(1);
        // The restored scale counts from the next frame, so this one is used up before another
        // wall is made. Otherwise that wall's first frame would turn by nothing and it would end
        // one degree short.
        step();
    }
}

TEST_F(WallTest, AStillShortWallIsFittedOnceToItsEndsAsPlaced) {
    game::ShortWall& wall = shortWall(1.5f, 1, 3, 0, {0.5f, 2, 0});
    step();
    EXPECT_NEAR(wall.col->size.value().x, 1.5f, 1e-4f);
    EXPECT_NEAR(wall.col->offset.value().x, 0.75f, 1e-4f);
    expectNear(linePoint(wall, 1), {2, 2, 0});
    wall.pos2->transform().setLocalPosition({2.5f, 0, 0});
    step(10);
    EXPECT_NEAR(wall.col->size.value().x, 1.5f, 1e-4f) << "a still wall never refits";
}

TEST_F(WallTest, AShortWallSwingsBetweenItsBoundsWhateverTheSignOfItsSpeed) {
    // With the negative speed the wall must still grow first, and its speed must read 2 after the
    // turn: the direction follows wallGrowing, not the sign.
    for (float speed : {2.0f, -2.0f}) {
        game::ShortWall& wall = shortWall(2, 1, 3, speed);
        int frames = 0;
        // From 2 to 3 at 2 units a second is 30 frames, and from 3 to 1 it is 60; one frame of
        // slack allows for rounding. The limit on frames ends the loop if the wall gets stuck.
        while (wall.wallLengthBase < 3 && frames < 100) {
            step();
            ++frames;
        }
        EXPECT_NEAR(frames, 30, 1) << "about half a second to the top, speed " << speed;
        EXPECT_TRUE(wall.wallGrowing);
        // Reaching the bound and turning take two frames: the length may pass 3 in one and is set
        // back to 3, with the direction turned, in the next.
        step();
        EXPECT_EQ(wall.wallLengthBase, 3) << "set to the bound exactly on the next frame";
        EXPECT_FALSE(wall.wallGrowing);
        EXPECT_EQ(wall.wallTransformSpeed, 2);
        frames = 0;
        while (wall.wallLengthBase > 1 && frames < 200) {
            step();
            ++frames;
        }
        EXPECT_NEAR(frames, 60, 1) << "about a second back to the bottom";
        step();
        EXPECT_EQ(wall.wallLengthBase, 1);
        EXPECT_TRUE(wall.wallGrowing);
        world.destroy(wall.gameObject());
    }
}

TEST_F(WallTest, AShortWallShowsThePreviousFramesLength) {
    game::ShortWall& wall = shortWall(2, 1, 3, 6);
    step(); // start fits at 2; the first update places pos2 at 2, then lengthens to 2.1
    for (int k = 0; k < 5; ++k) {
        // Read before the step, because a frame shows this length first and then lengthens the
        // wall for the next. At 0.1 a frame the six frames end at 2.6, below the bound of 3, so
        // the length rises each time.
        const float before = wall.wallLengthBase;
        step();
        EXPECT_NEAR(wall.pos2->transform().localPosition().x, before, 1e-5f);
        EXPECT_NEAR(wall.col->size.value().x, before, 1e-5f);
        EXPECT_NEAR(linePoint(wall, 1).x, before, 1e-5f);
        EXPECT_GT(wall.wallLengthBase, before);
    }
}

TEST_F(WallTest, EqualBoundsReverseEveryFrameAndKeepTheLength) {
    // The length stands on both bounds at once, so whichever way the wall is heading it has
    // arrived and turns back.
    game::ShortWall& wall = shortWall(2, 2, 2, 1);
    bool growing = wall.wallGrowing;
    for (int k = 0; k < 6; ++k) {
        step();
        EXPECT_EQ(wall.wallLengthBase, 2);
        EXPECT_NE(wall.wallGrowing, growing) << "frame " << k;
        growing = wall.wallGrowing;
    }
}

TEST_F(WallTest, TheAimingRayStopsAtAWallWhereItIsDrawn) {
    game::FreeWall& wall = freeWall({-1, 1, 0});
    wall.wallDirection = 1; // lying from x = -1 to x = 4 along y = 1
    step(2);
    // The ray goes up from (0, -2) for 8 units and crosses the wall at x = 0. The wall is 0.2
    // thick around y = 1, so the ray meets its lower face at 0.9.
    const auto hit = eng::physics(world).raycast({0, -2}, {0, 1}, 8, game::layers::kAimRayMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &wall.gameObject());
    EXPECT_NEAR(hit->point.y, 1 - 0.1f, 1e-4f);
    wall.wallDirection = 0; // now standing up from (-1, 1): out of the ray's path
    step(2);
    EXPECT_FALSE(eng::physics(world).raycast({0, -2}, {0, 1}, 8, game::layers::kAimRayMask));
}

} // namespace
