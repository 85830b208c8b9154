/*
 * Checks how a stored number becomes a language and how that language reaches the screen. The
 * first two tests go through the number mapping and the whole text table. The last writes a
 * preference to a real directory and then opens a play session on it.
 */
#include "content/Texts.h"
#include "PlaySession.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

namespace {

using content::Language;
using content::Say;

TEST(TextsTest, AStoredLanguageOutsideTheThreeReadsAsEnglish) {
    const struct {
        int stored;
        Language want;
    } cases[] = {{0, Language::English},        {1, Language::TraditionalChinese}, {2, Language::Japanese},
                 {3, Language::English},        {-1, Language::English},           {99, Language::English},
                 {INT32_MIN, Language::English}};
    for (const auto& c : cases)
        EXPECT_EQ(content::languageFromStore(c.stored), c.want) << c.stored;
}

TEST(TextsTest, EveryTextExistsInEveryLanguage) {
    for (int l = 0; l < content::kLanguageCount; ++l)
        for (int w = 0; w < static_cast<int>(Say::Count); ++w)
            EXPECT_FALSE(content::say(static_cast<Language>(l), static_cast<Say>(w)).empty())
                << l << " " << w;
}

TEST(TextsTest, TheSurviveSceneSpeaksTheSavedLanguage) {
    const auto dir = std::filesystem::temp_directory_path() / ("tankgame-lang-" + std::to_string(getpid()));
    // The process id keeps parallel runs apart, but ids come round again, so settings left under
    // the same name are cleared first.
    std::filesystem::remove_all(dir);
    eng::PreferenceStore::open(dir)->setInt("LangSet", 1);
    {
        // The store commits on close: the next run finds traditional Chinese chosen.
        test::PlaySession s(dir);
        EXPECT_EQ(s.text("Mode"), "生存模式");
    }
    std::filesystem::remove_all(dir);
}

} // namespace
