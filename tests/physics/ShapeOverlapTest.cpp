// Where each shape starts and stops touching: limits just inside and just outside, chosen where a
// skin, a bounding box, a missing rotation or a wrong scale rule would give the other answer.
#include "tests/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

namespace {
using physics_test::Calls;
using physics_test::Place;
using physics_test::Scene;
using physics_test::Shape;

// Two placed shapes and the verdict expected of the whole physics step. Many rows come in pairs
// that differ in one number or one setting, so that when just one of them fails, it points to the
// rule that broke.
struct OverlapCase {
    const char* name;
    // Sizes are given before the object's scale. A 1 by 2 capsule under a scale of 4 along x
    // becomes 4 by 2, so its core turns to lie along x and its end reaches x = 2; a circle of
    // radius 0.1 then touches up to 2.1, which takes in the row at 2.05.
    Shape a;
    // Empty braces mean the origin, no turn and a scale of 1. A circle follows the larger axis of
    // the scale: radius 0.5 under {1, 3} becomes 1.5 in every direction, so a circle of 0.1
    // touches at x = 1.55 and not at 1.65.
    Place placeA;
    Shape b;
    Place placeB;
    // True up to the sum of the reaches. A 0.4 box and a circle of 0.1 part at 0.2 + 0.1 = 0.3, so
    // the row at 0.305 would fail if the box carried even a thin skin.
    bool touching;
};

// Corner rows are measured along the diagonal. From the corner (1, 1) to (1.36, 1.36) is 0.509,
// beyond the radius 0.5, while (1.35, 1.35) is 0.495 away. The cap of a 1 by 6 capsule is centred
// at y = 2.5, and with radii 0.5 + 1 the limit lies 1.5 / 1.41421 = 1.06066 along each axis,
// between the rows at 1.05996 and 1.06137. For the flat box ending at x = 0.5, (0.58, 0.05) is
// 0.094 from the end and (0.6, 0.05) is 0.112, on either side of the radius 0.1.
const OverlapCase kCases[] = {
    {"box side, just inside", Shape::box(2, 2), {}, Shape::circle(0.5f), {{1.499f, 0}}, true},
    {"box side, just outside", Shape::box(2, 2), {}, Shape::circle(0.5f), {{1.501f, 0}}, false},
    {"block has no skin", Shape::box(0.4f, 0.4f), {}, Shape::circle(0.1f), {{0.305f, 0}}, false},
    {"block touched at its true size", Shape::box(0.4f, 0.4f), {}, Shape::circle(0.1f), {{0.299f, 0}}, true},
    {"box corner is round to a circle", Shape::box(2, 2), {}, Shape::circle(0.5f), {{1.36f, 1.36f}}, false},
    {"box corner, just inside", Shape::box(2, 2), {}, Shape::circle(0.5f), {{1.35f, 1.35f}}, true},
    {"45 degree box reaches out by its corner",
     Shape::box(2, 2),
     {{}, 45},
     Shape::circle(0.1f),
     {{1.45f, 0}},
     true},
    {"same box unrotated does not", Shape::box(2, 2), {}, Shape::circle(0.1f), {{1.45f, 0}}, false},
    {"45 degree box pulls its corner in",
     Shape::box(2, 2),
     {{}, 45},
     Shape::circle(0.1f),
     {{1.05f, 1.05f}},
     false},
    {"same box unrotated covers it", Shape::box(2, 2), {}, Shape::circle(0.1f), {{1.05f, 1.05f}}, true},
    {"box scaled flat by its object",
     Shape::box(1, 1),
     {{}, 0, {2, 0.5f, 1}},
     Shape::circle(0.1f),
     {{0, 0.36f}},
     false},
    {"box scaled wide by its object",
     Shape::box(1, 1),
     {{}, 0, {2, 0.5f, 1}},
     Shape::circle(0.1f),
     {{1.09f, 0}},
     true},
    {"offset turns with the object",
     Shape::box(0.2f, 0.2f, {1, 0}),
     {{}, 90},
     Shape::circle(0.05f),
     {{0, 1}},
     true},
    {"offset left behind by the turn",
     Shape::box(0.2f, 0.2f, {1, 0}),
     {{}, 90},
     Shape::circle(0.05f),
     {{1, 0}},
     false},
    {"offset mirrored by negative scale",
     Shape::box(0.2f, 0.2f, {1, 0}),
     {{}, 0, {-1, 1, 1}},
     Shape::circle(0.05f),
     {{-1, 0}},
     true},
    {"mirrored offset leaves the other side",
     Shape::box(0.2f, 0.2f, {1, 0}),
     {{}, 0, {-1, 1, 1}},
     Shape::circle(0.05f),
     {{1, 0}},
     false},
    {"circle scales by its larger axis",
     Shape::circle(0.5f),
     {{}, 0, {1, 3, 1}},
     Shape::circle(0.1f),
     {{1.55f, 0}},
     true},
    {"circle scaled, just outside",
     Shape::circle(0.5f),
     {{}, 0, {1, 3, 1}},
     Shape::circle(0.1f),
     {{1.65f, 0}},
     false},
    {"radius 0 circle is a point inside", Shape::box(0.4f, 0.4f), {}, Shape::circle(0), {{0.1f, 0.1f}}, true},
    {"radius 0 circle is a point outside", Shape::box(0.4f, 0.4f), {}, Shape::circle(0), {{0.25f, 0}}, false},
    {"zero-size box is a point inside", Shape::box(0, 0), {}, Shape::circle(0.1f), {{0.05f, 0}}, true},
    {"zero-size box is a point outside", Shape::box(0, 0), {}, Shape::circle(0.1f), {{0.15f, 0}}, false},
    {"flat box is a segment, near its end",
     Shape::box(1, 0),
     {},
     Shape::circle(0.1f),
     {{0.58f, 0.05f}},
     true},
    {"flat box is a segment, past its end",
     Shape::box(1, 0),
     {},
     Shape::circle(0.1f),
     {{0.6f, 0.05f}},
     false},
    {"flat box is a segment, above it", Shape::box(1, 0), {}, Shape::circle(0.1f), {{0, 0.11f}}, false},
    {"capsule side, just inside", Shape::capsule(1, 6), {}, Shape::circle(1), {{1.499f, 0}}, true},
    {"capsule side, just outside", Shape::capsule(1, 6), {}, Shape::circle(1), {{1.501f, 0}}, false},
    {"capsule end, just inside", Shape::capsule(1, 6), {}, Shape::circle(1), {{0, 3.999f}}, true},
    {"capsule end, just outside", Shape::capsule(1, 6), {}, Shape::circle(1), {{0, 4.001f}}, false},
    {"capsule cap diagonal, just inside",
     Shape::capsule(1, 6),
     {},
     Shape::circle(1),
     {{1.05996f, 3.55996f}},
     true},
    {"capsule cap diagonal, just outside",
     Shape::capsule(1, 6),
     {},
     Shape::circle(1),
     {{1.06137f, 3.56137f}},
     false},
    {"wide capsule lies along x, end", Shape::capsule(6, 1), {}, Shape::circle(1), {{3.999f, 0}}, true},
    {"wide capsule lies along x, side", Shape::capsule(6, 1), {}, Shape::circle(1), {{0, 1.501f}}, false},
    {"turned capsule lies along x, end",
     Shape::capsule(1, 6),
     {{}, 90},
     Shape::circle(1),
     {{3.999f, 0}},
     true},
    {"turned capsule lies along x, side",
     Shape::capsule(1, 6),
     {{}, 90},
     Shape::circle(1),
     {{0, 1.501f}},
     false},
    {"square capsule is a disc", Shape::capsule(1, 1), {}, Shape::circle(0.1f), {{0.43f, 0.43f}}, false},
    {"square capsule disc, just inside",
     Shape::capsule(1, 1),
     {},
     Shape::circle(0.1f),
     {{0.42f, 0.42f}},
     true},
    {"capsule stretched by scale turns along x",
     Shape::capsule(1, 2),
     {{}, 0, {4, 1, 1}},
     Shape::circle(0.1f),
     {{2.05f, 0}},
     true},
    {"stretched capsule is 2 tall",
     Shape::capsule(1, 2),
     {{}, 0, {4, 1, 1}},
     Shape::circle(0.1f),
     {{0, 1.15f}},
     false},
    {"capsule and box, side", Shape::capsule(1, 6), {}, Shape::box(2, 2), {{1.49f, 0}}, true},
    {"capsule and box, past the side", Shape::capsule(1, 6), {}, Shape::box(2, 2), {{1.51f, 0}}, false},
    {"capsule and box, past the end", Shape::capsule(1, 6), {}, Shape::box(2, 2), {{0, 4.01f}}, false},
    {"capsules side by side", Shape::capsule(1, 6), {}, Shape::capsule(1, 6), {{0.999f, 0}}, true},
    {"capsules just apart", Shape::capsule(1, 6), {}, Shape::capsule(1, 6), {{1.001f, 0}}, false},
    {"zero-width capsule is a segment, side",
     Shape::capsule(0, 2),
     {},
     Shape::circle(0.1f),
     {{0.09f, 0}},
     true},
    {"zero-width capsule, off its side", Shape::capsule(0, 2), {}, Shape::circle(0.1f), {{0.11f, 0}}, false},
    {"zero-width capsule, at its end", Shape::capsule(0, 2), {}, Shape::circle(0.1f), {{0, 1.09f}}, true},
};

TEST(ShapeOverlap, ShapesTouchExactlyWithinTheirLimits) {
    for (const OverlapCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new scene for each row, so the contact count and the log hold nothing but this pair,
        // and a touch is reported as an enter rather than a stay.
        Scene s;
        s.spawn("a", c.a, c.placeA);
        s.spawn("b", c.b, c.placeB);
        // One frame is enough: the step at its start finds both new colliders and delivers their
        // calls.
        const Calls calls = s.frame();
        // Counts pairs, not calls: one touching pair is one contact, though both objects are told
        // of it.
        EXPECT_EQ(s.physics.contactCount(), c.touching ? 1u : 0u);
        // Checks the calls as well as the count, in the order the objects were spawned. The
        // parentheses are needed because the macro would otherwise split its arguments at the
        // comma inside the braces.
        EXPECT_EQ(calls, c.touching ? (Calls{"a enter b", "b enter a"}) : Calls{});
    }
}

} // namespace
