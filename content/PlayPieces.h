#pragma once
// The pieces both play scenes (survive and stage) are built from: the arena, the tank with its
// aiming line, the touch panels, the control deck, the ammunition box, the start panel, the pause
// control and the advert board.
//
// World layout, in world units (the camera shows x about -2.81 to 2.81 and y -5 to 5):
//   y  4.30      spawn rows of the block field
//   y -2.00      lose line
//   y -2.50      tank line, x from -2 to 2
//   y < -3.0     the control deck (UI)
// The UI is laid out in reference pixels, 128 per world unit vertically, origin bottom left.
#include "content/Texts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace game {
class PlayerController;
}

namespace content {

struct ArenaOptions {
    bool loseLine = true; // drawn where blocks that creep down end the game
};
// Background, the two side walls (tag "SideWall", on the aiming ray's layer) and the grass field.
void buildArena(eng::World& world, const ArenaOptions& options);

// The block field "BlockManager" with its two rows of spawn points; it pulses every shield.
void buildBlockField(eng::World& world, eng::ObjectHandle dieBoard);

struct TankParts {
    game::PlayerController& controller;
    eng::GameObject& turret;
};
// The tank tagged "Player" on the tank line, with its body, turret, barrel and muzzle.
TankParts buildTank(eng::World& world, bool developerMode);
// The aiming line that follows the turret.
void buildAimLine(eng::World& world, eng::GameObject& turret);

// A dim over the whole screen that catches the pointer, for boards and panels.
eng::GameObject& fullScreenDim(eng::World& world, std::string name, eng::Transform* ui);

void buildTouchPanels(eng::World& world, eng::Transform* ui);
// The on-screen buttons, the loaded kind and its count.
void buildDeck(eng::World& world, eng::Transform* ui, game::PlayerController& tank);
void buildAmmoBox(eng::World& world, eng::Transform* ui, game::PlayerController& tank);

struct StartPanelOptions {
    Say mode = Say::SurviveMode; // the line under the title
};
// "GameStartPanel": the game waits under it until the player starts.
void buildStartPanel(eng::World& world, eng::Transform* ui, game::PlayerController& tank,
                     const StartPanelOptions& options);
// The pause button in the bar at the top (hud) and the panel it opens.
void buildPause(eng::World& world, eng::Transform* ui, eng::GameObject& hud, game::PlayerController& tank);
// The advert board "AD" and the advert manager.
void buildAdBoard(eng::World& world, eng::Transform* ui, game::PlayerController& tank);
// Every button under ui clicks when pressed, unless sound effects are switched off.
void addButtonClicks(eng::World& world, eng::GameObject& ui);

} // namespace content
