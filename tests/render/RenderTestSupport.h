#pragma once
// A world drawn offscreen through a camera, and pixel read-back, shared by the drawing tests.
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Viewport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace render_test {

struct Pixel {
    int r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Pixel&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Pixel& p);
// Each channel within tolerance.
::testing::AssertionResult near(const Pixel& actual, const Pixel& expected, int tolerance = 3);
Pixel toPixel(eng::Color c);

// The camera's background in every drawing test: a colour no sprite here uses.
constexpr eng::Color kBackground{0.0f, 0.2f, 0.4f, 1.0f};

class OffscreenScene : public ::testing::Test {
  protected:
    void SetUp() override;
    // Makes the renderer for a window of this shape; call before drawing.
    void open(int width = 720, int height = 1280);
    eng::GameObject& sprite(const char* name, eng::Vec3 position, eng::Color colour, eng::Vec2 size = {1, 1});
    // The pixel of the last drawn frame at top-left window coordinates.
    Pixel pixelAt(int x, int y) const;
    // The pixel under a world point, as the camera maps it.
    Pixel pixelAtWorld(eng::Vec2 world) const;

    eng::World world;
    eng::Viewport viewport;
    eng::Camera* camera = nullptr;
    std::unique_ptr<eng::Renderer> renderer;
};

// A fresh folder under the system temp folder, removed afterwards.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

} // namespace render_test
