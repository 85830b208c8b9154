#pragma once
// The rewarded-video advertising client the game talks to.
//
// initialize() once per scene that wants adverts; isReady(placement) says whether a video can be
// shown now; show() plays it and later calls onResult exactly once, on the main thread (during a
// frame), with how it ended.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class RewardedVideoClient {
  public:
    using ResultCallback = std::function<void(ShowResult)>;
    virtual ~RewardedVideoClient() = default;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady(std::string_view placement) = 0;
    virtual void show(std::string_view placement, ResultCallback onResult) = 0;
    // Called once per frame by the frame loop (real frames, also while the game is paused).
    virtual void tick() {}
};

} // namespace eng
