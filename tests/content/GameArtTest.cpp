// The game's sprites: all there, tintable ones grey, the rest colourful, the shells told apart,
// and every one of them reaching the renderer once the game's scenes are registered.
#include "content/art/GameArt.h"
#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Viewport.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TextureTexels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using eng::SpriteLibrary;

// Drawn in white and greys so that a renderer's tint colours them.
const std::vector<std::string> kTintable = {
    "block",     "shield",    "tank_body",  "tank_turret",    "tank_barrel",     "wall",
    "smoke",     "icon_left", "icon_right", "icon_turn_left", "icon_turn_right", "icon_fire",
    "icon_ammo", "marker",    "icon_play",  "icon_retry",     "icon_back",       "icon_video",
};
// Carrying their own colours.
const std::vector<std::string> kColoured = {
    "gold_mark", "shell_ap", "shell_apg", "shell_he", "shell_heg", "grass",      "blast",
    "spark",     "icon_ap",  "icon_apg",  "icon_he",  "icon_heg",  "background", "lose_line",
};
// Filling their whole rectangle, meant to be stretched over an area.
const std::set<std::string> kOpaque = {"background", "wall"};
// Silver is nearly grey; the rest of the coloured sprites must show real colour.
const std::set<std::string> kNearlyGrey = {"shell_ap", "icon_ap", "background", "spark"};

// Paints the game's recipes through a software renderer that draws into a plain memory surface, so
// the texels can be read back without any window.
class GameArt : public ::testing::Test {
  protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can rely on the
        // surface and the renderer being there.
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        library = std::make_unique<SpriteLibrary>(renderer);
        library->addRecipes(content::art::gameRecipes());
    }
    void TearDown() override {
        // The order matters: the library's textures belong to the renderer, and the renderer draws
        // into the surface, so each goes before the thing it depends on.
        library.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Takes the library as a parameter so that a second one on the same renderer can be read in
    // the same way.
    test::Texels texels(SpriteLibrary& lib, const std::string& name) const {
        return test::readTexels(renderer, lib, name);
    }
    // The widest run of solid texels in any row.
    static int solidWidth(const test::Texels& t) {
        // Adds up the texels with alpha above 128 in each row and keeps the largest sum. Gaps
        // inside a row do not restart the count.
        int widest = 0;
        for (int y = 0; y < t.height; ++y) {
            int row = 0;
            for (int x = 0; x < t.width; ++x)
                row += t.at(x, y)[3] > 128;
            widest = std::max(widest, row);
        }
        return widest;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SpriteLibrary> library;
};

// Checks each name for its presence, a size from 16 to 256 on both sides, and sensible
// transparency for its kind.
TEST_F(GameArt, EverySpriteTheGameNamesIsThereWithVisibleArt) {
    std::vector<std::string> all = kTintable;
    all.insert(all.end(), kColoured.begin(), kColoured.end());
    for (const std::string& name : all) {
        SCOPED_TRACE(name);
        const test::Texels t = texels(*library, name);
        ASSERT_FALSE(t.rgba.empty()) << "missing";
        EXPECT_GE(std::min(t.width, t.height), 16);
        EXPECT_LE(std::max(t.width, t.height), 256);
        int solid = 0, clear = 0;
        // Starts at byte 3 and moves on by 4, so only alpha is read. Values from 1 to 249, such as
        // soft edges, count neither as solid nor as clear.
        for (size_t i = 3; i < t.rgba.size(); i += 4) {
            solid += t.rgba[i] >= 250;
            clear += t.rgba[i] == 0;
        }
        // These three are exempt from needing a solid texel, so they may be translucent
        // throughout.
        if (name != "blast" && name != "smoke" && name != "spark") {
            EXPECT_GT(solid, 0) << "no solid texel";
        }
        if (kOpaque.contains(name)) {
            EXPECT_EQ(clear, 0);
        } else {
            // More clear texels than one row holds: a sprite 64 wide needs at least 65, so a
            // single empty row would not be enough.
            EXPECT_GT(clear, t.width) << "no transparent surround";
        }
    }
    const std::vector<std::string> names = library->names();
    for (const std::string& name : all)
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

TEST_F(GameArt, TintableSpritesAreGreyAndTheOthersCarryColour) {
    for (const std::string& name : kTintable) {
        const test::Texels t = texels(*library, name);
        int coloured = 0;
        // A tint multiplies the channels, so only equal red, green and blue take it on without a
        // cast. Fully transparent texels are passed over, as their colour is not seen.
        for (size_t i = 0; i + 3 < t.rgba.size(); i += 4)
            coloured += t.rgba[i + 3] > 0 && (t.rgba[i] != t.rgba[i + 1] || t.rgba[i + 1] != t.rgba[i + 2]);
        EXPECT_EQ(coloured, 0) << name << " would not take its tint cleanly";
    }
    for (const std::string& name : kColoured) {
        if (kNearlyGrey.contains(name)) continue;
        const test::Texels t = texels(*library, name);
        int vivid = 0;
        for (size_t i = 0; i + 3 < t.rgba.size(); i += 4) {
            const Uint8* p = &t.rgba[i];
            // The gap between the strongest and weakest channel measures colour: (200, 120, 90)
            // has a gap of 110 and counts, while (180, 190, 200) has 20 and does not. Faint texels
            // are left out.
            vivid += p[3] > 128 && std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 60;
        }
        EXPECT_GT(vivid, 20) << name << " shows no colour of its own";
    }
}

// The texels are read in the order of the name list, so indices 0 and 1 are the AP pair and 2 and
// 3 the HE pair.
TEST_F(GameArt, TheFourShellsAreTellApartAndHighExplosiveIsFatter) {
    const std::vector<std::string> shells = {"shell_ap", "shell_apg", "shell_he", "shell_heg"};
    std::vector<test::Texels> t;
    for (const auto& s : shells)
        t.push_back(texels(*library, s));
    // Starting j after i compares each pair once, which makes six comparisons for four shells, and
    // no shell is compared with itself.
    for (size_t i = 0; i < t.size(); ++i)
        for (size_t j = i + 1; j < t.size(); ++j)
            EXPECT_NE(t[i].rgba, t[j].rgba) << shells[i] << " vs " << shells[j];
    EXPECT_GT(solidWidth(t[2]), solidWidth(t[0]) + 3);
    EXPECT_GT(solidWidth(t[3]), solidWidth(t[1]) + 3);
    // Pointing up: the nose row is narrower than the body.
    for (const test::Texels& s : t) {
        // Row 0 is the top. A sprite 64 high is sampled at row 8 for the nose and at row 44 for
        // the body.
        int top = 0, bottomRow = 0;
        for (int x = 0; x < s.width; ++x) {
            top += s.at(x, s.height / 8)[3] > 128;
            bottomRow += s.at(x, s.height * 7 / 10)[3] > 128;
        }
        EXPECT_LT(top, bottomRow);
    }
}

TEST_F(GameArt, PaintingIsRepeatable) {
    // A second library paints everything anew on the same renderer, and each sprite must match
    // byte for byte. A recipe that used unseeded random values would fail here.
    SpriteLibrary again(renderer);
    again.addRecipes(content::art::gameRecipes());
    for (const std::string& name : library->names())
        EXPECT_EQ(texels(*library, name).rgba, texels(again, name).rgba) << name;
}

// An offscreen engine of the reference screen's shape, as the screenshot path runs the game.
class DrawnGame : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to be set before the engine is built, because SDL reads the variable when it starts
        // its video part.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        eng::log::setEcho(false);
        eng::Engine::Options options;
        options.display = eng::Engine::Options::Display::Offscreen;
        options.windowWidth = 720;
        options.windowHeight = 1280;
        engine = std::make_unique<eng::Engine>(options);
        // The tests below reach the renderer through a reference, so without one the body must not
        // run.
        ASSERT_NE(engine->renderer(), nullptr);
    }
    eng::Renderer& renderer() { return *engine->renderer(); }

    std::unique_ptr<eng::Engine> engine;
};

TEST_F(DrawnGame, RegisteringTheScenesHandsTheRendererEveryGameSpriteWithoutAClash) {
    EXPECT_EQ(renderer().sprites().texture("tank_body"), nullptr) << "the engine alone knows no tank";
    // Clears earlier output so that the lines searched below come from the two registrations
    // alone.
    eng::log::clearCapture();
    content::registerScenes(engine->world(), {});
    // The repeated call is deliberate: registering again may neither log a sprite clash nor list a
    // name twice.
    content::registerScenes(engine->world(), {});
    for (const std::string& line : eng::log::captured())
        EXPECT_EQ(line.find("sprites:"), std::string::npos) << line;
    const std::vector<std::string> names = renderer().sprites().names();
    for (const eng::art::Recipe& recipe : content::art::gameRecipes()) {
        SCOPED_TRACE(recipe.name);
        EXPECT_EQ(std::count(names.begin(), names.end(), recipe.name), 1);
        EXPECT_NE(renderer().sprites().texture(recipe.name), nullptr);
    }
}

// An engine with default options has no renderer. Registering must then pass over the art without
// a word and still set up the scenes.
TEST(GameArtWithoutDrawing, RegisteringTheScenesWithNothingDrawnAddsNoArt) {
    eng::Engine engine(eng::Engine::Options{});
    ASSERT_EQ(engine.renderer(), nullptr);
    eng::log::clearCapture();
    content::registerScenes(engine.world(), {});
    EXPECT_TRUE(engine.world().hasScene(content::firstScene(engine.world())));
    for (const std::string& line : eng::log::captured())
        EXPECT_EQ(line.find("sprites:"), std::string::npos) << line;
}

// Lays every sprite out on the reference screen, each over the dark field and over a light tile,
// and keeps the picture in the build folder for a look by eye.
TEST_F(DrawnGame, EverySpriteDrawsThroughTheRendererInItsCell) {
    constexpr eng::Color kField{0.14f, 0.16f, 0.2f, 1};
    // Registers the art alone, so the only objects in the world are the camera and the sprites
    // laid out here.
    content::art::registerArt(engine->world());
    eng::World& world = engine->world();
    auto& camera = world.create("Main Camera").addComponent<eng::Camera>();
    camera.background = kField;
    // Returns the component by reference, so a caller can go on to change it, as the sorting order
    // is changed below.
    auto sprite = [&](const std::string& name, eng::Vec2 at, eng::Color tint, eng::Vec2 size) -> auto& {
        eng::GameObject& o = world.create(name);
        o.transform().setPosition({at.x, at.y});
        auto& s = o.addComponent<eng::SpriteRenderer>();
        s.sprite = name;
        s.color = tint;
        s.size = size;
        return s;
    };
    const std::vector<std::string> names = renderer().sprites().names();
    constexpr int kColumns = 4;
    constexpr float kCellW = 1.4f, kCellH = 0.74f, kFit = 0.56f;
    // Four columns by thirteen rows make 52 cells. More names would run off the lower edge, where
    // their pixels could not be read.
    ASSERT_LE(names.size(), 52u) << "the sheet has room for thirteen rows";
    std::vector<eng::Vec2> dark;
    for (size_t i = 0; i < names.size(); ++i) {
        const int column = static_cast<int>(i % kColumns), row = static_cast<int>(i / kColumns);
        // Columns stand at -2.1, -0.7, 0.7 and 2.1. Rows go down from 4.45, and the thirteenth
        // lies at -4.43.
        const eng::Vec2 cell{-2.1f + kCellW * static_cast<float>(column),
                             4.45f - kCellH * static_cast<float>(row)};
        int w = 0, h = 0;
        SDL_QueryTexture(renderer().sprites().texture(names[i]), nullptr, nullptr, &w, &h);
        // Fits the longer side to 0.56 and keeps the proportions, so a texture of 128 by 64 is
        // drawn 0.56 by 0.28.
        const float scale = kFit / static_cast<float>(std::max(w, h));
        const eng::Vec2 size{static_cast<float>(w) * scale, static_cast<float>(h) * scale};
        sprite(names[i], {cell.x - 0.31f, cell.y}, {1, 1, 1, 1}, size);
        // Drawn one order higher so that it lies on top of the light panel, which is created after
        // it at the same place.
        sprite(names[i], {cell.x + 0.31f, cell.y}, {1, 1, 1, 1}, size).sortingOrder = 1;
        sprite("panel", {cell.x + 0.31f, cell.y}, {0.84f, 0.86f, 0.9f, 1}, {0.62f, 0.62f});
        dark.push_back({cell.x - 0.31f, cell.y});
    }
    renderer().draw();
    // Follows a world point through the camera and the viewport to a pixel counted from the top
    // left, which is how SDL addresses it. One pixel is read, hence the pitch of 4 bytes.
    const auto pixelAtWorld = [&](eng::Vec2 at) {
        const eng::ScreenPoint topLeft =
            engine->viewport().toTopLeft(camera.worldToScreen({at.x, at.y}).xy());
        Uint8 rgba[4] = {};
        const SDL_Rect one{static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                           1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(renderer().sdl(), &one, SDL_PIXELFORMAT_RGBA32, rgba, 4), 0);
        return std::array<int, 3>{rgba[0], rgba[1], rgba[2]};
    };
    const auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    // The background as bytes, rounded to the nearest: 0.14, 0.16 and 0.2 become 36, 41 and 51.
    const std::array<int, 3> field{byte(kField.r), byte(kField.g), byte(kField.b)};
    for (size_t i = 0; i < names.size(); ++i) {
        int differing = 0;
        // Samples a grid of 9 by 9 points, 0.06 apart, around the centre of the dark copy. It
        // reaches 0.24 each way and so stays within the 0.28 that a fitted sprite can cover.
        for (int a = -4; a <= 4; ++a)
            for (int b = -4; b <= 4; ++b) {
                const std::array<int, 3> p = pixelAtWorld(dark[i] + eng::Vec2{0.06f * a, 0.06f * b});
                // A channel must be off by more than 8 to count, which leaves room for rounding in
                // the drawing.
                differing += std::abs(p[0] - field[0]) > 8 || std::abs(p[1] - field[1]) > 8 ||
                             std::abs(p[2] - field[2]) > 8;
            }
        // At least four of the 81 samples must differ, few enough for thin or small shapes to
        // pass.
        EXPECT_GT(differing, 3) << names[i] << " left its cell empty";
    }
    // Saved after the checks have read the same drawn frame, so the picture shows what was
    // measured.
    EXPECT_TRUE(renderer().saveScreenshot(std::filesystem::path(TANK_BINARY_DIR) / "sprite-sheet.png"));
}

} // namespace
