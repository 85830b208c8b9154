#pragma once
// What the front-end scenes (language, colour, how-to-play) share: the camera and the canvas over
// a plain backdrop, the title along the top, and the back button to the menu.
#include "content/Texts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace content {

// The camera and the canvas "GameUI" with the backdrop; returns the canvas.
eng::GameObject& buildFrontCanvas(eng::World& world);

// The scene's title in the bar along the top.
void buildTitle(eng::World& world, eng::Transform* ui, Say title);

// The back button at the bottom left, which loads the menu.
void buildBackButton(eng::World& world, eng::Transform* ui);

} // namespace content
