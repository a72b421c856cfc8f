#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Ref.hpp"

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
};

}  // namespace rg
