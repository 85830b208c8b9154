#pragma once
// The main menu, "MenuScene". At start it pins the frame rate, starts the backdrop, makes sure the
// one music player exists, normalises and shows the music and sound switches, and shows the survive
// high score. The backdrop spawns a block at one of twenty spawn points every 0.25 s ("sp") and
// fires a random shell from one of three muzzles every 0.75 s ("fb"); the blocks drift left with
// pulsing shields and go once they pass x = -4. The buttons open the modes; one swaps the main set
// (menuButtons 0 to 3) for the stage set (4 to 7) and back. Holding J, K and L wipes every record.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/blocks/BlockShield.h"

#include <string>
#include <vector>

namespace game {

class MenuSceneController : public eng::Component {
  public:
    static constexpr int kFrameRate = 60;
    static constexpr int kSpawnPoints = 20;
    static constexpr int kMuzzles = 3;
    static constexpr int kBackdropHardMode = 8;
    static constexpr float kSpawnSeconds = 0.25f;
    static constexpr float kFireSeconds = 0.75f;
    static constexpr float kRemoveAtX = -4;
    static constexpr float kShieldStep = 0.01f;
    // The first stage of each difficulty, as written to "StageModeIndex".
    static constexpr int kFirstStageEasy = 1;
    static constexpr int kFirstStageNormal = 11;
    static constexpr int kFirstStageHard = 21;
    static constexpr size_t kMainSet = 4; // menuButtons 0..3; the stage set follows it

    // "HighScore : 001,234,567"; the empty text for 0, which means no survive game was scored.
    static std::string HighScoreText(int score);

    bool isGrowing = true;
    float growSpeed = kShieldStep;
    float growValue = BlockShield::kPulseMin;
    eng::TemplateRef blockObj = nullptr;  // spawn point template carrying a BlockSpawner
    eng::TemplateRef bulletObj = nullptr; // shell template carrying a CannonBullet
    std::vector<eng::ObjectHandle> spawnPos;
    std::vector<eng::ObjectHandle> bulletPos;
    int f = 0; // spawn point used last
    eng::Ref<eng::Text> highScoreText;
    eng::TemplateRef objBGM = nullptr; // the music player, tagged "BGM"
    bool showStageMode = false;
    eng::Ref<eng::Text> cleraText1, cleraText2, cleraText3;
    std::vector<eng::Ref<eng::Button>> menuButtons;
    eng::Ref<eng::Text> musicText;
    eng::Ref<eng::Text> soundText;

    void OpenStageMode();
    void OpenStageModeEasy();
    void OpenStageModeNormal();
    void OpenStageModeHard();
    void OpenSurviveMode();
    void OpenColorMode();
    void OpenHowToPlay();
    void MusicSwitch();
    void SoundSwitch();
    void BlocksFly();

    void awake() override;
    void start() override;
    void update() override;

  private:
    void sp();
    void fb();
    void GrowTheShield();
    void DeleteAllOnKeys();
    void ShowButtonSet();
    void OpenStage(int first);

    bool resetHeld = false; // J, K and L were held last frame: the wipe is reported once a hold
};

} // namespace game
