#include "engine/ui/RoundedRect.h"
#include "engine/render/DrawCalls.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The outline is walked once, corner arc by corner arc, as points on the edge of the panel. Each
// point gets an inner vertex half a pixel inside (full colour) and an outer one half a pixel outside
// (transparent); the inner ring is filled as a fan from the centre and the band between the rings
// blends the edge. The offset follows each point's outward direction, which for a sharp corner
// (radius 0) is the diagonal, so square panels get the same soft rim.

namespace eng {
namespace {
constexpr float kPi = 3.14159265f;

int arcSegments(float radius) {
    return std::clamp(static_cast<int>(std::ceil(radius / 3.0f)), 1, 16);
}
} // namespace

bool fillRoundedRect(SDL_Renderer* renderer, const UiRect& rect, float radius, SDL_Color color,
                     float windowHeight) {
    if (rect.size.x <= 0 || rect.size.y <= 0 || color.a == 0) return true;
    const float hw = rect.size.x * 0.5f, hh = rect.size.y * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min(hw, hh));
    const int segments = r > 0 ? arcSegments(r) : 0;

    // Edge points and their outward directions in the panel's own frame (centre at 0, 0).
    struct EdgePoint {
        float x, y, nx, ny;
    };
    std::vector<EdgePoint> edge;
    const float cornerX[] = {hw - r, -(hw - r), -(hw - r), hw - r};
    const float cornerY[] = {hh - r, hh - r, -(hh - r), -(hh - r)};
    for (int corner = 0; corner < 4; ++corner) {
        const float start = static_cast<float>(corner) * kPi * 0.5f;
        if (segments == 0) {
            const float a = start + kPi * 0.25f;
            edge.push_back({cornerX[corner], cornerY[corner], std::cos(a) * std::sqrt(2.0f),
                            std::sin(a) * std::sqrt(2.0f)});
            continue;
        }
        for (int i = 0; i <= segments; ++i) {
            const float a = start + kPi * 0.5f * static_cast<float>(i) / static_cast<float>(segments);
            const float nx = std::cos(a), ny = std::sin(a);
            edge.push_back({cornerX[corner] + nx * r, cornerY[corner] + ny * r, nx, ny});
        }
    }

    const float rad = rect.rotation * kPi / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    auto place = [&](float x, float y) {
        const Vec2 p{rect.center.x + c * x - s * y, rect.center.y + s * x + c * y};
        return toSdl(p, windowHeight);
    };
    const SDL_Color clear{color.r, color.g, color.b, 0};
    const float inset = std::min({0.5f, hw, hh});

    std::vector<SDL_Vertex> vertices;
    vertices.reserve(1 + edge.size() * 2);
    vertices.push_back({place(0, 0), color, {0, 0}});
    for (const EdgePoint& e : edge) {
        vertices.push_back({place(e.x - e.nx * inset, e.y - e.ny * inset), color, {0, 0}});
        vertices.push_back({place(e.x + e.nx * 0.5f, e.y + e.ny * 0.5f), clear, {0, 0}});
    }
    const int n = static_cast<int>(edge.size());
    std::vector<int> indices;
    indices.reserve(static_cast<size_t>(n) * 9);
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const int innerI = 1 + 2 * i, outerI = innerI + 1, innerJ = 1 + 2 * j, outerJ = innerJ + 1;
        indices.insert(indices.end(), {0, innerI, innerJ, innerI, outerI, outerJ, innerI, outerJ, innerJ});
    }
    drawcalls::add();
    return SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                              indices.data(), static_cast<int>(indices.size())) == 0;
}

} // namespace eng
