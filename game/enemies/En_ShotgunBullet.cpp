#include "game/enemies/En_ShotgunBullet.hpp"

#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/PortableMath.hpp"
#include "game/level/GameplayManager.hpp"

namespace rg {

void En_ShotgunBullet::fields(eng::Fields& f) {
    f.op("die", &En_ShotgunBullet::die);
}

int En_ShotgunBullet::damageAt(float distance) {
    // A blast far off-screen must not overflow the int.
    float whole = std::trunc(std::fmin(distance, 1e6f));
    // Only whole units count: 7.9 truncates to 7 and gives 30 - 14 = 16.
    return 30 - 2 * int(whole);
}

// Subscribed from the moment it is made: an enemy that dies in the frame it fired takes this
// shot with it, before its first frame.
void En_ShotgunBullet::awake() {
    if (auto* c = game().findWithTag("GameController")) manager_ = c->getComponent<GameplayManager>();
    if (manager_) manager_->OnEnDie.add(this, &En_ShotgunBullet::destroyOnEnDie);
}

void En_ShotgunBullet::start() {
    player = game().findWithTag("Player");
    eng::Vec2 own = gameObject().position().xy();
    destination = player ? player->position().xy() : own + eng::Vec2{1, 0};
    eng::Vec2 d = destination - own;
    float length = d.length();
    dir = length > 0 ? d * (1 / length) : eng::Vec2{1, 0};
    gameObject().setRotation(eng::math::atan2(dir.y, dir.x) * eng::kRadToDeg);
    dmg = damageAt(length);
}

void En_ShotgunBullet::die() {
    if (manager_) {
        // Removed before getDmg, so an OnEnDie raised by this very damage no longer reaches the
        // blast.
        manager_->OnEnDie.remove(this, &En_ShotgunBullet::destroyOnEnDie);
        eng::Vec3 at = player ? player->position() : eng::Vec3{destination.x, destination.y, 0};
        manager_->getDmg(true, dmg, at, "shell");
    }
    game().destroy(&gameObject());
}

void En_ShotgunBullet::destroyOnEnDie() {
    if (manager_) manager_->OnEnDie.remove(this, &En_ShotgunBullet::destroyOnEnDie);
    game().destroy(&gameObject());
}

ENG_REGISTER_BEHAVIOUR(En_ShotgunBullet);

}  // namespace rg
