#pragma once
// The world part of a frame: every enabled sprite and line on a shown, live object, drawn through
// the camera in sorting order, ties in creation order. Owned by the Renderer, which clears and
// clips before it and draws the overlays after it. Its buffers are kept from frame to frame.
//
// Consecutive sprites (in that order) of one texture go to SDL as one geometry call, the tint in
// the vertex colours and the rotation and mirroring in the corners and texture coordinates; a line
// or another texture ends the run, so what lies on top stays on top. A texture's blend mode is the
// texture's own, so one texture means one blend mode. Sprites that are fully transparent or wholly
// outside the area are left out.
#include "engine/render/Camera.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace eng {

class World;
class Component;
class SpriteRenderer;
class LineRenderer;
class SpriteLibrary;

class WorldPass {
  public:
    // clip is the letterboxed area in renderer pixels (top-left origin); outputHeight turns the
    // camera's bottom-left screen points into them.
    void draw(SDL_Renderer* renderer, const World& world, const Camera& camera, SpriteLibrary& sprites,
              const SDL_Rect& clip, int outputHeight);
    // Off draws each sprite with a copy of its own, the way to check a batched frame against.
    void setBatching(bool on) { batching_ = on; }

  private:
    struct Item {
        int order;
        uint64_t serial; // the object's: creation order breaks ties
        unsigned slot;   // the component's place on its object, for two on one object
        Component* component;
        bool line;
    };
    void collect(const World& world);
    template <class T> void collectOf(const World& world, bool line);
    // The sprite's texture and its on-screen placement, or no texture when it cannot show.
    struct Placed {
        SDL_Texture* texture = nullptr;
        SDL_FRect dst{};
        float rotation = 0; // degrees, counter-clockwise
        bool flipX = false, flipY = false;
        SDL_Color tint{};
    };
    Placed place(const SpriteRenderer& sprite, SpriteLibrary& sprites) const;
    void copySprite(SDL_Renderer* renderer, const Placed& sprite);
    void batchSprite(SDL_Renderer* renderer, const Placed& sprite);
    void flushBatch(SDL_Renderer* renderer);
    void drawLine(SDL_Renderer* renderer, const LineRenderer& line);

    std::vector<Item> items_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    SDL_Texture* batchTexture_ = nullptr;
    bool batching_ = true;
    Camera::Projection projection_;
    SDL_FRect bounds_{};
    float outputHeight_ = 0;
};

} // namespace eng
