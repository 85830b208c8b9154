#pragma once
// Every sound the game can play, synthesised in code (no files), mono 16-bit at 44100 Hz and
// normalised to a peak of -3 dBFS. One-shots start and end at silence; the music clips ("music_main",
// "music_menu") loop without a seam.
//
// shared() synthesises the library on first use and keeps it for the life of the process, so every
// AudioSystem (and every test) reuses the same buffers. Clips are immutable once built.
#include "engine/audio/AudioClip.h"

#include <string_view>
#include <vector>

namespace eng {

class ClipLibrary {
  public:
    // Synthesises every clip; prefer shared(), which does this once per process.
    ClipLibrary();
    static const ClipLibrary& shared();

    // The clip of that name, or nullptr.
    AudioClipRef find(std::string_view name) const;
    const std::vector<AudioClipRef>& clips() const { return clips_; }

  private:
    std::vector<AudioClipRef> clips_;
};

} // namespace eng
