#pragma once
// The world part of a frame: every enabled sprite and line on a shown, live object, drawn through
// the camera in sorting order, ties in creation order. Owned by the Renderer, which clears and
// clips before it and draws the overlays after it. Its buffers are kept from frame to frame.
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
    void drawSprite(SDL_Renderer* renderer, const SpriteRenderer& sprite, SpriteLibrary& sprites);
    void drawLine(SDL_Renderer* renderer, const LineRenderer& line);

    std::vector<Item> items_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    Camera::Projection projection_;
    SDL_FRect bounds_{};
    float outputHeight_ = 0;
};

} // namespace eng
