/*
 * Extends the level setup with a camera animator, a transparent flash sprite, a pop-up template
 * and a sound manager, then answers queries by searching the live scene. Nothing is cached, so
 * each query reflects the current frame.
 */
#include "WeaponFixture.hpp"

#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "game/audio/AudioManager.hpp"

namespace weapontest {

void WeaponFixture::SetUp() {
    // Must run first, since the lines below dereference game and gm.
    LevelFixture::SetUp();
    eng::Game& g = *game;
    eng::GameObject* cam = g.findWithTag("MainCamera");
    g.createObject("Flash", cam)->addComponent<eng::SpriteRenderer>()->color = {1, 1, 1, 0};
    camera = cam->addComponent<eng::Animator>();
    camera->controller = g.assets().load<eng::AnimatorController>("anim/camera.controller.json");
    gm->popDmg = g.assets().load<eng::Template>("templates/hud/PopDmg.json");
    sounds = g.instantiate(*g.assets().load<eng::Template>("templates/audio/AudioManager.json"), {0, 0, 0});
}

eng::GameObject* WeaponFixture::clone(const std::string& path, eng::Vec3 at, eng::GameObject* parent) {
    auto t = game->assets().load<eng::Template>(path);
    return game->instantiate(*t, at, 0, parent);
}

int WeaponFixture::popUps() {
    int n = 0;
    for (auto* o : game->rootObjects())
        if (o->name() == "PopDmg") ++n;
    return n;
}

std::string WeaponFixture::lastPopUp() {
    std::string text;
    // No early exit: with several pop-ups, the last in root order wins. Each needs a first child
    // carrying a TextMesh.
    for (auto* o : game->rootObjects())
        if (o->name() == "PopDmg") text = o->child(0)->getComponent<eng::TextMesh>()->text;
    return text;
}

bool WeaponFixture::soundPlaying(const std::string& name) {
    // The first entry with this name decides; a null source counts as silent.
    for (auto& s : sounds->getComponent<rg::AudioManager>()->sounds)
        if (s.name == name) return s.source && s.source->isPlaying();
    return false;
}

}  // namespace weapontest
