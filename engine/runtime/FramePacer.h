#pragma once
// Paces fixed 1/60 s simulation frames against the wall clock for a window. It cannot spiral: a
// long stall (a dragged window, a breakpoint) is dropped instead of caught up, and at most a few
// frames run per drawn frame.
#include <SDL.h>

namespace eng {

class FramePacer {
  public:
    explicit FramePacer(int framesPerSecond) { setTargetFrameRate(framesPerSecond); }
    void setTargetFrameRate(int fps) { step_ = 1.0 / (fps > 0 ? fps : 60); }

    // How many simulation frames are due now.
    int stepsDue() {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (last_ == 0) last_ = now;
        lag_ += static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
        last_ = now;
        if (lag_ > kMaxLag) lag_ = step_;
        int steps = 0;
        while (lag_ >= step_ && steps < kMaxStepsPerDraw) {
            lag_ -= step_;
            ++steps;
        }
        return steps;
    }
    // Forgets the time since the last call, as after a stretch in which no frames were meant to run.
    void restart() {
        last_ = 0;
        lag_ = 0;
    }
    void sleepUntilNextStep() const {
        const double wait = step_ - lag_;
        if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000));
    }

  private:
    static constexpr double kMaxLag = 0.25;
    static constexpr int kMaxStepsPerDraw = 4;
    double step_ = 1.0 / 60;
    double lag_ = 0;
    Uint64 last_ = 0;
};

} // namespace eng
