#pragma once
// Textures painted procedurally (anti-aliased shapes, see art/Recipe.h), looked up by name.
//
// A library starts with the engine's plain shapes (art::shapeRecipes()); a program adds its own
// art with addRecipes. A name is painted and turned into a texture the first time it is asked for,
// so a scene pays only for the sprites it draws. Textures belong to the renderer the library was
// made for and go with the library. An unknown name logs once and draws nothing.
#include <SDL.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

namespace art {
struct Recipe;
}

class SpriteLibrary {
  public:
    explicit SpriteLibrary(SDL_Renderer* renderer);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // Makes the recipes' names known. A name is never repainted behind a drawer's back: a recipe
    // under a name already known is refused with a warning, unless it is the very same recipe (same
    // painter and size), which changes nothing, so registering a program's art twice is harmless.
    void addRecipes(std::span<const art::Recipe> recipes);

    // The texture of that name, baked on this first request, or nullptr when there is none.
    SDL_Texture* texture(std::string_view name);
    // Every known name, baked or not, in name order.
    std::vector<std::string> names() const;

  private:
    struct Impl;
    Impl* impl_;
};

} // namespace eng
