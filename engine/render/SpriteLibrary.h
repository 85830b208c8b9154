#pragma once
// The game's textures, drawn procedurally at start-up (anti-aliased shapes), looked up by name.
// Names are listed in SpriteLibrary.cpp's table; an unknown name logs once and draws nothing.
#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SpriteLibrary {
  public:
    explicit SpriteLibrary(SDL_Renderer* renderer);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // The texture of that name, or nullptr when there is none.
    SDL_Texture* texture(std::string_view name);
    std::vector<std::string> names() const;

  private:
    struct Impl;
    Impl* impl_;
};

} // namespace eng
