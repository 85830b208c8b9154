// The survive scene: the arena with its lose line and block field, the tank with its aiming line,
// and the user interface (score and wave, touch panels, on-screen buttons, the ammunition box, the
// start panel, the advert board and the die board). The shared pieces and the world layout are in
// PlayPieces.h.
#include "content/Kit.h"
#include "content/PlayPieces.h"
#include "content/Scenes.h"
#include "content/Templates.h"
#include "content/Texts.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Services.h"
#include "engine/ui/Canvas.h"
#include "game/contracts/Contracts.h"
#include "game/modes/ScoreManager.h"
#include "game/modes/SurviveModeController.h"
#include "game/modes/SurviveUI_Text.h"
#include "game/shells/DestroySelf.h"
#include "game/tank/PlayerController.h"

namespace content {
namespace {

using eng::GameObject;
namespace colors = kit::colors;

GameObject& buildHud(eng::World& world, eng::Transform* ui) {
    GameObject& hud = kit::uiNode(world, "HUD", ui, {360, 1245});
    kit::image(hud, {720, 70}, {0.05f, 0.06f, 0.09f, 0.75f});
    GameObject& wave = kit::uiNode(world, "WaveText", &hud.transform(), {-180, 0});
    auto& waveLabel = kit::label(wave, "", 30, colors::kAccent, {340, 60}, eng::TextAlign::MiddleLeft, true);
    GameObject& score = kit::uiNode(world, "ScoreText", &hud.transform(), {170, 0});
    auto& scoreLabel = kit::label(score, "", 30, colors::kInk, {360, 60}, eng::TextAlign::MiddleRight, true);
    auto& display = hud.addComponent<game::SurviveUI_Text>();
    display.waveText = &waveLabel;
    display.scoreText = &scoreLabel;
    return hud;
}

GameObject& buildDieBoard(eng::World& world, eng::Transform* ui, game::ScoreManager& score) {
    GameObject& board = fullScreenDim(world, "DieBoard", ui);
    eng::Transform* b = &board.transform();
    GameObject& card = kit::uiNode(world, "Card", b, {0, 60});
    kit::image(card, {620, 600}, colors::kPanel, {}, 24);
    eng::Transform* c = &card.transform();
    kit::label(kit::uiNode(world, "Title", c, {0, 215}), say(world, Say::GameOver), 64, colors::kDanger,
               {580, 90}, eng::TextAlign::MiddleCenter, true);
    GameObject& scoreText = kit::uiNode(world, "FinalScore", c, {0, 40});
    score.scTEXT =
        &kit::label(scoreText, "", 38, colors::kInk, {560, 230}, eng::TextAlign::MiddleCenter, true);
    auto retry = kit::button(world, "RetryButton", c, {-140, -200}, {250, 100}, colors::kGreen, {},
                             "icon_retry", {50, 50});
    retry.object.transform().find("Icon")->setLocalPosition({-75, 0, 0});
    kit::label(kit::uiNode(world, "Label", &retry.object.transform(), {25, 0}), say(world, Say::Retry), 30,
               {0.05f, 0.12f, 0.06f, 1}, {160, 60}, eng::TextAlign::MiddleCenter, true);
    retry.button.onClick.push_back(
        kit::call(score, [](game::ScoreManager& s) { s.world().loadScene(game::scenes::kSurviveMode); }));
    auto menu = kit::button(world, "MenuButton", c, {140, -200}, {250, 100}, colors::kButton, {}, "icon_back",
                            {50, 50});
    menu.object.transform().find("Icon")->setLocalPosition({-75, 0, 0});
    kit::label(kit::uiNode(world, "Label", &menu.object.transform(), {25, 0}), say(world, Say::Menu), 30,
               colors::kInk, {160, 60}, eng::TextAlign::MiddleCenter, true);
    menu.button.onClick.push_back(kit::call(score, [](game::ScoreManager& s) { s.BackButtonClick(); }));
    // The lose jingle wakes with the board; DestroySelf mutes it with the sound switch.
    GameObject& jingle = kit::uiNode(world, "LoseJingle", b, {0, 0});
    auto& sound = jingle.addComponent<eng::AudioSource>();
    if (auto* audio = world.service<eng::AudioSystem>()) sound.clip = audio->clip("lose");
    sound.playOnAwake = true;
    sound.volume = 0.8f;
    jingle.addComponent<game::DestroySelf>().time = 3;
    board.setActive(false);
    return board;
}

} // namespace

void buildSurviveScene(eng::World& world, const Settings& settings) {
    setPlayLayers(world);
    ensureMusicPlayer(world);
    buildCamera(world);
    buildArena(world, {});

    GameObject& scoreObject = world.create(std::string(game::names::kScoreManager));
    auto& score = scoreObject.addComponent<game::ScoreManager>();
    world.create(std::string(game::names::kSurviveModeController))
        .addComponent<game::SurviveModeController>()
        .isActive = true;

    TankParts tank = buildTank(world, settings.developerMode);
    buildAimLine(world, tank.turret);

    GameObject& ui = world.create(std::string(game::names::kGameUI));
    ui.addComponent<eng::Canvas>();
    eng::Transform* u = &ui.transform();
    GameObject& hud = buildHud(world, u);
    buildTouchPanels(world, u);
    buildDeck(world, u, tank.controller);
    buildAmmoBox(world, u, tank.controller);
    buildStartPanel(world, u, tank.controller, {.mode = Say::SurviveMode});
    buildPause(world, u, hud, tank.controller);
    buildAdBoard(world, u, tank.controller);
    GameObject& dieBoard = buildDieBoard(world, u, score);
    addButtonClicks(world, ui);
    buildBlockField(world, dieBoard.handle());
}

} // namespace content
