#pragma once
// The score keeper, on the object named "ScoreManager". It holds the current and the high score,
// which the blocks write directly, shows both in its score text, saves the high score under
// "SurviveScoreHigh" every frame and keeps the current score between 0 and 999,999,999 after each
// frame. It has no scoring rules of its own.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/contracts/Roles.h"

#include <string>

namespace game {

class ScoreManager : public eng::Component, public ScoreBoard {
  public:
    static constexpr int kMaxScore = 999'999'999;

    eng::Ref<ScoreManager> _ins;
    int ScoreThis = 0;
    int ScoreHigh = 0; // replaced at start by the saved high score
    eng::Ref<eng::Text> scTEXT;

    void AddScore(int points) override { ScoreThis += points; }
    void KeepHighScore() override {
        if (ScoreThis > ScoreHigh) ScoreHigh = ScoreThis;
    }

    // Bound to the back button of the score panel: returns to the menu.
    void BackButtonClick();

    // "SCORE:\n<this>\nHiGH SCORE:\n<high>".
    static std::string ScoreText(int scoreThis, int scoreHigh);
    // The score after the after-frame limits.
    static int ClampScore(int score);

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
};

} // namespace game
