#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"

namespace eng {

class Audio;

// How a 3D source fades between its minimum and maximum distance from the listener.
enum class AudioRolloff { Logarithmic, Linear };
inline std::span<const char* const> enumNames(AudioRolloff) {
    static constexpr std::array<const char*, 2> names{"Logarithmic", "Linear"};
    return names;
}

// Plays one clip on its object: volume, loop, pitch, 3D distance settings relative to the listener
// (the object tagged "MainCamera") and an optional mixer group as output. Sources are added in
// content or at run time (addComponent, then set the clip). Playback runs in unscaled time, so a
// paused game still sounds; the audio system advances it after every frame.
//
// Content fields: clip, volume, loop, pitch, playOnAwake, minDistance, maxDistance, spatialBlend,
// rolloff, output.
class AudioSource : public Behaviour {
  public:
    void fields(Fields& f) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    const Asset<AudioClip>& clip() const { return clip_; }
    void setClip(Asset<AudioClip> clip);
    float volume() const { return volume_; }
    void setVolume(float v);  // clamped to 0..1
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    float pitch() const { return pitch_; }
    void setPitch(float p);  // 1 = normal; negative counts as 0 (a standing clip)
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    float minDistance() const { return minDistance_; }
    void setMinDistance(float d);
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float d);
    float spatialBlend() const { return spatialBlend_; }  // 0 = 2D, 1 = fully 3D
    void setSpatialBlend(float b);
    AudioRolloff rolloff() const { return rolloff_; }
    void setRolloff(AudioRolloff r) { rolloff_ = r; }

    const Asset<AudioMixerGroup>& output() const { return output_; }
    void setOutput(Asset<AudioMixerGroup> group) { output_ = std::move(group); }

    // Starts the clip from its beginning (also while it plays). Does nothing without a clip or on an
    // inactive object.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Holds a playing clip where it is (it no longer counts as playing) until unPause() lets it go
    // on from there; play() and stop() end the hold.
    void pause();
    void unPause();
    bool isPaused() const { return paused_; }
    // Seconds into the clip.
    float time() const { return float(position_); }

    // The gain the source had after the last frame: volume x distance x mixer (0 when silent). A
    // source that was not playing works it out when asked, from where the listener was at the
    // last frame's end.
    float effectiveGain() const {
        settle();
        return gain_;
    }
    // The listener-relative pan (-1 left .. 1 right) after the last frame.
    float pan() const {
        settle();
        return pan_;
    }

  private:
    friend class Audio;

    Asset<AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    float pitch_ = 1;
    bool playOnAwake_ = false;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    float spatialBlend_ = 0;
    AudioRolloff rolloff_ = AudioRolloff::Logarithmic;
    Asset<AudioMixerGroup> output_;

    // Playback state, advanced by the Audio system.
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0;       // seconds into the clip
    uint64_t startFrame_ = 0;   // the frame play() was called in: no time passes for it that frame
    uint64_t startSerial_ = 0;  // bumped by play(), so the device voice restarts
    uint64_t voiceSerial_ = 0;  // the start the device voice belongs to
    uint32_t voice_ = 0;        // device voice, 0 for none
    void settle() const;
    mutable float gain_ = 0;
    mutable float pan_ = 0;
    mutable bool mixStale_ = false;  // a silent source's mix, worked out when asked for
    Audio* audio_ = nullptr;
};

}  // namespace eng
