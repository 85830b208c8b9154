#pragma once
// The pieces every play scene is made of: the playfield with its side walls and lose line, the
// tank with its aiming line, the canvas with the touch panels, the control deck, the ammunition
// box, the start panel, the pause control, the advert board and the button clicks. A play scene
// adds its own mode on top (survive's waves and score, stage mode's stages).
#include "content/Content.h"
#include "content/Texts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace game {
class PauseControl;
class PlayerController;
} // namespace game

namespace content {

// The world's y of the spawn rows and of the tank line.
inline constexpr float kSpawnRowY = 4.3f;
inline constexpr float kTankY = -2.5f;
// The score bar's height in reference pixels; it runs along the top edge.
inline constexpr float kScoreBarHeight = 54;

struct PlayfieldLook {
    bool loseLine = true; // drawn where blocks that creep down end the game
};
// Background, the two side walls, the lose line and the grass.
void buildPlayfield(eng::World& world, const PlayfieldLook& look = {});

// The block field "BlockManager" with its two rows of spawn points; it pulses every shield. A field
// that is never asked for rows only pulses them.
void buildBlockField(eng::World& world, eng::ObjectHandle dieBoard);

// The tank (its body, turret, barrel and muzzle) and the aiming line that follows its turret.
game::PlayerController& buildTank(eng::World& world, const Settings& settings);

// The canvas that holds a play scene's interface, named "GameUI".
eng::GameObject& buildPlayCanvas(eng::World& world);

// The canvas over it that holds the panels and boards which stop the game (start, pause, advert,
// die), named "BoardsUI": drawn above everything of "GameUI", pickup texts included.
eng::GameObject& buildBoardsCanvas(eng::World& world);

// The score bar along the top; the mode puts its texts on it.
eng::GameObject& buildScoreBar(eng::World& world, eng::Transform* ui);

// The aiming and driving panels, the control deck with its buttons and loaded-kind readout, and
// the ammunition box that slides up over the field.
void buildControls(eng::World& world, eng::Transform* ui, game::PlayerController& tank);

// The panel that holds the scene paused until the player starts; `mode` names the mode under the
// title.
void buildStartPanel(eng::World& world, eng::Transform* ui, game::PlayerController& tank, Say mode);

// The pause control in the score bar and the panel it opens under `boards`: resume, the music and
// sound switches, the hit-point numbers switch, back to the menu. The scene adds its boards that hold the
// game still to the returned control's `boards`, so that leaving the player's sight under one of them opens
// no panel.
game::PauseControl& buildPause(eng::World& world, eng::Transform* boards, eng::GameObject& scoreBar);

// The advert board that a fire order for a used-up kind opens, and the advert player behind it.
void buildAdBoard(eng::World& world, eng::Transform* ui, game::PlayerController& tank);

// Every button under `ui` clicks when pressed, unless sound effects are switched off. Call it once
// the interface is built.
void addButtonClicks(eng::World& world, eng::GameObject& ui);

} // namespace content
