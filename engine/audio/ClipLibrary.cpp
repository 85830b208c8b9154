/*
 * Keeps one shared future per distinct recipe, so a sound is rendered once however often it is
 * asked for. Both prepare and clips hold the mutex and go through start, which launches only
 * unknown recipes; clips then collects the results in the caller's order.
 */
#include "engine/audio/ClipLibrary.h"

#include "engine/core/Threads.h"

#include <future>
#include <utility>

namespace eng {
namespace {

AudioClipRef build(const ClipRecipe& recipe) {
    synth::Buffer raw = recipe.make();
    // Loops stay unfaded, as a dip at the ends would be heard at each repeat. Fading comes before
    // normalising, so the peak is taken from the faded sound.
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

void ClipLibrary::start(std::span<const ClipRecipe> recipes, std::launch oneShots) {
    for (const ClipRecipe& r : recipes) {
        if (find(r)) continue;
        made_.push_back({std::string(r.name), r.make, r.loops,
                         std::async(r.loops ? backgroundLaunch() : oneShots, build, r).share()});
    }
}

void ClipLibrary::prepare(std::span<const ClipRecipe> recipes) {
    const std::lock_guard lock(mutex_);
    start(recipes, backgroundLaunch());
}

std::vector<AudioClipRef> ClipLibrary::clips(std::span<const ClipRecipe> recipes) {
    const std::lock_guard lock(mutex_);
    // The loops (most of the work) go to their own threads while the one-shots render on this one.
    start(recipes, std::launch::deferred);
    // A deferred one-shot runs inside wait(), on this thread; the get() calls below then block
    // only for loops.
    for (const ClipRecipe& r : recipes)
        if (!r.loops) find(r)->clip.wait();
    std::vector<AudioClipRef> out;
    for (const ClipRecipe& r : recipes)
        out.push_back(find(r)->clip.get());
    return out;
}

} // namespace eng
