#pragma once
// What every enemy gunner does the same way when it fires and reacts.
#include "engine/anim/Animator.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"
#include "game/audio/AudioManager.hpp"

namespace rg::gunner {

// Clones the projectile at the spawn point with no rotation: bullets turn towards the car themselves.
inline eng::GameObject* fire(eng::Game& g, const eng::Asset<eng::Template>& t, const eng::GameObject* at,
                             eng::GameObject* parent = nullptr) {
    if (!t || !at) return nullptr;
    return g.instantiate(*t, at->position(), 0, parent);
}
inline void sound(const eng::Ref<AudioManager>& a, const char* name) {
    if (a) a->playClip(name);
}
inline void trigger(eng::Behaviour& self, const char* name) {
    if (auto* a = self.getComponent<eng::Animator>()) a->setTrigger(name);
}
inline void setBool(eng::Behaviour& self, const char* name, bool on) {
    if (auto* a = self.getComponent<eng::Animator>()) a->setBool(name, on);
}

}  // namespace rg::gunner
