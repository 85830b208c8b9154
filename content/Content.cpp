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
    world.registerScene(std::string(game::scenes::kSurviveMode),
                        [settings](eng::World& w) { buildSurviveScene(w, settings); });
    world.registerScene(std::string(game::scenes::kStageMode),
                        [settings](eng::World& w) { buildStageScene(w, settings); });
    world.registerScene("Showcase", [](eng::World& w) { buildShowcaseScene(w); });
}

} // namespace content
