#pragma once
// The words the scenes show, in the game's three languages. The language is the saved "LangSet"
// (0 English, 1 traditional Chinese, 2 Japanese); any other stored value reads as English, so a
// damaged record can never pick a missing column.
#include <string>
#include <string_view>

namespace eng {
class World;
}

namespace content {

enum class Language { English = 0, TraditionalChinese = 1, Japanese = 2 };
inline constexpr int kLanguageCount = 3;
// The BCP-47 tag of each language, which picks the face its text is drawn with.
inline constexpr std::string_view kLanguageTags[kLanguageCount] = {"en", "zh-TW", "ja"};

enum class Say {
    Title,
    SurviveMode,
    TapToStart,
    StartHint,
    OutOfShells,
    WatchForShells,
    WatchVideo,
    VideoReward,
    GameOver,
    Retry,
    Menu,
    ChooseShell,
    PickupText,
    KindAP,
    KindAPG,
    KindHE,
    KindHEG,
    KindAPInfo,
    KindAPGInfo,
    KindHEInfo,
    KindHEGInfo,
    Showcase,
    Paused,
    Resume,
    // The menu.
    StageMode,
    TankColor,
    HowToPlay,
    Easy,
    Normal,
    Hard,
    Back,
    Language,
    // The front-end scenes.
    ChooseLanguage,
    Confirm,
    InUse,
    UnlockFromStart,
    UnlockStage20,
    UnlockStage30,
    UnlockWave50,
    UnlockWave100,
    UnlockWave200,
    TipDriveTitle,
    TipDrive,
    TipShellsTitle,
    TipShells,
    TipGoldTitle,
    TipGold,
    TipWallsTitle,
    TipWalls,
    TipWavesTitle,
    TipWaves,
    ResetRecords,
    ResetQuestion,
    ResetConfirm,
    Cancel,
    // Stage mode.
    AllStagesCleared,
    Cleared,
    NotYetCleared,
    // Beyond the boards: keys, the advert hint, the hit-point switch.
    KeyboardKeys,
    WatchToTheEnd,
    HitPointsOn,
    HitPointsOff,
    Count
};

Language languageFromStore(int stored);
Language currentLanguage(const eng::World& world);
const std::string& say(Language language, Say what);
const std::string& say(const eng::World& world, Say what);

} // namespace content
