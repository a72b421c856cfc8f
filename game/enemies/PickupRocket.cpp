#include "game/enemies/PickupRocket.hpp"

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/PortableMath.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/level/GameplayManager.hpp"

namespace rg {

void PickupRocket::fields(eng::Fields& f) {
    f.field("angle", angle).field("exp", exp);
}

void PickupRocket::validate(eng::Validation& v) const {
    // Written as a negated comparison so that NaN fails too.
    if (!(std::fabs(angle) < 89)) v.fail("angle", "expected a launch angle between -89 and 89 degrees");
}

// Subscribed from the moment it is made: an enemy that dies in the frame it fired takes this
// shot with it, before its first frame.
void PickupRocket::awake() {
    if (auto* c = game().findWithTag("GameController")) manager_ = c->getComponent<GameplayManager>();
    if (manager_) manager_->OnEnDie.add(this, &PickupRocket::destroyOnEnDie);
}

void PickupRocket::start() {
    vx = 7;
    eng::GameObject* car = game().findWithTag("Player");
    dist = car ? car->position().x - gameObject().position().x : 0;
    if (!(dist >= kNearest)) dist = kNearest;
    vy = eng::math::tan(angle * 3.14159f / 180) * vx;
    m = 2 * vx * vy / dist;
    mr = -120 / (dist / vx);
}

void PickupRocket::update() {
    float dt = game().time().deltaTime;
    gameObject().translate({vx * dt, vy * dt, 0});
    gameObject().setLocalRotation(gameObject().localRotation() + mr * dt);
    vy -= m * dt;
    if (gameObject().position().y < kGroundY) explode();
}

void PickupRocket::onTriggerEnter2D(eng::Collider2D& other) {
    // It flies on through the car: only the ground ends it.
    if (other.gameObject().compareTag("Player") && manager_)
        manager_->getDmg(false, 0, gameObject().position(), "rocket");
}

void PickupRocket::explode() {
    // Unsubscribed before the object goes, so the manager keeps no handler to a destroyed rocket.
    if (manager_) manager_->OnEnDie.remove(this, &PickupRocket::destroyOnEnDie);
    if (auto* cam = game().findWithTag("MainCamera"))
        if (auto* a = cam->getComponent<eng::Animator>()) a->setTrigger("Shake");
    // Placed at a fixed height because the last step may have carried the rocket well below the
    // line.
    if (exp) game().destroy(game().instantiate(*exp, {gameObject().position().x, kExplosionY, 0}, 0), 1);
    game().destroy(gameObject().parent() ? gameObject().parent() : &gameObject());
}

void PickupRocket::destroyOnEnDie() {
    if (manager_) manager_->OnEnDie.remove(this, &PickupRocket::destroyOnEnDie);
    // The whole clone goes: an empty container left behind would pile up over a level.
    if (eng::GameObject* container = gameObject().parent()) game().destroy(container);
    game().destroy(&gameObject());
}

ENG_REGISTER_BEHAVIOUR(PickupRocket);

}  // namespace rg
