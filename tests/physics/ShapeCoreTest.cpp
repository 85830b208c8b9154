// Capsules against discs, boxes and capsules, and boxes against boxes, are decided in closed form;
// Box2D's b2TestOverlap on the same shapes is the judge. The cases sit where the two answers part
// if the closed form gets touching, a rounded end, a turn or a degenerate size wrong; the sampled
// placements cover the rest, away from ties too close to call in float.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/WorldShape.h"

#include <box2d/b2_distance.h>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <variant>

namespace {

using Kind = eng::Collider::Shape;

// One collider as the test places it: size for boxes and capsules, radius for circles.
struct Piece {
    Kind kind;
    eng::Vec2 at{};
    float turn = 0; // degrees
    eng::Vec2 size{};
    float radius = 0;
};
Piece box(float w, float h, eng::Vec2 at, float turn = 0) {
    return {Kind::Box, at, turn, {w, h}, 0};
}
Piece capsule(float w, float h, eng::Vec2 at, float turn = 0) {
    return {Kind::Capsule, at, turn, {w, h}, 0};
}
// Takes no turn, since a disc is the same at every angle.
Piece circle(float r, eng::Vec2 at) {
    return {Kind::Circle, at, 0, {}, r};
}

// The same shape built straight from Box2D's own classes, skin-free, for b2TestOverlap.
using Judge = std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape>;
// Position and turn are baked into the shape's own coordinates, so the result is used with
// identity transforms. A capsule becomes a segment with a radius, that is, every point within that
// radius of its core.
Judge judgeOf(const Piece& p) {
    const float angle = p.turn * eng::kDegToRad;
    const b2Vec2 c(p.at.x, p.at.y), right(std::cos(angle), std::sin(angle)), up(-right.y, right.x);
    auto disc = [&](float r) {
        b2CircleShape s;
        s.m_p = c;
        s.m_radius = r;
        return Judge(s);
    };
    auto segment = [&](b2Vec2 axis, float half, float r) {
        // A core of no length is no valid edge, so it becomes a disc: a 0.5 by 0.5 capsule has
        // half = 0 and r = 0.25.
        if (half <= 0) return disc(r);
        b2EdgeShape s;
        s.SetTwoSided(c - half * axis, c + half * axis);
        // Replaces the skin Box2D gives an edge by default; for a flat box r is 0, which leaves a
        // bare segment.
        s.m_radius = r;
        return Judge(s);
    };
    switch (p.kind) {
    case Kind::Circle:
        return disc(p.radius);
    case Kind::Capsule:
        // The core runs along the longer side and the shorter side gives the radius. A 1 by 0.2
        // capsule has a half core of 0.4 and radius 0.1, so its ends reach 0.5 from the centre.
        return p.size.x > p.size.y ? segment(right, (p.size.x - p.size.y) / 2, p.size.y / 2)
                                   : segment(up, (p.size.y - p.size.x) / 2, p.size.x / 2);
    case Kind::Box:
        break;
    }
    const float hx = p.size.x / 2, hy = p.size.y / 2;
    // A box without area cannot be a polygon. One of 0 by 1 becomes an upright segment with half
    // length 0.5, and one of 0 by 0 goes through `segment` to a disc of radius 0, a point.
    if (hx == 0 || hy == 0) return hx >= hy ? segment(right, hx, 0) : segment(up, hy, 0);
    b2PolygonShape s;
    s.SetAsBox(hx, hy, c, angle);
    // A polygon starts with Box2D's own skin as its radius; left in place, boxes a small gap apart
    // would be judged as touching.
    s.m_radius = 0;
    return s;
}
// The reference points into the variant, so the Judge has to outlive it; the callers keep theirs
// in local variables.
const b2Shape& shapeOf(const Judge& j) {
    return std::visit([](const auto& s) -> const b2Shape& { return s; }, j);
}
b2Transform identity() {
    b2Transform xf;
    xf.SetIdentity();
    return xf;
}
bool judged(const Piece& a, const Piece& b) {
    const Judge ja = judgeOf(a), jb = judgeOf(b);
    return b2TestOverlap(&shapeOf(ja), 0, &shapeOf(jb), 0, identity(), identity());
}
// The gap GJK finds between the two, less their skins; -1 when their cores overlap.
float gjkGap(const Piece& a, const Piece& b) {
    const Judge ja = judgeOf(a), jb = judgeOf(b);
    b2DistanceInput in;
    in.proxyA.Set(&shapeOf(ja), 0);
    in.proxyB.Set(&shapeOf(jb), 0);
    in.transformA = in.transformB = identity();
    // Cores are measured bare and the radii subtracted by hand, so that overlapping skins give a
    // negative gap instead of being clamped to 0. Cores 0.4 apart with radii of 0.25 each give
    // -0.1.
    in.useRadii = false;
    b2SimplexCache cache;
    // A count of zero makes GJK start afresh; otherwise it would read a starting simplex from the
    // cache.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    // GJK gives no depth once the cores meet, so -1 stands for any overlap of that sort. It is far
    // enough from 0 that the sampled test does not take such a pair for a near tie.
    if (out.distance == 0) return -1; // the cores overlap
    return out.distance - shapeOf(ja).m_radius - shapeOf(jb).m_radius;
}

// Places every piece through one reused object, so the scene's transforms decide the pose just as
// they do for real colliders. The tests place a second piece before comparing it with the first,
// and so rely on a WorldShape keeping its pose when the transform moves on.
class Placer {
  public:
    eng::WorldShape place(const Piece& p) {
        eng::Transform& t = object_.transform();
        t.setPosition({p.at.x, p.at.y, 0});
        t.setRotation(p.turn);
        auto placed = eng::WorldShape::place(p.kind, {p.size, {}, p.radius}, t);
        // Not an ASSERT, which can only be used in functions that return void.
        EXPECT_TRUE(placed);
        return *placed;
    }

  private:
    eng::World world_;
    // Initialised from world_, so it has to stay declared after it.
    eng::GameObject& object_ = world_.create("piece");
};

struct PairCase {
    const char* name;
    Piece a, b;
    // The expected verdict, written by hand. A box turned by 45 degrees reaches 0.7071 and an
    // upright one 0.5, so they part at 1.2071: the rows at 1.2061 touch and those at 1.2081 do
    // not.
    bool touching;
};

// Apart by less than Box2D's own tolerance (10 * FLT_EPSILON), which it counts as touching.
constexpr float kHair = 1.0f / (1 << 22);

// A capsule 0.5 wide and 1 long stands on the origin: skin 0.25, core from y = -0.25 to 0.25.
const PairCase kCases[] = {
    {"capsule side touches a box face", capsule(0.5f, 1, {}), box(1, 1, {0.75f, 0}), true},
    {"capsule side a hair from a box face", capsule(0.5f, 1, {}), box(1, 1, {0.75f + kHair, 0}), true},
    {"capsule side just apart from a box face", capsule(0.5f, 1, {}), box(1, 1, {0.751f, 0}), false},
    {"capsule side just into a box face", capsule(0.5f, 1, {}), box(1, 1, {0.749f, 0}), true},
    {"rounded end misses a box corner its bounds cover", capsule(0.5f, 1, {}),
     box(0.4f, 0.4f, {0.36f, 0.66f}), false},
    {"rounded end reaches a box corner", capsule(0.5f, 1, {}), box(0.4f, 0.4f, {0.33f, 0.63f}), true},
    {"rounded end a hair from a box corner", capsule(0.5f, 1, {}),
     box(0.2f, 0.2f, {0.2767767f, 0.5267767f + kHair}), true},
    {"rounded end just apart from a box corner", capsule(0.5f, 1, {}), box(0.2f, 0.2f, {0.2774f, 0.5274f}),
     false},
    {"capsule side apart by less than rounding could blur", capsule(0.5f, 1, {}), box(1, 1, {0.75005f, 0}),
     false},
    {"core runs through a box", capsule(0.5f, 3, {}), box(0.2f, 0.2f, {0, 0.5f}), true},
    {"box inside the skin only", capsule(0.5f, 1, {}), box(0.1f, 0.1f, {0.15f, 0}), true},
    {"capsule lying down, just clear of a turned box", capsule(1, 0.2f, {1.2081f, 0}), box(1, 1, {}, 45),
     false},
    {"capsule lying down, just into a turned box", capsule(1, 0.2f, {1.2061f, 0}), box(1, 1, {}, 45), true},
    {"turned capsule, just clear of a box corner", capsule(0.2f, 1, {0.5715f, 0.5715f}, 45), box(1, 1, {}),
     false},
    {"turned capsule across a box corner", capsule(0.2f, 1, {0.57f, 0.57f}, 45), box(1, 1, {}), true},
    {"capsule end touches a disc", capsule(0.5f, 1, {}), circle(0.25f, {0, 0.75f}), true},
    {"capsule end just apart from a disc", capsule(0.5f, 1, {}), circle(0.25f, {0, 0.751f}), false},
    {"disc on the slant off a rounded end", capsule(0.5f, 1, {}), circle(0.25f, {0.3f, 0.64f}), true},
    {"disc just off the slant", capsule(0.5f, 1, {}), circle(0.25f, {0.31f, 0.66f}), false},
    {"disc touches the flat side", capsule(0.5f, 1, {}), circle(0.25f, {0.5f, 0.125f}), true},
    {"disc just off the flat side", capsule(0.5f, 1, {}), circle(0.25f, {0.501f, 0.125f}), false},
    {"point of radius 0 on the skin", capsule(0.5f, 1, {}), circle(0, {0.25f, 0}), true},
    {"point of radius 0 just outside", capsule(0.5f, 1, {}), circle(0, {0.2501f, 0}), false},
    {"capsules crossing", capsule(0.2f, 2, {}), capsule(0.2f, 2, {}, 90), true},
    {"capsules side by side, touching", capsule(0.5f, 1, {}), capsule(0.5f, 1, {0.5f, 0.25f}), true},
    {"capsules side by side, just apart", capsule(0.5f, 1, {}), capsule(0.5f, 1, {0.501f, 0.25f}), false},
    {"capsules end to end, touching", capsule(0.5f, 1, {}), capsule(0.5f, 1, {0, 1}), true},
    {"square capsule is a disc", capsule(0.5f, 0.5f, {}), box(1, 1, {0.75f, 0}), true},
    {"square capsule is a disc, not a box", capsule(0.5f, 0.5f, {}), box(1, 1, {0.7f, 0.7f}), false},
    {"capsule of width 0 touches a box", capsule(0, 1, {}), box(1, 1, {0.5f, 0}), true},
    {"capsule of width 0 a hair away", capsule(0, 1, {}), box(1, 1, {0.5f + kHair, 0}), true},
    {"capsule of width 0 just apart", capsule(0, 1, {}), box(1, 1, {0.501f, 0}), false},
    {"box of width 0 touches a disc", box(0, 1, {}), circle(0.25f, {0.25f, 0}), true},
    {"box of width 0 just apart from a disc", box(0, 1, {}), circle(0.25f, {0.251f, 0}), false},
    {"box of no size inside a capsule", box(0, 0, {0.1f, 0}), capsule(0.5f, 1, {}), true},
    {"boxes share a face", box(1, 1, {}), box(1, 1, {1, 0}), true},
    {"boxes a hair apart", box(1, 1, {}), box(1, 1, {1 + kHair, 0}), true},
    {"boxes just apart", box(1, 1, {}), box(1, 1, {1.001f, 0}), false},
    {"boxes overlapping", box(1, 1, {}), box(1, 1, {0.999f, 0.5f}), true},
    {"boxes corner to corner", box(1, 1, {}), box(1, 1, {1, 1}), true},
    {"boxes corner to corner, apart past the tolerance on the diagonal only", box(1, 1, {}),
     box(1, 1, {1.000001f, 1.000001f}), false},
    {"turned box reaches a box face by its corner", box(1, 1, {}), box(1, 1, {1.2061f, 0}, 45), true},
    {"turned box just clear of a box face", box(1, 1, {}), box(1, 1, {1.2081f, 0}, 45), false},
    {"turned boxes clear on a diagonal their bounds share", box(1, 1, {}, 30), box(1, 1, {1.1f, 1.1f}, 30),
     false},
};

// The finest rows straddle Box2D's tolerance of about 1.19e-6. A gap of kHair, about 2.4e-7,
// counts as touching. Boxes set off by 1.000001 on both axes are within the tolerance on each
// axis, but about 1.35e-6 apart across the corner, so they count as apart.
TEST(ShapeCore, ClosedFormsGiveBox2DsVerdictAtTheEdgeOfTouching) {
    Placer placer;
    for (const PairCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Box2D is asked first, so that a badly written row is told apart from a wrong closed
        // form.
        EXPECT_EQ(judged(c.a, c.b), c.touching) << "the case itself is wrong";
        const eng::WorldShape a = placer.place(c.a), b = placer.place(c.b);
        EXPECT_EQ(a.overlaps(b), c.touching);
        // Asked in both orders because many rows pair two different kinds, and the verdict must
        // not depend on which one is asked.
        EXPECT_EQ(b.overlaps(a), c.touching);
    }
}

TEST(ShapeCore, OnlyBoxPairsTooCloseToCallAreLeftToBox2D) {
    Placer placer;
    for (const PairCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const eng::WorldShape a = placer.place(c.a), b = placer.place(c.b);
        // An empty optional means that the closed form declines to answer, which this test allows
        // for two boxes only.
        const std::optional<bool> quick = eng::ShapeCore::overlap(a.core(), b.core());
        const bool boxes =
            a.core().form == eng::ShapeCore::Form::Box && b.core().form == eng::ShapeCore::Form::Box;
        if (!boxes) {
            ASSERT_TRUE(quick.has_value());
            EXPECT_EQ(*quick, c.touching);
        } else if (quick) {
            EXPECT_EQ(*quick, c.touching);
        } else {
            // Declining is accepted only for boxes that are truly apart, by less than 1e-5.
            // Overlapping boxes give -1 here and fail the lower bound, so they must have been
            // decided above.
            const float gap = gjkGap(c.a, c.b);
            EXPECT_GT(gap, 0.0f);
            EXPECT_LT(gap, 1e-5f);
        }
    }
}

TEST(ShapeCore, SampledPlacementsAgreeWithBox2D) {
    Placer placer;
    // The fixed seed repeats the same placements on each run of a build, so the case number in a
    // failure message can be found again.
    std::mt19937 rng(11);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto any = [&](Kind kind) {
        const eng::Vec2 at{uniform(-1.5f, 1.5f), uniform(-1.5f, 1.5f)};
        const float turn = uniform(0, 360);
        if (kind == Kind::Circle) return circle(uniform(0, 0.6f), at);
        // Width and height are drawn separately, so capsules come out both upright and lying down.
        return Piece{kind, at, turn, {uniform(0, 1.2f), uniform(0, 1.2f)}, 0};
    };
    const std::pair<Kind, Kind> kinds[] = {{Kind::Capsule, Kind::Box},
                                           {Kind::Capsule, Kind::Circle},
                                           {Kind::Capsule, Kind::Capsule},
                                           {Kind::Box, Kind::Box}};
    for (const auto& [first, second] : kinds) {
        int decided = 0, touching = 0;
        for (int n = 0; n < 5000; ++n) {
            const Piece a = any(first), b = any(second);
            // Within 1e-4 of touching, on either side, rounding alone could tip one of the two
            // answers, so such pairs are not compared.
            if (std::fabs(gjkGap(a, b)) < 1e-4f) continue;
            const bool expected = judged(a, b);
            const eng::WorldShape sa = placer.place(a), sb = placer.place(b);
            ASSERT_EQ(sa.overlaps(sb), expected)
                << "pair kind " << int(first) << int(second) << " case " << n;
            ++decided;
            touching += expected;
        }
        // Guards the test itself: if the filter above dropped 500 or more of the 5000 pairs,
        // agreement on the rest would prove too little.
        EXPECT_GT(decided, 4500);
        EXPECT_GT(touching, 500) << "the placements should touch often enough to test both answers";
        // Together with the line above this asks for more than 500 pairs of each answer. With 4990
        // decided, touching has to lie between 501 and 4489, so a test that always gave one answer
        // could not pass.
        EXPECT_LT(touching, decided - 500);
    }
}

} // namespace
