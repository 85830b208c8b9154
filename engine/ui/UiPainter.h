#pragma once
// Draws the UI graphics, in the order given, onto an SDL renderer: images (a sprite stretched to
// the rectangle, or a plain rounded panel) and text labels (through the text cache), each tinted by
// its colour. Owned by the UiSystem; it keeps one TextRenderer for the SDL renderer it last drew on.
#include <SDL.h>
#include <memory>
#include <vector>

namespace eng {

class Graphic;
class Image;
class Text;
class SpriteLibrary;
class TextRenderer;
class Viewport;
struct UiRect;

class UiPainter {
  public:
    UiPainter();
    ~UiPainter();

    // sprites may be nullptr: images with a sprite then draw nothing; plain panels and text still draw.
    void draw(SDL_Renderer* renderer, SpriteLibrary* sprites, const Viewport& viewport,
              const std::vector<Graphic*>& graphics);
    // The text cache, created by the first draw; nullptr before.
    TextRenderer* text() const { return text_.get(); }
    // Frees the text textures while their renderer is still alive.
    void releaseTextures();

  private:
    void drawImage(SDL_Renderer* r, SpriteLibrary* sprites, const Image& image, float windowHeight);
    void drawText(SDL_Renderer* r, const Text& text, float windowHeight);
    std::unique_ptr<TextRenderer> text_;
};

} // namespace eng
