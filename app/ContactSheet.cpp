/*
 * Plays each stage briefly in a StagePlay of its own, reads the drawn frame back, shrinks it and
 * places it in a grid that is saved as one PNG. A single full-size surface is reused for the
 * shots, and each is averaged into the sheet before the next overwrites it. A stage that cannot be
 * shown does not stop the others, but it makes the exit code 1.
 */
#include "app/ContactSheet.h"

#include "app/StagePlay.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/tank/PlayerController.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <cstdint>
#include <memory>

namespace app {
namespace {

constexpr int kShotWidth = 720, kShotHeight = 1280;
constexpr int kShrink = 3; // each tile a third of the screen, averaged over 3 x 3 pixels
// Whole-number division gives tiles of 240 x 426. Since 426 * 3 is 1278, the last two pixel rows
// of a shot are left out.
constexpr int kTileWidth = kShotWidth / kShrink, kTileHeight = kShotHeight / kShrink;
constexpr int kColumns = 10, kRows = 3, kGap = 8;
constexpr int kSettleFrames = 20; // the ammunition box slides shut

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface rgbSurface(int w, int h) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24), &SDL_FreeSurface);
}

// The null rectangle reads the whole drawing area, so the target surface must be large enough to
// hold it. The pixels have to be read before play goes out of scope, because the renderer comes
// from its engine.
bool shootStage(int stage, SDL_Surface& into) {
    StagePlay play(stage, true);
    eng::Renderer* renderer = play.engine().renderer();
    if (!renderer || !play.shown()) return false;
    play.tank().Button_LoadBullet(1);
    play.step(kSettleFrames);
    play.engine().step(true);
    return SDL_RenderReadPixels(renderer->sdl(), nullptr, SDL_PIXELFORMAT_RGB24, into.pixels, into.pitch) ==
           0;
}

void shrinkInto(const SDL_Surface& shot, SDL_Surface& sheet, int left, int top) {
    const auto* src = static_cast<const uint8_t*>(shot.pixels);
    auto* dst = static_cast<uint8_t*>(sheet.pixels);
    for (int y = 0; y < kTileHeight; ++y)
        for (int x = 0; x < kTileWidth; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < kShrink; ++dy)
                    for (int dx = 0; dx < kShrink; ++dx)
                        sum += src[(y * kShrink + dy) * shot.pitch + (x * kShrink + dx) * 3 + c];
                dst[(top + y) * sheet.pitch + (left + x) * 3 + c] =
                    static_cast<uint8_t>(sum / (kShrink * kShrink));
            }
}

} // namespace

int writeContactSheet(const std::filesystem::path& file) {
    eng::log::setEcho(false);
    Surface sheet =
        rgbSurface(kColumns * kTileWidth + (kColumns + 1) * kGap, kRows * kTileHeight + (kRows + 1) * kGap);
    Surface shot = rgbSurface(kShotWidth, kShotHeight);
    if (!sheet || !shot) {
        std::fprintf(stderr, "tankgame: contact sheet: no surface: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 12, 14, 20));
    int status = 0;
    for (int stage = 1; stage <= kColumns * kRows; ++stage) {
        const int column = (stage - 1) % kColumns, row = (stage - 1) / kColumns;
        // A failed stage leaves its tile in the background colour, and the sheet is still saved.
        if (!shootStage(stage, *shot)) {
            std::fprintf(stderr, "tankgame: contact sheet: stage %d could not be shown\n", stage);
            status = 1;
            continue;
        }
        // Stage 12 has column 1 and row 1, so its tile starts at 8 + 248 = 256 across and 8 + 434
        // = 442 down.
        shrinkInto(*shot, *sheet, kGap + column * (kTileWidth + kGap), kGap + row * (kTileHeight + kGap));
    }
    if (IMG_SavePNG(sheet.get(), file.string().c_str()) != 0) {
        std::fprintf(stderr, "tankgame: contact sheet: cannot write %s: %s\n", file.string().c_str(),
                     IMG_GetError());
        return 1;
    }
    return status;
}

} // namespace app
