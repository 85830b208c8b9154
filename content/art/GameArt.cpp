/*
 * Joins the recipe tables of the five art families, in a fixed order, and hands the result to the
 * renderer's sprite library.
 */
#include "content/art/GameArt.h"

#include "content/art/Families.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"

#include <vector>

namespace content::art {

std::span<const eng::art::Recipe> gameRecipes() {
    // Built once, on the first call, and kept until exit, so the returned span stays valid.
    static const std::vector<eng::art::Recipe> all = [] {
        std::vector<eng::art::Recipe> joined;
        for (auto family : {fieldRecipes(), tankRecipes(), effectRecipes(), iconRecipes(), menuIconRecipes()})
            joined.insert(joined.end(), family.begin(), family.end());
        return joined;
    }();
    return all;
}

void registerArt(eng::World& world) {
    if (auto* renderer = world.service<eng::Renderer>()) renderer->sprites().addRecipes(gameRecipes());
}

} // namespace content::art
