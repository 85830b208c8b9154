#pragma once
// One stage: the component on a stage object "Stage01".."Stage30", which holds the stage's blocks
// and walls as children. Each time the stage is shown it sets the tank's stock to the stage's
// allowance and starts a check once a second ("Check"); the check that finds no shown block
// tells the stage manager the stage is won. At start it writes the stage's title ("EASY - 04")
// on its child "StageUI"/"WaveText". Its number is read from its object's name.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <optional>
#include <string>

namespace eng {
class Text;
}

namespace game {

class PlayerController;
class StageManager;

class StageSet : public eng::Component {
  public:
    int AP = 0;
    int AP_G = 0;
    int HE = 0;
    int HE_G = 0;

    // The title of stage n, or none where it stays as it is.
    static std::optional<std::string> StageTitle(int n);
    // The stage number written in a stage object's name ("Stage07" -> 7); 0 for any other name.
    static int NumberFromName(std::string_view name);

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void Check();

    int currentStageInt = 0;
    eng::ObjectHandle thisUI;
    eng::Ref<eng::Text> currentStageTextUI;
    eng::Ref<PlayerController> playerCon;
    eng::Ref<StageManager> stageManager;
    int blockAmount = 0;
};

} // namespace game
