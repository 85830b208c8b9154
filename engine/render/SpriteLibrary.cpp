#include "engine/render/SpriteLibrary.h"

#include "engine/core/Log.h"
#include "engine/render/art/Recipe.h"

#include <fmt/format.h>
#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace eng {

namespace {

struct Entry {
    art::Recipe recipe;
    SDL_Texture* texture = nullptr;
    bool failed = false; // baking failed once (and said why); it is not tried every frame
};

bool sameRecipe(const art::Recipe& a, const art::Recipe& b) {
    return a.paint == b.paint && a.width == b.width && a.height == b.height;
}

// Painting is a pure function of the painter and the size, so a process that makes several
// renderers (the test suites make one per case) paints each sprite only once. The painter rather
// than the name is the key: two libraries may give one name different art.
struct PaintKey {
    void (*paint)(art::Canvas&);
    int width, height;
    bool operator<(const PaintKey& o) const {
        if (paint != o.paint) return std::less<>{}(paint, o.paint);
        return std::tie(width, height) < std::tie(o.width, o.height);
    }
};

const std::vector<uint32_t>& painted(const art::Recipe& recipe) {
    static std::map<PaintKey, std::vector<uint32_t>> cache;
    const PaintKey key{recipe.paint, recipe.width, recipe.height};
    auto it = cache.find(key);
    if (it == cache.end()) {
        art::Canvas canvas(recipe.width, recipe.height);
        recipe.paint(canvas);
        it = cache.emplace(key, canvas.argb()).first;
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

struct SpriteLibrary::Impl {
    SDL_Renderer* renderer;
    std::map<std::string, Entry, std::less<>> entries;
    std::set<std::string, std::less<>> reportedMissing;
};

SpriteLibrary::SpriteLibrary(SDL_Renderer* renderer) : impl_(new Impl{renderer, {}, {}}) {
    addRecipes(art::shapeRecipes());
}

SpriteLibrary::~SpriteLibrary() {
    for (auto& [name, entry] : impl_->entries)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    delete impl_;
}

void SpriteLibrary::addRecipes(std::span<const art::Recipe> recipes) {
    for (const art::Recipe& recipe : recipes) {
        auto [it, added] = impl_->entries.try_emplace(std::string(recipe.name), Entry{recipe});
        // The caller's name may not outlive this call; the library's own copy does.
        if (added)
            it->second.recipe.name = it->first;
        else if (!sameRecipe(it->second.recipe, recipe))
            log::warn(fmt::format("sprites: a sprite named \"{}\" is already known; the later one is ignored",
                                  recipe.name));
    }
}

SDL_Texture* SpriteLibrary::texture(std::string_view name) {
    auto it = impl_->entries.find(name);
    if (it == impl_->entries.end()) {
        if (impl_->reportedMissing.emplace(name).second)
            log::warn(fmt::format("sprites: no sprite named \"{}\"; it is not drawn", name));
        return nullptr;
    }
    Entry& entry = it->second;
    if (!entry.texture && !entry.failed) {
        entry.texture = bake(impl_->renderer, entry.recipe);
        entry.failed = !entry.texture;
    }
    return entry.texture;
}

std::vector<std::string> SpriteLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : impl_->entries)
        out.push_back(name);
    return out;
}

} // namespace eng
