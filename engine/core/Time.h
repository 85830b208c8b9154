#pragma once
// The game clock. The simulation runs in fixed frames of 1/60 s; the time scale (0 pauses, 1 runs)
// multiplies how much game time each frame adds. Game logic never reads the wall clock.

namespace eng {

constexpr double kFixedStep = 1.0 / 60.0;

class Time {
  public:
    // Game seconds since the scene set started; advances only while the time scale is above 0.
    double time() const { return time_; }
    // Game seconds the current frame covers: 1/60 times the time scale in force when it began.
    float deltaTime() const { return deltaTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    long frameCount() const { return frameCount_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Called by the frame loop after drawing: closes the frame.
    void advance() {
        time_ += kFixedStep * timeScale_;
        deltaTime_ = static_cast<float>(kFixedStep * timeScale_);
        ++frameCount_;
    }

  private:
    double time_ = 0;
    float deltaTime_ = static_cast<float>(kFixedStep);
    float timeScale_ = 1;
    long frameCount_ = 0;
    int targetFrameRate_ = 60;
};

} // namespace eng
