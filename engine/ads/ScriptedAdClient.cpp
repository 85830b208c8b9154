#include "engine/ads/ScriptedAdClient.h"

namespace eng {

void ScriptedAdClient::initialize(const std::string& gameId, bool testMode) {
    ++initializeCalls_;
    lastGameId_ = gameId;
    lastTestMode_ = testMode;
}

bool ScriptedAdClient::isReady(std::string_view) {
    ++isReadyCalls_;
    if (queriesUntilReady_ > 0) {
        --queriesUntilReady_;
        return false;
    }
    return ready_;
}

void ScriptedAdClient::show(std::string_view placement, ResultCallback onResult) {
    shownPlacements_.emplace_back(placement);
    ShowResult result = ShowResult::Finished;
    if (!outcomes_.empty()) {
        result = outcomes_.front();
        outcomes_.pop_front();
    }
    pending_.push_back({std::move(onResult), result});
}

void ScriptedAdClient::tick() {
    // Taken out first: a callback that shows again is answered on the next tick, not this one.
    std::vector<Pending> due;
    due.swap(pending_);
    for (Pending& p : due)
        if (p.callback) p.callback(p.result);
}

} // namespace eng
