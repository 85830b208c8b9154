#pragma once
// Builders of the individual scenes (see Content.h for the registry).
#include "content/Content.h"

namespace content {

void buildSurviveScene(eng::World& world, const Settings& settings);
void buildShowcaseScene(eng::World& world);
void buildStageScene(eng::World& world, const Settings& settings);

// Pieces the play scenes share.
void buildCamera(eng::World& world);
// The music player: created once, kept across scenes, tagged "BGM", with the "AmmoSound" child.
void ensureMusicPlayer(eng::World& world);

} // namespace content
