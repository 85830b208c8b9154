#pragma once
// The mixer: opens the audio device (falling back to SDL's dummy driver, and saying so once in
// the log, when there is no device), keeps the clips the program adds, and plays sources on channels.
//
// The runtime makes one per process (one at a time: SDL has a single mixer) and publishes it with
// world.setService<eng::AudioSystem>(&audio); AudioSources find it there. The system starts with no
// clips: the program adds its sound table with addClips before its scenes look clips up by name. The
// samples come from the shared ClipLibrary, and each clip is converted to the device format once, when
// it is added to an open mixer; the converted buffers live as long as the system, because the mixer
// plays them in place. Everything is called on the main thread.
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipRecipe.h"

#include <cstdint>
#include <memory>
#include <span>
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
    // Makes the recipes' clips known by name, synthesising the ones the process has not made yet.
    // A name never changes its sound behind a source's back: a recipe under a name already known is
    // refused with a warning, unless it is the very same recipe, which changes nothing, so adding a
    // program's table twice is harmless.
    void addClips(std::span<const ClipRecipe> recipes);
    // The clip added under that name, or nullptr (logged once a name).
    AudioClipRef clip(std::string_view name) const;
    // In the order they were added.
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
