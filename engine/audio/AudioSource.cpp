#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace eng {

AudioSystem* AudioSource::mixer() const {
    return world().service<AudioSystem>();
}

long AudioSource::frameNow() const {
    return world().time().frameCount();
}

// Most sources hold no channel (no mixer, a silent one, or a sound already stopped): they answer
// without looking the mixer up, which every stop, and so every removal, would otherwise cost.
bool AudioSource::ownsChannel() const {
    if (channel_ < 0) return false;
    const AudioSystem* m = mixer();
    return m && m->serial(channel_) == serial_;
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    AudioSystem* m = mixer();
    if (!clip) {
        // Without an audio system clips are naturally absent; with one, a missing clip is a slip in the
        // content.
        if (m && !reportedNoClip_) {
            log::warn(
                fmt::format("audio: the sound source on \"{}\" has no clip to play", gameObject().name()));
            reportedNoClip_ = true;
        }
        return;
    }
    stop();
    channel_ = m ? m->play(*clip, loop, volume) : -1;
    serial_ = channel_ >= 0 ? m->serial(channel_) : 0;
    sounding_ = true;
    startFrame_ = frameNow();
    lengthFrames_ =
        loop ? std::numeric_limits<long>::max() : static_cast<long>(std::ceil(clip->seconds() * 60.0f));
    ++playCount_;
}

void AudioSource::stop() {
    if (ownsChannel()) mixer()->stop(channel_);
    channel_ = -1;
    sounding_ = false;
    paused_ = false;
}

void AudioSource::pause() {
    if (!isPlaying()) return;
    if (ownsChannel()) mixer()->pause(channel_);
    paused_ = true;
    pausedAtFrame_ = frameNow();
}

void AudioSource::unPause() {
    if (!paused_) return;
    if (ownsChannel()) mixer()->resume(channel_);
    paused_ = false;
    startFrame_ += frameNow() - pausedAtFrame_;
}

bool AudioSource::isPlaying() const {
    if (!sounding_ || paused_) return false;
    if (channel_ >= 0) return ownsChannel() && mixer()->playing(channel_);
    return frameNow() - startFrame_ < lengthFrames_;
}

void AudioSource::start() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

} // namespace eng
