/*
 * Checks an aiming line made of two segments, from A to a bend and from the bend to an end point,
 * each drawn by its own renderer and marked by its own object. Every test calls build() first,
 * which loads a scene with the barrel points, the line and optional walls, then runs one frame so
 * the renderers hold a result. With no wall in reach the line runs through B and C. A side wall
 * moves the bend to the hit point and gives the second segment a heading taken from B's rotation,
 * while a free wall ends the line there.
 */
#include "game/tank/FireLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/contracts/Contracts.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>

namespace {

// An aim of 120 degrees from the origin meets x = -1 at this height, 2 units from A.
constexpr float kRoot3 = 1.7320508f;

void expectNear(eng::Vec3 actual, eng::Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

// Measured anticlockwise from +x, so straight up is 90.
float headingDegrees(eng::Vec3 from, eng::Vec3 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * eng::kRadToDeg;
}

// The barrel points A, B and C, two lines, two markers and optional walls on the aiming layer.
class FireLineTest : public ::testing::Test {
  public:
    // Public because kLeftSideWall names this type outside the class. The tag is only a view, so
    // its text must outlive the wall; build() copies it into a string for the object.
    struct Wall {
        std::string_view tag;
        eng::Vec3 centre;
        eng::Vec2 size;
        int layer = game::layers::kAimRayLayer;
    };

  protected:
    FireLineTest() {
        eng::log::setEcho(false);
        // Members are constructed before this body runs, so the clearing also covers whatever
        // building the engine left in the capture.
        eng::log::clearCapture();
    }

    // A at the origin; B one unit along `aim` (degrees from +x); C three units along it. B's own
    // rotation is `theta`, which the line reads as the barrel's angle.
    void build(float aimDegrees, float theta, std::vector<Wall> walls) {
        // The scene function stays registered after build() returns, so the arguments are captured
        // by copy; the object pointers it fills in belong to the fixture.
        engine.world().registerScene("Line", [&, aimDegrees, theta, walls](eng::World& w) {
            const eng::Vec3 dir{std::cos(aimDegrees * eng::kDegToRad), std::sin(aimDegrees * eng::kDegToRad),
                                0};
            a = &w.create("A");
            b = &w.create("B");
            c = &w.create("C");
            b->transform().setPosition(dir);
            // Position and rotation are set independently: B's place fixes the ray from A, its
            // rotation only the heading after a bend. Tests can therefore vary one and keep the
            // other.
            b->transform().setRotation(theta);
            c->transform().setPosition(dir * 3);
            pos1 = &w.create("pos1");
            pos2 = &w.create("pos2");
            lineA = &w.create("LineA").addComponent<eng::LineRenderer>();
            lineB = &w.create("LineB").addComponent<eng::LineRenderer>();
            for (const Wall& wall : walls) {
                eng::GameObject& o = w.create("Wall");
                o.setTag(std::string(wall.tag));
                o.setLayer(wall.layer);
                o.transform().setPosition(wall.centre);
                o.addComponent<eng::BoxCollider>().size = wall.size;
            }
            line = &w.create("FireLine").addComponent<game::FireLine>();
            line->transformA = a->handle();
            line->transformB = b->handle();
            line->transformC = c->handle();
            line->lineRendererA = lineA;
            line->lineRendererB = lineB;
            line->pos1 = pos1->handle();
            line->pos2 = pos2->handle();
        });
        engine.world().loadSceneNow("Line");
        engine.step(false);
    }

    // Point 0 of each renderer is where its segment starts and point 1 where it stops, so the bend
    // is read from the first line and the end from the second.
    eng::Vec3 bend() { return lineA->getPosition(1); }
    eng::Vec3 end() { return lineB->getPosition(1); }
    void expectConnected() {
        expectNear(lineA->getPosition(0), a->transform().position(), "line starts at A");
        expectNear(lineB->getPosition(0), bend(), "second segment starts at the bend");
        expectNear(pos1->transform().position(), bend(), "bend marker");
        expectNear(pos2->transform().position(), end(), "end marker");
    }

    eng::Engine engine{eng::Engine::Options{}};
    // Null until build() has loaded the scene, so nothing here can be used before that call.
    eng::GameObject *a = nullptr, *b = nullptr, *c = nullptr, *pos1 = nullptr, *pos2 = nullptr;
    eng::LineRenderer *lineA = nullptr, *lineB = nullptr;
    game::FireLine* line = nullptr;
};

// A wall whose right face is the line x = -1, tall enough to catch any upward aim to the left.
const FireLineTest::Wall kLeftSideWall{game::tags::kSideWall, {-1.5f, 4, 0}, {1, 20}};

TEST_F(FireLineTest, NothingInReachRunsThroughBAndC) {
    build(120, 30, {});
    expectConnected();
    expectNear(bend(), b->transform().position(), "bend at B");
    expectNear(end(), c->transform().position(), "end at C");
}

TEST_F(FireLineTest, WallsOffTheAimingLayerAreNotSeen) {
    // The same wall bends the line when it is on the aiming layer, so the layer is the only
    // difference.
    Wall other = kLeftSideWall;
    other.layer = 0;
    build(120, 30, {other});
    expectNear(bend(), b->transform().position(), "bend at B");
    expectNear(end(), c->transform().position(), "end at C");
}

TEST_F(FireLineTest, WallBeyondReachIsNotSeen) {
    // The wall's right face is at x = -4, which an aim of 120 degrees meets 8 units from A.
    build(120, 30, {{game::tags::kSideWall, {-5, 4, 0}, {1, 20}}});
    expectNear(bend(), b->transform().position(), "bend at B");
}

TEST_F(FireLineTest, SideWallBendsTheLineAndBothSegmentsMakeEightUnits) {
    build(120, 30, {kLeftSideWall});
    expectConnected();
    expectNear(bend(), {-1, kRoot3, 0}, "bend on the wall");
    // The hit is 2 units from A, which leaves 8 - 2 = 6 for the second segment. At 60 degrees that
    // ends at (2, 4 × root 3).
    EXPECT_NEAR(line->distanceAB, 2, 1e-4);
    EXPECT_NEAR(line->distanceBC, 6, 1e-4);
    expectNear(end(), eng::Vec3{-1, kRoot3, 0} + eng::Vec3{0.5f, kRoot3 / 2, 0} * 6,
               "mirrored second segment");
}

TEST_F(FireLineTest, FreeWallEndsTheLineWhereItIsHit) {
    build(120, 30, {{game::tags::kFreeWall, {-1.5f, 4, 0}, {1, 20}}});
    expectConnected();
    expectNear(bend(), {-1, kRoot3, 0}, "bend on the wall");
    // End and bend coincide, so the second segment has no length.
    expectNear(end(), {-1, kRoot3, 0}, "end on the wall");
}

TEST_F(FireLineTest, BarrelStraightUpSendsTheSecondSegmentStraightUp) {
    // The wall's lower face is at y = 3, leaving 8 - 3 = 5 units. The heading follows the barrel
    // and not the face that was hit, so the line continues up through the wall instead of turning
    // back down.
    build(90, 0, {{game::tags::kSideWall, {0, 3.5f, 0}, {4, 1}}});
    expectConnected();
    expectNear(bend(), {0, 3, 0}, "bend on the wall");
    expectNear(end(), {0, 8, 0}, "straight up, 5 more units");
}

struct HeadingCase {
    float theta;
    float heading;
};

// GoogleTest finds this by argument type and uses it to show a failing parameter as its angle and
// not as raw bytes.
void PrintTo(const HeadingCase& c, std::ostream* os) {
    *os << "theta " << c.theta;
}

class SecondHeading : public FireLineTest, public ::testing::WithParamInterface<HeadingCase> {};

// The same ray and hit point each time; only the barrel angle read from B changes.
TEST_P(SecondHeading, MovesInWholeDegrees) {
    build(120, GetParam().theta, {kLeftSideWall});
    expectNear(bend(), {-1, kRoot3, 0}, "bend on the wall");
    // The heading is checked apart from the length, which has to stay 6 whatever the barrel angle
    // is.
    EXPECT_NEAR(headingDegrees(bend(), end()), GetParam().heading, 1e-3);
    EXPECT_NEAR(eng::Vec3::distance(bend(), end()), 6, 1e-4);
}

// The tilt from straight up is rounded up to a whole degree and the line leans to the other side
// of 90. So 30.2 counts as 31 and gives 90 - 31 = 59, while 300.5 is a tilt of 59.5 the other way,
// counts as 60 and gives 150.
INSTANTIATE_TEST_SUITE_P(Angles, SecondHeading,
                         ::testing::Values(HeadingCase{30, 60}, HeadingCase{30.2f, 59},
                                           HeadingCase{30.9f, 59}, HeadingCase{0, 90}, HeadingCase{89.5f, 0},
                                           HeadingCase{330, 120}, HeadingCase{300.5f, 150}));

TEST_F(FireLineTest, BarrelAngleOutsideItsRangeKeepsTheAimForTheSecondSegment) {
    build(120, 180, {kLeftSideWall});
    // A is at the origin, so B's position is also the offset from A to B. The second segment is
    // then 1 unit long, not the 6 that the other angles give.
    expectNear(end() - bend(), b->transform().position(), "second segment repeats A to B");
}

TEST_F(FireLineTest, LineFollowsWhilePaused) {
    build(120, 30, {});
    engine.world().time().setTimeScale(0);
    // Both points move after the first result was drawn and with time stopped, so the new
    // positions can only come from a recalculation in the paused frame.
    b->transform().setPosition({0, 2, 0});
    c->transform().setPosition({0, 4, 0});
    engine.step(false);
    expectNear(bend(), {0, 2, 0}, "bend at the moved B");
    expectNear(end(), {0, 4, 0}, "end at the moved C");
}

} // namespace
