#pragma once
// What every enemy vehicle has alike, owned by each kind as a member and called from its own
// operations: the designer's numbers, hit points and bar, damage and smoke, death, the stun counter,
// driving and the range reports, and the five level events. The kinds keep their reactions, their
// gunners and their firing.
#include <functional>

#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "game/level/GameplayManager.hpp"

namespace eng {
class Behaviour;
class Fields;
class GameObject;
class ParticleSystem;
}  // namespace eng

namespace rg {

class AudioManager;

class Chassis {
  public:
    // Within this distance of the player's car an enemy is on screen.
    static constexpr float kRange = 14;
    // Below this share of its hit points a vehicle smokes.
    static constexpr float kSmokeShare = 0.2f;

    // Designer-set, declared by each kind under its template's names.
    float initialY = -1.76f;
    eng::Ref<eng::GameObject> HealthBar, explosion;
    float speed = 0;
    float maxhealth = 100;
    int dmg = 5;
    eng::Ref<eng::ParticleSystem> smoke;
    eng::Ref<AudioManager> audioManager;

    // Run-time state.
    eng::Ref<eng::GameObject> player;
    eng::Ref<GameplayManager> manager;
    float health = 0;
    bool death = false;
    int isFlash = 0;  // stuns in progress

    // What differs between the kinds here.
    struct Kind {
        const char* bar = "HealthBar";  // the health bar's field name
        const char* deathTrigger = "Death";
        bool sounds = true;  // "Idle", "Hit" and "Death"
    };

    enum class Hurt { Killed, Wounded, Smoking };

    Chassis() = default;
    explicit Chassis(Kind kind) : kind_(kind) {}

    void declareFields(eng::Fields& f);
    // Its sequences belong to the vehicle it is part of (and so reuse that world's frames).
    eng::Behaviour* sequenceOwner() const { return owner_; }

    // The first frame: height, controller, bar and hit points, the five level events, the speed and
    // damage published, "Idle", the player's car.
    template <class V>
    void begin(V& v) {
        owner_ = &v;
        quiet_ = [&v](GameplayManager& m) {
            m.OnEnDamage.remove(&v, &V::damage);
            m.OnHit.remove(&v, &V::hit);
        };
        deaf_ = [&v](GameplayManager& m) {
            m.OnHit.remove(&v, &V::hit);
            m.OnEnDamage.remove(&v, &V::damage);
            m.OnFlashBang.remove(&v, &V::flashbang);
            m.OnDynamite.remove(&v, &V::Dynamite);
            m.OnPlayerDie.remove(&v, &V::stopShot);
        };
        setUp([&v](GameplayManager& m) {
            m.OnHit.add(&v, &V::hit);
            m.OnEnDamage.add(&v, &V::damage);
            m.OnFlashBang.add(&v, &V::flashbang);
            m.OnDynamite.add(&v, &V::Dynamite);
            m.OnPlayerDie.add(&v, &V::stopShot);
        });
    }

    // Every frame: drifts by the speed difference and, while alive, reports the range to the
    // controller; true while within range.
    bool drive();

    // A ram's sound; the damage follows from the kind.
    void rammed();
    // A dynamite blast: the figures flinch, which holds no schedule; the damage follows from the kind.
    void blasted();
    // Takes the hit points; at 0 or less the vehicle dies (once).
    Hurt damage(float amount);
    void die();

    // A flashbang's stun of t seconds, one more; the sequence counts it out after t and tells
    // `ended` whether it was the last.
    void stunBegins(float t);
    eng::Sequence stunEnds(float t, std::function<void(bool last)> ended);

    // Death animation events.
    void stopMoving();
    void destroyobject();

  private:
    void setUp(const std::function<void(GameplayManager&)>& subscribe);
    eng::GameObject& self() const;
    void traceStun(const char* cause, float seconds);

    Kind kind_;
    eng::Behaviour* owner_ = nullptr;
    std::function<void(GameplayManager&)> quiet_, deaf_;
};

}  // namespace rg
