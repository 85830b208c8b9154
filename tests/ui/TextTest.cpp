// Labels in English, traditional Chinese and Japanese: the font has every glyph, the glyphs land
// in the label's rectangle where its alignment says, and the text cache renders only on change.
#include "engine/core/Log.h"
#include "engine/ui/FontLocator.h"
#include "engine/ui/TextRenderer.h"
#include "tests/ui/UiTestSupport.h"

#include <SDL_ttf.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace {
using namespace ui_test;

// Draws labels into an off-screen surface and judges them by their ink, the pixels that differ
// from the background. The pixel tests clear, draw and then read back, in that order, before they
// count anything. The cache tests watch the renderer's counters and texture pointers instead, to
// tell a reused rendering from a new one. The font search tests steer findFont through environment
// variables and read its choice and its log lines.
constexpr SDL_Color kBackground{20, 24, 40, 255};
// At this reference size one layout unit is one pixel, so the rectangles below can be worked out
// directly from a label's position and size.
constexpr int kWidth = 720, kHeight = 1280;

struct Sample {
    // Also used as the test's name, so it has to be unique and free of spaces.
    const char* language;
    const char* text;
};
const Sample kLabels[] = {{"English", "English"},
                          {"Chinese", "開火！"},
                          {"ChineseLonger", "未選擇砲彈"},
                          {"Japanese", "日本語のテキスト"}};

class TextLabel : public testing::TestWithParam<Sample> {};

TEST_P(TextLabel, FontHasAGlyphForEveryCharacter) {
    const auto& font = eng::gameFont();
    ASSERT_TRUE(font.has_value()) << "no CJK font: install fonts-wqy-microhei or set TANK_FONT";
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* f = TTF_OpenFontIndex(font->path.c_str(), 32, font->index);
    ASSERT_NE(f, nullptr) << TTF_GetError();
    EXPECT_TRUE(eng::missingGlyphs(f, GetParam().text).empty()) << GetParam().text;
    // The font has to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    TTF_CloseFont(f);
    TTF_Quit();
}

TEST_P(TextLabel, DrawsInkInsideItsRectangle) {
    UiScene scene(kWidth, kHeight);
    Surface surface(kWidth, kHeight);
    scene.label("Label", GetParam().text, {360, 640}, {600, 120}).getComponent<eng::Text>()->fontSize = 48;
    surface.clear(kBackground);
    scene.ui.draw(surface.renderer(), nullptr);
    surface.readBack();
    // The label's rectangle: 360 - 300 to 360 + 300 across and 640 - 60 to 640 + 60 in height.
    const Surface::Ink inside = surface.ink(kBackground, 60, 580, 660, 700);
    EXPECT_GT(inside.count, 200) << GetParam().text;
    // Equal counts mean that no ink lies outside, without a search of the area around the label.
    EXPECT_EQ(surface.ink(kBackground, 0, 0, kWidth, kHeight).count, inside.count) << "ink only in the label";
}

INSTANTIATE_TEST_SUITE_P(Languages, TextLabel, testing::ValuesIn(kLabels),
                         [](const testing::TestParamInfo<Sample>& info) { return info.param.language; });

struct AlignCase {
    const char* name;
    eng::TextAlign align;
    int column, row; // 0 left / upper, 1 centre / middle, 2 right / lower
};

class TextAlignment : public testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignment, InkSitsInTheMatchingPartOfTheRectangle) {
    const AlignCase& c = GetParam();
    UiScene scene(kWidth, kHeight);
    Surface surface(kWidth, kHeight);
    auto& t = *scene.label("Label", "Ab開", {360, 640}, {600, 300}).getComponent<eng::Text>();
    t.fontSize = 40;
    t.alignment = c.align;
    surface.clear(kBackground);
    scene.ui.draw(surface.renderer(), nullptr);
    surface.readBack();
    const Surface::Ink ink = surface.ink(kBackground, 0, 0, kWidth, kHeight);
    ASSERT_GT(ink.count, 50);
    // The rectangle spans x 60..660 and y 490..790; split it in thirds.
    const int cx = (ink.minX + ink.maxX) / 2, cy = (ink.minY + ink.maxY) / 2;
    EXPECT_EQ((cx - 60) / 200, c.column) << "ink centre x " << cx;
    // y grows upward here while rows count from the top, hence the 2 minus. Ink centred at y 740
    // gives (740 - 490) / 100 = 2 and so row 0, the upper one.
    EXPECT_EQ(2 - (cy - 490) / 100, c.row) << "ink centre y " << cy;
    // The thirds alone would miss ink just outside, because integer division rounds toward zero: a
    // centre at x 10 gives -50 / 200 = 0 and passes as the left column. These bounds catch that.
    EXPECT_GE(ink.minX, 60);
    EXPECT_LE(ink.maxX, 660);
    EXPECT_GE(ink.minY, 490);
    EXPECT_LE(ink.maxY, 790);
}

using eng::TextAlign;
INSTANTIATE_TEST_SUITE_P(Nine, TextAlignment,
                         testing::Values(AlignCase{"UpperLeft", TextAlign::UpperLeft, 0, 0},
                                         AlignCase{"UpperCenter", TextAlign::UpperCenter, 1, 0},
                                         AlignCase{"UpperRight", TextAlign::UpperRight, 2, 0},
                                         AlignCase{"MiddleLeft", TextAlign::MiddleLeft, 0, 1},
                                         AlignCase{"MiddleCenter", TextAlign::MiddleCenter, 1, 1},
                                         AlignCase{"MiddleRight", TextAlign::MiddleRight, 2, 1},
                                         AlignCase{"LowerLeft", TextAlign::LowerLeft, 0, 2},
                                         AlignCase{"LowerCenter", TextAlign::LowerCenter, 1, 2},
                                         AlignCase{"LowerRight", TextAlign::LowerRight, 2, 2}),
                         [](const testing::TestParamInfo<AlignCase>& info) { return info.param.name; });

// A scene with one label that tests can change and draw again, for watching what the cache does
// between draws.
struct DrawnLabel {
    DrawnLabel() : scene(kWidth, kHeight), surface(kWidth, kHeight) {
        text = scene.label("Score", "得分 100", {360, 640}, {400, 100}).getComponent<eng::Text>();
    }
    void draw() {
        surface.clear(kBackground);
        scene.ui.draw(surface.renderer(), nullptr);
    }
    // Asks the cache for the label as it stands now, so after a change it should be called only
    // once draw has run; otherwise the request itself may cause the rendering.
    const eng::TextRenderer::Entry* entry() {
        return scene.ui.textRenderer()->get({text->text, text->fontSize, text->bold, 0, 1});
    }
    UiScene scene;
    Surface surface;
    eng::Text* text;
};

TEST(TextCache, UnchangedLabelReusesItsTextureAndAChangeRendersAgain) {
    DrawnLabel l;
    l.draw();
    ASSERT_NE(l.scene.ui.textRenderer(), nullptr);
    eng::TextRenderer& cache = *l.scene.ui.textRenderer();
    // Taken before the first call to entry, so the check after the loop also shows that those
    // lookups found what draw had made.
    const long rendered = cache.renderCount();
    ASSERT_NE(l.entry(), nullptr) << "no text font";
    SDL_Texture* first = l.entry()->texture;
    for (int i = 0; i < 10; ++i)
        l.draw();
    EXPECT_EQ(cache.renderCount(), rendered);
    EXPECT_EQ(l.entry()->texture, first);

    l.text->color = {1, 0.5f, 0, 0.5f}; // colour is a tint, not a new rendering
    l.draw();
    EXPECT_EQ(cache.renderCount(), rendered);

    l.text->text = "得分 200";
    l.draw();
    EXPECT_EQ(cache.renderCount(), rendered + 1);
    ASSERT_NE(l.entry(), nullptr);
    EXPECT_NE(l.entry()->texture, first);
}

TEST(TextCache, ChangingEveryFrameDoesNotGrowTheCacheWithoutBound) {
    DrawnLabel l;
    for (int i = 0; i < 400; ++i) {
        l.text->text = std::to_string(i);
        // The size runs from 30 to 69 and the text is new in each round, so no draw can reuse an
        // earlier entry.
        l.text->fontSize = 30 + i % 40; // a pulsing size too
        l.draw();
    }
    // Without removal there would be 400 entries. The limit follows the number of frames an entry
    // is kept, with two to spare.
    EXPECT_LE(l.scene.ui.textRenderer()->cachedCount(),
              static_cast<size_t>(eng::TextRenderer::kKeepFrames) + 2);
}

TEST(TextCache, SizeFollowsTheViewportScale) {
    UiScene scene(360, 640); // half the reference size
    Surface surface(360, 640);
    auto& t = *scene.label("Label", "開火！", {360, 640}, {600, 200}).getComponent<eng::Text>();
    t.fontSize = 64;
    surface.clear(kBackground);
    scene.ui.draw(surface.renderer(), nullptr);
    // Asks for 32 because the viewport halves the font size of 64.
    const eng::TextRenderer::Entry* e = scene.ui.textRenderer()->get({t.text, 32, false, 0, 1});
    ASSERT_NE(e, nullptr);
    // The lookup above would render a second entry if the label had been drawn at another size, so
    // a count of 1 shows that draw had already made this one.
    EXPECT_EQ(scene.ui.textRenderer()->renderCount(), 1) << "drawn at 32 px, not at 64";
}

TEST(TextCache, SeveralLinesDrawTallerThanOne) {
    DrawnLabel l;
    l.text->fontSize = 30;
    l.text->text = "第一行";
    l.draw();
    ASSERT_NE(l.entry(), nullptr) << "no text font";
    const int one = l.entry()->height;
    l.text->text = "第一行\n第二行";
    l.draw();
    ASSERT_NE(l.entry(), nullptr);
    // Half as much again is enough to tell two lines from one and leaves room for the font's line
    // spacing.
    EXPECT_GT(l.entry()->height, one * 3 / 2);
}

TEST(TextCache, OutlineDrawsAroundTheGlyphsInItsOwnColour) {
    DrawnLabel l;
    l.text->fontSize = 48;
    l.text->color = {1, 1, 1, 1};
    l.text->outline = {1, 0, 0, 1};
    l.draw();
    l.surface.readBack();
    int red = 0;
    for (int y = 590; y < 690; ++y)
        for (int x = 160; x < 560; ++x) {
            const SDL_Color c = l.surface.at(x, y);
            // White fill fails the green and blue limits and the dark background fails the red
            // one, so only outline pixels count. The loop covers the label's rectangle, 360 ± 200
            // by 640 ± 50.
            red += c.r > 200 && c.g < 60 && c.b < 60 ? 1 : 0;
        }
    EXPECT_GT(red, 100);
}

TEST(TextRendererNoFont, DrawsNothingAndDoesNotCrash) {
    Surface surface(64, 64);
    // With no font at all, a lookup must return null and count no rendering, and ending the frame
    // must still work.
    eng::TextRenderer cache(surface.renderer(), std::nullopt);
    EXPECT_FALSE(cache.hasFont());
    EXPECT_EQ(cache.get({"開火！", 32, false, 0, 1}), nullptr);
    cache.endFrame();
    EXPECT_EQ(cache.renderCount(), 0);
}

// Sets an environment variable for the length of a scope, so that a test's font choice does not
// reach the tests after it.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string before setenv runs, because the pointer from getenv may no longer
        // hold the old value after the change.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // A variable that was not set before is removed again rather than left empty, which is a
        // different state to whoever reads it.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(FontLocator, TankFontOverridesTheSearch) {
    // The font found by the normal search serves as an override that is known to be usable.
    const auto& found = eng::gameFont();
    ASSERT_TRUE(found.has_value());
    ScopedEnv font("TANK_FONT", found->path.c_str());
    // A collection file holds several faces, so the index must go with the path. setenv copies the
    // value, so the temporary string may end with this statement.
    ScopedEnv index("TANK_FONT_INDEX", std::to_string(found->index).c_str());
    const auto choice = eng::findFont();
    ASSERT_TRUE(choice.has_value());
    // The path alone would prove nothing, since the normal search can find the same file; the
    // origin shows that the variable decided.
    EXPECT_EQ(choice->origin, "TANK_FONT");
    EXPECT_EQ(choice->path, found->path);
}

TEST(FontLocator, UnusableTankFontIsReportedAndTheSearchGoesOn) {
    ScopedEnv font("TANK_FONT", "/nonexistent/font.ttf");
    // Empties the captured log, so a message from an earlier test cannot satisfy the check below.
    eng::log::clearCapture();
    const auto choice = eng::findFont();
    ASSERT_TRUE(choice.has_value()) << "an installed font is still found";
    EXPECT_NE(choice->origin, "TANK_FONT");
    bool reported = false;
    // The variable and the bad path must stand in the same line, so that the message says which
    // setting is wrong.
    for (const std::string& line : eng::log::captured())
        reported = reported || (line.find("TANK_FONT") != std::string::npos &&
                                line.find("/nonexistent/font.ttf") != std::string::npos);
    EXPECT_TRUE(reported);
}

TEST(FontLocator, LatinOnlyTankFontIsRejectedForMissingGlyphs) {
    // This font opens without trouble but lacks Chinese characters, so it tests the glyph check
    // rather than the file check.
    const char* latinOnly = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(latinOnly)) GTEST_SKIP() << "needs fonts-dejavu-core";
    ScopedEnv font("TANK_FONT", latinOnly);
    std::string tried;
    eng::log::clearCapture();
    const auto choice = eng::findFont(&tried);
    ASSERT_TRUE(choice.has_value());
    EXPECT_NE(choice->origin, "TANK_FONT");
    bool reported = false;
    for (const std::string& line : eng::log::captured())
        reported = reported || line.find("no glyphs for U+958B") != std::string::npos;
    EXPECT_TRUE(reported);
}

} // namespace
