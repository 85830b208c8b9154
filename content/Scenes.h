#pragma once
// Builders of the individual scenes (see Content.h for the registry).
#include "content/Content.h"

namespace content {

void buildSurviveScene(eng::World& world, const Settings& settings);
void buildMenuScene(eng::World& world);
void buildShowcaseScene(eng::World& world);
void buildLangScene(eng::World& world);
void buildColorModeScene(eng::World& world);
void buildHowToPlayScene(eng::World& world);
void buildStageScene(eng::World& world, const Settings& settings);

// Pieces the play scenes share.
void buildCamera(eng::World& world);

} // namespace content
