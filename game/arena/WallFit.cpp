/*
 * Collects a wall's parts by child name and stretches its box and line between the two end points.
 * The look-up only warns about what it can't find, so a wall that lacks its box or its line still
 * gets the other one fitted.
 */
#include "game/arena/WallFit.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/contracts/Contracts.h"

#include <fmt/format.h>

namespace game {

namespace {
eng::GameObject* wallChild(const eng::Component& wall, std::string_view name) {
    eng::Transform* child = wall.transform().find(name);
    if (!child)
        eng::log::warn(fmt::format("wall \"{}\" has no child \"{}\"", wall.gameObject().name(), name));
    return child ? &child->gameObject() : nullptr;
}
} // namespace

WallParts findWallParts(const eng::Component& wall) {
    WallParts parts;
    if (eng::GameObject* line = wallChild(wall, children::kWallLine)) {
        parts.lineRenderer = line->getComponent<eng::LineRenderer>();
        if (!parts.lineRenderer)
            eng::log::warn(fmt::format("wall \"{}\": its \"{}\" has no line", wall.gameObject().name(),
                                       children::kWallLine));
    }
    parts.pos1 = eng::ObjectHandle(wallChild(wall, children::kWallPos1));
    parts.pos2 = eng::ObjectHandle(wallChild(wall, children::kWallPos2));
    parts.col = wall.gameObject().getComponent<eng::BoxCollider>();
    if (!parts.col) eng::log::warn(fmt::format("wall \"{}\" has no box trigger", wall.gameObject().name()));
    return parts;
}

void fitWall(const WallParts& parts) {
    // Both ends are needed to measure the wall; without either, the box and line keep their last
    // shape.
    if (!parts.pos1 || !parts.pos2) return;
    const eng::Vec3 a = parts.pos1->transform().position();
    const eng::Vec3 b = parts.pos2->transform().position();
    // A difference in z does not count: ends at (1, 1) and (4, 5) give 5, so the box is 5 long
    // with its middle 2.5 from the pivot.
    const float d = (b.xy() - a.xy()).length();
    if (eng::BoxCollider* box = parts.col.get()) {
        box->size = {d, kWallThickness};
        box->offset = {d * 0.5f, 0};
    }
    if (eng::LineRenderer* line = parts.lineRenderer.get()) {
        line->setPosition(0, a);
        line->setPosition(1, b);
    }
}

} // namespace game
