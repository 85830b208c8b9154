/*
 * Keeps the score display and the saved record in step with the two score fields. start loads the
 * record, each update shows and stores it, and lateUpdate limits the current score once the
 * updates are done.
 */
#include "game/modes/ScoreManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/runtime/Services.h"
#include "game/contracts/Contracts.h"
#include "game/tank/PlayerController.h"

#include <fmt/format.h>

namespace game {

std::string ScoreManager::ScoreText(int scoreThis, int scoreHigh) {
    return fmt::format("SCORE:\n{}\nHiGH SCORE:\n{}", scoreThis, scoreHigh);
}

int ScoreManager::ClampScore(int score) {
    if (score >= kMaxScore) return kMaxScore;
    if (score <= 0) return 0;
    return score;
}

void ScoreManager::awake() {
    _ins = this;
    ScoreThis = 0;
}

void ScoreManager::start() {
    // This load must come before the first update, which writes ScoreHigh back unconditionally and
    // would otherwise replace the record with 0.
    ScoreHigh = eng::prefs(world()).getInt(prefs::kSurviveScoreHigh, ScoreHigh);
}

void ScoreManager::update() {
    if (eng::Text* label = scTEXT.get()) label->text = ScoreText(ScoreThis, ScoreHigh);
    eng::PreferenceStore& store = eng::prefs(world());
    store.setInt(prefs::kSurviveScoreHigh, ScoreHigh);

    const eng::Input& keys = eng::input(world());
    if (!(keys.held(eng::Key::J) && keys.held(eng::Key::K) && keys.held(eng::Key::L))) return;
    // Without a tank in the scene there is no developer mode to ask.
    const PlayerController* tank = PlayerController::_ins.get();
    if (!tank || !tank->開發者模式) return;
    // The field has to be cleared along with the key, since the next update would write the old
    // value back.
    ScoreHigh = 0;
    store.setInt(prefs::kSurviveScoreHigh, 0);
    eng::log::line(fmt::format("JKL :{}", store.getInt(prefs::kSurviveScoreHigh, ScoreHigh)));
}

void ScoreManager::lateUpdate() {
    // For example, 1,000,000,050 becomes 999,999,999 and -5 becomes 0.
    ScoreThis = ClampScore(ScoreThis);
}

void ScoreManager::BackButtonClick() {
    world().loadScene(scenes::kMenu);
}

} // namespace game
