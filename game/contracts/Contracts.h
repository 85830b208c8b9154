#pragma once
// The names through which the game's components and the scene content find each other, and the
// keys under which the game keeps its records. Components never hold compile-time links to scene
// objects: they look these up at run time.
#include <string_view>

namespace game::scenes {
inline constexpr std::string_view kLang = "LangScene";
inline constexpr std::string_view kMenu = "MenuScene";
inline constexpr std::string_view kStageMode = "StageModeScene";
inline constexpr std::string_view kSurviveMode = "SurviveModeScene";
inline constexpr std::string_view kColorMode = "ColorModeScene";
inline constexpr std::string_view kHowToPlay = "HowToPlayScene";
} // namespace game::scenes

namespace game::tags {
inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kBlocks = "Blocks";
inline constexpr std::string_view kBlockSpawner = "BlockSpawner";
inline constexpr std::string_view kBullet = "Bullet";
inline constexpr std::string_view kFreeWall = "FreeWall";
inline constexpr std::string_view kSideWall = "SideWall";
inline constexpr std::string_view kGrass = "Grass";
inline constexpr std::string_view kBgm = "BGM";
inline constexpr std::string_view kMainCamera = "MainCamera";
} // namespace game::tags

namespace game {
// How many kinds of shell the tank loads; game/shells/ShellKinds.h has their rows.
inline constexpr int kShellKindCount = 4;
} // namespace game

// Unique object names looked up in the running scene.
namespace game::names {
inline constexpr std::string_view kAdBoard = "AD";
inline constexpr std::string_view kAmmoBox = "AmmoBox";
inline constexpr std::string_view kAmmoIcons[kShellKindCount] = {"AmmoC1", "AmmoC2", "AmmoC3", "AmmoC4"};
inline constexpr std::string_view kNowAmmoNumber = "NowAmmoNumber";
inline constexpr std::string_view kTextAP = "Text_AP";
inline constexpr std::string_view kTextAP_G = "Text_AP_G";
inline constexpr std::string_view kTextHE = "Text_HE";
inline constexpr std::string_view kTextHE_G = "Text_HE_G";
inline constexpr std::string_view kGameStartPanel = "GameStartPanel";
inline constexpr std::string_view kGameUI = "GameUI";
inline constexpr std::string_view kScoreManager = "ScoreManager";
inline constexpr std::string_view kBlockManager = "BlockManager";
inline constexpr std::string_view kSurviveModeController = "SurviveModeController";
inline constexpr std::string_view kStageManager = "StageManager";
inline constexpr std::string_view kStageOver = "StageOver";
} // namespace game::names

// Child names looked up under a known parent.
namespace game::children {
inline constexpr std::string_view kTankBody = "B";
inline constexpr std::string_view kTurret = "Conon";
inline constexpr std::string_view kBarrel = "C";
inline constexpr std::string_view kShellSprites[kShellKindCount] = {"cannonAP", "cannonAP_G", "cannonHE",
                                                                    "cannonHE_G"};
inline constexpr std::string_view kShield = "Block_OutSide";
inline constexpr std::string_view kGoldMark = "cannonHE";
inline constexpr std::string_view kSpawnA[5] = {"BlockSpawnA1", "BlockSpawnA2", "BlockSpawnA3",
                                                "BlockSpawnA4", "BlockSpawnA5"};
inline constexpr std::string_view kSpawnB[4] = {"BlockSpawnB1", "BlockSpawnB2", "BlockSpawnB3",
                                                "BlockSpawnB4"};
inline constexpr std::string_view kWallLine = "Wall_LineRenderer";
inline constexpr std::string_view kWallPos1 = "pos1";
inline constexpr std::string_view kWallPos2 = "pos2";
inline constexpr std::string_view kStageUI = "StageUI";
inline constexpr std::string_view kWaveText = "WaveText";
inline constexpr std::string_view kAmmoSound = "AmmoSound";
inline constexpr std::string_view kButtonML = "ButtonML";
inline constexpr std::string_view kButtonMR = "ButtonMR";
inline constexpr std::string_view kButtonRL = "ButtonRL";
inline constexpr std::string_view kButtonRR = "ButtonRR";
inline constexpr std::string_view kButtonAmmo = "ButtonAmmo";
inline constexpr std::string_view kButtonFire = "ButtonFire";
} // namespace game::children

// Physics layers of the play scenes.
namespace game::layers {
inline constexpr int kWalls = 8;
inline constexpr int kBlocks = 9;
inline constexpr int kShells = 10;
inline constexpr int kImpacts = 11;
inline constexpr int kGrass = 12;
// The aiming ray sees only the walls: the ones that bend or stop the aiming line.
inline constexpr int kAimRayLayer = kWalls;
inline constexpr unsigned kAimRayMask = 1u << kAimRayLayer;
} // namespace game::layers

// Names of operations scheduled by name.
namespace game::calls {
inline constexpr std::string_view kSpawnRow = "sp";
inline constexpr std::string_view kMenuBlock = "fb";
inline constexpr std::string_view kCheck = "Check";
inline constexpr std::string_view kReadyToStart = "ReadyToStart";
} // namespace game::calls

// Preference keys and the defaults every read uses.
namespace game::prefs {
inline constexpr std::string_view kLangSet = "LangSet";
inline constexpr std::string_view kMusicOn = "MusicOn";
inline constexpr std::string_view kSoundOn = "SoundOn";
inline constexpr std::string_view kStageModeIndex = "StageModeIndex";
inline constexpr std::string_view kStage10Clear = "Stage10Clear";
inline constexpr std::string_view kStage20Clear = "Stage20Clear";
inline constexpr std::string_view kStage30Clear = "Stage30Clear";
inline constexpr std::string_view kColorUnlock[6] = {"Color1Unlock", "Color2Unlock", "Color3Unlock",
                                                     "Color4Unlock", "Color5Unlock", "Color6Unlock"};
inline constexpr std::string_view kColorIndex = "ColorIndex";
inline constexpr std::string_view kTankBodyColor[3] = {"TankBodyColorR", "TankBodyColorG", "TankBodyColorB"};
inline constexpr std::string_view kTankConnonColor[3] = {"TankConnonColorR", "TankConnonColorG",
                                                         "TankConnonColorB"};
inline constexpr std::string_view kSurviveScoreHigh = "SurviveScoreHigh";
// 1: blocks show their hit points as a number; 0 (the default) or anything else: tints only.
inline constexpr std::string_view kShowBlockHP = "ShowBlockHP";

inline constexpr float kTankBodyColorDefault[3] = {0, 0.8784314f, 0};
inline constexpr float kTankConnonColorDefault[3] = {0, 0.627451f, 0};
} // namespace game::prefs
