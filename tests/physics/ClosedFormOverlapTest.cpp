// Discs against discs and against turned, scaled boxes are decided in closed form; Box2D's own
// b2TestOverlap on the same shapes is the judge, over many random placements.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/WorldShape.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

// The gap between a disc and a box in double precision, only to skip cases too close to call.
double discBoxGap(double px, double py, double r, double cx, double cy, double angle, double hx, double hy) {
    const double dx = px - cx, dy = py - cy;
    // Turning the offset by minus the angle puts the disc's centre in the box's own axes, where
    // symmetry lets fabs fold it into one quarter. lx and ly then tell how far it lies beyond the
    // sides, negative when within them.
    const double lx = std::fabs(dx * std::cos(angle) + dy * std::sin(angle)) - hx;
    const double ly = std::fabs(-dx * std::sin(angle) + dy * std::cos(angle)) - hy;
    const double outside = std::hypot(std::max(lx, 0.0), std::max(ly, 0.0));
    // Outside the box the first term is the distance to the nearest side or corner; inside, the
    // second is minus the depth to the nearest side. With lx 0.3 and ly 0.4 the distance is 0.5,
    // so a disc of radius 0.2 leaves a gap of 0.3; lx -0.1 and ly -0.5 give -0.1 before the radius
    // is taken off.
    return outside + std::min(std::max(lx, ly), 0.0) - r;
}

TEST(ClosedFormOverlap, DiscsAgainstTurnedBoxesAndDiscsMatchBox2D) {
    eng::World world;
    eng::GameObject& boxObject = world.create("box");
    eng::GameObject& discObject = world.create("disc");
    eng::GameObject& otherDisc = world.create("other");
    // The fixed seed keeps the placements the same from run to run, so a failing case number can
    // be found again.
    std::mt19937 rng(3);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    // The judge's shapes are built straight in world coordinates, so both sides of b2TestOverlap
    // take the identity.
    b2Transform identity;
    identity.SetIdentity();
    int decided = 0, touching = 0;
    for (int n = 0; n < 20000; ++n) {
        const eng::Vec2 boxAt{uniform(-2, 2), uniform(-2, 2)};
        const float turn = uniform(0, 360);
        const eng::Vec3 scale{uniform(0.2f, 3), uniform(0.2f, 3), 1};
        const eng::Vec2 size{uniform(0.05f, 1), uniform(0.05f, 1)};
        const eng::Vec2 discAt{uniform(-3, 3), uniform(-3, 3)};
        // Every tenth disc shrinks to a point, where the answer rests on the centre alone.
        const float radius = n % 10 == 0 ? 0.0f : uniform(0.01f, 1);
        boxObject.transform().setPosition({boxAt.x, boxAt.y, 0});
        boxObject.transform().setRotation(turn);
        boxObject.transform().setLocalScale(scale);
        discObject.transform().setPosition({discAt.x, discAt.y, 0});
        otherDisc.transform().setPosition({uniform(-3, 3), uniform(-3, 3), 0});
        const float otherRadius = uniform(0, 1.5f);

        const auto box =
            eng::WorldShape::place(eng::Collider::Shape::Box, {size, {}, 0}, boxObject.transform());
        const auto disc =
            eng::WorldShape::place(eng::Collider::Shape::Circle, {{}, {}, radius}, discObject.transform());
        const auto other = eng::WorldShape::place(eng::Collider::Shape::Circle, {{}, {}, otherRadius},
                                                  otherDisc.transform());
        ASSERT_TRUE(box && disc && other);

        const float hx = size.x * scale.x / 2, hy = size.y * scale.y / 2;
        b2PolygonShape judgeBox;
        judgeBox.SetAsBox(hx, hy, {boxAt.x, boxAt.y}, boxObject.transform().rotation() * eng::kDegToRad);
        // SetAsBox leaves a thin skin around the polygon, which would make the judge report a
        // touch across gaps wider than the 1e-4 skipped below.
        judgeBox.m_radius = 0;
        b2CircleShape judgeDisc, judgeOther;
        judgeDisc.m_p.Set(discAt.x, discAt.y);
        judgeDisc.m_radius = radius;
        const eng::Vec3 op = otherDisc.transform().position();
        judgeOther.m_p.Set(op.x, op.y);
        judgeOther.m_radius = otherRadius;

        const double gap = discBoxGap(discAt.x, discAt.y, radius, boxAt.x, boxAt.y,
                                      double(boxObject.transform().rotation()) * M_PI / 180, hx, hy);
        if (std::fabs(gap) > 1e-4) {
            const bool judged = b2TestOverlap(&judgeBox, 0, &judgeDisc, 0, identity, identity);
            ASSERT_EQ(box->overlaps(*disc), judged) << "case " << n << " gap " << gap;
            // Asked from the other side as well, since the answer must not depend on which shape
            // comes first.
            ASSERT_EQ(disc->overlaps(*box), judged) << "case " << n;
            ++decided;
            touching += judged;
        }
        const double discGap =
            std::hypot(double(discAt.x) - op.x, double(discAt.y) - op.y) - radius - otherRadius;
        if (std::fabs(discGap) > 1e-4) {
            ASSERT_EQ(disc->overlaps(*other),
                      b2TestOverlap(&judgeDisc, 0, &judgeOther, 0, identity, identity))
                << "case " << n;
        }
    }
    // Guards the skip above: if it swallowed more than a few of the 20000 placements, the
    // comparison would prove little.
    EXPECT_GT(decided, 19000);
    EXPECT_GT(touching, 1000) << "the placements should touch often enough to test both answers";
}

} // namespace
