/*
 * Declares the designer-set part of a sound and builds its audio source at run time.
 */
#include "game/data/SoundClip.hpp"

#include "engine/core/GameObject.hpp"

namespace rg {

void SoundClip::fields(eng::Fields& f) {
    f.field("name", name).field("clip", clip).field("vol", vol).field("loop", loop);
}

eng::AudioSource* SoundClip::attachTo(eng::GameObject& object,
                                      const eng::Asset<eng::AudioMixerGroup>& output) {
    auto* s = object.addComponent<eng::AudioSource>();
    s->setVolume(vol);
    s->setOutput(output);
    s->setClip(clip);
    s->setPlayOnAwake(false);
    // A second call adds another source and repoints this reference, without removing the earlier
    // one.
    source = s;
    return s;
}

}  // namespace rg
