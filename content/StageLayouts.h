#pragma once
// The thirty stage layouts, read from the stage files (content/stages/*.json, compiled into the
// game): per stage its blocks, its walls and its ammunition allowance.
//
// A file holds one difficulty, an object whose keys are the stage names ("Stage01" to "Stage10"
// in easy.json, "Stage11" to "Stage20" in normal.json, "Stage21" to "Stage30" in hard.json):
//
//   "Stage04": {
//     "title": "Bank shot",                                   optional, a note for designers
//     "allowance": { "AP": 2, "AP_G": 0, "HE": 0, "HE_G": 0 },  0-99 normal, 0-9 gold
//     "blocks": [ { "x": 0, "y": 2.5, "hp": 3, "gold": true } ], hp 1, 2, 3, 4 or 7; gold optional
//     "walls": [
//       { "kind": "free",  "x": -1, "y": 1, "length": 2, "direction": 1 },          fixed: 0 up,
//                                                                     1 right, 2 down, 3 left
//       { "kind": "free",  "x": 0, "y": 1, "length": 1.5, "angle": 0,
//         "turn": "clockwise", "turnSpeed": 0.5 },                    turning ("anticlockwise")
//       { "kind": "short", "x": 1, "y": 0, "angle": 90, "length": 1,
//         "low": 0.5, "high": 2, "speed": 1 } ] }                     stretching
//
// Blocks lie inside the playfield (x from -2.5 to 2.5, y above the lose line at -2 and at most 4.2,
// under the bar at the top); wall pivots too. A stage with any fault is refused whole, with one
// message naming the file, the stage and the field; the other stages of the file still load.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace content {

struct StageBlock {
    float x = 0, y = 0;
    int hp = 1;
    bool gold = false;
};

struct StageWall {
    enum class Kind { Free, Short } kind = Kind::Free;
    float x = 0, y = 0;
    float length = 0;
    // Free walls: a fixed direction (0 to 3), or turning from angle (1 clockwise, 2 anticlockwise).
    int direction = 0;
    bool turning = false;
    int turnMode = 1;
    float turnSpeed = 1;
    // Turning and short walls: the angle they are placed at, degrees from +x.
    float angle = 0;
    // Short walls: the bounds and rate of their length.
    float low = 0, high = 0, speed = 0;
};

struct StageAllowance {
    int AP = 0, AP_G = 0, HE = 0, HE_G = 0;
};

struct StageLayout {
    int number = 0;
    std::string title;
    StageAllowance allowance;
    std::vector<StageBlock> blocks;
    std::vector<StageWall> walls;
};

struct StageFileResult {
    std::map<int, StageLayout> stages; // by stage number
    std::vector<std::string> errors;   // one line per refused stage or file
};

// The stages one difficulty's file may hold.
struct StageFileInfo {
    std::string_view name;
    int first, last;
};
inline constexpr StageFileInfo kStageFiles[3] = {
    {"easy.json", 1, 10}, {"normal.json", 11, 20}, {"hard.json", 21, 30}};

// Reads one stage file's text; never throws.
StageFileResult parseStageFile(const StageFileInfo& file, std::string_view text);

// Every stage of the game's own files, read once; each refusal is logged the first time.
const std::map<int, StageLayout>& stageLayouts();

// The field the stages are laid out in.
namespace stagefield {
inline constexpr float kLeft = -2.5f, kRight = 2.5f;
inline constexpr float kLoseLine = -2.0f, kTop = 4.2f;
} // namespace stagefield

} // namespace content
