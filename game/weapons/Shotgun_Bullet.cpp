#include "game/weapons/Shotgun_Bullet.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "game/level/Basic_Bullet.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/level/Player.hpp"

namespace rg {

void Shotgun_Bullet::fields(eng::Fields& f) {
    f.op("destroyObj", &Shotgun_Bullet::destroyObj);
}

// Only the car's gunner clones the blast: it takes the gunner's weapon here, inside instantiate, and
// traces the shot as the gunner traces a flying bullet's.
void Shotgun_Bullet::awake() {
    auto* c = game().findWithTag("GameController");
    auto* gm = c ? c->getComponent<GameplayManager>() : nullptr;
    if (!gm || !gm->player) return;
    const Player& gunner = *gm->player;
    setArgs(gunner.gunData);
    game().traceEvent("shot", {{"weapon", gunner.gunData.gun_id}, {"damage", pendingDamage()}});
}

// The blast must already stand at its firing position, because the distance is taken here once and
// later movement does not change the damage.
void Shotgun_Bullet::setArgs(const Gun_Data& gun_data) {
    gunData = gun_data;
    enemy = game().findWithTag("Enemy");
    if (auto* c = game().findWithTag("GameController")) manager_ = c->getComponent<GameplayManager>();
    fired_ = bool(enemy);  // a blast with nobody to hit does nothing
    distance = enemy ? (enemy->position().xy() - gameObject().position().xy()).length() : 0;
    if (manager_) manager_->OnEnDie.add(this, &Shotgun_Bullet::targetDied);
}

float Shotgun_Bullet::pendingDamage() const {
    if (!fired_ || targetDied_) return 0;
    return Basic_Bullet::falloff(gunData.baseDamage, gunData.baseRange, distance);
}

void Shotgun_Bullet::destroyObj() {
    // A repeated animation event must not deal the damage twice.
    if (ended_) return;
    ended_ = true;
    game().destroy(&gameObject());
    if (!manager_ || !fired_ || targetDied_) return;
    // Shown at the enemy it hit; at the blast if that enemy has gone meanwhile.
    Basic_Bullet::hitEnemy(*manager_, enemy.get(), pendingDamage(),
                           enemy ? enemy->position() : gameObject().position());
}

void Shotgun_Bullet::onDestroy() {
    // The manager must not keep a callback into a destroyed blast.
    if (manager_) manager_->OnEnDie.remove(this, &Shotgun_Bullet::targetDied);
}

ENG_REGISTER_BEHAVIOUR(Shotgun_Bullet);

}  // namespace rg
