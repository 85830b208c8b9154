#pragma once
// The mixer: opens the audio device (falling back to SDL's dummy driver, and saying so once in
// the log, when there is no device), owns the synthesised clips, and plays sources on channels.
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string_view>
#include <vector>

namespace eng {

class AudioSystem {
public:
    // silent: do not touch any audio device at all (benchmarks, most tests).
    explicit AudioSystem(bool silent);
    ~AudioSystem();

    bool hasDevice() const;
    // The clip of that name from the library, or nullptr (logged once).
    AudioClipRef clip(std::string_view name) const;
    std::vector<std::string_view> clipNames() const;

    // Used by AudioSource: returns the channel, or -1 when silent.
    int play(const AudioClip& clip, bool loop, float volume);
    void stop(int channel);
    void pause(int channel);
    void resume(int channel);
    bool playing(int channel) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
