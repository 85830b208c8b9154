#include "engine/audio/AudioSystem.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Limiter.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <span>
#include <string>
#include <unordered_map>

namespace eng {
namespace {

constexpr int kChannels = 32;

// Each sound is mixed at a quarter of its level: the mixer clamps as it sums, so the sum must stay
// in range for the limiter to see it whole. Four clips at their full -3 dBFS peak in step still fit.
constexpr float kHeadroom = 0.25f;
// The limiter's output peak: -1 dBFS.
constexpr float kCeiling = 0.89f;
constexpr float kReleaseSeconds = 0.15f;

// The limiter and the layout of the stream it works on; touched only on the audio thread once set.
struct FinalStage {
    Limiter limiter;
    int channels;
};

void finishMix(void* stage, Uint8* stream, int bytes) {
    auto* s = static_cast<FinalStage*>(stage);
    s->limiter.process(
        std::span(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t)),
        s->channels);
}

bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// A clip in the device's format. The mixer reads `bytes` directly (Mix_QuickLoad_RAW does not
// copy), so the chunk is freed before the bytes.
struct DeviceClip {
    std::vector<Uint8> bytes;
    Mix_Chunk* chunk = nullptr;
    DeviceClip() = default;
    DeviceClip(const DeviceClip&) = delete;
    DeviceClip& operator=(const DeviceClip&) = delete;
    ~DeviceClip() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

} // namespace

struct AudioSystem::Impl {
    struct Known {
        ClipRecipe recipe; // its name views the clip's own
        AudioClipRef clip;
    };
    std::vector<Known> known;
    bool open = false;
    bool realDevice = false;
    SDL_AudioCVT cvt{};
    bool needsConversion = false;
    std::unordered_map<const AudioClip*, std::unique_ptr<DeviceClip>> converted;
    // A clip that was never added is converted for one play and kept until its channel is
    // reused or the system closes.
    std::vector<std::unique_ptr<DeviceClip>> oneOff = std::vector<std::unique_ptr<DeviceClip>>(kChannels);
    std::vector<uint32_t> serial = std::vector<uint32_t>(kChannels, 0);
    mutable std::set<std::string, std::less<>> reportedMissing;
    // Set when the device takes 16-bit samples, the format the limiter works on; without it sounds
    // mix at their own level.
    std::unique_ptr<FinalStage> finalStage;

    float channelGain() const { return finalStage ? kHeadroom : 1.0f; }

    std::unique_ptr<DeviceClip> convert(const AudioClip& clip) const {
        if (clip.samples.empty()) return nullptr;
        auto out = std::make_unique<DeviceClip>();
        const size_t inBytes = clip.samples.size() * sizeof(int16_t);
        out->bytes.resize(inBytes * static_cast<size_t>(needsConversion ? cvt.len_mult : 1));
        std::memcpy(out->bytes.data(), clip.samples.data(), inBytes);
        size_t outBytes = inBytes;
        if (needsConversion) {
            SDL_AudioCVT c = cvt;
            c.buf = out->bytes.data();
            c.len = static_cast<int>(inBytes);
            if (SDL_ConvertAudio(&c) != 0) return nullptr;
            outBytes = static_cast<size_t>(c.len_cvt);
        }
        out->bytes.resize(outBytes);
        out->chunk = Mix_QuickLoad_RAW(out->bytes.data(), static_cast<Uint32>(outBytes));
        return out->chunk ? std::move(out) : nullptr;
    }

    const Known* find(std::string_view name) const {
        for (const Known& k : known)
            if (k.recipe.name == name) return &k;
        return nullptr;
    }

    void keepConverted(const AudioClipRef& clip) {
        if (auto device = convert(*clip)) converted.emplace(clip.get(), std::move(device));
    }

    bool prepareFormat() {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&rate, &format, &channels) == 0) return false;
        const int built =
            SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, 44100, format, static_cast<Uint8>(channels), rate);
        if (built < 0) return false;
        needsConversion = built == 1;
        if (format == AUDIO_S16SYS) {
            finalStage = std::make_unique<FinalStage>(
                FinalStage{Limiter(kHeadroom, kCeiling, kReleaseSeconds, rate), channels});
            Mix_SetPostMix(finishMix, finalStage.get());
        }
        return true;
    }
};

AudioSystem::AudioSystem(bool silent) : impl_(std::make_unique<Impl>()) {
    if (silent) return;
    bool opened = openMixer();
    if (!opened) {
        const std::string reason = SDL_GetError();
        // The environment may name a driver; only an override outranks it.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        opened = openMixer();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        log::warn(fmt::format("audio: no audio device ({}); sound is silent", reason));
    }
    if (!opened) return;
    if (!impl_->prepareFormat()) {
        log::warn(
            fmt::format("audio: the device format cannot be used ({}); sound is silent", SDL_GetError()));
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    impl_->open = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    impl_->realDevice = driver && std::strcmp(driver, "dummy") != 0;
    Mix_AllocateChannels(kChannels);
}

AudioSystem::~AudioSystem() {
    if (!impl_->open) return;
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    impl_->converted.clear();
    impl_->oneOff.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioSystem::hasDevice() const {
    return impl_->realDevice;
}
bool AudioSystem::mixing() const {
    return impl_->open;
}

void AudioSystem::addClips(std::span<const ClipRecipe> recipes) {
    std::vector<ClipRecipe> fresh;
    for (const ClipRecipe& r : recipes) {
        const Impl::Known* known = impl_->find(r.name);
        const auto queued =
            std::find_if(fresh.begin(), fresh.end(), [&r](const ClipRecipe& q) { return q.name == r.name; });
        const ClipRecipe* before = known ? &known->recipe : queued != fresh.end() ? &*queued : nullptr;
        if (!before)
            fresh.push_back(r);
        else if (before->make != r.make || before->loops != r.loops)
            log::warn(fmt::format(
                "audio: a sound clip named \"{}\" is already known; the later one is ignored", r.name));
    }
    std::vector<AudioClipRef> made = ClipLibrary::shared().clips(fresh);
    for (size_t i = 0; i < fresh.size(); ++i) {
        ClipRecipe recipe = fresh[i];
        // The caller's name may not outlive this call; the clip's own copy does.
        recipe.name = made[i]->name;
        impl_->known.push_back({recipe, made[i]});
        if (impl_->open) impl_->keepConverted(made[i]);
    }
}

AudioClipRef AudioSystem::clip(std::string_view name) const {
    if (const Impl::Known* k = impl_->find(name)) return k->clip;
    if (impl_->reportedMissing.emplace(name).second)
        log::warn(fmt::format("audio: there is no sound clip named \"{}\"", name));
    return nullptr;
}

std::vector<std::string_view> AudioSystem::clipNames() const {
    std::vector<std::string_view> names;
    for (const Impl::Known& k : impl_->known)
        names.push_back(k.recipe.name);
    return names;
}

int AudioSystem::play(const AudioClip& clip, bool loop, float volume) {
    if (!impl_->open) return -1;
    Mix_Chunk* chunk = nullptr;
    std::unique_ptr<DeviceClip> oneOff;
    if (auto it = impl_->converted.find(&clip); it != impl_->converted.end()) {
        chunk = it->second->chunk;
    } else {
        oneOff = impl_->convert(clip);
        if (!oneOff) return -1;
        chunk = oneOff->chunk;
    }
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return -1;
    Mix_Volume(channel, static_cast<int>(
                            std::clamp(volume, 0.0f, 1.0f) * impl_->channelGain() * MIX_MAX_VOLUME + 0.5f));
    // The channel was free, so whatever one-off it held before has finished with its bytes.
    impl_->oneOff[static_cast<size_t>(channel)] = std::move(oneOff);
    ++impl_->serial[static_cast<size_t>(channel)];
    return channel;
}

uint32_t AudioSystem::serial(int channel) const {
    if (channel < 0 || channel >= kChannels) return 0;
    return impl_->serial[static_cast<size_t>(channel)];
}

void AudioSystem::stop(int channel) {
    if (impl_->open && channel >= 0) Mix_HaltChannel(channel);
}

void AudioSystem::pause(int channel) {
    if (!impl_->open || channel < 0) return;
    Mix_Pause(channel);
    // The mixer stamps a pause with SDL's millisecond clock and takes a stamp of 0 for "not
    // paused", so a pause in the clock's first millisecond (or as it wraps, every 49 days) is
    // dropped. One millisecond later the stamp holds.
    if (Mix_Playing(channel) && !Mix_Paused(channel)) {
        SDL_Delay(1);
        Mix_Pause(channel);
    }
}

void AudioSystem::resume(int channel) {
    if (impl_->open && channel >= 0) Mix_Resume(channel);
}

bool AudioSystem::playing(int channel) const {
    return impl_->open && channel >= 0 && Mix_Playing(channel) != 0;
}

} // namespace eng
