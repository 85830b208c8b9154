/*
 * Runs the colour scene from the saved preferences. unlockCheck copies the unlock flags into
 * unlockBoolIndex and relabels the locks, WannaChoiceColor decides from that copy rather than from
 * the store, and usingCheck moves the in-use marker to currentIndex. Code that changes the saved
 * flags must therefore call unlockCheck before a choice is made.
 */
#include "game/frontend/ColorSceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Services.h"
#include "game/contracts/Contracts.h"
#include "game/tank/PaintSchemes.h"

#include <fmt/format.h>

namespace game {
namespace {
// Without saved flags only the first scheme is unlocked, so there is always one to choose on a
// fresh store.
constexpr int kUnlockDefaults[kPaintSchemeCount] = {1, 0, 0, 0, 0, 0};
constexpr eng::Color kUnlockedColor{1, 1, 1, 1};
constexpr eng::Color kLockedColor{0.5f, 0.5f, 0.5f, 1};
constexpr std::string_view kStageClears[] = {prefs::kStage10Clear, prefs::kStage20Clear,
                                             prefs::kStage30Clear};

bool isScheme(int index) {
    return index >= 0 && index < kPaintSchemeCount;
}
} // namespace

void ColorSceneManager::start() {
    currentIndex = eng::prefs(world()).getInt(prefs::kColorIndex, 0);
    usingCheck();
    unlockCheck();
}

void ColorSceneManager::update() {
    const eng::Input& keys = eng::input(world());
    eng::PreferenceStore& store = eng::prefs(world());
    if (keys.held(eng::Key::Z)) eng::log::line("zzzz");
    const bool control = keys.held(eng::Key::LeftControl);
    if (control && keys.pressed(eng::Key::W)) {
        eng::log::line("UnlockAllColor");
        for (std::string_view key : prefs::kColorUnlock)
            store.setInt(key, 1);
        for (std::string_view key : kStageClears)
            store.setInt(key, 1);
        unlockCheck();
    }
    if (control && keys.pressed(eng::Key::Q)) {
        eng::log::line("LockAllColor");
        for (int k = 0; k < kPaintSchemeCount; ++k)
            store.setInt(prefs::kColorUnlock[k], k == 0 ? 1 : 0);
        for (std::string_view key : kStageClears)
            store.setInt(key, 0);
        // The order matters: the cached flags are refreshed first, then scheme 0, just saved as
        // unlocked, is chosen, so the tank does not keep the tints of a scheme that is now locked.
        unlockCheck();
        WannaChoiceColor(0);
    }
}

void ColorSceneManager::WannaChoiceColor(int index) {
    // Only the scene's six buttons call this, but an index from anywhere else must not read past
    // the flags.
    const int unlocked = isScheme(index) ? unlockBoolIndex[static_cast<size_t>(index)] : 0;
    eng::log::line(fmt::format("choice={} , unlock={}", index, unlocked));
    // Only a flag of exactly 1 lets the choice through. A locked or out-of-range index leaves the
    // tints, currentIndex and the saved index unchanged.
    if (unlocked == 1) {
        currentIndex = index;
        ColorSet(index);
        eng::prefs(world()).setInt(prefs::kColorIndex, index);
    }
    usingCheck();
}

void ColorSceneManager::ColorSet(int colorIndex) {
    if (!isScheme(colorIndex)) return;
    const PaintScheme& scheme = kPaintSchemes[colorIndex];
    eng::PreferenceStore& store = eng::prefs(world());
    // Each tint is stored as three separate floats, so c picks both the channel and its key.
    for (int c = 0; c < 3; ++c)
        store.setFloat(prefs::kTankBodyColor[c], scheme.body[c]);
    for (int c = 0; c < 3; ++c)
        store.setFloat(prefs::kTankConnonColor[c], scheme.barrel[c]);
}

void ColorSceneManager::usingCheck() {
    // Clears every marker first, so at most one shows whichever was on before.
    for (eng::ObjectHandle& marker : usingText)
        if (eng::GameObject* o = marker.get()) o->setActive(false);
    // A damaged "ColorIndex" marks no scheme until the player picks one.
    if (!isScheme(currentIndex)) return;
    if (eng::GameObject* o = usingText[static_cast<size_t>(currentIndex)].get()) o->setActive(true);
}

void ColorSceneManager::unlockCheck() {
    // The member i counts along lockText and must restart at 0 on each call, or the second call
    // would index past the flags.
    i = 0;
    eng::PreferenceStore& store = eng::prefs(world());
    for (int k = 0; k < kPaintSchemeCount; ++k)
        unlockBoolIndex[static_cast<size_t>(k)] = store.getInt(prefs::kColorUnlock[k], kUnlockDefaults[k]);
    for (eng::Ref<eng::Text>& label : lockText) {
        if (eng::Text* t = label.get()) {
            const bool unlocked = unlockBoolIndex[static_cast<size_t>(i)] == 1;
            t->text = unlocked ? "UNLOCK" : "LOCK";
            t->color = unlocked ? kUnlockedColor : kLockedColor;
        }
        // Advances even for an empty label, so later labels still match their own schemes.
        ++i;
    }
}

} // namespace game
