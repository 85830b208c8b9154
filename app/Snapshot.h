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

namespace eng {
class Engine;
}

namespace app {

nlohmann::json snapshot(eng::Engine& engine);

} // namespace app
