#pragma once
// Plays one clip at a time. A disabled source plays nothing (and stops what it was playing);
// pause() holds the sound where it is and unPause() goes on from there. With loop the clip repeats
// until stopped; a looping source is how music plays. Without an audio device all of this still
// works, silently, so the game behaves the same in CI.
//
// The mixer is the world's AudioSystem service; with none (or a silent one) the source keeps its
// state alone. isPlaying() means sounding now: false while paused and once a one-shot is over.
// With a mixer it asks the channel; without one a one-shot counts as over when its length has
// passed in frames (60 a second, counted also while the game is paused), and a loop plays until
// stopped. Volume is taken when play() starts the sound.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSystem;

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
    // The mixer channel of the sound last started, or -1 when it has none (no mixer, or silent).
    int channel() const { return channel_; }

    void start() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    AudioSystem* mixer() const;
    bool ownsChannel() const;
    long frameNow() const;

    int channel_ = -1;
    uint32_t serial_ = 0;   // the mixer's serial of channel_ when this source started it
    bool sounding_ = false; // started and not stopped
    bool paused_ = false;
    long startFrame_ = 0; // moved on by the length of each pause
    long pausedAtFrame_ = 0;
    long lengthFrames_ = 0; // how long the sound lasts, for telling when it ends without a mixer
    int playCount_ = 0;
    bool reportedNoClip_ = false;
};

} // namespace eng
