#pragma once
// Small pieces every enemy vehicle uses the same way; each vehicle keeps its own logic.
#include <limits>

#include "engine/anim/Animator.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/level/HealthBar.hpp"

namespace rg::vehicle {

// Within this distance of the player's car an enemy is on screen.
inline constexpr float kRange = 14;
// Below this share of its hit points a vehicle smokes.
inline constexpr float kSmokeShare = 0.2f;

inline eng::Animator* animatorOf(const eng::Ref<eng::GameObject>& o) {
    return o ? o->getComponent<eng::Animator>() : nullptr;
}
inline void trigger(const eng::Ref<eng::GameObject>& o, const char* name) {
    if (auto* a = animatorOf(o)) a->setTrigger(name);
}
inline void setBool(const eng::Ref<eng::GameObject>& o, const char* name, bool on) {
    if (auto* a = animatorOf(o)) a->setBool(name, on);
}
inline void play(const eng::Ref<eng::ParticleSystem>& p) {
    if (p) p->play();
}
inline void playOn(const eng::Ref<eng::GameObject>& o) {
    if (auto* p = o ? o->getComponent<eng::ParticleSystem>() : nullptr) p->play();
}
inline void sound(const eng::Ref<AudioManager>& a, const char* name) {
    if (a) a->playClip(name);
}
inline GameplayManager* findManager(eng::Game& g) {
    auto* o = g.findWithTag("GameController");
    return o ? o->getComponent<GameplayManager>() : nullptr;
}
inline HealthBar* barOf(const eng::Ref<eng::GameObject>& o) {
    return o ? o->getComponent<HealthBar>() : nullptr;
}
// Distance in x, y and z to the player's car; none means out of range.
inline float distanceTo(const eng::GameObject& self, const eng::Ref<eng::GameObject>& player) {
    return player ? eng::Vec3::distance(self.position(), player->position())
                  : std::numeric_limits<float>::infinity();
}
inline void disableBox(eng::GameObject& self) {
    if (auto* box = self.getComponent<eng::BoxCollider2D>()) box->setEnabled(false);
}

// Every vehicle answers the same five level events: ramming, damage, flashbang, dynamite and the
// player's death.
template <class V>
void subscribe(GameplayManager& m, V* v) {
    m.OnHit.add(v, &V::hit);
    m.OnEnDamage.add(v, &V::damage);
    m.OnFlashBang.add(v, &V::flashbang);
    m.OnDynamite.add(v, &V::Dynamite);
    m.OnPlayerDie.add(v, &V::stopShot);
}

template <class V>
void unsubscribe(GameplayManager& m, V* v) {
    m.OnHit.remove(v, &V::hit);
    m.OnEnDamage.remove(v, &V::damage);
    m.OnFlashBang.remove(v, &V::flashbang);
    m.OnDynamite.remove(v, &V::Dynamite);
    m.OnPlayerDie.remove(v, &V::stopShot);
}

}  // namespace rg::vehicle
