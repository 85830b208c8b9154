/*
 * Checks the camera's mapping between world and screen points, and which camera a world reports as
 * its main one. The mapping tests run once per row of a table, each with a fresh world, viewport
 * and camera. Screen points here have y growing upwards from the bottom of the window. The
 * main-camera tests follow cameras through adding, hiding and destroying, and through the end of
 * their world.
 */
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Viewport.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using eng::Camera;
using eng::Vec2;
using eng::Vec3;

struct Mapping {
    const char* what;
    int windowWidth, windowHeight;
    Vec3 cameraAt;
    float orthographicSize;
    Vec3 world;
    Vec2 screen;
};

// The height of the letterboxed area spans twice orthographicSize. At 720 x 1280 and size 5 that
// is 128 pixels per unit, so (-1, -2) lands at 360 - 128 = 232 and 640 - 256 = 384. In the last
// row size 10 halves the scale to 64, and the camera at (1, 2) sees (2, 0) as (1, -2), giving 424
// and 512.
constexpr Mapping kMappings[] = {
    {"reference centre", 720, 1280, {0, 0}, 5, {0, 0}, {360, 640}},
    {"reference top right corner", 720, 1280, {0, 0}, 5, {2.8125f, 5}, {720, 1280}},
    {"reference lower left", 720, 1280, {0, 0}, 5, {-1, -2}, {232, 384}},
    {"square window, bars at the sides", 1000, 1000, {0, 0}, 5, {0, 0}, {500, 500}},
    {"square window off centre", 1000, 1000, {0, 0}, 5, {1, -2}, {600, 300}},
    {"landscape window", 1280, 720, {0, 0}, 5, {2, 1}, {784, 432}},
    {"tall window, bars above and below", 720, 1600, {0, 0}, 5, {0, 5}, {360, 1440}},
    {"moved and zoomed-out camera", 720, 1280, {1, 2}, 10, {2, 0}, {424, 512}},
};

class CameraMapping : public ::testing::TestWithParam<Mapping> {
  protected:
    void SetUp() override {
        const Mapping& m = GetParam();
        viewport.resize(m.windowWidth, m.windowHeight);
        world.setService<eng::Viewport>(&viewport);
        eng::GameObject& o = world.create("Main Camera");
        o.transform().setPosition(m.cameraAt);
        camera = &o.addComponent<Camera>();
        camera->orthographicSize = m.orthographicSize;
    }
    eng::World world;
    eng::Viewport viewport;
    Camera* camera = nullptr;
};

TEST_P(CameraMapping, WorldPointLandsOnItsScreenPoint) {
    const Mapping& m = GetParam();
    const Vec3 s = camera->worldToScreen(m.world);
    EXPECT_NEAR(s.x, m.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, m.screen.y, 1e-3f);
}

TEST_P(CameraMapping, ScreenToWorldUndoesWorldToScreen) {
    const Mapping& m = GetParam();
    // The extra points lie near the edge, far outside the view and at several depths, since the
    // mapping must not clamp.
    for (Vec3 p : {m.world, Vec3{0.37f, -4.2f, 3}, Vec3{-2.81f, 4.99f, -1}, Vec3{123.456f, -78.9f, 0.5f}}) {
        const Vec3 back = camera->screenToWorld(camera->worldToScreen(p));
        // Rounding error grows with the coordinate and the zoom, so the tolerance does too; the
        // floor of 1 keeps it usable near zero. For 123.456 at size 5 it is about 0.0012. Depth is
        // compared exactly because it has to pass through untouched.
        const float tolerance =
            2e-6f * std::max(1.0f, std::max(std::abs(p.x), std::abs(p.y))) * m.orthographicSize;
        EXPECT_NEAR(back.x, p.x, tolerance);
        EXPECT_NEAR(back.y, p.y, tolerance);
        EXPECT_EQ(back.z, p.z);
    }
}

TEST_P(CameraMapping, UnitsPerPixelSpansTheAreaHeight) {
    const Mapping& m = GetParam();
    // The area height matters, not the window's: the 720 x 1600 window has a 1280-pixel area.
    EXPECT_FLOAT_EQ(camera->unitsPerPixel() * viewport.areaSize().y, 2 * m.orthographicSize);
}

// Test names may not contain spaces or commas, so the index is used instead of the row's
// description.
INSTANTIATE_TEST_SUITE_P(Cases, CameraMapping, ::testing::ValuesIn(kMappings),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(CameraMain, IsTheFirstWokenCameraStillAlive) {
    eng::World world;
    EXPECT_EQ(Camera::main(world), nullptr);
    eng::GameObject& first = world.create("First");
    Camera& a = first.addComponent<Camera>();
    Camera& b = world.create("Second").addComponent<Camera>();
    EXPECT_EQ(Camera::main(world), &a);
    world.destroy(first);
    // The second camera must take over as soon as the first is destroyed, before endFrame() runs,
    // and still be the answer afterwards.
    EXPECT_EQ(Camera::main(world), &b);
    world.endFrame();
    EXPECT_EQ(Camera::main(world), &b);
}

TEST(CameraMain, AWorldOnlySeesItsOwnCameras) {
    eng::World one, two;
    Camera& a = one.create("Camera").addComponent<Camera>();
    EXPECT_EQ(Camera::main(one), &a);
    EXPECT_EQ(Camera::main(two), nullptr);
}

TEST(CameraMain, ForgetsCamerasOfATornDownWorld) {
    auto world = std::make_unique<eng::World>();
    world->create("Camera").addComponent<Camera>();
    world.reset();
    // The allocator is free to hand the same address to the next world.
    auto next = std::make_unique<eng::World>();
    EXPECT_EQ(Camera::main(*next), nullptr);
}

TEST(CameraMain, CameraOnAHiddenObjectWakesWhenShown) {
    eng::World world;
    eng::GameObject& o = world.create("Camera");
    // Hidden before the camera is added, so that adding it does not wake it.
    o.setActive(false);
    Camera& c = o.addComponent<Camera>();
    EXPECT_EQ(Camera::main(world), nullptr);
    o.setActive(true);
    EXPECT_EQ(Camera::main(world), &c);
}

TEST(CameraViewport, WithoutAViewportServiceTheReferenceScreenIsUsed) {
    eng::World world;
    Camera& c = world.create("Camera").addComponent<Camera>();
    // On a 720 x 1280 screen this is the bottom right corner: 360 + 2.8125 * 128 = 720 and 640 - 5
    // * 128 = 0.
    const Vec3 s = c.worldToScreen({2.8125f, -5, 0});
    EXPECT_NEAR(s.x, 720, 1e-3f);
    EXPECT_NEAR(s.y, 0, 1e-3f);
}

} // namespace
