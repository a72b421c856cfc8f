/*
 * Flies a shot in a straight line to an aim point and passes its damage to the level manager on
 * arrival. setArgs() has to come first: it finds the enemy and the manager, rolls hit or miss, and
 * sets the direction and end point that update() follows. The manager's OnEnDie event ties bullets
 * in flight to the enemy's death: setArgs() subscribes missshot(), and onDestroy() unsubscribes
 * it.
 */
#include "game/level/Basic_Bullet.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/PortableMath.hpp"
#include "game/level/GameplayManager.hpp"

namespace rg {

void Basic_Bullet::fields(eng::Fields& f) {
    f.field("speed", speed);
}

float Basic_Bullet::spreadOf(int acc) {
    // The division is done on integers before the cast, which makes the steps: accuracy 70 gives
    // 30 / 50 = 0, accuracy 30 gives 70 / 50 = 1.
    return float((100 - acc) / 50);
}

float Basic_Bullet::falloff(int baseDamage, int baseRange, float dist) {
    float r = float(baseRange) / 100.f;
    float q = dist / 13.f;
    float dmg = float(baseDamage);
    // With damage 20 and range 100, a distance of 19.5 gives q = 1.5 and a factor of 0.5, so 10.
    if (q > r) dmg = (r - q + 1) * float(baseDamage);
    return dmg < 0 ? 1.f : dmg;
}

float Basic_Bullet::rotationTowards(eng::Vec2 d) {
    float len = d.length();
    if (len < 1e-15f) return 0;
    // Rounding can push the cosine just past 1, where acos has no result, hence the clamp.
    float a = eng::math::acos(std::clamp(-d.x / len, -1.f, 1.f)) * 180.f / 3.14159265f;
    return d.y > 0 ? -a : a;
}

void Basic_Bullet::hitEnemy(GameplayManager& manager, eng::GameObject* enemy, float dmg, eng::Vec3 popupAt) {
    if (enemy)
        if (auto* a = enemy->getComponent<eng::Animator>()) a->setTrigger("Damage");
    manager.DoOnEnDamage(dmg);
    manager.showDamage(popupAt, int(dmg));
}

void Basic_Bullet::setArgs(const Gun_Data& gun_data) {
    gunData = gun_data;
    enemy = game().findWithTag("Enemy");
    if (auto* controller = game().findWithTag("GameController"))
        manager = controller->getComponent<GameplayManager>();
    rand = spreadOf(gunData.baseAcc);
    miss = misses(game().random().range(0, 100), gunData.baseAcc);
    eng::Vec2 here = gameObject().position().xy();
    destination = enemy ? enemy->position().xy() : here;
    // Measured before the spread is added, so falloff depends on the real gap to the enemy.
    distance = (destination - here).length();
    destination.y += game().random().range(-rand, rand);
    destination.x += game().random().range(-rand, rand);
    eng::Vec2 toAim = destination - here;
    float len = toAim.length();
    dir = len > 0 ? toAim / len : eng::Vec2{-1, 0};
    if (miss) destination = destination + dir * 3.f;  // a miss flies on past the enemy
    gameObject().setRotation(len > 0 ? rotationTowards(dir) : 0);
    if (manager) manager->OnEnDie.add(this, &Basic_Bullet::missshot);
}

float Basic_Bullet::pendingDamage() const {
    return miss ? 0.f : falloff(gunData.baseDamage, gunData.baseRange, distance);
}

void Basic_Bullet::update() {
    if (arrived_) return;
    float dt = game().time().deltaTime;
    gameObject().translate({dir.x * speed * dt, dir.y * speed * dt, 0});
    // Comparing x alone is enough for a bullet travelling left.
    if (destination.x > gameObject().position().x) arrive();
}

void Basic_Bullet::missshot() {
    miss = true;
    arrived_ = true;
    game().destroy(&gameObject());
}

void Basic_Bullet::arrive() {
    arrived_ = true;
    game().destroy(&gameObject());
    if (miss || !manager) return;
    hitEnemy(*manager, enemy.get(), pendingDamage(), gameObject().position());
}

void Basic_Bullet::onDestroy() {
    if (manager) manager->OnEnDie.remove(this, &Basic_Bullet::missshot);
}

ENG_REGISTER_BEHAVIOUR(Basic_Bullet);

}  // namespace rg
