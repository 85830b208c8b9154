#pragma once
// A JSON picture of a running game, written after the last frame of a headless run (--dump):
//
//   { "frame": 600, "scene": "SurviveModeScene", "timeScale": 1,
//     "objects": [ { "name": "Tank", "tag": "Player", "shown": true, "activeSelf": true,
//                    "position": [x, y, z], "rotation": deg, "scale": [x, y, z],
//                    "parent": "name or null", "text": "label text, when the object has a label" }, ... ],
//     "prefs": { "SurviveScoreHigh": 12, "TankBodyColorG": 0.8784314, ... } }
//
// Objects are listed in creation order; "shown" is the shown-in-hierarchy flag.
#include <nlohmann/json.hpp>
#include <string>

namespace eng {
class Engine;
}

namespace app {

nlohmann::json snapshot(eng::Engine& engine);

// The snapshot as indented JSON text. Names, labels and keys are only meant to be UTF-8: any byte
// that is not is written as U+FFFD, so a stray byte never costs the whole snapshot.
std::string snapshotText(eng::Engine& engine);

} // namespace app
