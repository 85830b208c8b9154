/*
 * Saves rendered frames as PNG files and checks them against the pixels read back from the
 * renderer, against the scene's known colours, or against the log when the save must fail. A test
 * opens a renderer, places sprites, draws and then saves; one leaves the draw out to show that
 * saving supplies it. The failure tests clear the captured log just before the save, so a line
 * they find there belongs to that save. Files go into a scratch folder held by the fixture, so
 * tests do not see each other's output.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/render/RenderTestSupport.h"

#include <SDL_image.h>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using render_test::kBackground;
using render_test::near;
using render_test::Pixel;
using render_test::toPixel;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which then fails the caller's size or content check.
std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// PNG stores its integers most significant byte first, so 00 00 02 D0 reads as 720. The caller
// makes sure that four bytes exist from at onwards. The cast to unsigned char matters where char
// is signed: D0 would otherwise become negative and set all the higher bits.
uint32_t bigEndian(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// The whole image as RGBA bytes, top row first.
std::vector<Uint8> rgbaOf(SDL_Surface* surface) {
    // RGBA32 means the bytes R, G, B, A in memory on either endianness, the same layout that
    // frame() asks for. The caller still owns the surface passed in; only the converted copy is
    // freed here.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    std::vector<Uint8> out;
    if (!rgba) return out;
    for (int y = 0; y < rgba->h; ++y) {
        // A surface row may be padded, so the start of a row is found by pitch and only its w * 4
        // bytes are copied. The result has no gaps and can be indexed as (y * w + x) * 4.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        out.insert(out.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return out;
}

class Screenshot : public render_test::OffscreenScene {
  protected:
    // Reads the renderer's output back with a pitch of exactly w * 4, so the bytes line up one for
    // one with those from rgbaOf.
    std::vector<Uint8> frame() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer->sdl(), &w, &h);
        std::vector<Uint8> out(static_cast<size_t>(w * h * 4));
        EXPECT_EQ(SDL_RenderReadPixels(renderer->sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4),
                  0);
        return out;
    }
    render_test::ScratchDir dir;
};

struct Shape {
    int width, height;
};

// Runs the same body once per window shape. The square one is wider than the camera's area, so the
// saved image must include the bars as well.
class ScreenshotSize : public Screenshot, public ::testing::WithParamInterface<Shape> {};

TEST_P(ScreenshotSize, WritesAValidPngOfTheWholeFrame) {
    const Shape s = GetParam();
    open(s.width, s.height);
    sprite("button_round", {0.5f, -1}, {0.9f, 0.3f, 0.2f, 1});
    sprite("ring", {-1, 2}, {1, 1, 1, 1}, {0.5f, 0.5f});
    renderer->draw();
    const std::filesystem::path file = dir.path() / "frame.png";
    ASSERT_TRUE(renderer->saveScreenshot(file));

    const std::string bytes = readBytes(file);
    // 33 bytes are the 8-byte signature and the whole IHDR chunk: 4 of length, 4 of type, 13 of
    // data and 4 of checksum. Stopping here keeps the offsets below in range.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    // The width follows the signature, the chunk length and the chunk type: 8 + 4 + 4 = 16. The
    // height is the next four bytes.
    EXPECT_EQ(bigEndian(bytes, 16), static_cast<uint32_t>(s.width));
    EXPECT_EQ(bigEndian(bytes, 20), static_cast<uint32_t>(s.height));

    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, s.width);
    EXPECT_EQ(loaded->h, s.height);
    const std::vector<Uint8> png = rgbaOf(loaded);
    SDL_FreeSurface(loaded);
    // Colour only: blending leaves the frame's own alpha a little under 255 in places.
    const std::vector<Uint8> f = frame();
    // Must stop the test when it fails, because the loop below indexes both buffers by the length
    // of one.
    ASSERT_EQ(png.size(), f.size());
    size_t differing = 0;
    for (size_t i = 0; i < f.size(); ++i)
        differing += i % 4 != 3 && png[i] != f[i];
    EXPECT_EQ(differing, 0u) << "the PNG differs from the frame it was taken of";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenshotSize, ::testing::Values(Shape{720, 1280}, Shape{1000, 1000}),
                         [](const auto& info) {
                             // Gives names such as 720x1280; test names may hold only letters,
                             // digits and underscores.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(Screenshot, BeforeAnyDrawAFrameIsDrawnForIt) {
    open();
    sprite("circle", {0, 0}, {0, 1, 0, 1});
    const std::filesystem::path file = dir.path() / "first.png";
    ASSERT_TRUE(renderer->saveScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    const std::vector<Uint8> png = rgbaOf(loaded);
    SDL_FreeSurface(loaded);
    // Byte offsets of the pixels (360, 640) and (5, 5) in a 720-wide image: (5 * 720 + 5) * 4 =
    // 14420 for the corner. The disc covers the first, and the second shows the background.
    const size_t centre = (640u * 720u + 360u) * 4u, corner = (5u * 720u + 5u) * 4u;
    EXPECT_TRUE(near({png[centre], png[centre + 1], png[centre + 2]}, {0, 255, 0}));
    EXPECT_TRUE(near({png[corner], png[corner + 1], png[corner + 2]}, toPixel(kBackground)));
}

TEST_F(Screenshot, AnUnwritablePathFailsWithALogLineNamingIt) {
    open();
    renderer->draw();
    eng::log::clearCapture();
    // The folder is never created, so the file cannot be opened for writing.
    const std::filesystem::path file = dir.path() / "missing-folder" / "shot.png";
    EXPECT_FALSE(renderer->saveScreenshot(file));
    EXPECT_FALSE(std::filesystem::exists(file));
    bool named = false;
    for (const std::string& line : eng::log::captured())
        named = named || line.find(file.string()) != std::string::npos;
    EXPECT_TRUE(named);
}

// Both texts must stand in one log line; a path in one line and a reason in another do not count.
bool loggedWith(const std::string& a, const std::string& b) {
    for (const std::string& line : eng::log::captured())
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    return false;
}

TEST_F(Screenshot, AFullDeviceFailsAndSaysWhy) {
    open();
    renderer->draw();
    eng::log::clearCapture();
    // On Linux this device opens normally and then refuses the data with ENOSPC, so the failure
    // comes from writing and not from opening.
    EXPECT_FALSE(renderer->saveScreenshot("/dev/full"));
    EXPECT_TRUE(loggedWith("/dev/full", "No space left on device"));
    EXPECT_FALSE(loggedWith("/dev/full", "screenshot written"));
}

// A file-size limit stands in for a disk that fills up part way through the PNG.
TEST_F(Screenshot, AWriteCutShortKeepsTheOldFileAndLeavesNoPartBehind) {
    open();
    renderer->draw();
    const std::filesystem::path file = dir.path() / "shot.png";
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the save starts.
    std::ofstream(file) << "the last good shot";
    eng::log::clearCapture();
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without privileges.
    small.rlim_cur = 4096;
    // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write returns EFBIG instead, the "File too large" looked for below.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = renderer->saveScreenshot(file);
    // The limit and the signal handler are put back before the checks, so that nothing written
    // from here on, test output included, is held to 4096 bytes.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(loggedWith(file.string(), "File too large"));
    EXPECT_EQ(readBytes(file), "the last good shot");
    // Listing the whole folder also catches a partial file left under some other name.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"shot.png"});
}

TEST_F(Screenshot, ThroughALinkTheFileItPointsToIsReplaced) {
    open();
    renderer->draw();
    const std::filesystem::path file = dir.path() / "real.png", link = dir.path() / "latest.png";
    std::ofstream(file) << "old";
    std::filesystem::create_symlink(file, link);
    ASSERT_TRUE(renderer->saveScreenshot(link));
    // The link must survive as a link, with the new image in its target. Byte 0 of a PNG is 0x89,
    // so the letters are bytes 1 to 3.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readBytes(file).substr(1, 3), "PNG");
}

// A dummy-driver window with the software renderer: the same pixels everywhere. (Under the offscreen
// driver a window's renderer leaves allocations behind inside SDL's EGL set-up, which fails the
// sanitizer build.)
TEST_F(Screenshot, AWindowFrameCanBeSavedAfterItWasPresented) {
    // The driver and the render hint are read while the window and renderer are created, so both
    // are set before create. The hint is reset right after it and does not reach later tests.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    viewport.resize(540, 960);
    eng::Renderer::Options options;
    options.window = true;
    options.width = 540;
    options.height = 960;
    renderer = eng::Renderer::create(world, viewport, options);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    if (!renderer) GTEST_SKIP() << "no window can be opened here";
    ASSERT_NE(renderer->window(), nullptr);
    sprite("circle", {0, 0}, {1, 0, 0, 1});
    renderer->draw();
    const std::filesystem::path file = dir.path() / "window.png";
    ASSERT_TRUE(renderer->saveScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 540);
    EXPECT_EQ(loaded->h, 960);
    const std::vector<Uint8> png = rgbaOf(loaded);
    SDL_FreeSurface(loaded);
    const size_t centre = (480u * 540u + 270u) * 4u;
    EXPECT_TRUE(near({png[centre], png[centre + 1], png[centre + 2]}, {255, 0, 0}));
}

} // namespace
