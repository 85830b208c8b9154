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

// The scene a plain start opens: the language choice on a first launch (no language saved yet),
// the menu on every later one, and the menu too while no language scene is registered.
std::string_view firstScene(const eng::World& world);

} // namespace content
