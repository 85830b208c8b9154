/*
 * Drives UI tests without a window: a scene feeds scripted pointer actions through the engine's
 * input and UI system, and an offscreen surface lets a test check drawn pixels. Images and labels
 * hang under a canvas, by default the one the scene's constructor makes. For pixels the order is
 * clear, draw, readBack, then at or ink, since those two look only at the copy readBack took.
 */
#include "tests/ui/UiTestSupport.h"

#include <cstdlib>
#include <stdexcept>

namespace ui_test {

UiScene::UiScene(int windowWidth, int windowHeight) : viewport(windowWidth, windowHeight) {
    world.setService<eng::Viewport>(&viewport);
    canvas = &addCanvas("Canvas", 0);
}

eng::GameObject& UiScene::addCanvas(const std::string& name, int sortingOrder) {
    eng::GameObject& c = world.create(name);
    c.addComponent<eng::Canvas>().sortingOrder = sortingOrder;
    return c;
}

eng::GameObject& UiScene::image(const std::string& name, eng::Vec2 at, eng::Vec2 size,
                                eng::Transform* parent) {
    // Only a null parent falls back to the first canvas; an image for another canvas must pass
    // that canvas's transform.
    eng::GameObject& o = world.create(name, parent ? parent : &canvas->transform());
    o.transform().setLocalPosition({at.x, at.y, 0});
    o.addComponent<eng::Image>().size = size;
    return o;
}

eng::GameObject& UiScene::label(const std::string& name, const std::string& text, eng::Vec2 at,
                                eng::Vec2 size) {
    eng::GameObject& o = world.create(name, &canvas->transform());
    o.transform().setLocalPosition({at.x, at.y, 0});
    auto& t = o.addComponent<eng::Text>();
    t.text = text;
    t.size = size;
    return o;
}

void UiScene::frame(const std::vector<Action>& actions) {
    // beginFrame precedes the new actions and deliverPointer follows them, so a down and up in one
    // call are delivered together, while two calls spread them over two frames.
    input.beginFrame();
    for (const Action& a : actions) {
        const eng::Vec2 p = screen(a.reference);
        switch (a.kind) {
        case eng::Input::PointerKind::Down:
            input.pointerDown(p, a.pointer);
            break;
        case eng::Input::PointerKind::Move:
            input.pointerMove(p, a.pointer);
            break;
        case eng::Input::PointerKind::Up:
            input.pointerUp(p, a.pointer);
            break;
        }
    }
    ui.deliverPointer();
}

Surface::Surface(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw std::runtime_error(SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) throw std::runtime_error(SDL_GetError());
    pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
}

Surface::~Surface() {
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void Surface::clear(SDL_Color c) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void Surface::readBack() {
    // The null rectangle takes the whole target; rows are packed at four bytes a pixel to match
    // pixels_.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), width_ * 4) != 0)
        throw std::runtime_error(SDL_GetError());
}

SDL_Color Surface::at(int x, int y) const {
    // Rows are stored top first, so y is flipped: at height 100, y 0 reads row 99. The point must
    // lie inside the surface.
    const uint32_t p =
        pixels_[static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    return {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p),
            static_cast<Uint8>(p >> 24)};
}

Surface::Ink Surface::ink(SDL_Color bg, int x0, int y0, int x1, int y1) const {
    Ink ink;
    // Minimums start at the far edge so the first hit lowers them; with no hit, count is 0 and
    // maxX stays -1.
    ink.minX = x1;
    ink.minY = y1;
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) {
            const SDL_Color c = at(x, y);
            // Alpha is ignored: differences of 8 + 8 + 8 = 24 still pass as background, 9 + 8 + 8
            // = 25 is ink.
            const int d = std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b);
            if (d <= 24) continue;
            ++ink.count;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
        }
    return ink;
}

} // namespace ui_test

// Fontconfig keeps its default-language pattern for the life of the process: a one-time 288 bytes
// that LeakSanitizer reports in sanitizer builds. It is fontconfig's to free, not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so";
}
