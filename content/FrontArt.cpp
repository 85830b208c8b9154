/*
 * Composes small pictures from UI nodes, each picture under the parent it is given. The tank and
 * the block derive every part's size from one width, so they scale as a whole, while the dotted
 * path measures its way along its points.
 */
#include "content/FrontArt.h"

#include "content/Kit.h"
#include "game/blocks/BlockHP.h"

#include <cmath>
#include <vector>

namespace content::art {

// The play scene's tank proportions: body 0.66 x 0.56, turret 0.36, barrel 0.13 x 0.44 reaching
// 0.24 past the turret's centre.
void tankPicture(eng::World& world, eng::Transform* parent, eng::Vec2 at, float width, eng::Color body,
                 eng::Color barrel, float turn) {
    // Pixels per unit of the proportions above: a width of 110 gives about 166.7, hence a turret
    // 60 pixels wide.
    const float u = width / 0.66f;
    eng::GameObject& tank = kit::uiNode(world, "Tank", parent, at);
    eng::Transform* t = &tank.transform();
    kit::image(kit::uiNode(world, "Body", t, {0, -0.1f * u}),
               {.size = {0.66f * u, 0.56f * u}, .color = body, .sprite = "tank_body"});
    // The barrel hangs off this pivot, so turning the pivot swings it round the turret's centre
    // while the body, a child of the tank itself, stays put.
    eng::GameObject& turret = kit::uiNode(world, "TurretPivot", t, {0, 0});
    turret.transform().setLocalRotation(turn);
    kit::image(kit::uiNode(world, "Barrel", &turret.transform(), {0, 0.24f * u}),
               {.size = {0.13f * u, 0.44f * u}, .color = barrel, .sprite = "tank_barrel"});
    kit::image(kit::uiNode(world, "Turret", &turret.transform(), {0, 0}),
               {.size = {0.36f * u, 0.36f * u}, .sprite = "tank_turret"});
}

void blockPicture(eng::World& world, eng::Transform* parent, eng::Vec2 at, float size, int hitPoints,
                  bool gold) {
    // The play scene's block tints: a soft slate body, a warm gold one.
    constexpr eng::Color kBody{0.80f, 0.84f, 0.92f, 1};
    constexpr eng::Color kGoldBody{1.0f, 0.86f, 0.45f, 1};
    eng::GameObject& block = kit::uiNode(world, "Block", parent, at);
    kit::image(block, {.size = {size, size}, .color = gold ? kGoldBody : kBody, .sprite = "block"});
    kit::image(kit::uiNode(world, "Shield", &block.transform(), {0, 0}),
               {.size = {size * 1.2f, size * 1.2f},
                .color = game::BlockHP::ShieldTint(hitPoints),
                .sprite = "shield"});
    if (gold)
        kit::image(kit::uiNode(world, "GoldMark", &block.transform(), {0, 0}),
                   {.size = {size * 0.55f, size * 0.55f}, .sprite = "gold_mark"});
}

void dottedPath(eng::World& world, eng::Transform* parent, std::initializer_list<eng::Vec2> points,
                eng::Color color, float step) {
    const std::vector<eng::Vec2> p(points);
    // How far into the next segment its first dot falls, so the spacing runs on round corners.
    // With a step of 22, a first segment of 100 gets dots at 0 to 88 and leaves 110 - 100 = 10.
    float carry = 0;
    for (size_t k = 1; k < p.size(); ++k) {
        const eng::Vec2 d = p[k] - p[k - 1];
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        float s = carry;
        for (; s <= length; s += step)
            kit::image(kit::uiNode(world, "AimDot", parent, p[k - 1] + d * (s / length)),
                       {.size = {9, 9}, .color = color, .sprite = "circle"});
        // A segment shorter than the carry gets no dot and only takes its length off it.
        carry = s - length;
    }
}

} // namespace content::art
