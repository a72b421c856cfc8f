#include "game/enemies/En_Bullet.hpp"

#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/PortableMath.hpp"
#include "game/level/GameplayManager.hpp"

namespace rg {

namespace {
constexpr float kSpread = 0.2f;  // aim scatter around the car, each axis
}

void En_Bullet::fields(eng::Fields& f) {
    f.field("speed", speed);
}

void En_Bullet::setDmg(int damage) {
    spec = true;
    specdone = true;
    dmg = damage;
}

// Subscribed from the moment it is made: an enemy that dies in the frame it fired takes this
// shot with it, before its first frame.
void En_Bullet::awake() {
    if (auto* c = game().findWithTag("GameController")) manager_ = c->getComponent<GameplayManager>();
    if (manager_) manager_->OnEnDie.add(this, &En_Bullet::DestroyOnEnDie);
}

void En_Bullet::start() {
    if (!specdone) spec = false;
    player = game().findWithTag("Player");
    if (!player) {  // nothing to aim at: the bullet has no use
        game().destroy(&gameObject());
        return;
    }
    eng::Vec3 p = player->position();
    float r1 = game().random().range(-kSpread, kSpread);
    float r2 = game().random().range(-kSpread, kSpread);
    destination = {p.x + r2, p.y + r1};
    eng::Vec2 d = destination - gameObject().position().xy();
    float length = d.length();
    // Fired from the aim point itself: carry on towards +x, where a gunner's targets are.
    dir = length > 0 ? d * (1 / length) : eng::Vec2{1, 0};
    gameObject().setRotation(eng::math::atan2(dir.y, dir.x) * eng::kRadToDeg);
}

void En_Bullet::update() {
    float dt = game().time().deltaTime;
    gameObject().translate({dir.x * speed * dt, dir.y * speed * dt, 0});
    // Passed the aim point's x along the way it flies (a shot from behind the car flies -x).
    float x = gameObject().position().x;
    bool passed = dir.x >= 0 ? destination.x < x : destination.x > x;
    if (!passed) return;
    if (manager_) {
        manager_->getDmg(spec, spec ? dmg : 0, gameObject().position(), "bullet");
        manager_->OnEnDie.remove(this, &En_Bullet::DestroyOnEnDie);
    }
    game().destroy(&gameObject());
}

void En_Bullet::DestroyOnEnDie() {
    if (manager_) manager_->OnEnDie.remove(this, &En_Bullet::DestroyOnEnDie);
    game().destroy(&gameObject());
}

ENG_REGISTER_BEHAVIOUR(En_Bullet);

}  // namespace rg
