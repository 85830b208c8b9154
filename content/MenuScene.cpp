// The main menu: the title over a live backdrop of drifting blocks and rising shells, the four mode
// buttons and the stage set that takes their place, the music and sound switches, the high score,
// and the language button.
#include "content/Kit.h"
#include "content/MusicPlayer.h"
#include "content/PlayPieces.h"
#include "content/Scenes.h"
#include "content/Templates.h"
#include "engine/ui/Canvas.h"
#include "game/frontend/MenuSceneController.h"

#include <string>

namespace content {
namespace {

using eng::GameObject;
using game::MenuSceneController;
namespace colors = kit::colors;

// The backdrop's spawn points: twenty heights just off the right edge, in the band between the
// title and the buttons. A walk step of 3 or more clears the block before it; only steps of 1 and 2
// let two blocks brush corners as they slide in.
constexpr float kSpawnX = 3.2f;
constexpr float kSpawnLowY = 0.5f, kSpawnStepY = 0.14f;
// The muzzles sit below the bottom edge; the shells rise up and to the right into the blocks.
constexpr eng::Vec3 kMuzzles[] = {{-2.4f, -5.3f, 0}, {-1.6f, -5.4f, 0}, {-0.8f, -5.3f, 0}};
constexpr float kFirstShotDegrees = -22;

void buildBackdrop(eng::World& world, MenuSceneController& menu) {
    GameObject& back = world.create("Background");
    kit::sprite(back, {.sprite = "background", .size = {5.7f, 10.2f}, .order = order::kBackground});
    GameObject& points = world.create("SpawnPoints");
    for (int i = 0; i < MenuSceneController::kSpawnPoints; ++i) {
        const float y = kSpawnLowY + kSpawnStepY * static_cast<float>(i);
        menu.spawnPos.push_back(
            kit::node(world, "SpawnPos" + std::to_string(i), &points.transform(), {kSpawnX, y, 0}).handle());
    }
    for (size_t i = 0; i < std::size(kMuzzles); ++i) {
        GameObject& muzzle = kit::node(world, "BulletPos" + std::to_string(i), nullptr, kMuzzles[i]);
        muzzle.transform().setRotation(kFirstShotDegrees);
        menu.bulletPos.push_back(muzzle.handle());
    }
    menu.blockObj = &templates().spawner;
    menu.bulletObj = &templates().shell;
}

constexpr eng::Vec2 kSetButtonSize{600, 100};
constexpr float kSetTopY = 640, kSetStepY = 124;

eng::Vec2 setSlot(int i) {
    return {360, kSetTopY - kSetStepY * static_cast<float>(i)};
}

// One button of either set: an icon at the left and a translated caption.
kit::ButtonParts setButton(eng::World& world, eng::Transform* ui, std::string_view name, int slot,
                           std::string_view icon, Say caption, eng::Color color = colors::kButton) {
    return kit::button(world, ui, name,
                       {.at = setSlot(slot),
                        .size = kSetButtonSize,
                        .color = color,
                        .icon = icon,
                        .iconSize = {60, 60},
                        .captionSay = caption,
                        .captionSize = 36});
}

// A difficulty button: the caption on the left half and the clear mark on the right.
kit::ButtonParts difficultyButton(eng::World& world, eng::Transform* ui, std::string_view name, int slot,
                                  Say caption, eng::Ref<eng::Text>& clearMark) {
    auto parts =
        kit::button(world, ui, name,
                    {.at = setSlot(slot), .size = kSetButtonSize, .icon = "icon_play", .iconSize = {52, 52}});
    eng::Transform* b = &parts.object.transform();
    parts.icon->gameObject().transform().setLocalPosition({-kSetButtonSize.x * 0.5f + 56, 0, 0});
    kit::sayAt(world, b, "Label", {-40, 0}, caption,
               {.fontSize = 36, .box = {200, 60}, .align = eng::TextAlign::MiddleLeft, .bold = true});
    clearMark = &kit::labelAt(world, b, "ClearMark", {150, 0},
                              {.fontSize = 26,
                               .color = colors::kGold,
                               .box = {210, 60},
                               .align = eng::TextAlign::MiddleRight,
                               .bold = true});
    return parts;
}

void buildButtonSets(eng::World& world, eng::Transform* ui, MenuSceneController& menu) {
    using M = MenuSceneController;
    struct Entry {
        kit::ButtonParts parts;
        void (M::*operation)();
    };
    const Entry entries[] = {
        {setButton(world, ui, "StageModeButton", 0, "icon_play", Say::StageMode, colors::kGreen),
         &M::OpenStageMode},
        {setButton(world, ui, "SurviveModeButton", 1, "icon_fire", Say::SurviveMode), &M::OpenSurviveMode},
        {setButton(world, ui, "ColorModeButton", 2, "icon_color", Say::TankColor), &M::OpenColorMode},
        {setButton(world, ui, "HowToPlayButton", 3, "icon_help", Say::HowToPlay), &M::OpenHowToPlay},
        {difficultyButton(world, ui, "EasyButton", 0, Say::Easy, menu.cleraText1), &M::OpenStageModeEasy},
        {difficultyButton(world, ui, "NormalButton", 1, Say::Normal, menu.cleraText2),
         &M::OpenStageModeNormal},
        {difficultyButton(world, ui, "HardButton", 2, Say::Hard, menu.cleraText3), &M::OpenStageModeHard},
        {setButton(world, ui, "StageBackButton", 3, "icon_back", Say::Back), &M::OpenStageMode},
    };
    for (const Entry& e : entries) {
        e.parts.button.onClick.push_back(kit::call(menu, [op = e.operation](M& m) { (m.*op)(); }));
        menu.menuButtons.push_back(&e.parts.button);
    }
}

void buildSwitches(eng::World& world, eng::Transform* ui, MenuSceneController& menu) {
    auto music = kit::button(world, ui, "MusicButton",
                             {.at = {180, 150},
                              .size = {260, 86},
                              .icon = "icon_music",
                              .iconSize = {44, 44},
                              .caption = "MUSIC ON",
                              .captionSize = 28});
    music.button.onClick.push_back(kit::call(menu, [](MenuSceneController& m) { m.MusicSwitch(); }));
    menu.musicText = music.caption->getComponent<eng::Text>();
    auto sound = kit::button(world, ui, "SoundButton",
                             {.at = {450, 150},
                              .size = {260, 86},
                              .icon = "icon_sound",
                              .iconSize = {44, 44},
                              .caption = "SOUND ON",
                              .captionSize = 28});
    sound.button.onClick.push_back(kit::call(menu, [](MenuSceneController& m) { m.SoundSwitch(); }));
    menu.soundText = sound.caption->getComponent<eng::Text>();
    // Outside the two sets: the language can be changed without wiping the records.
    auto language =
        kit::button(world, ui, "LanguageButton",
                    {.at = {630, 150}, .size = {80, 86}, .icon = "icon_language", .iconSize = {54, 54}});
    language.button.onClick.push_back(
        kit::call(menu, [](MenuSceneController& m) { m.world().loadScene(game::scenes::kLang); }));
}

void buildHeader(eng::World& world, eng::Transform* ui, MenuSceneController& menu) {
    kit::sayAt(
        world, ui, "Title", {360, 1185}, Say::Title,
        {.fontSize = 80, .color = colors::kInk, .box = {700, 120}, .bold = true, .outline = {0, 0, 0, 0.7f}});
    menu.highScoreText = &kit::labelAt(
        world, ui, "HighScoreText", {360, 1100},
        {.fontSize = 32, .color = colors::kGold, .box = {640, 50}, .bold = true, .outline = {0, 0, 0, 0.6f}});
}

} // namespace

void buildMenuScene(eng::World& world) {
    setPlayLayers(world);
    buildCamera(world);
    auto& menu = world.create("MenuSceneController").addComponent<MenuSceneController>();
    menu.objBGM = &musicPlayer();
    buildBackdrop(world, menu);
    GameObject& ui = world.create("MenuUI");
    ui.addComponent<eng::Canvas>();
    eng::Transform* u = &ui.transform();
    buildHeader(world, u, menu);
    buildButtonSets(world, u, menu);
    buildSwitches(world, u, menu);
    addButtonClicks(world, ui);
}

} // namespace content
