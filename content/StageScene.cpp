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
#include "game/contracts/Contracts.h"
#include "game/frontend/BackToMenu.h"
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
    const auto level = std::find(kBlockLevels.begin(), kBlockLevels.end(), block.hp) - kBlockLevels.begin();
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

    GameObject& ui = kit::node(world, std::string(game::children::kStageUI), &stage.transform());
    ui.addComponent<eng::Canvas>().sortingOrder = kTitleCanvasOrder;
    GameObject& title =
        kit::uiNode(world, std::string(game::children::kWaveText), &ui.transform(), {555, 1245});
    kit::label(title, "", 28, colors::kInk, {310, 60}, eng::TextAlign::MiddleRight, true);
}

// The board after the last stage: which difficulties are cleared, and the way back to the menu.
void buildFinalBoard(eng::World& world, eng::Transform& manager) {
    GameObject& board = kit::node(world, std::string(game::names::kStageOver), &manager);
    board.addComponent<eng::Canvas>().sortingOrder = kFinalBoardCanvasOrder;
    GameObject& dim = fullScreenDim(world, "Dim", &board.transform());
    GameObject& card = kit::uiNode(world, "Card", &dim.transform(), {0, 60});
    kit::image(card, {620, 640}, colors::kPanel, {}, 24);
    eng::Transform* c = &card.transform();
    kit::label(kit::uiNode(world, "Title", c, {0, 235}), say(world, Say::AllStagesCleared), 50, colors::kGold,
               {580, 80}, eng::TextAlign::MiddleCenter, true)
        .outline = {0, 0, 0, 0.5f};

    auto& marks = board.addComponent<game::StageClearBoard>();
    marks.clearedText = say(world, Say::Cleared);
    marks.openText = say(world, Say::NotYetCleared);
    marks.clearedColor = colors::kGreen;
    marks.openColor = colors::kInkDim;
    constexpr Say kDifficulties[3] = {Say::DifficultyEasy, Say::DifficultyNormal, Say::DifficultyHard};
    for (int k = 0; k < 3; ++k) {
        const float y = 110 - 95 * static_cast<float>(k);
        GameObject& row = kit::uiNode(world, fmt::format("Row{}", k + 1), c, {0, y});
        kit::image(row, {540, 80}, colors::kButton, {}, 18);
        kit::label(kit::uiNode(world, "Difficulty", &row.transform(), {-120, 0}),
                   say(world, kDifficulties[k]), 32, colors::kInk, {260, 60}, eng::TextAlign::MiddleLeft,
                   true);
        marks.marks[static_cast<size_t>(k)] =
            &kit::label(kit::uiNode(world, "Mark", &row.transform(), {130, 0}), "", 30, colors::kInkDim,
                        {240, 60}, eng::TextAlign::MiddleRight, true);
    }

    auto& back = board.addComponent<game::BackToMenu>();
    auto menu =
        kit::button(world, "MenuButton", c, {0, -225}, {300, 100}, colors::kGreen, {}, "icon_back", {50, 50});
    menu.object.transform().find("Icon")->setLocalPosition({-95, 0, 0});
    kit::label(kit::uiNode(world, "Label", &menu.object.transform(), {25, 0}), say(world, Say::Menu), 32,
               {0.05f, 0.12f, 0.06f, 1}, {200, 60}, eng::TextAlign::MiddleCenter, true);
    menu.button.onClick.push_back(kit::call(back, [](game::BackToMenu& b) { b.BackMenu(); }));
    addButtonClicks(world, board);
}

GameObject& buildHud(eng::World& world, eng::Transform* ui, game::StageManager& manager) {
    GameObject& hud = kit::uiNode(world, "HUD", ui, {360, 1245});
    kit::image(hud, {720, 70}, {0.05f, 0.06f, 0.09f, 0.75f});
    GameObject& label = kit::uiNode(world, "StageText", &hud.transform(), {-180, 0});
    manager.stageTextUI =
        &kit::label(label, "", 30, colors::kAccent, {340, 60}, eng::TextAlign::MiddleLeft, true);
    return hud;
}

} // namespace

void buildStageScene(eng::World& world, const Settings& settings) {
    setPlayLayers(world);
    buildCamera(world);
    buildArena(world, {.loseLine = false});

    TankParts tank = buildTank(world, settings.developerMode);
    buildAimLine(world, tank.turret);

    GameObject& managerObject = world.create(std::string(game::names::kStageManager));
    auto& manager = managerObject.addComponent<game::StageManager>();
    // Each stage sets the tank's stock as it wakes, so the one to be played is made last: while the
    // game waits for its start, the ammunition box already shows that stage's allowance.
    const int first = eng::prefs(world).getInt(game::prefs::kStageModeIndex, 1);
    for (const auto& [number, layout] : stageLayouts())
        if (number != first) buildStage(world, managerObject.transform(), layout);
    if (auto it = stageLayouts().find(first); it != stageLayouts().end())
        buildStage(world, managerObject.transform(), it->second);
    buildFinalBoard(world, managerObject.transform());

    GameObject& ui = world.create(std::string(game::names::kGameUI));
    ui.addComponent<eng::Canvas>();
    eng::Transform* u = &ui.transform();
    GameObject& hud = buildHud(world, u, manager);
    buildTouchPanels(world, u);
    buildDeck(world, u, tank.controller);
    buildAmmoBox(world, u, tank.controller);
    buildStartPanel(world, u, tank.controller, {.mode = Say::StageMode});
    buildPause(world, u, hud, tank.controller);
    buildAdBoard(world, u, tank.controller);
    addButtonClicks(world, ui);
    // Never asked for rows: it only pulses the shields, as in survive mode.
    buildBlockField(world, {});
}

} // namespace content
