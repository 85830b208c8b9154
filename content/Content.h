#pragma once
// The game's scenes, registered by name with the world.
#include <string_view>

namespace eng {
class World;
}

namespace content {

struct Settings {
    bool developerMode = false; // the tank's keyboard shortcuts (--dev)
};

// Registers every scene of the game, and hands the game's sprite art to the renderer and its sound
// clips to the mixer, where there is one (a run that draws nothing needs no art).
void registerScenes(eng::World& world, const Settings& settings);

// The scene a plain start opens.
inline constexpr std::string_view kFirstScene = "SurviveModeScene";

} // namespace content
