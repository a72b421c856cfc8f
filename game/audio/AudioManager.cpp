#include "game/audio/AudioManager.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(AudioManager);

void AudioManager::fields(eng::Fields& f) {
    f.field("sounds", sounds).field("audiomanager", audiomanager);
}

void AudioManager::awake() {
    setUp();
}

void AudioManager::setUp() {
    if (setUp_) return;
    setUp_ = true;
    eng::Asset<eng::AudioMixerGroup> output = audiomanager ? audiomanager : levelOutput();
    for (SoundClip& entry : sounds) {
        auto* source = gameObject().addComponent<eng::AudioSource>();
        source->setClip(entry.clip);
        source->setOutput(output);
        source->setVolume(entry.vol);
        source->setLoop(entry.loop);
        source->setPlayOnAwake(false);
        source->setMaxDistance(kMaxDistance);
        source->setMinDistance(kMinDistance);
        source->setSpatialBlend(1);
        source->setRolloff(eng::AudioRolloff::Linear);
        entry.source = source;
    }
}

// The level controller's output group ("audioOutput" on the object tagged "GameController"; only
// the level scene has one), read through its declared fields so this layer needs no level code.
eng::Asset<eng::AudioMixerGroup> AudioManager::levelOutput() const {
    eng::GameObject* controller = game().findWithTag("GameController");
    if (!controller) return {};
    for (auto& c : controller->components()) {
        if (!c->alive()) continue;
        eng::Fields f;
        c->fields(f);
        const eng::Fields::Entry* e = f.find("audioOutput");
        if (e && e->type == &eng::fieldTypeOf<eng::Asset<eng::AudioMixerGroup>>())
            return *static_cast<const eng::Asset<eng::AudioMixerGroup>*>(e->ptr);
    }
    return {};
}

SoundClip* AudioManager::find(const std::string& name) {
    // A behaviour created before this one in the same frame may already ask for a sound.
    if (!setUp_ && inWorld()) setUp();
    for (SoundClip& entry : sounds)
        if (entry.name == name) return &entry;
    return nullptr;
}

void AudioManager::playClip(const std::string& name) {
    SoundClip* entry = find(name);
    // A sound held by a pause is still under way: it goes on when the level does.
    if (entry && entry->source && !entry->source->isPlaying() && !entry->source->isPaused())
        entry->source->play();
}

void AudioManager::stopClip(const std::string& name) {
    SoundClip* entry = find(name);
    if (entry && entry->source) entry->source->stop();
}

void AudioManager::setPitch(const std::string& name, float pitch) {
    SoundClip* entry = find(name);
    if (entry && entry->source) entry->source->setPitch(pitch);
}

void AudioManager::hush(eng::Game& game) {
    const eng::AudioSource* clicks = nullptr;
    if (eng::GameObject* o = game.findWithTag("AudioManager"))
        if (auto* scene = o->getComponent<AudioManager>())
            if (SoundClip* entry = scene->find(kMenuClip)) clicks = entry->source.get();
    for (eng::AudioSource* s : game.system<eng::Audio>().sources())
        if (s != clicks && s->isPlaying()) s->pause();
}

void AudioManager::unhush(eng::Game& game) {
    for (eng::AudioSource* s : game.system<eng::Audio>().sources())
        if (s->isPaused()) s->unPause();
}

}  // namespace rg
