#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/data/Gun_Data.hpp"

namespace eng {
class Animator;
class Collider2D;
}  // namespace eng

namespace rg {

class AudioManager;
class CarDamageSystem;
class Character;
class GameplayManager;
class HealthBar;

// The player's car: the speed model (accelerate, coast, brake, nitro), ramming the enemy ahead,
// the shield, the medkit heal, the damage display and the death. The car keeps its place on screen;
// the level's speed moves the world past it.
class Player : public eng::Behaviour {
  public:
    // Animators found on the first frame.
    eng::Ref<eng::Animator> b1, b2, wheels, anim, Canim;
    eng::Vec2 initialPoint;
    eng::Ref<CarDamageSystem> dmgSys;
    eng::Ref<HealthBar> healthBar;
    eng::Ref<eng::GameObject> Burnouts, character, turret, wheel, lamp, smoke, shield, nitSprite, med, cap,
        exp, car;
    eng::Ref<AudioManager> audioManager;

    bool Brake = false;
    bool BrakeIsTouched = false;
    bool isAcc = false;
    bool isNit = false;
    bool isShield = false;
    bool readyBreak = false;
    bool canNit = true;
    bool isDead = false;
    eng::Ref<GameplayManager> manager;
    float shiftForward = 0;
    eng::Ref<eng::GameObject> enemy;

    // The gunner's weapon.
    Gun_Data gunData;     // this level's copy of the equipped weapon, with the upgrades added in
    bool isShot = false;  // a shot is running
    int mag = 0;
    int actionBlock = 0;  // reasons that stop the gunner; it acts only at 0
    bool readyGun = false;
    eng::Ref<eng::GameObject> spawnpoint;
    std::vector<eng::Ref<eng::GameObject>> guns;

    void fields(eng::Fields& f) override;
    void start() override;
    void update() override;
    void onTriggerEnter2D(eng::Collider2D& other) override;

    void Accelerate();
    void endAcc() { isAcc = false; }
    void OnBrake();
    void endBrake();
    void Nitro();
    void takeShield();
    void takeDmg(float ratio, int dmg);
    void heavyDmg();
    void takeMed(float ratio);
    void Death();
    void enableTurret();
    void Breakready() { readyBreak = true; }
    void CharacterEnter();
    void showGun();
    void gunReady() { readyGun = true; }
    void startBrake();
    void stopBrake();
    void decreseSpeed();
    void increaseSpeed();
    // Weapon side.
    void Shoot();
    void stopshoot();
    void startShot() { actionBlock -= 1; }
    void stopShot();
    void reload();
    void TurretShot();
    void throwDynamite();
    void throwFlashBang();
    // The weapon's effective values: a copy of the record with upgrade steps 1 to level added once.
    static Gun_Data effective(const Gun_Data& base, int level);

  private:
    eng::Sequence afterHitBrake();
    eng::Sequence nitroTimer();
    eng::Sequence shieldSequence();
    eng::Sequence shot(uint64_t number);
    void setUpWeapon();
    void stopContinuousSound();
    Character* gunner() const;
    void setWheelSpeed(float s);
    void setLamp(bool on);
    void setBrakeBools(bool on);
    void playClip(const char* name);
    void stopClip(const char* name);
    void playParticles(eng::GameObject* o, bool on);
    float dt() const;
    int gunId() const;

    // Scheduled shots compare times summed from float frame steps.
    static constexpr double kShotSlack = 1e-6;
    double shotDue_ = 0;  // scaled time the next shot may leave
    uint64_t shotNumber_ = 0;
};

}  // namespace rg
