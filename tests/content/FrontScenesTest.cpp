// The language, colour and how-to-play scenes on the real content: what a player taps and types,
// what the game saves, and where each scene leads.
#include "FrontSession.h"
#include "content/Kit.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/frontend/ColorSceneManager.h"
#include "game/frontend/HowToPlayManager.h"
#include "game/frontend/LangSceneManager.h"
#include "game/frontend/LangSwitch.h"
#include "game/tank/PaintSchemes.h"

#include <gtest/gtest.h>

namespace {

using test::FrontSession;
namespace prefs = game::prefs;

// ---- language

game::LangSceneManager& langManager(FrontSession& s) {
    // Needs the language scene to be open; the manager is looked up again on each call.
    return *s.world().find("LangSceneManager")->getComponent<game::LangSceneManager>();
}

// A stored value k from 0 to 2 turns on toggle k + 1. No stored value, or one outside that range
// such as 7 or -1, falls back to the first toggle.
TEST(LangSceneTest, TheSavedLanguagesToggleIsOnAtEntry) {
    const struct {
        std::optional<int> stored;
        int on; // 1 to 3
    } cases[] = {{std::nullopt, 1}, {0, 1}, {1, 2}, {2, 3}, {7, 1}, {-1, 1}};
    for (const auto& c : cases) {
        FrontSession s;
        // Must come before the scene is opened, because the toggles are set from the stored value
        // on entry.
        if (c.stored) s.prefs().setInt(prefs::kLangSet, *c.stored);
        s.open(game::scenes::kLang);
        game::LangSceneManager& m = langManager(s);
        const eng::Toggle* toggles[] = {m.toggle1.get(), m.toggle2.get(), m.toggle3.get()};
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(toggles[k]->isOn(), k + 1 == c.on)
                << "stored " << c.stored.value_or(-99) << ", toggle " << k + 1;
    }
}

// The toggles are checked in order and the first one that is on wins, so first and third together
// save 0, and second and third together save 1.
TEST(LangSceneTest, GoPlaySavesTheFirstToggleThatIsOnAndOpensTheMenu) {
    const struct {
        bool on[3];
        int saved;
    } cases[] = {{{true, false, true}, 0},
                 {{false, true, false}, 1},
                 {{false, false, true}, 2},
                 {{false, true, true}, 1},
                 {{false, false, false}, 2}}; // none on: the stored 2 stays
    for (const auto& c : cases) {
        FrontSession s;
        // A known value is stored first, so that the case with no toggle on can show that
        // confirming leaves it untouched.
        s.prefs().setInt(prefs::kLangSet, 2);
        s.open(game::scenes::kLang);
        game::LangSceneManager& m = langManager(s);
        eng::Toggle* toggles[] = {m.toggle1.get(), m.toggle2.get(), m.toggle3.get()};
        // Set without notifying, so a case can hold two toggles on at once, or none, which the
        // group would not let taps produce.
        for (int k = 0; k < 3; ++k)
            toggles[k]->setIsOnWithoutNotify(c.on[k]);
        m.GoPlay();
        // The scene change is checked after one more frame, which gives the requested load time to
        // happen.
        s.frames(1);
        EXPECT_EQ(s.prefs().getInt(prefs::kLangSet, -1), c.saved);
        EXPECT_EQ(s.scene(), game::scenes::kMenu);
    }
}

// Follows the player's way through taps. The controls are numbered from 1 and the saved values
// from 0, so Toggle3 saves 2.
TEST(LangSceneTest, TappingALanguageAndConfirmingSavesIt) {
    FrontSession s;
    s.open(game::scenes::kLang);
    s.tap("Toggle3");
    EXPECT_TRUE(langManager(s).toggle3->isOn());
    EXPECT_FALSE(langManager(s).toggle1->isOn()) << "the toggles form a group";
    s.tap("ConfirmButton");
    EXPECT_EQ(s.prefs().getInt(prefs::kLangSet, -1), 2);
    EXPECT_EQ(s.scene(), game::scenes::kMenu);
}

// Uses the title of the colour scene as its sample. Exactly one of the three versions may be
// active, and a stored 3, which has no version, shows the first one.
TEST(LangSwitchTest, ShowsOnlyTheVersionOfTheSavedLanguage) {
    const struct {
        std::optional<int> stored;
        int shown; // 0 US, 1 TW, 2 JP
    } cases[] = {{std::nullopt, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 0}};
    for (const auto& c : cases) {
        FrontSession s;
        if (c.stored) s.prefs().setInt(prefs::kLangSet, *c.stored);
        s.open(game::scenes::kColorMode);
        const eng::GameObject* holder = s.world().find("Title");
        ASSERT_NE(holder, nullptr);
        const auto* sw = holder->getComponent<game::LangSwitch>();
        ASSERT_NE(sw, nullptr);
        // The handles give access to the hidden versions too, so each one's active state can be
        // read directly.
        const eng::ObjectHandle versions[] = {sw->langTextUS, sw->langTextTW, sw->langTextJP};
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(versions[k].get()->activeSelf(), k == c.shown) << "stored " << c.stored.value_or(-99);
    }
}

// Chinese and Japanese share many characters that are drawn differently, so each text has to carry
// its own language tag. All three are checked, whether shown or hidden.
TEST(LangSwitchTest, EachVersionNamesItsLanguageForTheFace) {
    FrontSession s;
    s.open(game::scenes::kColorMode);
    const auto* sw = s.world().find("Title")->getComponent<game::LangSwitch>();
    EXPECT_EQ(sw->langTextUS.get()->getComponent<eng::Text>()->language, "en");
    EXPECT_EQ(sw->langTextTW.get()->getComponent<eng::Text>()->language, "zh-TW");
    EXPECT_EQ(sw->langTextJP.get()->getComponent<eng::Text>()->language, "ja");
}

// ---- colour

game::ColorSceneManager& colours(FrontSession& s) {
    // Needs the colour scene to be open. The reference belongs to that scene, so fetch it again
    // after loading another.
    return *s.world().find("ColorSceneManager")->getComponent<game::ColorSceneManager>();
}

// Which schemes show their in-use marker, and their lock labels.
std::vector<int> markers(game::ColorSceneManager& m) {
    // Returns all marked indices and not just the first, so that no marker and two markers at once
    // both show up in a comparison.
    std::vector<int> on;
    for (int k = 0; k < game::kPaintSchemeCount; ++k)
        if (m.usingText[static_cast<size_t>(k)].get()->activeSelf()) on.push_back(k);
    return on;
}
std::string locks(game::ColorSceneManager& m) {
    // Condenses the labels to one letter each in scheme order, so "ULLLLL" means that only scheme
    // 0 is open. A label with any other text gives a question mark and fails the comparison.
    std::string out;
    for (auto& label : m.lockText)
        out += label->text == "UNLOCK" ? 'U' : label->text == "LOCK" ? 'L' : '?';
    return out;
}

TEST(ColorSceneTest, AFreshInstallHasOnlySchemeZeroUnlockedAndInUse) {
    FrontSession s;
    s.open(game::scenes::kColorMode);
    game::ColorSceneManager& m = colours(s);
    EXPECT_EQ(locks(m), "ULLLLL");
    // The label's brightness tells the state as well: the green channel is 1 on an unlocked scheme
    // and 0.5 on a locked one.
    EXPECT_EQ(m.lockText[0]->color.g, 1);
    EXPECT_EQ(m.lockText[1]->color.g, 0.5f);
    EXPECT_EQ(markers(m), std::vector<int>{0});
    EXPECT_FALSE(s.prefs().hasKey(prefs::kTankBodyColor[0])) << "entering writes no tints";
}

TEST(ColorSceneTest, ChoosingAnUnlockedSchemeWritesItsTintsAndMovesTheMarker) {
    FrontSession s;
    // Unlocked before the scene opens. The tables count from 0 and the controls from 1, so index 2
    // here is the control Scheme3 below.
    s.prefs().setInt(prefs::kColorUnlock[2], 1);
    s.open(game::scenes::kColorMode);
    s.tap("Scheme3");
    EXPECT_EQ(eng::log::count("choice=2 , unlock=1"), 1);
    EXPECT_EQ(s.prefs().getInt(prefs::kColorIndex, -1), 2);
    // All three channels of the body and of the barrel must be written. They are compared exactly,
    // so the floats have to come back from the store unchanged.
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(s.prefs().getFloat(prefs::kTankBodyColor[c], -1), 1);
        EXPECT_EQ(s.prefs().getFloat(prefs::kTankConnonColor[c], -1), 0.7058824f);
    }
    EXPECT_EQ(markers(colours(s)), std::vector<int>{2});
}

TEST(ColorSceneTest, ALockedSchemeOnlyLeavesALogLine) {
    const int locked[] = {0, 2}; // flag absent, and a flag of 2, which is not exactly 1
    for (int flag : locked) {
        FrontSession s;
        // A flag of 0 stands for the case in which no key is written at all; the log line must
        // then report unlock=0 just the same.
        if (flag) s.prefs().setInt(prefs::kColorUnlock[4], flag);
        s.open(game::scenes::kColorMode);
        s.tap("Scheme5");
        EXPECT_EQ(eng::log::count("choice=4 , unlock=" + std::to_string(flag)), 1);
        EXPECT_FALSE(s.prefs().hasKey(prefs::kColorIndex));
        EXPECT_FALSE(s.prefs().hasKey(prefs::kTankBodyColor[0]));
        // With no index stored, the marker stays where a fresh install has it, on scheme 0.
        EXPECT_EQ(markers(colours(s)), std::vector<int>{0});
    }
}

// An index beyond the table must neither crash the scene nor be quietly repaired: it stays stored
// until the player makes a real choice.
TEST(ColorSceneTest, ADamagedColorIndexMarksNothingAndWritesNothingUntilAChoice) {
    FrontSession s;
    s.prefs().setInt(prefs::kColorIndex, 99);
    s.open(game::scenes::kColorMode);
    // Several frames are run so that a repair made in a later update would be caught as well as
    // one made on entry.
    s.frames(5);
    EXPECT_TRUE(markers(colours(s)).empty());
    EXPECT_EQ(s.prefs().getInt(prefs::kColorIndex, -1), 99);
    EXPECT_FALSE(s.prefs().hasKey(prefs::kTankBodyColor[0]));
    // Called directly, since no control on the screen leads to an index outside the table. Both
    // calls must leave the stored 99 alone, and the first still logs its choice as locked.
    colours(s).WannaChoiceColor(99);
    colours(s).WannaChoiceColor(-1);
    EXPECT_EQ(eng::log::count("choice=99 , unlock=0"), 1);
    EXPECT_EQ(s.prefs().getInt(prefs::kColorIndex, -1), 99);
    s.tap("Scheme1");
    EXPECT_EQ(s.prefs().getInt(prefs::kColorIndex, -1), 0);
    EXPECT_EQ(markers(colours(s)), std::vector<int>{0});
}

// Works through one session: unlock everything, choose a scheme, lock everything. The last step
// then has something to undo.
TEST(ColorSceneTest, ControlWUnlocksAllAndControlQLocksAllAndAppliesSchemeZero) {
    FrontSession s;
    s.open(game::scenes::kColorMode);
    s.press(eng::Key::W); // without Control: nothing
    EXPECT_EQ(locks(colours(s)), "ULLLLL");
    s.press(eng::Key::W, eng::Key::LeftControl);
    EXPECT_EQ(eng::log::count("UnlockAllColor"), 1);
    EXPECT_EQ(locks(colours(s)), "UUUUUU");
    // The fallback is the opposite of the expected value, so a missing key fails. The check after
    // locking turns this round, with 1 as fallback and 0 expected.
    for (std::string_view key : {prefs::kStage10Clear, prefs::kStage20Clear, prefs::kStage30Clear})
        EXPECT_EQ(s.prefs().getInt(key, 0), 1) << key;
    // Moves the marker to index 3 first; otherwise the return to scheme 0 after locking would not
    // be visible.
    s.tap("Scheme4");
    EXPECT_EQ(markers(colours(s)), std::vector<int>{3});

    s.press(eng::Key::Q, eng::Key::LeftControl);
    EXPECT_EQ(eng::log::count("LockAllColor"), 1);
    EXPECT_EQ(locks(colours(s)), "ULLLLL");
    for (std::string_view key : {prefs::kStage10Clear, prefs::kStage20Clear, prefs::kStage30Clear})
        EXPECT_EQ(s.prefs().getInt(key, 1), 0) << key;
    EXPECT_EQ(s.prefs().getInt(prefs::kColorIndex, -1), 0);
    // Locking writes the tints of scheme 0 to the store and does not just move the index, unlike
    // entering the scene, which writes none.
    EXPECT_EQ(s.prefs().getFloat(prefs::kTankBodyColor[1], -1), 0.8784314f);
    EXPECT_EQ(markers(colours(s)), std::vector<int>{0});
}

TEST(ColorSceneTest, HoldingZWritesALineEveryFrame) {
    FrontSession s;
    s.open(game::scenes::kColorMode);
    // The key is left down for all three frames, and each adds a line. A reaction to the press
    // alone would log only once.
    s.engine->input().setKey(eng::Key::Z, true);
    s.frames(3);
    EXPECT_EQ(eng::log::count("zzzz"), 3);
}

// The choice crosses from one scene to another through the stored keys, within the same session.
// Scheme5 is index 4 of the table that the tank's colour is compared with.
TEST(ColorSceneTest, TheNextGamesTankWearsTheChosenScheme) {
    FrontSession s;
    s.prefs().setInt(prefs::kColorUnlock[4], 1);
    s.open(game::scenes::kColorMode);
    s.tap("Scheme5");
    s.open(game::scenes::kSurviveMode);
    eng::GameObject* tank = s.world().findWithTag(game::tags::kPlayer);
    ASSERT_NE(tank, nullptr);
    const eng::Color body = tank->transform()
                                .find(game::children::kTankBody)
                                ->gameObject()
                                .getComponent<eng::SpriteRenderer>()
                                ->color;
    EXPECT_EQ(body.r, game::kPaintSchemes[4].body[0]);
    EXPECT_EQ(body.g, game::kPaintSchemes[4].body[1]);
    EXPECT_EQ(body.b, game::kPaintSchemes[4].body[2]);
}

TEST(ColorSceneTest, TheBackButtonOpensTheMenu) {
    FrontSession s;
    s.open(game::scenes::kColorMode);
    s.tap("BackButton");
    EXPECT_EQ(s.scene(), game::scenes::kMenu);
}

// ---- how to play

game::HowToPlayManager& pages(FrontSession& s) {
    // Needs the how-to-play scene to be open, as do the two helpers below.
    return *s.world().find("HowToPlayManager")->getComponent<game::HowToPlayManager>();
}
std::string pageLabel(FrontSession& s) {
    return s.world().find("PageText")->getComponent<eng::Text>()->text;
}
std::vector<int> shownPages(FrontSession& s) {
    std::vector<int> shown;
    // Page objects are named from 1. A hidden page is not found by name, so the result lists just
    // the visible ones and reveals two pages shown at once.
    for (int k = 1; k <= 5; ++k)
        if (s.shown("TipPage" + std::to_string(k))) shown.push_back(k);
    return shown;
}

// Both ends are tried: paging up on page 1 and paging down past page 5 must change nothing.
TEST(HowToPlayTest, PagesStayBetweenOneAndFive) {
    FrontSession s;
    s.open(game::scenes::kHowToPlay);
    EXPECT_EQ(pageLabel(s), "1 / 5");
    EXPECT_EQ(shownPages(s), std::vector<int>{1});
    s.tap("PageUpButton");
    EXPECT_EQ(pageLabel(s), "1 / 5");
    // Four taps lead from page 1 to page 5, and the remaining two have to be stopped there.
    for (int k = 0; k < 6; ++k)
        s.tap("PageDownButton");
    EXPECT_EQ(pageLabel(s), "5 / 5");
    EXPECT_EQ(pages(s).pageIndex, 5);
    EXPECT_EQ(shownPages(s), std::vector<int>{5});
    s.tap("PageUpButton");
    EXPECT_EQ(pageLabel(s), "4 / 5");
    EXPECT_EQ(shownPages(s), std::vector<int>{4});
}

TEST(HowToPlayTest, TheResetAsksFirstThenForgetsEveryKeyStopsTheMusicAndOpensTheLanguageScene) {
    FrontSession s;
    // Keys from several parts of the game are set, with a float among them below, to show that the
    // reset reaches more than the keys of one scene.
    for (std::string_view key :
         {prefs::kLangSet, prefs::kColorIndex, prefs::kStage10Clear, prefs::kSurviveScoreHigh})
        s.prefs().setInt(key, 1);
    s.prefs().setFloat(prefs::kTankBodyColor[0], 1);
    eng::GameObject& music = s.world().create("MusicPlayer");
    music.setTag(game::tags::kBgm);
    // Without this the music object would go when the how-to-play scene loads, and its absence at
    // the end would prove nothing about the reset.
    s.world().keepAcrossLoads(music);
    s.open(game::scenes::kHowToPlay);

    EXPECT_FALSE(s.shown("ResetPanel"));
    s.tap("ResetButton");
    EXPECT_TRUE(s.shown("ResetPanel"));
    // Cancelling comes before deleting in the same session, so the stored keys are still there to
    // show that it left them alone.
    s.tap("CancelButton");
    EXPECT_FALSE(s.shown("ResetPanel"));
    EXPECT_TRUE(s.prefs().hasKey(prefs::kLangSet)) << "cancel deletes nothing";

    s.tap("ResetButton");
    s.tap("DeleteButton");
    for (std::string_view key : {prefs::kLangSet, prefs::kColorIndex, prefs::kStage10Clear,
                                 prefs::kSurviveScoreHigh, prefs::kTankBodyColor[0]})
        EXPECT_FALSE(s.prefs().hasKey(key)) << key;
    // The object survives ordinary scene loads, so its absence here is the work of the reset and
    // not of the change to the language scene.
    EXPECT_EQ(s.world().findWithTag(game::tags::kBgm), nullptr);
    EXPECT_EQ(s.scene(), game::scenes::kLang);
    EXPECT_EQ(eng::log::count("all saved preferences were cleared"), 1);
}

} // namespace
