#pragma once
// Reads a sprite's own texels back from a software renderer: the texture is copied unblended onto
// a cleared target, so the bytes are the texture's, not a mix with what was drawn before.
#include "engine/render/SpriteLibrary.h"

#include <SDL.h>
#include <string>
#include <vector>

namespace test {

struct Texels {
    int width = 0, height = 0;
    std::vector<Uint8> rgba;
    const Uint8* at(int x, int y) const { return &rgba[static_cast<size_t>((y * width + x) * 4)]; }
};

inline Texels readTexels(SDL_Renderer* renderer, eng::SpriteLibrary& library, const std::string& name) {
    Texels t;
    SDL_Texture* texture = library.texture(name);
    if (!texture) return t;
    SDL_QueryTexture(texture, nullptr, nullptr, &t.width, &t.height);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const SDL_Rect rect{0, 0, t.width, t.height};
    SDL_RenderCopy(renderer, texture, nullptr, &rect);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    t.rgba.resize(static_cast<size_t>(t.width * t.height * 4));
    SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, t.rgba.data(), t.width * 4);
    return t;
}

} // namespace test
