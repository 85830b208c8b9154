#include "content/Content.h"

#include "content/Scenes.h"
#include "content/art/GameArt.h"
#include "content/sound/GameSound.h"
#include "engine/core/World.h"
#include "game/contracts/Contracts.h"

namespace content {

void registerScenes(eng::World& world, const Settings& settings) {
    art::registerArt(world);
    sound::registerSound(world);
    world.registerScene(game::scenes::kSurviveMode,
                        [settings](eng::World& w) { buildSurviveScene(w, settings); });
    world.registerScene(game::scenes::kLang, buildLangScene);
    world.registerScene(game::scenes::kColorMode, buildColorModeScene);
    world.registerScene(game::scenes::kHowToPlay, buildHowToPlayScene);
    world.registerScene("Showcase", [](eng::World& w) { buildShowcaseScene(w); });
}

} // namespace content
