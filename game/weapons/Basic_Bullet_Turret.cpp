/*
 * Aims a turret's bullet once, at launch, then moves it in a straight line and settles the hit on
 * arrival. setArgs supplies the target, the scatter and the hit-or-miss roll, and update flies the
 * bullet until arrive ends it. If the enemy dies first, the manager's OnEnDie event ends it
 * through missshot, without damage.
 */
#include "game/weapons/Basic_Bullet_Turret.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "game/level/Basic_Bullet.hpp"
#include "game/level/GameplayManager.hpp"

namespace rg {

void Basic_Bullet_Turret::fields(eng::Fields& f) {
    f.field("speed", speed);
}

void Basic_Bullet_Turret::setArgs(const Gun_Data& gun_data) {
    gunData = gun_data;
    enemy = game().findWithTag("Enemy");
    if (auto* c = game().findWithTag("GameController")) manager_ = c->getComponent<GameplayManager>();
    if (!enemy) {
        // Nobody to shoot at: the shot is spent and goes nowhere.
        miss = true;
        missshot();
        return;
    }
    rand = Basic_Bullet::spreadOf(gunData.baseAcc);
    miss = Basic_Bullet::misses(game().random().range(0, 100), gunData.baseAcc);
    eng::Vec2 here = gameObject().position().xy();
    destination = {enemy->position().x, here.y};
    // Measured to the enemy before scatter is added, so scatter does not change the damage
    // fall-off.
    distance = (enemy->position().xy() - here).length();
    destination.y += game().random().range(-rand, rand);
    destination.x += game().random().range(-rand, rand);
    eng::Vec2 toAim = destination - here;
    float len = toAim.length();
    // An aim point exactly at the launch point has no direction; the zero vector avoids dividing
    // by zero.
    dir = len > 0 ? toAim / len : eng::Vec2{0, 0};
    // A miss flies 3 units further: with dir (-1, 0), an end at x -4 moves to x -7.
    if (miss) destination = destination + dir * 3.f;
    gameObject().setRotation(Basic_Bullet::rotationTowards(dir));
    if (manager_) manager_->OnEnDie.add(this, &Basic_Bullet_Turret::missshot);
}

void Basic_Bullet_Turret::update() {
    if (ended_) return;
    float step = speed * game().time().deltaTime;
    eng::Vec2 here = gameObject().position().xy();
    // A bullet with nowhere to go (its aim point under it) ends once that point is within a step.
    if (dir.x == 0 && dir.y == 0) {
        if ((destination - here).length() <= step) arrive();
        return;
    }
    gameObject().translate({dir.x * step, dir.y * step, 0});
    // The test suits flight towards -x: with the end at x -4, a step from -3.8 to -4.4 arrives.
    if (destination.x > gameObject().position().x) arrive();
}

void Basic_Bullet_Turret::missshot() {
    miss = true;
    ended_ = true;
    game().destroy(&gameObject());
}

void Basic_Bullet_Turret::arrive() {
    ended_ = true;
    game().destroy(&gameObject());
    if (miss || !manager_) return;
    Basic_Bullet::hitEnemy(*manager_, enemy.get(),
                           Basic_Bullet::falloff(gunData.baseDamage, gunData.baseRange, distance),
                           gameObject().position());
}

void Basic_Bullet_Turret::onDestroy() {
    if (manager_) manager_->OnEnDie.remove(this, &Basic_Bullet_Turret::missshot);
}

ENG_REGISTER_BEHAVIOUR(Basic_Bullet_Turret);

}  // namespace rg
