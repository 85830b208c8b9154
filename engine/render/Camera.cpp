/*
 * Converts between world units and window pixels for a camera, and keeps a list of woken cameras
 * for each world. Waking adds a camera to its world's list; destruction takes it out, which makes
 * the next one in the list the main camera. Each conversion builds a new Projection from the
 * object's position and the current viewport.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Viewport.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace eng {

namespace {

// Cameras in the order they woke, per world. A camera leaves when destroyed, and also from its
// destructor, because tearing a world down makes no lifecycle calls.
std::unordered_map<const World*, std::vector<Camera*>>& registry() {
    static std::unordered_map<const World*, std::vector<Camera*>> cameras;
    return cameras;
}

// Used when the world has no Viewport service, so conversions still have a definite size to work
// from.
const Viewport& referenceViewport() {
    static const Viewport viewport(static_cast<int>(Viewport::kReferenceWidth),
                                   static_cast<int>(Viewport::kReferenceHeight));
    return viewport;
}

} // namespace

Camera::~Camera() {
    unregister();
}

void Camera::awake() {
    if (registeredIn_) return;
    registeredIn_ = &world();
    registry()[registeredIn_].push_back(this);
}

void Camera::onDestroy() {
    unregister();
}

// The stored world pointer serves only as a map key and is not dereferenced, so this works while
// the world is being torn down. Clearing it makes a second call do nothing.
void Camera::unregister() {
    if (!registeredIn_) return;
    auto& cameras = registry();
    auto it = cameras.find(registeredIn_);
    if (it != cameras.end()) {
        std::erase(it->second, this);
        if (it->second.empty()) cameras.erase(it);
    }
    registeredIn_ = nullptr;
}

Camera* Camera::main(const World& world) {
    // Looking up with find leaves no empty entry behind for a world without cameras.
    const auto& cameras = registry();
    auto it = cameras.find(&world);
    return it == cameras.end() || it->second.empty() ? nullptr : it->second.front();
}

const Viewport& Camera::viewport() const {
    const Viewport* v = world().service<Viewport>();
    return v ? *v : referenceViewport();
}

Camera::Projection Camera::projection() const {
    const Viewport& v = viewport();
    const Vec2 area = v.areaSize();
    Projection p;
    p.worldCentre = transform().position().xy();
    p.screenCentre = v.areaOrigin() + area * 0.5f;
    // The floor keeps a zero or negative size from dividing by zero. With size 5 and an area 960
    // pixels high, height is 10 and a unit covers 96 pixels.
    const float height = 2 * std::max(orthographicSize, 1e-6f);
    p.pixelsPerUnit = area.y / height;
    p.unitsPerPixel = height / area.y;
    return p;
}

float Camera::unitsPerPixel() const {
    return projection().unitsPerPixel;
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    const Vec2 s = projection().toScreen(world.xy());
    return {s.x, s.y, world.z};
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
    const Vec2 w = projection().toWorld(screen.xy());
    return {w.x, w.y, screen.z};
}

} // namespace eng
