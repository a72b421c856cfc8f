/*
 * Keeps playing sources moving, works out how loud and how far to the side each is heard, and
 * passes that to a sound device if one is open. Sources join through add and leave through remove;
 * the list holds plain pointers it doesn't own, so a source must be removed before it is
 * destroyed. Once a frame endFrame finds the listener and runs update on the sources, which
 * advances the position, calls mix and then starts, adjusts or stops the voice. Positions come
 * from frame time and not from the device, so clips also run and end without sound.
 */
#include "engine/audio/Audio.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/OpenAlDevice.hpp"
#include "engine/core/Game.hpp"

namespace eng {

Audio::Audio(Game& game) : System(game) {}

Audio::~Audio() {
    // Sources may outlive this object, so their voice and back pointer are cleared.
    for (AudioSource* s : sources_) {
        if (device_ && s->voice_) device_->stop(s->voice_);
        s->voice_ = 0;
        s->audio_ = nullptr;
    }
}

bool Audio::useDevice(bool on) {
    if (!on) {
        // Voices belong to the device and must go before it does. With voice_ at 0, update starts
        // a new one at the current position if a device is opened again.
        for (AudioSource* s : sources_)
            if (device_ && s->voice_) device_->stop(std::exchange(s->voice_, 0));
        device_.reset();
        return false;
    }
    if (device_) return true;
    std::string why;
    device_ = OpenAlDevice::open(why);
    if (!device_ && !warnedNoDevice_) {
        warnedNoDevice_ = true;
        game().log().error("audio: " + why + "; the game plays without sound");
    }
    return device_ != nullptr;
}

void Audio::add(AudioSource* source) {
    // audio_ doubles as the mark of being registered, so adding a source twice doesn't list it
    // twice.
    if (source->audio_ == this) return;
    source->audio_ = this;
    sources_.push_back(source);
}

void Audio::remove(AudioSource* source) {
    if (device_ && source->voice_) device_->stop(source->voice_);
    source->voice_ = 0;
    source->audio_ = nullptr;
    std::erase(sources_, source);
}

bool Audio::setFloat(const AudioMixer& mixer, std::string_view parameter, float db) {
    const AudioMixer::Exposed* e = mixer.findExposed(parameter);
    // NaN is refused because groupDb_ uses it to mean "not set"; resize fills new slots with it,
    // so groups nobody set keep the mixer's own volume.
    if (!e || std::isnan(db)) return false;
    auto& values = groupDb_[&mixer];
    values.resize(mixer.groups().size(), std::numeric_limits<float>::quiet_NaN());
    values[size_t(e->group)] = db;
    return true;
}

bool Audio::getFloat(const AudioMixer& mixer, std::string_view parameter, float& db) const {
    const AudioMixer::Exposed* e = mixer.findExposed(parameter);
    // db is left untouched when the parameter is unknown.
    if (!e) return false;
    db = mixer.groups()[size_t(e->group)].volumeDb();
    if (auto it = groupDb_.find(&mixer); it != groupDb_.end() && !std::isnan(it->second[size_t(e->group)]))
        db = it->second[size_t(e->group)];
    return true;
}

// Multiplies the gains from the group up to its root: 0.5 under a parent of 0.5 gives 0.25. A
// value from setFloat replaces a group's own volume and isn't added to it.
float Audio::groupGain(const AudioMixerGroup& group) const {
    const AudioMixer& mixer = group.mixer();
    auto it = groupDb_.find(&mixer);
    float gain = 1;
    // Parents come before their children in a mixer file, so the walk up always ends.
    for (int i = group.index(); i >= 0; i = mixer.groups()[size_t(i)].parent()) {
        const AudioMixerGroup& g = mixer.groups()[size_t(i)];
        float db = g.volumeDb();
        if (it != groupDb_.end() && !std::isnan(it->second[size_t(i)])) db = it->second[size_t(i)];
        gain *= decibelsToGain(db);
    }
    return gain;
}

void Audio::update(AudioSource& s, float dt, const Vec3* listener) {
    if (s.playing_) {
        const float length = s.clip_ ? s.clip_->length() : 0.f;
        // A source started in this frame doesn't advance yet, so its beginning isn't skipped.
        // Pitch scales the step: 0.5 s at pitch 2 moves 1 s.
        if (s.startFrame_ != game().time().frameCount) s.position_ += double(dt) * s.pitch_;
        if (length <= 0) {
            s.playing_ = false;
        } else if (s.position_ >= length) {
            // The overshoot is kept so that loops stay in time: 2.25 in a clip of 2 s becomes
            // 0.25. Empty clips were caught above, so fmod never divides by zero.
            if (s.loop_)
                s.position_ = std::fmod(s.position_, double(length));
            else
                s.playing_ = false;
        }
        if (!s.playing_) s.position_ = 0;
    }

    // A source that is silent and holds no voice needs its mix only when someone asks for it.
    if (!s.playing_ && !s.voice_) {
        s.mixStale_ = true;
        return;
    }
    // Runs before the device test, so gain and pan are also right when there is no sound.
    mix(s, listener, true);

    if (!device_) return;
    if (!s.playing_) {
        if (s.voice_) device_->stop(std::exchange(s.voice_, 0));
        return;
    }
    OpenAlDevice::VoiceParams p{s.gain_, s.pitch_, s.pan_, s.loop_};
    // The serials differ once the source has been started again since this voice began; the old
    // voice is then replaced instead of adjusted.
    if (s.voice_ && s.voiceSerial_ == s.startSerial_) {
        device_->update(s.voice_, p);
        return;
    }
    if (s.voice_) device_->stop(std::exchange(s.voice_, 0));
    s.voice_ = device_->start(s.clip_.shared(), float(s.position_), p);
    s.voiceSerial_ = s.startSerial_;
}

void Audio::mix(const AudioSource& s, const Vec3* listener, bool thisFrame) {
    // Distance: fully 3D sources fade between min and max distance from the listener and pan by
    // the side they are on; 2D ones ignore where they are.
    float attenuation = 1, pan = 0;
    // Without a listener a source keeps full attenuation gain and stays in the centre.
    if (listener && s.spatialBlend_ > 0) {
        Vec3 d = s.gameObject().position() - *listener;
        float dist = d.length();
        // Taking the smaller keeps lo <= hi, which std::clamp requires, even if the two distances
        // are swapped.
        float lo = std::min(s.minDistance_, s.maxDistance_), hi = s.maxDistance_;
        float a;
        // With lo 2, hi 10 and dist 4, Linear gives 6 / 8 = 0.75 and the other curve 2 / 4 = 0.5.
        // Linear reaches 0 at hi, while the other stays at lo / hi beyond it. Testing both ends
        // first avoids dividing by zero when lo equals hi.
        if (s.rolloff_ == AudioRolloff::Linear)
            a = dist <= lo ? 1.f : dist >= hi ? 0.f : (hi - dist) / (hi - lo);
        else
            a = lo <= 0 ? 0.f : lo / std::clamp(dist, lo, hi);
        attenuation = lerp(1.f, a, s.spatialBlend_);
        // Dividing by at least lo eases the pan towards the centre at close range: 1 unit to the
        // right with lo 2 gives 0.5, not 1.
        if (dist > 0) pan = std::clamp(d.x / std::max(dist, lo), -1.f, 1.f) * s.spatialBlend_;
    }
    float mix = 1;
    if (s.output_ && thisFrame) {
        // Every source of a group has the same mix within a frame: worked out once per group.
        auto it = std::find_if(frameGains_.begin(), frameGains_.end(),
                               [&](const auto& g) { return g.first == s.output_.get(); });
        if (it == frameGains_.end())
            it = frameGains_.insert(frameGains_.end(), {s.output_.get(), groupGain(*s.output_)});
        mix = it->second;
    } else if (s.output_) {
        mix = groupGain(*s.output_);
    }
    s.gain_ = s.volume_ * attenuation * mix;
    s.pan_ = pan;
    s.mixStale_ = false;
}

void Audio::settle(const AudioSource& s) {
    // Uses the listener from the last endFrame but not the cached group gains, since setFloat may
    // have changed a group after they were stored.
    mix(s, hasListener_ ? &heard_ : nullptr, false);
}

void Audio::endFrame() {
    // Unscaled: a paused game's button clicks still sound and finish.
    const float dt = game().time().unscaledDeltaTime;
    const GameObject* listener = game().findWithTag(kListenerTag);
    heard_ = listener ? listener->position() : Vec3{};
    hasListener_ = listener != nullptr;
    // Must be emptied before the updates, or this frame would reuse the last frame's group gains.
    frameGains_.clear();
    for (AudioSource* s : sources_) update(*s, dt, hasListener_ ? &heard_ : nullptr);
}

}  // namespace eng
