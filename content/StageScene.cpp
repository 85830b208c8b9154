// The stage scene: the arena without a lose line, the tank with its aiming line and controls as in
// survive mode, and the object "StageManager" holding the thirty stages read from the stage files
// (each with its blocks, walls and title) and the final board "StageOver". A stage whose file entry
// was refused has no object at all; the stage manager goes on past it.
#include "content/Kit.h"
#include "content/PlayPieces.h"
#include "content/Scenes.h"
#include "content/StageLayouts.h"
#include "content/Templates.h"
#include "content/Texts.h"
#include "engine/runtime/Services.h"
#include "engine/ui/Canvas.h"
#include "game/arena/FreeWall.h"
#include "game/arena/ShortWall.h"
#include "game/blocks/BlockSpawner.h"
#include "game/contracts/Contracts.h"
#include "game/frontend/BackToMenu.h"
#include "game/modes/PauseControl.h"
#include "game/modes/StageClearBoard.h"
#include "game/modes/StageManager.h"
#include "game/modes/StageSet.h"
#include "game/tank/PlayerController.h"

#include <fmt/format.h>

#include <algorithm>

namespace content {
namespace {

using eng::GameObject;
namespace colors = kit::colors;

// Stage titles sit in the bar at the top, over its backing.
constexpr int kTitleCanvasOrder = 1;
constexpr int kFinalBoardCanvasOrder = 5;

const eng::Template& blockTemplate(const StageBlock& block) {
    const auto& levels = game::BlockSpawner::kLevels;
    const auto level = std::find(levels.begin(), levels.end(), block.hp) - levels.begin();
    const auto& family = block.gold ? templates().goldBlocks : templates().blocks;
    return family[static_cast<size_t>(level)];
}

void placeWall(eng::World& world, const StageWall& w, eng::Transform& stage) {
    const eng::Vec3 at{w.x, w.y, 0};
    if (w.kind == StageWall::Kind::Free) {
        GameObject& o = world.instantiate(templates().freeWall, at, w.angle, &stage);
        auto& wall = *o.getComponent<game::FreeWall>();
        wall.wallLength = w.length;
        wall.wallDirection = w.direction;
        wall.wallRotateAble = w.turning;
        wall.wallRotateMode = w.turnMode;
        wall.wallRotateSpeed = w.turnSpeed;
        return;
    }
    GameObject& o = world.instantiate(templates().shortWall, at, w.angle, &stage);
    auto& wall = *o.getComponent<game::ShortWall>();
    wall.wallLengthBase = w.length;
    wall.wallLengthTransformLow = w.low;
    wall.wallLengthTransformHige = w.high;
    wall.wallTransformSpeed = w.speed;
    if (wall.pos2) wall.pos2->transform().setLocalPosition({w.length, 0, 0});
}

void buildStage(eng::World& world, eng::Transform& manager, const StageLayout& layout) {
    GameObject& stage = kit::node(world, fmt::format("Stage{:02}", layout.number), &manager);
    auto& set = stage.addComponent<game::StageSet>();
    set.AP = layout.allowance.AP;
    set.AP_G = layout.allowance.AP_G;
    set.HE = layout.allowance.HE;
    set.HE_G = layout.allowance.HE_G;
    for (const StageBlock& block : layout.blocks)
        world.instantiate(blockTemplate(block), {block.x, block.y, 0}, 0, &stage.transform());
    for (const StageWall& wall : layout.walls)
        placeWall(world, wall, stage.transform());

    GameObject& ui = kit::node(world, game::children::kStageUI, &stage.transform());
    ui.addComponent<eng::Canvas>().sortingOrder = kTitleCanvasOrder;
    kit::labelAt(world, &ui.transform(), game::children::kWaveText, {555, 1245},
                 {.fontSize = 28, .box = {310, 60}, .align = eng::TextAlign::MiddleRight, .bold = true});
}

// The board after the last stage: which difficulties are cleared, and the way back to the menu.
GameObject& buildFinalBoard(eng::World& world, eng::Transform& manager) {
    GameObject& board = kit::node(world, game::names::kStageOver, &manager);
    board.addComponent<eng::Canvas>().sortingOrder = kFinalBoardCanvasOrder;
    GameObject& dim = kit::dim(world, &board.transform(), "Dim");
    eng::Transform* c = &kit::card(world, &dim.transform(), {0, 60}, {620, 640}).transform();
    kit::sayAt(
        world, c, "Title", {0, 235}, Say::AllStagesCleared,
        {.fontSize = 50, .color = colors::kGold, .box = {580, 80}, .bold = true, .outline = {0, 0, 0, 0.5f}});

    auto& marks = board.addComponent<game::StageClearBoard>();
    marks.clearedText = say(world, Say::Cleared);
    marks.openText = say(world, Say::NotYetCleared);
    marks.clearedColor = colors::kGreen;
    marks.openColor = colors::kInkDim;
    constexpr Say kDifficulties[3] = {Say::Easy, Say::Normal, Say::Hard};
    for (int k = 0; k < 3; ++k) {
        const float y = 110 - 95 * static_cast<float>(k);
        GameObject& row = kit::uiNode(world, fmt::format("Row{}", k + 1), c, {0, y});
        kit::image(row, {.size = {540, 80}, .color = colors::kButton, .corner = 18});
        kit::sayAt(world, &row.transform(), "Difficulty", {-120, 0}, kDifficulties[k],
                   {.fontSize = 32, .box = {260, 60}, .align = eng::TextAlign::MiddleLeft, .bold = true});
        marks.marks[static_cast<size_t>(k)] = &kit::labelAt(
            world, &row.transform(), "Mark", {130, 0},
            {.color = colors::kInkDim, .box = {240, 60}, .align = eng::TextAlign::MiddleRight, .bold = true});
    }

    auto& back = board.addComponent<game::BackToMenu>();
    auto menu = kit::button(world, c, "MenuButton",
                            {.at = {0, -225},
                             .size = {300, 100},
                             .color = colors::kGreen,
                             .icon = "icon_back",
                             .iconSize = {50, 50},
                             .captionSay = Say::Menu,
                             .captionSize = 32,
                             .captionColor = colors::kInkOnGreen});
    menu.button.onClick.push_back(kit::call(back, [](game::BackToMenu& b) { b.BackMenu(); }));
    addButtonClicks(world, board);
    return board;
}

GameObject& buildHud(eng::World& world, eng::Transform* ui, game::StageManager& manager) {
    GameObject& bar = buildScoreBar(world, ui);
    manager.stageTextUI = &kit::labelAt(
        world, &bar.transform(), "StageText", {-180, 0},
        {.color = colors::kAccent, .box = {340, 60}, .align = eng::TextAlign::MiddleLeft, .bold = true});
    return bar;
}

} // namespace

void buildStageScene(eng::World& world, const Settings& settings) {
    setPlayLayers(world);
    buildCamera(world);
    buildPlayfield(world, {.loseLine = false});
    game::PlayerController& tank = buildTank(world, settings);

    GameObject& managerObject = world.create(game::names::kStageManager);
    auto& manager = managerObject.addComponent<game::StageManager>();
    // Each stage sets the tank's stock as it wakes, so the one to be played is made last: while the
    // game waits for its start, the ammunition box already shows that stage's allowance.
    const int first = eng::prefs(world).getInt(game::prefs::kStageModeIndex, 1);
    for (const auto& [number, layout] : stageLayouts())
        if (number != first) buildStage(world, managerObject.transform(), layout);
    if (auto it = stageLayouts().find(first); it != stageLayouts().end())
        buildStage(world, managerObject.transform(), it->second);
    GameObject& finalBoard = buildFinalBoard(world, managerObject.transform());

    GameObject& ui = buildPlayCanvas(world);
    eng::Transform* u = &ui.transform();
    GameObject& hud = buildHud(world, u, manager);
    buildControls(world, u, tank);
    GameObject& boards = buildBoardsCanvas(world);
    eng::Transform* b = &boards.transform();
    buildStartPanel(world, b, tank, Say::StageMode);
    game::PauseControl& pause = buildPause(world, b, hud);
    buildAdBoard(world, b, tank);
    pause.boards = {tank.ADBoard, finalBoard.handle()};
    addButtonClicks(world, ui);
    addButtonClicks(world, boards);
    // Never asked for rows: it only pulses the shields, as in survive mode.
    buildBlockField(world, {});
}

} // namespace content
