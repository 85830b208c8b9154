#pragma once
// Draws the world: clears to the main camera's background, draws sprites and lines in sorting
// order (ties in creation order) through the camera, then the overlay passes (the UI, the video
// stand-in) in the order they were added. With a window it presents; without one (screenshots,
// tests) it renders into an offscreen surface with SDL's software renderer, which gives the same
// pixels on every machine.
//
// The viewport follows the renderer's output size at every draw. The SpriteLibrary's textures and
// any texture an overlay pass makes belong to this renderer: they must go before it does.
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace eng {

class World;
class Viewport;
class SpriteLibrary;

class Renderer {
  public:
    // The smallest window the game stays usable in (a quarter of the reference screen), and the
    // longest side SDL opens a window with.
    static constexpr int kMinWindowWidth = 180, kMinWindowHeight = 320, kMaxWindowSide = 16384;

    struct Options {
        bool window = true;            // false: offscreen software surface only, of the viewport's size
        int width = 540, height = 960; // the window's first size
        std::string title;             // the window's title
        // A window presents on the display's refresh; off, as fast as it draws (what a benchmark of
        // the drawing itself needs).
        bool vsync = true;
    };
    // Returns nullptr (and logs why) when SDL video or the renderer cannot start.
    static std::unique_ptr<Renderer> create(World& world, Viewport& viewport, const Options& options);
    ~Renderer();

    void draw();
    // Writes the last drawn frame as a PNG; false (and a log line) on failure. A window's frame is
    // drawn again for it, since a presented back buffer cannot be read back.
    bool saveScreenshot(const std::filesystem::path& file);

    // On (the default), runs of sprites sharing a texture are drawn with one call each; off, one
    // call a sprite. The frames are the same: off is what a batched frame is checked against.
    void setSpriteBatching(bool on);

    using OverlayPass = std::function<void(SDL_Renderer*)>;
    void addOverlayPass(OverlayPass pass);

    SDL_Renderer* sdl() const;
    SDL_Window* window() const; // nullptr offscreen
    SpriteLibrary& sprites();

  private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
