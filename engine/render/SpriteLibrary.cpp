#include "engine/render/SpriteLibrary.h"

#include "engine/core/Log.h"
#include "engine/render/art/Recipe.h"

#include <fmt/format.h>
#include <map>
#include <set>

namespace eng {

struct SpriteLibrary::Impl {
    std::map<std::string, SDL_Texture*, std::less<>> textures;
    std::set<std::string, std::less<>> reportedMissing;
};

namespace {

// Painting is a pure function of the recipe, so a process that makes several renderers (the test
// suites make one per case) paints each sprite only once.
const std::vector<uint32_t>& painted(const art::Recipe& recipe) {
    static std::map<std::string_view, std::vector<uint32_t>> cache;
    auto it = cache.find(recipe.name);
    if (it == cache.end()) {
        art::Canvas canvas(recipe.width, recipe.height);
        recipe.paint(canvas);
        it = cache.emplace(recipe.name, canvas.argb()).first;
    }
    return it->second;
}

SDL_Texture* bake(SDL_Renderer* renderer, const art::Recipe& recipe) {
    const std::vector<uint32_t>& texels = painted(recipe);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(texels.data()), recipe.width, recipe.height,
                                           32, recipe.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log::error(fmt::format("sprites: no surface for \"{}\": {}", recipe.name, SDL_GetError()));
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        log::error(fmt::format("sprites: no texture for \"{}\": {}", recipe.name, SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Sprites are drawn at many sizes and angles; nearest sampling would make their edges crawl.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

} // namespace

SpriteLibrary::SpriteLibrary(SDL_Renderer* renderer) : impl_(new Impl) {
    for (auto family : {art::shapeRecipes(), art::fieldRecipes(), art::tankRecipes(), art::effectRecipes(),
                        art::iconRecipes()})
        for (const art::Recipe& recipe : family)
            if (SDL_Texture* t = bake(renderer, recipe)) impl_->textures.emplace(recipe.name, t);
}

SpriteLibrary::~SpriteLibrary() {
    for (auto& [name, texture] : impl_->textures)
        SDL_DestroyTexture(texture);
    delete impl_;
}

SDL_Texture* SpriteLibrary::texture(std::string_view name) {
    auto it = impl_->textures.find(name);
    if (it != impl_->textures.end()) return it->second;
    if (impl_->reportedMissing.emplace(name).second)
        log::warn(fmt::format("sprites: no sprite named \"{}\"; it is not drawn", name));
    return nullptr;
}

std::vector<std::string> SpriteLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, texture] : impl_->textures)
        out.push_back(name);
    return out;
}

} // namespace eng
