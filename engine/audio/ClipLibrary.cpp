#include "engine/audio/ClipLibrary.h"

#include "engine/audio/Music.h"
#include "engine/audio/SoundEffects.h"

#include <functional>
#include <future>

namespace eng {
namespace {

struct Recipe {
    const char* name;
    std::function<synth::Buffer()> make;
    bool loops;
};

const Recipe kRecipes[] = {
    {"fire", synth::cannonThump, false},
    {"blast", synth::explosion, false},
    {"pierce", synth::metallicZing, false},
    {"hit", synth::hitTick, false},
    {"block_break", synth::brittleCrunch, false},
    {"pickup1", [] { return synth::coinChime(0); }, false},
    {"pickup2", [] { return synth::coinChime(1); }, false},
    {"pickup3", [] { return synth::coinChime(2); }, false},
    {"ammo_box", synth::crateOpen, false},
    {"button", synth::softClick, false},
    {"lose", synth::loseJingle, false},
    {"wave", synth::waveAlert, false},
    {"music_main", synth::mainTheme, true},
    {"music_menu", synth::menuTheme, true},
};

AudioClipRef build(const Recipe& recipe) {
    synth::Buffer raw = recipe.make();
    // A loop's ends meet each other, not silence, so only one-shots are faded.
    if (!recipe.loops) synth::fadeEdges(raw, 0.0015f, 0.01f);
    auto clip = std::make_shared<AudioClip>();
    clip->name = recipe.name;
    clip->samples = synth::normalise(raw);
    return clip;
}

} // namespace

ClipLibrary::ClipLibrary() {
    // The two music loops are most of the work; they render on their own threads meanwhile.
    std::vector<std::future<AudioClipRef>> pending;
    for (const Recipe& r : kRecipes)
        pending.push_back(
            std::async(r.loops ? std::launch::async : std::launch::deferred, build, std::cref(r)));
    for (auto& p : pending)
        clips_.push_back(p.get());
}

const ClipLibrary& ClipLibrary::shared() {
    static const ClipLibrary library;
    return library;
}

AudioClipRef ClipLibrary::find(std::string_view name) const {
    for (const AudioClipRef& c : clips_)
        if (c->name == name) return c;
    return nullptr;
}

} // namespace eng
