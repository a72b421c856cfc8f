#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class GameObject;
}

namespace rg {

// One named sound: an entry of a sound manager's list, and a weapon's shot or reload sound.
struct SoundClip {
    std::string name;
    eng::Asset<eng::AudioClip> clip;
    float vol = 1;
    bool loop = false;
    // Attached at run time by whoever gives the sound a place to play (the sound manager, the
    // player car for its weapon, the turret); never set by a designer.
    eng::Ref<eng::AudioSource> source;

    void fields(eng::Fields& f);
    // Gives the sound a place to play: a new (2D, not playing on awake) source on `object` through
    // `output`, kept in `source`. For a weapon's shot and reload sounds.
    eng::AudioSource* attachTo(eng::GameObject& object, const eng::Asset<eng::AudioMixerGroup>& output);
};

}  // namespace rg
