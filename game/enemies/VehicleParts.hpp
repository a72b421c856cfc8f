#pragma once
// Small pieces the enemy vehicles use on their figures, effects and sounds.
#include <functional>

#include "engine/anim/Animator.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/enemies/GunnerParts.hpp"

namespace rg::vehicle {

inline eng::Animator* animatorOf(const eng::Ref<eng::GameObject>& o) {
    return o ? o->getComponent<eng::Animator>() : nullptr;
}
inline void trigger(const eng::Ref<eng::GameObject>& o, const char* name) {
    if (auto* a = animatorOf(o)) a->setTrigger(name);
}
inline void setBool(const eng::Ref<eng::GameObject>& o, const char* name, bool on) {
    if (auto* a = animatorOf(o)) a->setBool(name, on);
}
inline void holdFire(const eng::Ref<eng::GameObject>& o, const char* fireTrigger, bool on) {
    gunner::holdFire(animatorOf(o), fireTrigger, on);
}
inline void play(const eng::Ref<eng::ParticleSystem>& p) {
    if (p) p->play();
}
inline void playOn(const eng::Ref<eng::GameObject>& o) {
    if (auto* p = o ? o->getComponent<eng::ParticleSystem>() : nullptr) p->play();
}
using gunner::sound;

// The self-firing kinds' schedule: the first cycle may start after `delay` (`then` runs first), and
// each cycle sets the figure's firing trigger and lets the next start a period later.
eng::Sequence firstCycle(float delay, bool& beginshot, std::function<void()> then = {});
eng::Sequence firingCycle(bool& beginshot, const eng::Ref<eng::GameObject>& figure, const char* trigger,
                          float period);

}  // namespace rg::vehicle
