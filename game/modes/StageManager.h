#pragma once
// Stage mode's running order, on the object named "StageManager".
//
// Its children are the thirty stage objects "Stage01".."Stage30" (each with a StageSet and its
// blocks and walls) and the final board "StageOver". It shows one stage at a time, starting with
// the saved "StageModeIndex", and the next when a stage is won; wins of stages 10, 20 and 30 are
// recorded, and 20 and 30 unlock paint schemes. After stage 30 the final board is shown.
//
// A stage that could not be read is simply absent: its slot stays empty, and showing a stage skips
// empty slots (each logged once) to the next stage that exists, or to the final board. So no
// stage nobody played is ever counted as won. The scene starts paused; the tank's pause switch
// resumes it, and the first stage appears 0.1 s of game time later.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace eng {
class Text;
}

namespace game {

class StageManager : public eng::Component {
  public:
    static constexpr int kStageCount = 30;
    // The thirty stages and the final board: slot k holds stage k + 1, the last the final board.
    static constexpr int kSlotCount = kStageCount + 1;

    eng::Ref<eng::Text> stageTextUI; // the stage label
    std::vector<eng::ObjectHandle> stageGO;
    int currentStage = 1; // 1 to 30; 31 after the last stage

    // The stage label for a stage number, or none where it stays as it is.
    static std::optional<std::string> StageLabel(int stage, int slots);

    // Stage i has been won: clears what is still flying, records the win, shows the next stage.
    void NextStage(int i);

    void awake() override;
    void start() override;

  private:
    void ReadyToStart();
    void StageUIRefresh();
    void hideAll();
    // Shows the first existing slot from currentStage on and moves currentStage to it; a
    // currentStage outside the slots shows nothing.
    void showFromCurrent();

    std::set<int> reportedMissing;
};

} // namespace game
