/*
 * Simulates a rewarded video as a small state machine counted in ticks: loading, ready, showing,
 * then loading again. show() only records the request, handlePointer() only sets the Skip flags,
 * and tick() turns both into progress or a result, with finish() closing a video that was playing.
 * Drawing and hit testing both take their rectangles from layout(), so the Skip box on screen is
 * the one that reacts, provided the stored window size is current.
 */
#include "engine/ads/DesktopAdClient.h"
#include "engine/render/DrawCalls.h"

#include "engine/ads/StrokeFont.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr SDL_Color kShade{8, 10, 18, 255};
constexpr SDL_Color kPanel{26, 30, 46, 255};
constexpr SDL_Color kAccent{255, 196, 64, 255};
constexpr SDL_Color kTrack{58, 62, 82, 255};
constexpr SDL_Color kText{236, 238, 244, 255};
constexpr SDL_Color kDim{150, 156, 176, 255};

void fill(SDL_Renderer* r, const SDL_FRect& rect, SDL_Color c) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    drawcalls::add();
    SDL_RenderFillRectF(r, &rect);
}

// The strips lie inside the rectangle and overlap at its corners, where a translucent colour would
// blend twice; the colours used here are opaque.
void frame(SDL_Renderer* r, const SDL_FRect& rect, float t, SDL_Color c) {
    const SDL_FRect sides[] = {{rect.x, rect.y, rect.w, t},
                               {rect.x, rect.y + rect.h - t, rect.w, t},
                               {rect.x, rect.y, t, rect.h},
                               {rect.x + rect.w - t, rect.y, t, rect.h}};
    for (const SDL_FRect& s : sides)
        fill(r, s, c);
}

// The right and bottom edges do not belong to the rectangle.
bool contains(const SDL_FRect& rect, Vec2 p) {
    return p.x >= rect.x && p.x < rect.x + rect.w && p.y >= rect.y && p.y < rect.y + rect.h;
}

} // namespace

DesktopAdClient::DesktopAdClient(const Input* input, bool failEveryShow)
    : input_(input), failEveryShow_(failEveryShow) {}

void DesktopAdClient::initialize(const std::string& gameId, bool) {
    // The flag is tested as well because gameId_ starts out empty, so a first call with an empty
    // id would otherwise count as a repeat.
    if (initialized_ && gameId == gameId_) return;
    initialized_ = true;
    gameId_ = gameId;
    // During a video the load counter is left alone; finish() sets it when the video ends.
    if (!showing_) loadLeft_ = kLoadFrames;
    log::line(fmt::format("rewarded video: desktop stand-in, game {}", gameId));
}

bool DesktopAdClient::isReady(std::string_view) {
    // loadLeft_ is 0 before initialize() too, so the first test is what keeps an uninitialised
    // client from being ready.
    return initialized_ && !showing_ && loadLeft_ == 0;
}

void DesktopAdClient::show(std::string_view, ResultCallback onResult) {
    if (failEveryShow_ || !isReady({})) {
        // Queued with its own callback, so onResult_ of a video that may be playing is not
        // touched.
        failures_.push_back({std::move(onResult), ShowResult::Failed});
        return;
    }
    showing_ = true;
    firstTickOfShow_ = true;
    elapsed_ = 0;
    skipArmed_ = false;
    skipRequested_ = false;
    onResult_ = std::move(onResult);
}

void DesktopAdClient::tick() {
    std::vector<Pending> due;
    // Swapped out before the loop because a callback may call show() again: a new failure then
    // lands in the emptied list and waits for the next tick instead of changing the vector being
    // walked.
    due.swap(failures_);
    for (Pending& p : due)
        if (p.callback) p.callback(p.result);

    if (!showing_) {
        if (loadLeft_ > 0) --loadLeft_;
        return;
    }
    // The press that opened the video may be among this frame's actions; it is not a Skip.
    if (input_ && !firstTickOfShow_)
        for (const Input::PointerAction& a : input_->pointerActions())
            handlePointer(a.kind, a.screen);
    firstTickOfShow_ = false;
    // Tested before the countdown, so a Skip made on the very last frame reports Skipped, not
    // Finished.
    if (skipRequested_) {
        finish(ShowResult::Skipped);
        return;
    }
    if (++elapsed_ >= kVideoFrames) finish(ShowResult::Finished);
}

// The state is reset before the callback runs. A show() made from inside it finds the next video
// still loading and gets Failed on the next tick.
void DesktopAdClient::finish(ShowResult result) {
    showing_ = false;
    loadLeft_ = kLoadFrames;
    ResultCallback callback = std::move(onResult_);
    onResult_ = nullptr;
    if (callback) callback(result);
}

int DesktopAdClient::secondsLeft() const {
    if (!showing_) return 0;
    // Rounds up: 0 elapsed frames give 5, 60 give 4, and 299 still give 1.
    return (kVideoFrames - elapsed_ + 59) / 60;
}

void DesktopAdClient::setWindowSize(int windowWidth, int windowHeight) {
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
}

bool DesktopAdClient::handlePointer(Input::PointerKind kind, Vec2 screen) {
    if (!showing_) return false;
    // Pointer positions have y pointing up while the layout has it pointing down: in a 960 pixel
    // window, y = 900 becomes 60 from the top.
    const Vec2 topLeft{screen.x, static_cast<float>(windowHeight_) - screen.y};
    const bool inside = contains(layout(windowWidth_, windowHeight_).skip, topLeft);
    if (kind == Input::PointerKind::Down) skipArmed_ = inside;
    if (kind == Input::PointerKind::Up) {
        // The press and the release must both fall inside Skip; dragging in from outside does
        // nothing, and any release disarms it.
        if (skipArmed_ && inside) skipRequested_ = true;
        skipArmed_ = false;
    }
    return true;
}

DesktopAdClient::Layout DesktopAdClient::layout(int windowWidth, int windowHeight) {
    const float w = static_cast<float>(windowWidth), h = static_cast<float>(windowHeight);
    // The layout is designed for 720 by 1280, and the tighter side sets the scale so that it fits:
    // a 540 by 960 window gives 0.75.
    const float s = std::min(w / 720, h / 1280);
    const SDL_FRect panel{w / 2 - 300 * s, h / 2 - 210 * s, 600 * s, 340 * s};
    return {panel,
            {w - 200 * s, 28 * s, 172 * s, 72 * s},
            {panel.x, panel.y + panel.h + 56 * s, panel.w, 18 * s},
            s};
}

void DesktopAdClient::draw(SDL_Renderer* r, int windowWidth, int windowHeight) {
    // Stored even when nothing is showing, so the first presses of the next video are tested
    // against the current size.
    setWindowSize(windowWidth, windowHeight);
    if (!showing_) return;
    SDL_BlendMode blend;
    Uint8 cr, cg, cb, ca;
    // The renderer is shared with other drawing, so its blend mode and colour are saved here and
    // put back at the end.
    SDL_GetRenderDrawBlendMode(r, &blend);
    SDL_GetRenderDrawColor(r, &cr, &cg, &cb, &ca);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);

    const Layout l = layout(windowWidth, windowHeight);
    const float s = l.scale;
    fill(r, {0, 0, static_cast<float>(windowWidth), static_cast<float>(windowHeight)}, kShade);

    // The "video": a screen with a level meter that moves, so it reads as something playing.
    fill(r, l.panel, kPanel);
    frame(r, l.panel, 3 * s, kTrack);
    constexpr int kMeterBars = 14;
    // Fourteen bars and fifteen gaps of 0.6 bar widths fill the panel exactly: 14 + 15 * 0.6 = 23
    // bar widths.
    const float barWidth = l.panel.w / (1.6f * kMeterBars + 0.6f), gap = 0.6f * barWidth;
    for (int i = 0; i < kMeterBars; ++i) {
        // Driven by elapsed_, so the meter moves with the ticks and not with the number of draws.
        const float phase = static_cast<float>(elapsed_) * 0.09f + static_cast<float>(i) * 0.7f;
        const float height = (0.25f + 0.75f * std::fabs(std::sin(phase))) * 60 * s;
        const float x = l.panel.x + gap + static_cast<float>(i) * (barWidth + gap);
        fill(r, {x, l.panel.y + l.panel.h - 20 * s - height, barWidth, height}, {64, 72, 104, 255});
    }

    strokefont::drawCentred(r, "REWARDED VIDEO", static_cast<float>(windowWidth) / 2, l.panel.y - 70 * s,
                            {40 * s, 6 * s, kText});
    strokefont::drawCentred(r, fmt::format("{}", secondsLeft()), l.panel.x + l.panel.w / 2,
                            l.panel.y + l.panel.h / 2 - 20 * s, {150 * s, 18 * s, kAccent});

    fill(r, l.bar, kTrack);
    const float done = static_cast<float>(elapsed_) / kVideoFrames;
    fill(r, {l.bar.x, l.bar.y, l.bar.w * done, l.bar.h}, kAccent);

    fill(r, l.skip, {20, 22, 34, 230});
    frame(r, l.skip, 3 * s, skipArmed_ ? kAccent : kDim);
    const float textHeight = 28 * s;
    const float cy = l.skip.y + l.skip.h / 2;
    strokefont::drawCentred(r, "SKIP", l.skip.x + l.skip.w * 0.4f, cy, {textHeight, 4.5f * s, kText});
    // A "skip to end" mark after the word: a triangle and a bar.
    const float mx = l.skip.x + l.skip.w * 0.8f, half = textHeight / 2;
    const SDL_Vertex mark[3] = {{{mx - half * 0.7f, cy - half}, kText, {0, 0}},
                                {{mx + half * 0.4f, cy}, kText, {0, 0}},
                                {{mx - half * 0.7f, cy + half}, kText, {0, 0}}};
    // Counted by hand because the triangle does not go through fill().
    drawcalls::add();
    SDL_RenderGeometry(r, nullptr, mark, 3, nullptr, 0);
    fill(r, {mx + half * 0.45f, cy - half, 4.5f * s, textHeight}, kText);

    SDL_SetRenderDrawBlendMode(r, blend);
    SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
}

} // namespace eng
