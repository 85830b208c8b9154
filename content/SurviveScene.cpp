// The survive scene: the playfield with the tank and its controls, the block field with its spawn
// rows, the survive wave timer and the score keeper, the wave and score texts in the score bar,
// and the die board.
#include "content/Kit.h"
#include "content/PlayPieces.h"
#include "content/Scenes.h"
#include "content/Templates.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Services.h"
#include "game/blocks/BlockManager.h"
#include "game/contracts/Contracts.h"
#include "game/modes/PauseControl.h"
#include "game/modes/ScoreManager.h"
#include "game/modes/SurviveModeController.h"
#include "game/modes/SurviveUI_Text.h"
#include "game/shells/DestroySelf.h"
#include "game/tank/PlayerController.h"

namespace content {
namespace {

using eng::GameObject;
namespace colors = kit::colors;

// Both labels are built on the score bar and handed to SurviveUI_Text as plain pointers, so bar,
// labels and component have to live and go together.
void buildWaveAndScore(eng::World& world, GameObject& scoreBar) {
    eng::Transform* bar = &scoreBar.transform();
    auto& display = scoreBar.addComponent<game::SurviveUI_Text>();
    display.waveText = &kit::labelAt(world, bar, "WaveText", {-180, 0},
                                     {.fontSize = 28,
                                      .color = colors::kAccent,
                                      .box = {340, 50},
                                      .align = eng::TextAlign::MiddleLeft,
                                      .bold = true});
    display.scoreText =
        &kit::labelAt(world, bar, "ScoreText", {170, 0},
                      {.fontSize = 28, .box = {360, 50}, .align = eng::TextAlign::MiddleRight, .bold = true});
}

// Builds the board on the canvas it is given and returns it switched off. The score keeper must
// exist first: the board stores its final score label in it and ties both buttons to it.
GameObject& buildDieBoard(eng::World& world, eng::Transform* ui, game::ScoreManager& score) {
    GameObject& board = kit::dim(world, ui, "DieBoard");
    eng::Transform* c = &kit::card(world, &board.transform(), {0, 60}, {620, 600}).transform();
    kit::sayAt(world, c, "Title", {0, 215}, Say::GameOver,
               {.fontSize = 64, .color = colors::kDanger, .box = {580, 90}, .bold = true});
    score.scTEXT =
        &kit::labelAt(world, c, "FinalScore", {0, 40}, {.fontSize = 38, .box = {560, 230}, .bold = true});
    auto retry = kit::button(world, c, "RetryButton",
                             {.at = {-140, -200},
                              .size = {250, 100},
                              .color = colors::kGreen,
                              .icon = "icon_retry",
                              .iconSize = {50, 50},
                              .captionSay = Say::Retry,
                              .captionColor = colors::kInkOnGreen});
    // The lambda captures nothing and gets the ScoreManager from kit::call, reaching the world
    // through it. Retry loads the survive scene again by name, so a new run starts from a newly
    // built scene and not from a reset one.
    retry.button.onClick.push_back(
        kit::call(score, [](game::ScoreManager& s) { s.world().loadScene(game::scenes::kSurviveMode); }));
    auto menu = kit::button(world, c, "MenuButton",
                            {.at = {140, -200},
                             .size = {250, 100},
                             .icon = "icon_back",
                             .iconSize = {50, 50},
                             .captionSay = Say::Menu});
    // Unlike retry, this leaves the choice of scene to the score keeper's BackButtonClick.
    menu.button.onClick.push_back(kit::call(score, [](game::ScoreManager& s) { s.BackButtonClick(); }));
    // The lose jingle wakes with the board; DestroySelf mutes it with the sound switch.
    GameObject& jingle = kit::uiNode(world, "LoseJingle", &board.transform(), {0, 0});
    auto& sound = jingle.addComponent<eng::AudioSource>();
    // Without an audio service the clip stays unset and the board is built all the same.
    if (auto* audio = world.service<eng::AudioSystem>()) sound.clip = audio->clip("lose");
    sound.playOnAwake = true;
    sound.volume = 0.8f;
    // A fixed time, not one worked out from the clip as removeWhenDone does for the effects: a
    // jingle longer than three seconds would be cut off.
    jingle.addComponent<game::DestroySelf>().time = 3;
    // Left inactive so that the jingle, which plays on waking, stays silent until the board is
    // shown.
    board.setActive(false);
    return board;
}

} // namespace

// The order follows what each step needs: the tank comes before the controls, the start panel and
// the ad board, the score bar before the pause control, and the score keeper before the die board.
void buildSurviveScene(eng::World& world, const Settings& settings) {
    setPlayLayers(world);
    buildCamera(world);
    buildPlayfield(world);

    auto& score = world.create(game::names::kScoreManager).addComponent<game::ScoreManager>();
    auto& survive =
        world.create(game::names::kSurviveModeController).addComponent<game::SurviveModeController>();
    survive.isActive = true;
    // Points into the process-wide templates, so it stays valid however often the scene is
    // reloaded.
    survive.waveSound = &templates().waveSound;

    game::PlayerController& tank = buildTank(world, settings);
    GameObject& ui = buildPlayCanvas(world);
    eng::Transform* u = &ui.transform();
    GameObject& scoreBar = buildScoreBar(world, u);
    buildWaveAndScore(world, scoreBar);
    buildControls(world, u, tank);
    GameObject& boards = buildBoardsCanvas(world);
    eng::Transform* b = &boards.transform();
    buildStartPanel(world, b, tank, Say::SurviveMode);
    game::PauseControl& pause = buildPause(world, b, scoreBar);
    buildAdBoard(world, b, tank);
    GameObject& dieBoard = buildDieBoard(world, b, score);
    // Read after buildAdBoard, which is handed the tank; taken earlier, tank.ADBoard might not
    // name the ad board yet.
    pause.boards = {tank.ADBoard, dieBoard.handle()};
    // Comes once the controls and all boards are in place, so the buttons built above, retry and
    // menu among them, already hang under the two canvases.
    addButtonClicks(world, ui);
    addButtonClicks(world, boards);
    // Last because it takes the die board's handle.
    buildBlockField(world, dieBoard.handle());
}

} // namespace content
