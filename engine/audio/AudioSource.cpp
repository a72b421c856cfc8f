/*
 * Holds one source's settings and its playback state machine: stopped, playing or paused. The
 * methods here only change flags, the position and a start counter; moving the position forward
 * and mixing are left to the Audio system, which the source joins in awake and leaves in
 * onDestroy.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.hpp"
#include "engine/core/Game.hpp"

namespace eng {

ENG_REGISTER_BEHAVIOUR(AudioSource);

void AudioSource::fields(Fields& f) {
    f.field("clip", clip_)
        .field("volume", volume_)
        .field("loop", loop_)
        .field("pitch", pitch_)
        .field("playOnAwake", playOnAwake_)
        .field("minDistance", minDistance_)
        .field("maxDistance", maxDistance_)
        .field("spatialBlend", spatialBlend_)
        .field("rolloff", rolloff_)
        .field("output", output_);
}

void AudioSource::awake() {
    // Content may hold anything; keep the numbers in their ranges.
    setVolume(volume_);
    setPitch(pitch_);
    setMinDistance(minDistance_);
    setMaxDistance(maxDistance_);
    setSpatialBlend(spatialBlend_);
    game().system<Audio>().add(this);
}

void AudioSource::onEnable() {
    if (playOnAwake_) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    if (audio_) audio_->remove(this);
}

void AudioSource::setClip(Asset<AudioClip> clip) {
    // Setting the same clip again leaves it playing; a different one starts from a stopped state
    // at position 0.
    if (clip.get() != clip_.get()) stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float v) {
    volume_ = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}

void AudioSource::setPitch(float p) {
    // The finite test comes first because clamp would pass NaN through. So 5 becomes 3, -1 becomes
    // 0, and NaN or infinity becomes 1.
    pitch_ = std::isfinite(p) ? std::clamp(p, 0.f, 3.f) : 1.f;
}

void AudioSource::setMinDistance(float d) {
    minDistance_ = std::isfinite(d) ? std::max(d, 0.f) : 1.f;
}

void AudioSource::setMaxDistance(float d) {
    maxDistance_ = std::isfinite(d) ? std::max(d, 0.01f) : 500.f;
}

void AudioSource::setSpatialBlend(float b) {
    spatialBlend_ = std::isfinite(b) ? std::clamp(b, 0.f, 1.f) : 0.f;
}

void AudioSource::play() {
    // Cleared before the checks, so a play() that cannot start still ends a hold.
    paused_ = false;
    if (!clip_ || !audio_ || !isActiveAndEnabled()) return;
    playing_ = true;
    position_ = 0;
    startFrame_ = game().time().frameCount;
    // A restart of a playing source leaves playing_ unchanged; the new serial is what marks it as
    // a fresh start.
    ++startSerial_;
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
}

void AudioSource::pause() {
    if (!playing_) return;
    playing_ = false;  // the audio system keeps the position of a source that is not playing
    paused_ = true;
}

void AudioSource::unPause() {
    if (!paused_) return;
    // The hold ends even when the source cannot resume; a later unPause() then does nothing.
    paused_ = false;
    if (!clip_ || !audio_ || !isActiveAndEnabled()) return;
    playing_ = true;
    startFrame_ = game().time().frameCount;
    ++startSerial_;  // the device starts a new voice at the kept position
}

void AudioSource::settle() const {
    if (mixStale_ && audio_) audio_->settle(*this);
}

}  // namespace eng
