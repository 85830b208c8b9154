#pragma once
// Survive mode's wave and score display: every frame it shows the wave counter of the
// "SurviveModeController" object and the current score of the "ScoreManager" object.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

class SurviveModeController;
class ScoreManager;

class SurviveUI_Text : public eng::Component {
  public:
    // "   WAVE: 007" and "   SCORE: 000,001,234".
    static std::string WaveText(int wave);
    static std::string ScoreText(int score);

  private:
    eng::Ref<SurviveModeController> surviveModeController;
    eng::Ref<ScoreManager> scoreManager;

  public:
    eng::Ref<eng::Text> waveText;
    eng::Ref<eng::Text> scoreText;
    int waveInt = 0;  // wave counter as last shown
    int scoreInt = 0; // score as last shown

    void awake() override;
    void update() override;
};

} // namespace game
