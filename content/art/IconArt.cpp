/*
 * Paints the play icons by joining simple distance shapes with unite and filling the result,
 * mostly in one white ink; the ammunition crate, its rounds and the shells are shaded instead.
 * Right-hand icons reuse the left-hand shape by mirroring the point being sampled. The painters
 * are reached through the table that iconRecipes returns.
 */
#include "content/art/Families.h"

#include "content/art/Shells.h"
#include "engine/render/art/Sdf.h"
#include "engine/render/art/Shading.h"

#include <array>
#include <cmath>

namespace content::art {

using namespace eng::art;
using eng::kDegToRad;
using eng::Vec2;

namespace {

constexpr Rgba kInk = grey(1);
constexpr float kStroke = 11; // line weight of the 96 px icons

// Icons drawn for one direction are mirrored for the other.
Vec2 mirrored(const Canvas& c, Vec2 p) {
    // Flips the sample point, not the shape: on a 96 px canvas x = 84 is looked up at 12, so a tip
    // on the left appears on the right.
    return {c.w() - p.x, p.y};
}

// A triangle with its corners rounded by r: the inset triangle grown by r.
float roundedTriangle(Vec2 p, std::array<Vec2, 3> v, float r) {
    const Vec2 centroid = (v[0] + v[1] + v[2]) * (1.0f / 3.0f);
    for (Vec2& q : v) {
        const Vec2 d = centroid - q;
        // Moving a corner 2r toward the centroid pulls the sides of an equilateral triangle in by
        // exactly r, which the final growth restores; other triangles come out slightly off. No
        // corner may lie on the centroid, or the division fails.
        q = q + d * (r * 2.0f / d.length());
    }
    return polygon(p, v) - r;
}

// A stroke along a circle from a0 to a1 with an arrowhead pointing on round the circle: at the a0
// end heading clockwise, or at the a1 end heading counter-clockwise.
float curvedArrow(Vec2 p, Vec2 centre, float radius, float a0, float a1, bool headClockwise) {
    const float headAt = headClockwise ? a0 : a1;
    const float a = headAt * kDegToRad;
    const Vec2 end = onCircle(centre, radius, headAt);
    // Angles run counter-clockwise while y points down, hence the signs: at 90 degrees the
    // clockwise tangent is (1, 0), to the right.
    const Vec2 tangent = headClockwise ? Vec2{std::sin(a), std::cos(a)} : Vec2{-std::sin(a), -std::cos(a)};
    const Vec2 normal{-tangent.y, tangent.x};
    // The stroke stops 8 degrees before the head's base, about 4 px at radius 28.
    const float stroke =
        arc(p, centre, radius, headClockwise ? a0 + 8 : a0, headClockwise ? a1 : a1 - 8, kStroke);
    const float head =
        roundedTriangle(p, {end + tangent * 18.0f, end + normal * 15.0f, end - normal * 15.0f}, 2.5f);
    return unite(stroke, head);
}

float arrowLeft(Vec2 p) {
    // The head ends at x = 48 and the shaft starts at 38, so the overlap leaves no seam.
    const float head = roundedTriangle(p, {Vec2{12, 48}, Vec2{48, 14}, Vec2{48, 82}}, 4);
    const float shaft = roundRect(p, {62, 48}, {24, 10}, 5);
    return unite(head, shaft);
}

void paintIconLeft(Canvas& c) {
    c.fill(arrowLeft, kInk);
}
void paintIconRight(Canvas& c) {
    c.fill([&](Vec2 p) { return arrowLeft(mirrored(c, p)); }, kInk);
}

float turnLeft(Vec2 p) {
    return curvedArrow(p, {48, 58}, 28, 15, 165, false);
}
void paintIconTurnLeft(Canvas& c) {
    c.fill(turnLeft, kInk);
}
void paintIconTurnRight(Canvas& c) {
    c.fill([&](Vec2 p) { return turnLeft(mirrored(c, p)); }, kInk);
}

void paintIconFire(Canvas& c) {
    const Vec2 m = c.centre();
    c.fill(
        [&](Vec2 p) {
            // With their rounded ends the ticks reach from 11 to 46 px from the centre: clear of
            // the 5.5 px dot, across the ring, and inside the canvas's 48 px half-width.
            float d = outline(circle(p, m, 27), 8);
            for (float angle : {0.0f, 90.0f, 180.0f, 270.0f})
                d = unite(d, capsule(p, onCircle(m, 15, angle), onCircle(m, 42, angle), 4));
            return unite(d, circle(p, m, 5.5f));
        },
        kInk);
}

void paintIconAmmo(Canvas& c) {
    // The rounds go first so the crate covers their feet: they reach down to y = 54 and the crate
    // begins at 42.
    for (float x : {30.0f, 48.0f, 66.0f}) {
        c.fill(
            [&](Vec2 p) {
                return unite(circle(p, {x, 26}, 7), rect(p, {x, 40}, {7, 14}));
            },
            [&](Vec2 p) { return grey(lerp(0.7f, 1.0f, clamp01(1 - std::pow((p.x - x + 2) / 9, 2.0f)))); });
    }
    const Vec2 crate{48, 64};
    // The last two arguments are the crate's top and bottom, 64 - 22 and 64 + 22, and must follow
    // it if it moves.
    raisedFace(
        c,
        [&](Vec2 p) {
            return roundRect(p, crate, {36, 22}, 6);
        },
        5, 42, 86);
    for (float x : {30.0f, 66.0f})
        c.fill([&](Vec2 p) { return rect(p, {x, 65}, {1.2f, 15}); }, grey(0.72f));
    c.fill([&](Vec2 p) { return roundRect(p, {48, 62}, {9, 6}, 2); }, grey(0.62f));
}

void paintShellIcon(Canvas& c, const ShellLook& look) {
    const float x = c.w() * 0.5f, top = c.h() * 0.06f, length = c.h() * 0.86f;
    // The same half-width that paintShell works out, so the shadow fits the casing.
    const float half = length * look.width * 0.5f;
    c.fill(
        [&](Vec2 p) {
            return roundRect(p, {x + 1.5f, top + length * 0.52f + 2}, {half, length * 0.46f}, half);
        },
        grey(0, 0.3f), 5);
    paintShell(c, look, x, top, length);
}
void paintIconAp(Canvas& c) {
    paintShellIcon(c, kShellAp);
}
void paintIconApGold(Canvas& c) {
    paintShellIcon(c, kShellApGold);
}
void paintIconHe(Canvas& c) {
    paintShellIcon(c, kShellHe);
}
void paintIconHeGold(Canvas& c) {
    paintShellIcon(c, kShellHeGold);
}

void paintMarker(Canvas& c) {
    const float s = c.w(), in = s * 0.14f, arm = s * 0.2f, weight = s * 0.045f;
    c.fill(
        [&](Vec2 p) {
            // Folds the canvas onto its upper left quarter, so one bracket appears in all four
            // corners: on 64 px, (55, 55) reads as (9, 9). Using s for both axes needs a square
            // canvas.
            const Vec2 q{std::min(p.x, s - p.x), std::min(p.y, s - p.y)};
            const float bracket = unite(capsule(q, {in, in}, {in + arm, in}, weight),
                                        capsule(q, {in, in}, {in, in + arm}, weight));
            return unite(bracket, circle(p, c.centre(), s * 0.07f));
        },
        kInk);
}

void paintIconPlay(Canvas& c) {
    c.fill([](Vec2 p) { return roundedTriangle(p, {Vec2{30, 18}, Vec2{30, 78}, Vec2{80, 48}}, 6); }, kInk);
}

void paintIconRetry(Canvas& c) {
    // 420 is 60 degrees plus a full turn, keeping a1 above a0. The 55 degree gap from 60 to 115 is
    // where the head points.
    c.fill([](Vec2 p) { return curvedArrow(p, {48, 50}, 28, 115, 420, true); }, kInk);
}

void paintIconBack(Canvas& c) {
    c.fill(
        [](Vec2 p) {
            const float head = roundedTriangle(p, {Vec2{10, 34}, Vec2{38, 12}, Vec2{38, 56}}, 3);
            // capsule takes a radius and arc a full weight, hence the halved stroke. The bend's
            // ends, (58, 34) and (58, 78), meet the two straight runs.
            const float top = capsule(p, {34, 34}, {58, 34}, kStroke * 0.5f);
            const float bend = arc(p, {58, 56}, 22, -90, 90, kStroke);
            const float tail = capsule(p, {58, 78}, {32, 78}, kStroke * 0.5f);
            return unite(unite(head, top), unite(bend, tail));
        },
        kInk);
}

void paintIconVideo(Canvas& c) {
    c.fill(
        [](Vec2 p) {
            const float body = roundRect(p, {38, 50}, {28, 21}, 7);
            const std::array<Vec2, 4> lens{Vec2{64, 44}, Vec2{86, 30}, Vec2{86, 70}, Vec2{64, 56}};
            const float reels = unite(circle(p, {24, 20}, 9), circle(p, {48, 20}, 9));
            // Subtracting 2 grows the lens by 2 px and rounds its corners.
            return unite(unite(body, polygon(p, lens) - 2), reels);
        },
        kInk);
}

// The 64 px painters derive their shapes from the canvas size; the 96 px ones hold pixel measures
// and would be cropped or off centre at another size.
constexpr Recipe kRecipes[] = {
    {"icon_left", 96, 96, paintIconLeft},
    {"icon_right", 96, 96, paintIconRight},
    {"icon_turn_left", 96, 96, paintIconTurnLeft},
    {"icon_turn_right", 96, 96, paintIconTurnRight},
    {"icon_fire", 96, 96, paintIconFire},
    {"icon_ammo", 96, 96, paintIconAmmo},
    {"icon_ap", 64, 64, paintIconAp},
    {"icon_apg", 64, 64, paintIconApGold},
    {"icon_he", 64, 64, paintIconHe},
    {"icon_heg", 64, 64, paintIconHeGold},
    {"marker", 64, 64, paintMarker},
    {"icon_play", 96, 96, paintIconPlay},
    {"icon_retry", 96, 96, paintIconRetry},
    {"icon_back", 96, 96, paintIconBack},
    {"icon_video", 96, 96, paintIconVideo},
};

} // namespace

std::span<const Recipe> iconRecipes() {
    return kRecipes;
}

} // namespace content::art
