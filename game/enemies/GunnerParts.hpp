#pragma once
// What every enemy gunner does the same way when it fires and reacts.
#include "engine/anim/Animator.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"
#include "game/audio/AudioManager.hpp"

namespace rg::gunner {

// The vehicle a gunner figure rides on: the top of its tree.
inline const eng::GameObject& vehicleOf(const eng::Behaviour& self) {
    const eng::GameObject* o = &self.gameObject();
    while (o->parent()) o = o->parent();
    return *o;
}

// Clones the projectile at the spawn point with no rotation: bullets turn towards the car themselves.
inline eng::GameObject* fire(eng::Behaviour& self, const eng::Asset<eng::Template>& t,
                             const eng::GameObject* at, eng::GameObject* parent = nullptr) {
    if (!t || !at || !self.enabled()) return nullptr;  // a silenced gunner fires nothing
    eng::Game& g = self.game();
    eng::GameObject* shot = g.instantiate(*t, at->position(), 0, parent);
    if (shot && g.trace().enabled())
        g.traceEvent("enemyShot", {{"kind", vehicleOf(self).name()},
                                   {"projectile", t->root() ? t->root()->name() : t->path()}});
    return shot;
}
// The gunners on a vehicle are its figures' behaviours that fire on the animation event "shoot".
// Silenced, such a figure's animation stops where it is, so a shot it has under way never leaves.
inline void silence(const eng::GameObject& vehicle) {
    for (eng::Behaviour* b : vehicle.getComponentsInChildren<eng::Behaviour>(true)) {
        if (&b->gameObject() == &vehicle) continue;
        eng::Fields f;
        b->fields(f);
        if (!f.findOperation("shoot")) continue;
        b->setEnabled(false);
        if (auto* a = b->getComponent<eng::Animator>()) a->setEnabled(false);
    }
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
// A stun holds a figure's fire: it leaves whatever it does for the stun pose, and a firing trigger
// set before the stun is dropped. Once released it fires again, from the pose if that stays.
inline void holdFire(eng::Animator* a, const char* fireTrigger, bool on) {
    if (!a) return;
    a->setBool("HoldFire", on);
    if (on) a->resetTrigger(fireTrigger);
}
inline void holdFire(eng::Behaviour& self, const char* fireTrigger, bool on) {
    holdFire(self.getComponent<eng::Animator>(), fireTrigger, on);
}

}  // namespace rg::gunner
