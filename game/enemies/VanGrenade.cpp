#include "game/enemies/VanGrenade.hpp"

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/PortableMath.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/level/GameplayManager.hpp"

namespace rg {

void VanGrenade::fields(eng::Fields& f) {
    f.field("angle", angle);
    f.op("destroObj", &VanGrenade::destroObj);
}

void VanGrenade::validate(eng::Validation& v) const {
    // tan() of a right angle has no arc to offer.
    if (!(std::fabs(angle) < 89)) v.fail("angle", "expected a launch angle between -89 and 89 degrees");
    // The trigger is required because the explosion animation leads to destroObj(); without it a
    // landed grenade would stay in the scene.
    if (auto* a = getComponent<eng::Animator>())
        a->expectParameter(v, "angle", "Explode", eng::AnimatorController::ParameterType::Trigger);
    else
        v.fail("angle", "expected an Animator with the trigger \"Explode\" on the grenade's object");
}

// Subscribed from the moment it is made: an enemy that dies in the frame it fired takes this
// shot with it, before its first frame.
void VanGrenade::awake() {
    if (auto* c = game().findWithTag("GameController")) manager_ = c->getComponent<GameplayManager>();
    if (manager_) manager_->OnEnDie.add(this, &VanGrenade::destroyOnEnDie);
}

void VanGrenade::start() {
    stop = false;
    vx = 10;
    eng::GameObject* car = game().findWithTag("Player");
    dist = car ? car->position().x - gameObject().position().x : 0;
    if (!(dist >= kNearest)) dist = kNearest;
    vy = eng::math::tan(angle * 3.14159f / 180) * vx;
    m = 2 * vx * vy / dist;
}

void VanGrenade::update() {
    if (stop) return;
    float dt = game().time().deltaTime;
    gameObject().translate({vx * dt, vy * dt, 0});
    gameObject().setLocalRotation(gameObject().localRotation() + 180 * dt);
    // Gravity is applied after the move, so each step uses the speed from the end of the previous
    // one.
    vy -= m * dt;
    if (gameObject().position().y < kGroundY) explode();
}

void VanGrenade::onTriggerEnter2D(eng::Collider2D& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (manager_) manager_->getDmg(false, 0, gameObject().position(), "grenade");
    explode();
}

void VanGrenade::explode() {
    // Stops update() from moving the grenade and from calling explode() again on each later frame
    // below the ground line. The OnEnDie handler stays subscribed, so the grenade can still be
    // cleared mid-explosion.
    stop = true;
    if (auto* a = getComponent<eng::Animator>()) a->setTrigger("Explode");
    if (auto* s = getComponent<eng::AudioSource>()) s->play();
}

void VanGrenade::destroObj() {
    if (manager_) manager_->OnEnDie.remove(this, &VanGrenade::destroyOnEnDie);
    if (eng::GameObject* root = gameObject().parent()) game().destroy(root);
    game().destroy(&gameObject());
}

void VanGrenade::destroyOnEnDie() {
    if (manager_) manager_->OnEnDie.remove(this, &VanGrenade::destroyOnEnDie);
    // The whole clone goes: an empty container left behind would pile up over a level.
    if (eng::GameObject* container = gameObject().parent()) game().destroy(container);
    game().destroy(&gameObject());
}

ENG_REGISTER_BEHAVIOUR(VanGrenade);

}  // namespace rg
