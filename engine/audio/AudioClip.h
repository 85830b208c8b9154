#pragma once
// A sound: mono 16-bit samples at 44100 Hz, synthesised from a ClipRecipe by the ClipLibrary.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
    std::string name;
    std::vector<int16_t> samples; // mono, 44100 Hz
    float seconds() const { return static_cast<float>(samples.size()) / 44100.0f; }
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

} // namespace eng
