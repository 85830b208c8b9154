#pragma once
// Plays one clip at a time. A disabled source plays nothing (and stops what it was playing);
// pause() holds the sound where it is and unPause() goes on from there. With loop the clip repeats
// until stopped; a looping source is how music plays. Without an audio device all of this still
// works, silently, so the game behaves the same in CI.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSource final : public Component {
public:
    AudioClipRef clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;

    void play();
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Times play() has been called and actually started a sound; tests and snapshots read it.
    int playCount() const { return playCount_; }

    void start() override;
    void onDisable() override;
    void onDestroy() override;

private:
    int channel_ = -1;
    bool paused_ = false;
    int playCount_ = 0;
};

} // namespace eng
