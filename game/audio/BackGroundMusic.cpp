#include "game/audio/BackGroundMusic.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/Level_Holder.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(BackGroundMusic);

void BackGroundMusic::awake() {
    game().dontDestroyOnLoad(&gameObject());
    // A later load of the menu scene brings a second music object: it goes before its first
    // frame and the one already playing carries on untouched.
    if (game().findAllWithTag(kTag).size() >= 2) destroy(&gameObject());
}

void BackGroundMusic::start() {
    auto* source = getComponent<eng::AudioSource>();
    if (source && !source->isPlaying() && game().activeSceneIndex() != kGameplayIndex) source->play();
    Level_Holder::of(game()).OnSceneChanged.add(this, &BackGroundMusic::checkScene);
    subscribed_ = true;
}

void BackGroundMusic::checkScene() {
    auto* source = getComponent<eng::AudioSource>();
    if (game().activeSceneName() == kGameplayScene) {
        if (source) source->stop();
        game().log().debug("gameplay scene");
    } else if (source && !source->isPlaying()) {
        source->play();
    }
}

void BackGroundMusic::onDestroy() {
    if (subscribed_) Level_Holder::of(game()).OnSceneChanged.remove(this, &BackGroundMusic::checkScene);
    subscribed_ = false;
}

}  // namespace rg
