/*
 * Reads sprite textures back as texels to check the built-in shapes, then adds recipes to see when
 * they are painted and what happens when a name is taken. The library works on a software renderer
 * over an in-memory surface, so no window is needed. Several tests build a second library on the
 * same renderer and compare its texels with the fixture's. The painting counter is shared by the
 * whole program, not by one test, while the captured log is cleared before each count.
 */
#include "engine/render/SpriteLibrary.h"
#include "engine/core/Log.h"
#include "engine/render/art/Recipe.h"
#include "engine/render/art/Sdf.h"
#include "tests/support/TextureTexels.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

using eng::SpriteLibrary;
using eng::Vec2;
namespace art = eng::art;

// The engine's own shapes, drawn in white and greys so that a renderer's tint colours them.
const std::vector<std::string> kShapes = {"circle", "ring", "panel", "button_round"};

class SpriteLibraryTest : public ::testing::Test {
  protected:
    // Each step needs the one before it: the renderer draws into the surface and the library is
    // made for the renderer. The asserts stop the test before a null is passed on.
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        library = std::make_unique<SpriteLibrary>(renderer);
    }
    void TearDown() override {
        // Torn down in the reverse of the order of creation, so the library goes while its
        // renderer still exists, and the renderer while its surface does.
        library.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Takes the library as an argument so that a test can read a second one through the same
    // renderer.
    test::Texels texels(SpriteLibrary& lib, const std::string& name) const {
        return test::readTexels(renderer, lib, name);
    }
    bool known(const std::string& name) const {
        const std::vector<std::string> names = library->names();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SpriteLibrary> library;
};

TEST_F(SpriteLibraryTest, EveryEngineShapeIsThereWithVisibleArt) {
    for (const std::string& name : kShapes) {
        SCOPED_TRACE(name);
        const test::Texels t = texels(*library, name);
        ASSERT_FALSE(t.rgba.empty()) << "missing";
        EXPECT_GE(std::min(t.width, t.height), 16);
        EXPECT_LE(std::max(t.width, t.height), 256);
        int solid = 0, clear = 0;
        // Starts at 3 and steps by 4, so only alpha bytes are visited.
        for (size_t i = 3; i < t.rgba.size(); i += 4) {
            solid += t.rgba[i] >= 250;
            clear += t.rgba[i] == 0;
        }
        EXPECT_GT(solid, 0) << "no solid texel";
        // More than one full row's worth of clear texels, so a few stray ones at the corners are
        // not enough.
        EXPECT_GT(clear, t.width) << "no transparent surround";
        EXPECT_TRUE(known(name));
    }
}

TEST_F(SpriteLibraryTest, EngineShapesAreGreySoTheyTakeATint) {
    for (const std::string& name : kShapes) {
        const test::Texels t = texels(*library, name);
        int coloured = 0;
        // Grey means that red, green and blue are equal. A tint multiplies the channels, so any
        // colour in the art would shift the result. Texels with zero alpha are passed over because
        // their colour does not show.
        for (size_t i = 0; i + 3 < t.rgba.size(); i += 4)
            coloured += t.rgba[i + 3] > 0 && (t.rgba[i] != t.rgba[i + 1] || t.rgba[i + 1] != t.rgba[i + 2]);
        EXPECT_EQ(coloured, 0) << name << " would not take its tint cleanly";
    }
}

TEST_F(SpriteLibraryTest, BakingIsRepeatable) {
    SpriteLibrary again(renderer);
    for (const std::string& name : library->names())
        EXPECT_EQ(texels(*library, name).rgba, texels(again, name).rgba) << name;
}

TEST_F(SpriteLibraryTest, AnUnknownNameIsNullAndReportedOnce) {
    eng::log::clearCapture();
    EXPECT_EQ(library->texture("tank_hovercraft"), nullptr);
    // The second lookup is also null but must add no line, so asking again in each frame does not
    // flood the log.
    EXPECT_EQ(library->texture("tank_hovercraft"), nullptr);
    EXPECT_EQ(eng::log::count("warning: sprites: no sprite named \"tank_hovercraft\"; it is not drawn"), 1);
}

// Counts runs of paintSquare across all tests and libraries in the process.
int squarePaintings = 0;

// A program's own art: an opaque red square in the middle of a clear field.
void paintSquare(art::Canvas& c) {
    ++squarePaintings;
    c.fill([&](Vec2 p) { return art::rect(p, c.centre(), {8, 8}); }, art::hex(0xff0000));
}

constexpr art::Recipe kSquare[] = {{"test_square", 32, 48, paintSquare}};

TEST_F(SpriteLibraryTest, AddedRecipesBecomeKnownAndArePaintedOnFirstUseOnly) {
    EXPECT_FALSE(known("test_square"));
    const int before = squarePaintings;
    library->addRecipes(kSquare);
    EXPECT_TRUE(known("test_square"));
    // Adding a recipe only registers it; painting waits for the first request for its texture.
    EXPECT_EQ(squarePaintings, before) << "painted before anything asked for it";

    const test::Texels t = texels(*library, "test_square");
    ASSERT_FALSE(t.rgba.empty());
    EXPECT_EQ(t.width, 32);
    EXPECT_EQ(t.height, 48);
    // The texel in row 24, column 16 of a 32 x 48 image: (24 * 32 + 16) * 4 = 3136. Both sides are
    // halved, so this is inside the square.
    const Uint8* middle = &t.rgba[static_cast<size_t>((24 * 32 + 16) * 4)];
    EXPECT_EQ(middle[0], 255);
    EXPECT_EQ(middle[1], 0);
    EXPECT_EQ(middle[3], 255);
    EXPECT_EQ(t.rgba[3], 0) << "the corner is clear";

    // A second library, as each test's renderer has, reuses the painting.
    SpriteLibrary again(renderer);
    again.addRecipes(kSquare);
    EXPECT_EQ(texels(again, "test_square").rgba, t.rgba);
    EXPECT_EQ(library->texture("test_square"), library->texture("test_square"));
    // One painting has served both libraries and the repeated lookups. The count is absolute, so a
    // test that ran this painter for another recipe would raise it. The clash below does not,
    // because its recipe is refused before it is painted.
    EXPECT_EQ(squarePaintings, 1);
}

// The name must be among the shape recipes, as the iterator found is dereferenced directly.
const art::Recipe& engineShape(std::string_view name) {
    const auto shapes = art::shapeRecipes();
    return *std::find_if(shapes.begin(), shapes.end(), [&](const art::Recipe& r) { return r.name == name; });
}

// A recipe offered under a name already taken, and whether the library should warn about it.
struct Clash {
    const char* what;
    art::Recipe recipe;
    bool warned;
};

// A known name keeps its art: only the very same recipe may come again, and it changes nothing.
const Clash kClashes[] = {
    {"another painter", {"circle", 64, 64, paintSquare}, true},
    {"another size", {"circle", 32, 32, engineShape("circle").paint}, true},
    {"the same recipe again", engineShape("circle"), false},
};

TEST_F(SpriteLibraryTest, AKnownNameKeepsItsArt) {
    // Read before any clash, as the picture that must remain.
    const test::Texels disc = texels(*library, "circle");
    for (const Clash& c : kClashes) {
        SCOPED_TRACE(c.what);
        eng::log::clearCapture();
        library->addRecipes({&c.recipe, 1});
        EXPECT_EQ(
            eng::log::count("warning: sprites: a sprite named \"circle\" is already known; the later one "
                            "is ignored"),
            c.warned ? 1 : 0);
        EXPECT_EQ(texels(*library, "circle").rgba, disc.rgba);
        // In this library circle has not been asked for when the clash arrives, so the first
        // recipe must win by being registered first, not by having a texture already.
        SpriteLibrary fresh(renderer);
        fresh.addRecipes({&c.recipe, 1});
        EXPECT_EQ(texels(fresh, "circle").rgba, disc.rgba);
    }
    // The refused and repeated recipes must not add a second entry to the list either.
    const std::vector<std::string> names = library->names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "circle"), 1);
}

} // namespace
