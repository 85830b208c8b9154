/*
 * Owns the SDL window or offscreen surface, the SDL renderer on it and the sprite library, and
 * draws frames with them. create builds these in order of dependence and hands out a Renderer only
 * when all exist. Each frame clears to black, fills the letterboxed area with the camera's
 * background, draws the world clipped to that area, then runs the overlay passes unclipped. A
 * screenshot reads the pixels back from the SDL renderer and passes them to the PNG writer.
 */
#include "engine/render/Renderer.h"
#include "engine/render/DrawCalls.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorBytes.h"
#include "engine/render/PngFile.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Viewport.h"
#include "engine/render/WorldPass.h"

#include <cmath>
#include <fmt/format.h>
#include <string>
#include <vector>

namespace eng {

// Holds everything SDL gives out. create fills it step by step, so any pointer may still be null
// when it is destroyed after a failed start.
struct Renderer::Impl {
    Impl(World& w, Viewport& v) : world(w), viewport(v) {}
    ~Impl() {
        // The order matters: textures go before the SDL renderer that made them, and the renderer
        // before the surface or window it draws to. The video subsystem is left last, and only if
        // this object started it.
        sprites.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void render();
    SDL_Rect area() const;

    World& world;
    Viewport& viewport;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool ownsVideo = false;
    bool frameDrawn = false;
    std::unique_ptr<SpriteLibrary> sprites;
    std::vector<OverlayPass> overlays;
    WorldPass worldPass;
};

// The letterboxed area in renderer pixels, top-left origin, edges rounded to the nearest pixel.
SDL_Rect Renderer::Impl::area() const {
    // Rounds the edges rather than the size: an area from 0.5 to 540.5 gives 1 and 541, so the
    // width stays 540. The viewport measures y upwards and SDL downwards, so the area's upper
    // edge, origin.y + size.y, becomes top.
    const Vec2 origin = viewport.areaOrigin(), size = viewport.areaSize();
    const int left = static_cast<int>(std::lround(origin.x));
    const int right = static_cast<int>(std::lround(origin.x + size.x));
    const int top =
        static_cast<int>(std::lround(static_cast<float>(viewport.windowHeight()) - (origin.y + size.y)));
    const int bottom = static_cast<int>(std::lround(static_cast<float>(viewport.windowHeight()) - origin.y));
    return {left, top, right - left, bottom - top};
}

void Renderer::Impl::render() {
    int w = 0, h = 0;
    // A resized window is noticed here, before anything is placed, so the whole frame uses one
    // size.
    if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0 &&
        (w != viewport.windowWidth() || h != viewport.windowHeight()))
        viewport.resize(w, h);

    drawcalls::restart();
    // An overlay pass may have left a clip rectangle set in the last frame, which would cut off
    // the background fill.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    // This black remains visible as the bars around the letterboxed area.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    drawcalls::add();

    // Without a camera there is no world to show; the overlays still draw.
    if (const Camera* camera = Camera::main(world)) {
        const Color bg = camera->background;
        const SDL_Rect clip = area();
        // The background is filled opaque; its own alpha is not used.
        SDL_SetRenderDrawColor(renderer, colourByte(bg.r), colourByte(bg.g), colourByte(bg.b), 255);
        SDL_RenderFillRect(renderer, &clip);
        drawcalls::add();
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        // Keeps sprites that reach past the area's edge out of the bars. It is lifted again
        // afterwards so that overlays can use the whole window.
        SDL_RenderSetClipRect(renderer, &clip);
        worldPass.draw(renderer, world, *camera, *sprites, clip, viewport.windowHeight());
        SDL_RenderSetClipRect(renderer, nullptr);
    }
    for (auto& pass : overlays) {
        // Set again before each pass, because the one before may have changed it.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        pass(renderer);
    }
    frameDrawn = true;
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::create(World& world, Viewport& viewport, const Options& options) {
    // An early return below destroys this, which releases whatever had been created by then.
    auto impl = std::make_unique<Impl>(world, viewport);
    if (options.window) {
        int width = options.width, height = options.height;
        // One side being too small replaces both: 100x900 opens at 540x960, not 180x900.
        if (width < kMinWindowWidth || height < kMinWindowHeight) {
            log::warn(fmt::format("renderer: window size {}x{} is below {}x{}; opening at 540x960", width,
                                  height, kMinWindowWidth, kMinWindowHeight));
            width = 540;
            height = 960;
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log::error(fmt::format("renderer: SDL video could not start: {}", SDL_GetError()));
            return nullptr;
        }
        // Set only after the start succeeded, so that each quit matches one successful start.
        impl->ownsVideo = true;
        impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_RESIZABLE);
        if (!impl->window) {
            log::error(fmt::format("renderer: no window: {}", SDL_GetError()));
            return nullptr;
        }
        SDL_SetWindowMinimumSize(impl->window, kMinWindowWidth, kMinWindowHeight);
        // Presenting on the display's refresh keeps fast screens from tearing; the frame pacer
        // still runs the game itself at its fixed rate.
        if (options.vsync)
            impl->renderer =
                SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // Each attempt runs only if the one before gave no renderer: accelerated with vsync,
        // accelerated without it, then software.
        if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED);
        if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        // Offscreen, the viewport's present size decides the surface's size; the width and height
        // options are not used.
        impl->surface = SDL_CreateRGBSurfaceWithFormat(0, viewport.windowWidth(), viewport.windowHeight(), 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
        if (!impl->surface) {
            log::error(fmt::format("renderer: no {}x{} offscreen surface: {}", viewport.windowWidth(),
                                   viewport.windowHeight(), SDL_GetError()));
            return nullptr;
        }
        impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    }
    // One check for both branches: the window's last attempt and the offscreen software renderer.
    if (!impl->renderer) {
        log::error(fmt::format("renderer: no SDL renderer: {}", SDL_GetError()));
        return nullptr;
    }
    SDL_RendererInfo info{};
    int w = 0, h = 0;
    SDL_GetRendererInfo(impl->renderer, &info);
    SDL_GetRendererOutputSize(impl->renderer, &w, &h);
    log::line(fmt::format("renderer: {} {}x{}{}", info.name ? info.name : "?", w, h,
                          impl->window ? "" : " offscreen"));
    // Takes the size SDL really gives, which can differ from the one asked for.
    viewport.resize(w, h);
    impl->sprites = std::make_unique<SpriteLibrary>(impl->renderer);
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::draw() {
    impl_->render();
    if (impl_->window) SDL_RenderPresent(impl_->renderer);
}

bool Renderer::saveScreenshot(const std::filesystem::path& file) {
    // The offscreen surface keeps its pixels between frames, so it needs a draw only if there has
    // been none. A window is drawn again but not presented.
    if (impl_->window || !impl_->frameDrawn) impl_->render();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(impl_->renderer, &w, &h) != 0) {
        log::error(fmt::format("renderer: screenshot \"{}\" failed: no output size: {}", file.string(),
                               SDL_GetError()));
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!shot) {
        log::error(
            fmt::format("renderer: screenshot \"{}\" failed: no surface: {}", file.string(), SDL_GetError()));
        return false;
    }
    // The null rectangle reads the whole output. The format must match that of shot, and its pitch
    // is passed because rows may be padded.
    bool ok =
        SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
    if (!ok)
        log::error(fmt::format("renderer: screenshot \"{}\" failed: pixels could not be read: {}",
                               file.string(), SDL_GetError()));
    else if (std::string why; !writePngFile(shot, file, why)) {
        ok = false;
        log::error(fmt::format("renderer: screenshot \"{}\" could not be written: {}", file.string(), why));
    }
    // Reached whether or not the reading and writing worked, so the surface is released either
    // way.
    SDL_FreeSurface(shot);
    if (ok) log::line(fmt::format("renderer: screenshot written to {}", file.string()));
    return ok;
}

void Renderer::setSpriteBatching(bool on) {
    impl_->worldPass.setBatching(on);
}

// Passes cannot be removed, so whatever one captures must stay valid for as long as this renderer
// draws.
void Renderer::addOverlayPass(OverlayPass pass) {
    impl_->overlays.push_back(std::move(pass));
}

SDL_Renderer* Renderer::sdl() const {
    return impl_->renderer;
}
SDL_Window* Renderer::window() const {
    return impl_->window;
}
SpriteLibrary& Renderer::sprites() {
    // create sets the library before it hands out a Renderer, so the pointer is not null here.
    return *impl_->sprites;
}

} // namespace eng
