/*
 * Provides the offscreen scene that the drawing tests build on, with pixel comparison and scratch
 * folders. SetUp prepares the world and camera, open() then creates the renderer, and pixels can
 * be read once a test has drawn. World positions are turned into pixels by the same camera and
 * viewport that the scene uses.
 */
#include "tests/render/RenderTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace render_test {

std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

::testing::AssertionResult near(const Pixel& actual, const Pixel& expected, int tolerance) {
    // Alpha is left out of the comparison, though it is still printed on failure.
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel " << actual << " is not " << expected << " (within " << tolerance << ")";
}

Pixel toPixel(eng::Color c) {
    // Rounds to the nearest step: 0.5 gives 127.5 and becomes 128, where a plain cast would give
    // 127.
    auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void OffscreenScene::SetUp() {
    // SDL reads this when its video part starts, so it has to be set before open() creates the
    // renderer. The 1 overrides a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    world.setService<eng::Viewport>(&viewport);
    camera = &world.create("Main Camera").addComponent<eng::Camera>();
    camera->background = kBackground;
}

void OffscreenScene::open(int width, int height) {
    viewport.resize(width, height);
    eng::Renderer::Options options;
    options.window = false;
    renderer = eng::Renderer::create(world, viewport, options);
    // A fatal assertion returns from the function it is in, which therefore has to return void.
    ASSERT_NE(renderer, nullptr);
}

eng::GameObject& OffscreenScene::sprite(const char* name, eng::Vec3 position, eng::Color colour,
                                        eng::Vec2 size) {
    eng::GameObject& o = world.create(name);
    o.transform().setPosition(position);
    auto& s = o.addComponent<eng::SpriteRenderer>();
    // One name serves as both the object's name and the sprite to draw, so it must be a sprite's
    // name.
    s.sprite = name;
    s.color = colour;
    s.size = size;
    return o;
}

Pixel OffscreenScene::pixelAt(int x, int y) const {
    // Zeroed so that a failed read still returns defined values. RGBA32 means the bytes come in
    // the order r, g, b, a on any machine, and 4 is the length of a one-pixel row.
    Uint8 rgba[4] = {};
    const SDL_Rect one{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(renderer->sdl(), &one, SDL_PIXELFORMAT_RGBA32, rgba, 4), 0)
        << SDL_GetError();
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

Pixel OffscreenScene::pixelAtWorld(eng::Vec2 world) const {
    const eng::ScreenPoint topLeft = viewport.toTopLeft(camera->worldToScreen({world.x, world.y}).xy());
    // Floor picks the pixel that contains the point. A cast alone would move -0.5 to pixel 0,
    // inside the window.
    return pixelAt(static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)));
}

ScratchDir::ScratchDir() {
    static std::atomic<int> counter{0};
    // The process id separates test programs running at once; the counter separates folders within
    // one of them.
    path_ = std::filesystem::temp_directory_path() /
            ("tank-render-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace render_test
