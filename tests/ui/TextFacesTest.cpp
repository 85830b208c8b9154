// Each language's text in its region's forms, and labels whose text never spills out of their box.
#include "engine/ui/FontLocator.h"
#include "engine/ui/TextRenderer.h"
#include "tests/ui/UiTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
using namespace ui_test;

constexpr SDL_Color kBackground{20, 24, 40, 255};
constexpr int kWidth = 720, kHeight = 1280;

bool collectionInstalled() {
    return std::filesystem::exists(eng::kRegionalCollection);
}

TEST(FontFaces, EachLanguageTagPicksItsRegionsFace) {
    if (!collectionInstalled()) GTEST_SKIP() << "needs fonts-noto-cjk";
    const auto& base = eng::gameFont();
    ASSERT_TRUE(base.has_value());
    const eng::FontFaces faces{*base, eng::regionalFaces(eng::kRegionalCollection)};
    const struct {
        const char* tag;
        bool regional;
        long index;
    } cases[] = {{"ja", true, 0},  {"zh-TW", true, 3}, {"ZH-tw", true, 3}, {"ko", true, 1},
                 {"en", false, 0}, {"", false, 0},     {"zh", false, 0}};
    for (const auto& c : cases) {
        const size_t which = faces.faceOf(c.tag);
        EXPECT_EQ(which != 0, c.regional) << c.tag;
        if (c.regional) {
            EXPECT_EQ(faces.face(which).path, eng::kRegionalCollection) << c.tag;
            EXPECT_EQ(faces.face(which).index, c.index) << c.tag;
        } else {
            EXPECT_EQ(faces.face(which).path, base->path) << c.tag;
        }
    }
}

// A face kept in a file of its own (as the browser keeps its cut faces) counts only when the file
// holds the family it is listed as.
TEST(FontFaces, AFaceFileCountsOnlyWithTheFamilyItIsListedAs) {
    if (!collectionInstalled()) GTEST_SKIP() << "needs fonts-noto-cjk";
    const std::filesystem::path noto(eng::kRegionalCollection);
    const auto faces = eng::regionalFaces(
        std::vector<eng::RegionalFile>{{{"ja", "Noto Sans CJK JP", 0}, noto},
                                       {{"zh-TW", "Noto Sans CJK TC", 0}, noto},
                                       {{"ko", "Noto Sans CJK KR", 1}, "/nonexistent/NotoSansCJKkr.otf"}});
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0].first, "ja");
    EXPECT_EQ(faces[0].second.index, 0);
}

// Bold CJK text is drawn with the collection's bold weight when it is installed beside the regular
// one, face for face; thickening the regular strokes runs dense characters together.
TEST(FontFaces, RegionalFacesCarryTheBoldWeightBesideThem) {
    const std::filesystem::path regular(eng::kRegionalCollection);
    const std::filesystem::path bold = regular.parent_path() / "NotoSansCJK-Bold.ttc";
    if (!collectionInstalled() || !std::filesystem::exists(bold)) GTEST_SKIP() << "needs fonts-noto-cjk";
    const auto faces = eng::regionalFaces(regular);
    ASSERT_FALSE(faces.empty());
    for (const auto& [language, face] : faces) {
        EXPECT_EQ(face.boldPath, bold) << language;
        EXPECT_EQ(face.path, regular) << language;
    }
    const auto alone =
        eng::regionalFaces(std::vector<eng::RegionalFile>{{{"ja", "Noto Sans CJK JP", 0}, bold}});
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_TRUE(alone[0].second.boldPath.empty()) << "a file not named as a regular weight has no sibling";
}

TEST(FontFaces, WithoutTheCollectionEveryLanguageUsesTheBaseFont) {
    const auto& base = eng::gameFont();
    ASSERT_TRUE(base.has_value());
    const eng::FontFaces faces{*base, eng::regionalFaces("/nonexistent/NotoSansCJK-Regular.ttc")};
    EXPECT_TRUE(faces.regional.empty());
    for (const char* tag : {"ja", "zh-TW", "en"})
        EXPECT_EQ(faces.faceOf(tag), 0u) << tag;
}

// The pixels of one character drawn by a label with the given language tag.
std::vector<Uint32> drawn(const char* text, const char* language) {
    UiScene scene(kWidth, kHeight);
    Surface surface(kWidth, kHeight);
    auto& t = *scene.label("Label", text, {360, 640}, {300, 300}).getComponent<eng::Text>();
    t.fontSize = 160;
    t.language = language;
    surface.clear(kBackground);
    scene.ui.draw(surface.renderer(), nullptr);
    surface.readBack();
    std::vector<Uint32> pixels;
    for (int y = 490; y < 790; ++y)
        for (int x = 210; x < 510; ++x) {
            const SDL_Color c = surface.at(x, y);
            pixels.push_back(static_cast<Uint32>(c.r) << 16 | static_cast<Uint32>(c.g) << 8 | c.b);
        }
    return pixels;
}

TEST(FontFaces, JapaneseAndChineseLabelsDrawASharedCharacterInTheirOwnForms) {
    if (!collectionInstalled()) GTEST_SKIP() << "needs fonts-noto-cjk";
    // 直 is written with a different stroke layout in Japan and in Taiwan.
    EXPECT_NE(drawn("直", "ja"), drawn("直", "zh-TW"));
    EXPECT_EQ(drawn("直", "ja"), drawn("直", "JA")) << "tags compare without case";
}

struct FitCase {
    const char* name;
    const char* text;
    eng::Vec2 box;
    bool shrinks;
};

class FittedLabel : public testing::TestWithParam<FitCase> {};

TEST_P(FittedLabel, InkStaysInsideTheBoxAndOnlyOversizedTextShrinks) {
    const FitCase& c = GetParam();
    UiScene scene(kWidth, kHeight);
    Surface surface(kWidth, kHeight);
    auto& t = *scene.label("Label", c.text, {360, 640}, c.box).getComponent<eng::Text>();
    t.fontSize = 48;
    surface.clear(kBackground);
    scene.ui.draw(surface.renderer(), nullptr);
    surface.readBack();
    const int x0 = 360 - static_cast<int>(c.box.x / 2), x1 = 360 + static_cast<int>(c.box.x / 2);
    const int y0 = 640 - static_cast<int>(c.box.y / 2), y1 = 640 + static_cast<int>(c.box.y / 2);
    const Surface::Ink all = surface.ink(kBackground, 0, 0, kWidth, kHeight);
    ASSERT_GT(all.count, 50) << "no text font";
    EXPECT_EQ(surface.ink(kBackground, x0, y0, x1, y1).count, all.count) << "ink outside the box";
    const eng::TextRenderer::Entry* full = scene.ui.textRenderer()->get({t.text, 48, false, 0, 1});
    ASSERT_NE(full, nullptr);
    const bool fullFits = full->width <= c.box.x && full->height <= c.box.y;
    EXPECT_EQ(!fullFits, c.shrinks);
    // The shrunk text fills its box along the bound side: it is not smaller than it has to be.
    if (c.shrinks) {
        EXPECT_TRUE(all.maxX - all.minX > c.box.x * 0.8f || all.maxY - all.minY > c.box.y * 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, FittedLabel,
    testing::Values(FitCase{"Fits", "MENU", {400, 100}, false},
                    FitCase{"TooWide", "A much longer caption than the box", {240, 100}, true},
                    FitCase{"TooTall", "one\ntwo\nthree", {400, 80}, true},
                    FitCase{"WideJapanese", "フィールドを長押しで照準", {300, 100}, true}),
    [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

} // namespace
