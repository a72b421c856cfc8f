#pragma once
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/System.hpp"

namespace eng {

class AudioSource;
class GameObject;
class OpenAlDevice;

// The world's audio: every live AudioSource, the listener (the object tagged "MainCamera", looked
// up each frame), the values of the mixers' exposed parameters, and the output. The output is
// silent unless the app asks for the sound device; with no device (headless, tests, a machine
// without sound) every source still keeps its play position on a virtual clock in unscaled time,
// so isPlaying turns false when a clip would have ended.
class Audio : public System {
  public:
    static constexpr const char* kListenerTag = "MainCamera";

    explicit Audio(Game& game);
    ~Audio() override;

    // Opens (true) or closes (false) the OpenAL device. When no device opens, the game stays on the
    // silent output and says so in one log line. Returns whether the device is in use.
    bool useDevice(bool on);
    bool deviceOpen() const { return device_ != nullptr; }

    // Exposed mixer parameters, in decibels (0 = as designed, -80 = silent). Unknown names return
    // false and change nothing.
    bool setFloat(const AudioMixer& mixer, std::string_view parameter, float db);
    bool getFloat(const AudioMixer& mixer, std::string_view parameter, float& db) const;
    // The linear gain of a group after its own volume, its ancestors' and every parameter set.
    float groupGain(const AudioMixerGroup& group) const;

    const std::vector<AudioSource*>& sources() const { return sources_; }

    // Advances every source by the frame's unscaled time and updates the output.
    void endFrame() override;

  private:
    friend class AudioSource;
    void add(AudioSource* source);
    void remove(AudioSource* source);
    void update(AudioSource& s, float dt, const Vec3* listener);
    // A source's gain and pan; thisFrame: inside the frame's pass, sharing its group gains.
    void mix(const AudioSource& s, const Vec3* listener, bool thisFrame);
    void settle(const AudioSource& s);  // a mix left for when it is asked for, at the last listener

    std::vector<AudioSource*> sources_;
    // Per mixer: the value each group's volume has been set to (NaN = as designed).
    std::unordered_map<const AudioMixer*, std::vector<float>> groupDb_;
    std::unique_ptr<OpenAlDevice> device_;
    std::vector<std::pair<const AudioMixerGroup*, float>> frameGains_;  // this frame's, by output group
    Vec3 heard_{};  // where the listener was at the last frame's end
    bool hasListener_ = false;
    bool warnedNoDevice_ = false;
};

}  // namespace eng
