/*
 * Ties each scene name to the function that builds it and picks the name to open first. firstScene
 * looks the language scene up in the world, so it can answer with anything but the menu only after
 * registerScenes has run.
 */
#include "content/Content.h"

#include "content/Scenes.h"
#include "content/art/GameArt.h"
#include "content/sound/GameSound.h"
#include "engine/core/World.h"
#include "engine/runtime/Services.h"
#include "game/contracts/Contracts.h"

namespace content {

void registerScenes(eng::World& world, const Settings& settings) {
    art::registerArt(world);
    sound::registerSound(world);
    // The settings are captured by value, so the builder doesn't depend on the caller's object
    // outliving this call.
    world.registerScene(game::scenes::kSurviveMode,
                        [settings](eng::World& w) { buildSurviveScene(w, settings); });
    world.registerScene(game::scenes::kMenu, [](eng::World& w) { buildMenuScene(w); });
    world.registerScene(game::scenes::kLang, buildLangScene);
    world.registerScene(game::scenes::kColorMode, buildColorModeScene);
    world.registerScene(game::scenes::kHowToPlay, buildHowToPlayScene);
    world.registerScene(game::scenes::kStageMode,
                        [settings](eng::World& w) { buildStageScene(w, settings); });
    world.registerScene("Showcase", [](eng::World& w) { buildShowcaseScene(w); });
}

std::string_view firstScene(const eng::World& world) {
    const bool languageChosen = eng::prefs(world).hasKey(game::prefs::kLangSet);
    return !languageChosen && world.hasScene(game::scenes::kLang) ? game::scenes::kLang : game::scenes::kMenu;
}

} // namespace content
