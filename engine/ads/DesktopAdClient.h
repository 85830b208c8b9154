#pragma once
// The rewarded-video client on desktop, standing in for the phone advertising service.
//
// After initialize() it "loads" for a second of frames and is then ready. show() plays a
// full-window stand-in video: a dark overlay with the title, a five-second countdown, a progress
// bar and a Skip control in the top-right corner. The countdown running out reports Finished; a
// press and release inside Skip reports Skipped; after either, the next video loads for another
// second. With failEveryShow (the runtime sets it from TANK_AD_FAIL=1) every show reports Failed.
//
// Everything happens on the main thread: the frame loop calls tick() once per real frame (also
// while the game is paused), and every result is delivered inside tick(), never inside show().
// The runtime adds draw() as a renderer overlay pass. While showing() the video covers the whole
// window, so the runtime should keep the pointer from the game's UI.
#include "engine/ads/RewardedVideoClient.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

#include <SDL.h>

#include <vector>

namespace eng {

class DesktopAdClient final : public RewardedVideoClient {
  public:
    static constexpr int kLoadFrames = 60;   // one second
    static constexpr int kVideoFrames = 300; // the five-second countdown

    // input: read in tick() for presses on Skip (this frame's pointer actions, screen points);
    // may be null, and then only handlePointer() reaches the video. Not owned; must outlive this.
    explicit DesktopAdClient(const Input* input = nullptr, bool failEveryShow = false);

    void setFailEveryShow(bool fail) { failEveryShow_ = fail; }

    // The first call (or one with another game id) logs "rewarded video: desktop stand-in, game <id>"
    // and starts loading; repeating it for each scene, as the game does, changes nothing.
    void initialize(const std::string& gameId, bool testMode) override;
    // Loaded and not showing; any placement name is accepted.
    bool isReady(std::string_view placement) override;
    // Starts the video when ready; otherwise (or with failEveryShow) the callback gets Failed on
    // the next tick and a video already showing goes on undisturbed.
    void show(std::string_view placement, ResultCallback onResult) override;
    void tick() override;

    // The overlay pass: draws the video while one is showing, nothing otherwise. The size given is
    // also the one pointer positions are tested against.
    void draw(SDL_Renderer* renderer, int windowWidth, int windowHeight);
    // For when pointer positions must be tested before anything is drawn (headless runs, tests).
    void setWindowSize(int windowWidth, int windowHeight);
    // A pointer action in screen points (window pixels, origin bottom left, y up). Returns true
    // when the video took it, which it does with every action while showing.
    bool handlePointer(Input::PointerKind kind, Vec2 screen);

    bool showing() const { return showing_; }
    // Whole seconds left on the countdown (5 down to 1) while showing; 0 otherwise.
    int secondsLeft() const;

    // Where the parts of the overlay go, in top-left window pixels.
    struct Layout {
        SDL_FRect panel, skip, bar;
        float scale; // window pixels per reference pixel
    };
    static Layout layout(int windowWidth, int windowHeight);

  private:
    struct Pending {
        ResultCallback callback;
        ShowResult result;
    };
    void finish(ShowResult result);

    const Input* input_;
    bool failEveryShow_;
    bool initialized_ = false;
    std::string gameId_;
    int loadLeft_ = 0;
    bool showing_ = false;
    bool firstTickOfShow_ = false;
    int elapsed_ = 0;
    bool skipArmed_ = false;
    bool skipRequested_ = false;
    ResultCallback onResult_;
    std::vector<Pending> failures_;
    int windowWidth_ = 540, windowHeight_ = 960;
};

} // namespace eng
