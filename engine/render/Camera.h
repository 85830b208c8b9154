#pragma once
// The orthographic camera: centred on its object's position, showing orthographicSize world units
// above and below the centre (10 units tall by default) over the letterboxed area of the viewport.
// The world seen across is about -2.81 to 2.81 at 9:16.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Viewport;

class Camera final : public Component {
  public:
    float orthographicSize = 5;
    Color background{0.12f, 0.14f, 0.18f, 1};

    ~Camera() override;
    void awake() override;
    void onDestroy() override;

    // World point to screen point (window pixels, origin bottom left); z carries the depth.
    Vec3 worldToScreen(Vec3 world) const;
    // Screen point back to the world plane; the depth given is kept as z.
    Vec3 screenToWorld(Vec3 screen) const;
    // World units per window pixel.
    float unitsPerPixel() const;

    // The mapping of one frame, taken once so that drawing many sprites does not look up the
    // viewport for each of them.
    struct Projection {
        Vec2 worldCentre;
        Vec2 screenCentre;
        float pixelsPerUnit = 1;
        float unitsPerPixel = 1;
        Vec2 toScreen(Vec2 world) const { return screenCentre + (world - worldCentre) * pixelsPerUnit; }
        Vec2 toWorld(Vec2 screen) const { return worldCentre + (screen - screenCentre) * unitsPerPixel; }
    };
    Projection projection() const;

    // The camera the game draws with: the first one woken that is still alive.
    static Camera* main(const class World& world);

  private:
    const Viewport& viewport() const;
    void unregister();

    const World* registeredIn_ = nullptr;
};

} // namespace eng
