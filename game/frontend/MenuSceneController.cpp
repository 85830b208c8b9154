/*
 * Runs the main menu: a moving backdrop of blocks and shells, the saved switches and the ways into
 * the modes. awake registers two named operations, which start then repeats on timers, while
 * update pulses the shields, moves the blocks and keeps the buttons in line with showStageMode.
 * The preference store carries choices across scenes: start normalises the switches before a press
 * flips them, and a chosen stage is written there before its scene loads.
 */
#include "game/frontend/MenuSceneController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/runtime/Services.h"
#include "game/blocks/BlockShield.h"
#include "game/blocks/BlockSpawner.h"
#include "game/contracts/Contracts.h"
#include "game/modes/NumberFormat.h"
#include "game/shells/CannonBullet.h"

#include <optional>
#include <string_view>

namespace game {

namespace {

// One of the two switches: its saved key and the label's two texts.
struct Switch {
    std::string_view key;
    std::string_view on, off;
};
constexpr Switch kMusic{prefs::kMusicOn, "MUSIC ON", "MUSIC OFF"};
constexpr Switch kSound{prefs::kSoundOn, "SOUND ON", "SOUND OFF"};

// The clear mark of each difficulty and the win that earns it.
struct ClearMark {
    std::string_view key;
    std::string_view text;
};
constexpr ClearMark kClearMarks[] = {
    {prefs::kStage10Clear, "Easy is clear."},
    {prefs::kStage20Clear, "Normal is clear."},
    {prefs::kStage30Clear, "Hard is clear."},
};

// A label that is not set is skipped, so callers need no check of their own.
void setText(const eng::Ref<eng::Text>& label, std::string_view text) {
    if (eng::Text* t = label.get()) t->text = std::string(text);
}

// Any stored value but 1 reads as off and is written back as 0.
void normalise(eng::PreferenceStore& store, const Switch& s, const eng::Ref<eng::Text>& label) {
    // A key that was never saved counts as 1, so a first visit stores and shows the switch as on.
    const bool on = store.getInt(s.key, 1) == 1;
    store.setInt(s.key, on ? 1 : 0);
    setText(label, on ? s.on : s.off);
}

// Flips a switch that holds 0 or 1; the result is the new state, or none for any other value,
// which the menu's start has already normalised.
std::optional<bool> flip(eng::PreferenceStore& store, const Switch& s, const eng::Ref<eng::Text>& label) {
    const int stored = store.getInt(s.key, 1);
    if (stored != 0 && stored != 1) return std::nullopt;
    // The new state is the opposite of the stored one: 0 turns on and saves 1, while 1 turns off
    // and saves 0.
    const bool on = stored == 0;
    store.setInt(s.key, on ? 1 : 0);
    setText(label, on ? s.on : s.off);
    return on;
}

} // namespace

std::string MenuSceneController::HighScoreText(int score) {
    return score == 0 ? std::string() : "HighScore : " + GroupedNineDigits(score);
}

void MenuSceneController::awake() {
    isGrowing = true;
    growSpeed = kShieldStep;
    growValue = BlockShield::kPulseMin;
    registerOperation(std::string(calls::kSpawnRow), [this] { sp(); });
    registerOperation(std::string(calls::kMenuBlock), [this] { fb(); });
}

void MenuSceneController::start() {
    world().time().setTargetFrameRate(kFrameRate);
    invokeRepeating(calls::kSpawnRow, kSpawnSeconds, kSpawnSeconds);
    invokeRepeating(calls::kMenuBlock, kFireSeconds, kFireSeconds);
    // The player outlives the menu, so only the first visit (or the first after a record reset)
    // makes one.
    if (!world().findWithTag(tags::kBgm) && objBGM) world().instantiate(*objBGM, {}, 0);
    eng::PreferenceStore& store = eng::prefs(world());
    normalise(store, kMusic, musicText);
    normalise(store, kSound, soundText);
    setText(highScoreText, HighScoreText(store.getInt(prefs::kSurviveScoreHigh, 0)));
}

void MenuSceneController::update() {
    GrowTheShield();
    BlocksFly();
    DeleteAllOnKeys();
    ShowButtonSet();
}

void MenuSceneController::sp() {
    // The step is at least 1 and well below kSpawnPoints, so the same point never comes up twice
    // in a row. From f = 15 a step of 7 gives 22 % 20 = 2.
    f = (f + world().random().range(1, 10)) % kSpawnPoints;
    // spawnPos may hold fewer than kSpawnPoints entries, or empty ones; such a turn spawns nothing
    // but still clears old blocks below.
    eng::GameObject* point =
        static_cast<size_t>(f) < spawnPos.size() ? spawnPos[static_cast<size_t>(f)].get() : nullptr;
    if (point && blockObj) {
        eng::GameObject& spawner = world().instantiate(*blockObj, point->transform().position(), 0);
        if (auto* s = spawner.getComponent<BlockSpawner>()) s->SpawnBlock(kBackdropHardMode, false);
    }
    // Removal runs only on this timer, not every frame, so a block can drift a little beyond
    // kRemoveAtX before it goes.
    for (eng::GameObject* block : world().findAllWithTag(tags::kBlocks))
        if (block->transform().position().x <= kRemoveAtX) world().destroy(*block);
}

void MenuSceneController::fb() {
    const auto m = static_cast<size_t>(world().random().range(0, kMuzzles));
    // As with the spawn points, a muzzle that is absent from the list skips the shot, but the
    // muzzles are still turned.
    eng::GameObject* muzzle = m < bulletPos.size() ? bulletPos[m].get() : nullptr;
    if (muzzle && bulletObj) {
        eng::GameObject& shell =
            world().instantiate(*bulletObj, muzzle->transform().position(), muzzle->transform().rotation());
        if (auto* b = shell.getComponent<CannonBullet>()) b->UpdateBullet(world().random().range(1, 5));
    }
    // The next shell leaves along this angle: every muzzle points the same way.
    const auto a = static_cast<float>(world().random().range(10, 35));
    // The turn comes after the shot, so the first shell uses the rotation the scene gave its
    // muzzle. An angle of 20 is set as -20.
    for (const eng::ObjectHandle& h : bulletPos)
        if (eng::GameObject* o = h.get()) o->transform().setRotation(-a);
}

void MenuSceneController::GrowTheShield() {
    // The swing advances once a frame, ahead of the loop, and each shield found gets the same
    // growValue. Moving it into the loop would advance it once per block and put the shields out
    // of step.
    BlockShield::Swing(isGrowing, growValue, growSpeed);
    for (eng::GameObject* block : world().findAllWithTag(tags::kBlocks)) {
        BlockShield* shield = BlockShield::Of(*block);
        if (BlockShield* self = shield ? shield->_ins : nullptr) self->ShieldGrow(growValue);
    }
}

void MenuSceneController::BlocksFly() {
    // Using the frame time as the distance gives a drift of one unit per second at any frame rate.
    const float dx = world().time().deltaTime();
    for (eng::GameObject* block : world().findAllWithTag(tags::kBlocks)) {
        eng::Vec3 p = block->transform().position();
        p.x -= dx;
        block->transform().setPosition(p);
    }
}

void MenuSceneController::DeleteAllOnKeys() {
    const eng::Input& keys = eng::input(world());
    const bool held = keys.held(eng::Key::J) && keys.held(eng::Key::K) && keys.held(eng::Key::L);
    if (held) {
        // This empties the whole store, so the language, the clear marks and the two switches go
        // along with the high score.
        eng::prefs(world()).deleteAll();
        // The wipe repeats while the keys stay down; the line says so once a hold.
        if (!resetHeld) eng::log::line("all saved preferences were cleared");
    }
    resetHeld = held;
}

void MenuSceneController::ShowButtonSet() {
    // The comparison works as an exclusive or. With showStageMode false, button 2 gives true !=
    // false and shows, and button 5 gives false != false and hides; with it true, both results
    // turn round.
    for (size_t i = 0; i < menuButtons.size(); ++i)
        if (eng::Button* b = menuButtons[i].get()) b->gameObject().setActive((i < kMainSet) != showStageMode);
}

void MenuSceneController::OpenStageMode() {
    showStageMode = !showStageMode;
    const eng::PreferenceStore& store = eng::prefs(world());
    const eng::Ref<eng::Text>* marks[] = {&cleraText1, &cleraText2, &cleraText3};
    // The marks are read again on each press, in either direction, and a difficulty without a
    // stored 1 gets an empty text. The order of marks has to match kClearMarks.
    for (size_t i = 0; i < std::size(kClearMarks); ++i)
        setText(*marks[i], store.getInt(kClearMarks[i].key, 0) == 1 ? kClearMarks[i].text : "");
}

void MenuSceneController::OpenStage(int first) {
    // The number must be saved before the scene loads, because StageManager reads it in its own
    // start to choose the first stage.
    eng::prefs(world()).setInt(prefs::kStageModeIndex, first);
    world().loadScene(scenes::kStageMode);
}

void MenuSceneController::OpenStageModeEasy() {
    OpenStage(kFirstStageEasy);
}
void MenuSceneController::OpenStageModeNormal() {
    OpenStage(kFirstStageNormal);
}
void MenuSceneController::OpenStageModeHard() {
    OpenStage(kFirstStageHard);
}
void MenuSceneController::OpenSurviveMode() {
    world().loadScene(scenes::kSurviveMode);
}
void MenuSceneController::OpenColorMode() {
    world().loadScene(scenes::kColorMode);
}
void MenuSceneController::OpenHowToPlay() {
    world().loadScene(scenes::kHowToPlay);
}

void MenuSceneController::MusicSwitch() {
    const std::optional<bool> on = flip(eng::prefs(world()), kMusic, musicText);
    // With no new state the music player must stay as it is too, or sound and saved key would
    // disagree.
    if (!on) return;
    eng::GameObject* player = world().findWithTag(tags::kBgm);
    if (auto* music = player ? player->getComponent<eng::AudioSource>() : nullptr) {
        if (*on)
            music->unPause();
        else
            music->pause();
    }
}

void MenuSceneController::SoundSwitch() {
    // Only the key and the label change here; there is no lasting player to pause, so the result
    // of flip is not needed.
    flip(eng::prefs(world()), kSound, soundText);
}

} // namespace game
