#include "engine/audio/ClipLibrary.h"

#include "engine/core/Threads.h"

#include <future>
#include <utility>

namespace eng {
namespace {

AudioClipRef build(const ClipRecipe& recipe) {
    synth::Buffer raw = recipe.make();
    if (!recipe.loops) synth::fadeEdges(raw, 0.0015f, 0.01f);
    auto clip = std::make_shared<AudioClip>();
    clip->name = recipe.name;
    clip->samples = synth::normalise(raw);
    return clip;
}

} // namespace

ClipLibrary& ClipLibrary::shared() {
    static ClipLibrary library;
    return library;
}

ClipLibrary::Made* ClipLibrary::find(const ClipRecipe& recipe) {
    for (Made& m : made_)
        if (m.name == recipe.name && m.make == recipe.make && m.loops == recipe.loops) return &m;
    return nullptr;
}

std::vector<AudioClipRef> ClipLibrary::clips(std::span<const ClipRecipe> recipes) {
    const std::lock_guard lock(mutex_);
    std::vector<std::pair<size_t, std::future<AudioClipRef>>> pending;
    for (const ClipRecipe& r : recipes) {
        if (find(r)) continue;
        made_.push_back({std::string(r.name), r.make, r.loops, nullptr});
        pending.emplace_back(made_.size() - 1,
                             std::async(r.loops ? backgroundLaunch() : std::launch::deferred, build, r));
    }
    for (auto& [index, clip] : pending)
        made_[index].clip = clip.get();
    std::vector<AudioClipRef> out;
    for (const ClipRecipe& r : recipes)
        out.push_back(find(r)->clip);
    return out;
}

} // namespace eng
