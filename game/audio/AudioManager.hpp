#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "game/data/SoundClip.hpp"

namespace rg {

// The scene's sound manager (tag "AudioManager"): plays, stops and re-pitches its named sounds for
// any behaviour that asks. Each entry gets its own source on this object when it is created; a
// name that is not in the list does nothing.
class AudioManager : public eng::Behaviour {
  public:
    std::vector<SoundClip> sounds;
    eng::Asset<eng::AudioMixerGroup> audiomanager;  // output of every entry; may be empty

    void fields(eng::Fields& f) override;
    void awake() override;

    // Plays the entry unless it is playing already: no restart, no overlap.
    void playClip(const std::string& name);
    void stopClip(const std::string& name);
    void setPitch(const std::string& name, float pitch);

    // A paused or finished level is quiet but for its menus: hush() holds every sound playing in
    // the world (the cars' engines, shots, blasts) where it is, all but the scene's button clicks;
    // unhush() lets them go on from there.
    static void hush(eng::Game& game);
    static void unhush(eng::Game& game);
    // The menus' own sound, which plays on through a pause.
    static constexpr const char* kMenuClip = "Button";

    // 3D settings of every entry: all sources sit on this object, so they fade alike.
    static constexpr float kMinDistance = 10;
    static constexpr float kMaxDistance = 60;

  private:
    void setUp();
    SoundClip* find(const std::string& name);
    eng::Asset<eng::AudioMixerGroup> levelOutput() const;
    bool setUp_ = false;
};

}  // namespace rg
