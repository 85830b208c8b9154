/*
 * Finds the wave controller and the score manager once in awake, then on every update copies their
 * numbers and rewrites both labels. A source that is missing leaves its number as last copied, 0
 * at first, and a missing label is skipped, so each half of the display works without the other.
 */
#include "game/modes/SurviveUI_Text.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/contracts/Contracts.h"
#include "game/modes/NumberFormat.h"
#include "game/modes/ScoreManager.h"
#include "game/modes/SurviveModeController.h"

#include <fmt/format.h>

namespace game {

namespace {
// A missing object and an object without the component give the same empty result and the same
// warning, so callers need only test the reference.
template <class T> eng::Ref<T> componentOn(const eng::World& world, std::string_view objectName) {
    eng::GameObject* o = world.find(objectName);
    T* c = o ? o->getComponent<T>() : nullptr;
    if (!c)
        eng::log::warn(
            fmt::format("survive display found nothing to show on an object named \"{}\"", objectName));
    return c;
}
} // namespace

std::string SurviveUI_Text::WaveText(int wave) {
    return "   WAVE: " + ZeroPadded(wave, 3);
}

std::string SurviveUI_Text::ScoreText(int score) {
    return "   SCORE: " + GroupedNineDigits(score);
}

void SurviveUI_Text::awake() {
    surviveModeController = componentOn<SurviveModeController>(world(), names::kSurviveModeController);
    scoreManager = componentOn<ScoreManager>(world(), names::kScoreManager);
}

void SurviveUI_Text::update() {
    if (const SurviveModeController* mode = surviveModeController.get()) waveInt = mode->spawnTimes;
    if (const ScoreManager* score = scoreManager.get()) scoreInt = score->ScoreThis;
    if (eng::Text* label = waveText.get()) label->text = WaveText(waveInt);
    if (eng::Text* label = scoreText.get()) label->text = ScoreText(scoreInt);
}

} // namespace game
