#pragma once
// A straight line between two points, drawn with a width in world units and a colour. With
// useWorldSpace the points are world coordinates; otherwise they are in the object's local space.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <array>

namespace eng {

class LineRenderer final : public Component {
  public:
    static constexpr bool kTracked = true; // the renderer draws from World::componentsOf
    std::array<Vec3, 2> points{};
    float width = 0.05f;
    Color color{1, 1, 1, 1};
    int sortingOrder = 0;
    bool useWorldSpace = true;
    bool dashed = false; // drawn as dashes, for guides such as an aiming line

    void setPosition(int index, Vec3 p) { points[static_cast<size_t>(index & 1)] = p; }
    Vec3 getPosition(int index) const { return points[static_cast<size_t>(index & 1)]; }
};

} // namespace eng
