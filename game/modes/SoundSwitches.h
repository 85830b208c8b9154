#pragma once
// The music and sound-effect switches, as the pause panel shows them: each flips its saved key
// ("MusicOn", "SoundOn": 1 on, 0 off) and its label ("MUSIC ON" / "MUSIC OFF", "SOUND ON" /
// "SOUND OFF"). The music switch also pauses and resumes the audio of the music player tagged
// "BGM"; sound effects read their key themselves each time they play.
//
// A stored value other than 0 or 1 is left alone by a switch, and its label reads OFF, the way
// every sound of the game treats it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string_view>

namespace eng {
class Text;
}

namespace game {

inline constexpr std::string_view kMusicOnLabel = "MUSIC ON";
inline constexpr std::string_view kMusicOffLabel = "MUSIC OFF";
inline constexpr std::string_view kSoundOnLabel = "SOUND ON";
inline constexpr std::string_view kSoundOffLabel = "SOUND OFF";

class SoundSwitches : public eng::Component {
  public:
    eng::Ref<eng::Text> musicText;
    eng::Ref<eng::Text> soundText;

    void MusicSwitch();
    void SoundSwitch();
    // Shows the saved state on both labels; called at creation.
    void ShowSaved();

    void awake() override { ShowSaved(); }
};

} // namespace game
