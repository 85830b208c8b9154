#pragma once
// A rewarded-video client for tests: readiness and outcomes are set by the test, and every call is
// counted. Like the real service it never answers inside show(): each show's outcome is delivered
// on the next tick(), on the caller's thread.
#include "engine/ads/RewardedVideoClient.h"

#include <deque>
#include <string>
#include <vector>

namespace eng {

class ScriptedAdClient final : public RewardedVideoClient {
  public:
    // Ready from the start, or not until setReady / setReadyAfterQueries says so.
    explicit ScriptedAdClient(bool ready = true) : ready_(ready) {}

    void setReady(bool ready) {
        ready_ = ready;
        queriesUntilReady_ = 0;
    }
    // The next n isReady() calls answer false; every call after them answers true.
    void setReadyAfterQueries(int n) {
        ready_ = true;
        queriesUntilReady_ = n;
    }
    // Outcomes for the coming shows, in order; a show with none queued finishes.
    void queueOutcome(ShowResult result) { outcomes_.push_back(result); }

    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(std::string_view placement) override;
    void show(std::string_view placement, ResultCallback onResult) override;
    void tick() override;

    int initializeCalls() const { return initializeCalls_; }
    int isReadyCalls() const { return isReadyCalls_; }
    int showCalls() const { return static_cast<int>(shownPlacements_.size()); }
    const std::vector<std::string>& shownPlacements() const { return shownPlacements_; }
    const std::string& lastGameId() const { return lastGameId_; }
    bool lastTestMode() const { return lastTestMode_; }
    // Shows whose outcome has not been delivered yet.
    int pendingResults() const { return static_cast<int>(pending_.size()); }

  private:
    struct Pending {
        ResultCallback callback;
        ShowResult result;
    };
    bool ready_;
    int queriesUntilReady_ = 0;
    std::deque<ShowResult> outcomes_;
    std::vector<Pending> pending_;
    int initializeCalls_ = 0;
    int isReadyCalls_ = 0;
    std::vector<std::string> shownPlacements_;
    std::string lastGameId_;
    bool lastTestMode_ = false;
};

} // namespace eng
