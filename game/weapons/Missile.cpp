/*
 * Flies one missile on an arc towards its target and ends it once. At start it fixes the aim point
 * and derives from the distance how fast the missile falls and turns; update adds those rates up
 * frame by frame. Contact and ground are the two ways to end, and lifeEnded lets only the first of
 * them count. A contact deals its damage at once but leaves the removal to destroy, which the
 * ground case calls directly.
 */
#include "game/weapons/Missile.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "game/level/GameplayManager.hpp"

namespace rg {

void Missile::fields(eng::Fields& f) {
    f.field("exp", exp);
    f.op("destroy", &Missile::destroy);
}

void Missile::validate(eng::Validation& v) const {
    if (!exp) v.fail("exp", "expected the ground explosion template");
    if (!gameObject().parent()) v.fail("exp", "expected the missile as the child of its container");
    if (auto* a = getComponent<eng::Animator>())
        a->expectParameter(v, "exp", "Explode", eng::AnimatorController::ParameterType::Trigger);
    else
        v.fail("exp", "expected an Animator with the trigger \"Explode\" on the missile");
}

void Missile::start() {
    if (auto* c = game().findWithTag("GameController")) manager = c->getComponent<GameplayManager>();
    enemy = game().findWithTag("Enemy");
    startpos = gameObject().position().xy();
    if (enemy) {
        if (eng::GameObject* container = gameObject().parent()) container->setParent(enemy.get(), true);
        dest = {enemy->position().x + float(game().random().range(-2, 2)), enemy->position().y};
    } else {
        dest = {startpos.x - kBlindShot, startpos.y};
        targetDied_ = true;
    }
    dist = eng::Vec2::distance(startpos, dest);
    // The negated test catches NaN as well as short distances; a distance of 0 would divide by
    // zero below.
    if (!(dist >= kNearest)) dist = kNearest;
    v0x = -10;
    v0y = 5;
    // At 10 units per second the way takes dist / 10 seconds, and a climb of 5 is back at launch
    // height after 10 / m, the same time. For dist 20, m is 5 and the flight lasts 2 s.
    m = 100 / dist;
    // Spreads a turn of 45 over that flight: at dist 20, 22.5 per second for 2 s.
    vr = 45 / (dist / 10);
    lifeEnded = false;
    if (manager) manager->OnEnDie.add(this, &Missile::targetDied);
}

void Missile::update() {
    if (gameObject().position().y < kGroundY && !lifeEnded) {
        if (exp) {
            eng::GameObject* blast = game().instantiate(*exp, gameObject().position(), 0);
            blast->setLocalScale({0.5f, 0.5f});
            game().destroy(blast, 1);
        }
        lifeEnded = true;
        destroy();
    }
    if (lifeEnded) return;
    float dt = game().time().deltaTime;
    v0y -= m * dt;
    dir = {v0x, v0y};
    gameObject().translate({dir.x * dt, dir.y * dt, 0});
    gameObject().setLocalRotation(gameObject().localRotation() + vr * dt);
}

void Missile::onTriggerEnter2D(eng::Collider2D&) {
    if (lifeEnded) return;  // one blast, one hit
    lifeEnded = true;
    if (auto* a = getComponent<eng::Animator>()) a->setTrigger("Explode");
    if (auto* sound = getComponent<eng::AudioSource>()) sound->play();
    // A blind shot, or one whose target has died, still explodes and sounds but deals nothing.
    if (targetDied_ || !manager) return;
    manager->showDamage(gameObject().position(), int(kDamage));
    manager->DoOnEnDamage(kDamage);
}

void Missile::destroy() {
    // The container goes with it; it rides on the target, which stays.
    if (eng::GameObject* container = gameObject().parent()) game().destroy(container);
    game().destroy(&gameObject());
}

ENG_REGISTER_BEHAVIOUR(Missile);

}  // namespace rg
