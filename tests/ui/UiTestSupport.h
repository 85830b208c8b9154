#pragma once
// A small UI scene for the tests: a world with one canvas on a 720 x 1280 viewport (so reference
// points are screen points unless a test resizes it), the input, the UI system, and helpers to
// build images and drive pointer frames.
#include "engine/core/Events.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>
#include <memory>
#include <string>
#include <vector>

namespace ui_test {

using Log = std::vector<std::string>;

// Writes "<object>:down", "<object>:up" and "<object>:exit" for the pointer calls it receives.
class PointerRecorder final : public eng::Component {
  public:
    explicit PointerRecorder(Log& log) : log_(log) {}
    void onPointerDown(const eng::PointerEvent&) override { log_.push_back(gameObject().name() + ":down"); }
    void onPointerUp(const eng::PointerEvent&) override { log_.push_back(gameObject().name() + ":up"); }
    void onPointerExit(const eng::PointerEvent&) override { log_.push_back(gameObject().name() + ":exit"); }

  private:
    Log& log_;
};

struct UiScene {
    explicit UiScene(int windowWidth = 720, int windowHeight = 1280);

    // An image under parent (the canvas by default) at a reference position.
    eng::GameObject& image(const std::string& name, eng::Vec2 at, eng::Vec2 size,
                           eng::Transform* parent = nullptr);
    eng::GameObject& label(const std::string& name, const std::string& text, eng::Vec2 at, eng::Vec2 size);
    eng::GameObject& addCanvas(const std::string& name, int sortingOrder);

    // One frame of input: the actions are fed, then the UI delivers them.
    struct Action {
        eng::Input::PointerKind kind;
        eng::Vec2 reference; // where, in reference points
        eng::PointerId pointer = eng::kMousePointer;
    };
    void frame(const std::vector<Action>& actions);
    // Test scenes place things in reference pixels, written as plain pairs.
    eng::Vec2 screen(eng::Vec2 reference) const {
        return viewport.referenceToScreen({reference.x, reference.y});
    }

    eng::World world;
    eng::Input input;
    eng::Viewport viewport;
    eng::UiSystem ui{world, input, viewport};
    eng::GameObject* canvas = nullptr;
};

// The mouse's actions, or with a finger number that finger's.
inline UiScene::Action down(eng::Vec2 p, eng::PointerId pointer = eng::kMousePointer) {
    return {eng::Input::PointerKind::Down, p, pointer};
}
inline UiScene::Action move(eng::Vec2 p, eng::PointerId pointer = eng::kMousePointer) {
    return {eng::Input::PointerKind::Move, p, pointer};
}
inline UiScene::Action up(eng::Vec2 p, eng::PointerId pointer = eng::kMousePointer) {
    return {eng::Input::PointerKind::Up, p, pointer};
}

// An offscreen software renderer on a surface (no window, no display), with pixel read-back.
class Surface {
  public:
    Surface(int width, int height);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    void clear(SDL_Color c);
    // Reads the renderer's pixels; call after drawing, before the checks below.
    void readBack();
    // Pixel at screen point (x, y), origin bottom left.
    SDL_Color at(int x, int y) const;

    struct Ink {
        int count = 0;
        int minX = 0, minY = 0, maxX = -1, maxY = -1; // screen points, bottom-left origin
    };
    // Pixels whose colour differs from background by more than a small tolerance, inside the box
    // [x0, x1) x [y0, y1) in screen points.
    Ink ink(SDL_Color background, int x0, int y0, int x1, int y1) const;

  private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<uint32_t> pixels_;
};

} // namespace ui_test
