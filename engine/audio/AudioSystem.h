#pragma once
// The mixer: opens the audio device (falling back to SDL's dummy driver, and saying so once in
// the log, when there is no device), owns the synthesised clips, and plays sources on channels.
//
// The runtime makes one per process (one at a time: SDL has a single mixer) and publishes it with
// world.setService<eng::AudioSystem>(&audio); AudioSources find it there. The clips come from the
// shared ClipLibrary and are converted to the device format once, when the device opens; the
// converted buffers live as long as the system, because the mixer plays them in place.
// Everything is called on the main thread.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace eng {

class AudioSystem {
  public:
    // silent: do not touch any audio device at all (benchmarks, most tests).
    explicit AudioSystem(bool silent);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Sound reaches a real output (not silent, and not SDL's dummy driver).
    bool hasDevice() const;
    // The mixer is open and play() gives channels, whether or not anything is heard.
    bool mixing() const;
    // The clip of that name from the library, or nullptr (logged once).
    AudioClipRef clip(std::string_view name) const;
    std::vector<std::string_view> clipNames() const;

    // Used by AudioSource: returns the channel, or -1 when silent.
    int play(const AudioClip& clip, bool loop, float volume);
    // Rises with every play() on the channel, so a source can tell whether the channel it was
    // given still carries its own sound or has been handed to another since.
    uint32_t serial(int channel) const;
    void stop(int channel);
    void pause(int channel);
    void resume(int channel);
    // Sounding or paused on that channel.
    bool playing(int channel) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
