/*
 * Throws an explosive along an arc and splits its end into two steps. explode only starts the
 * animation and stops the flight through lifeEnded; destroy, registered as an operation, then
 * applies the dynamite or flashbang effect and removes the object. Between the two steps the
 * enemy's death can still set missed, which cancels the effect but not the animation.
 */
#include "game/weapons/Throwables.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/level/GameplayManager.hpp"

namespace rg {

namespace {
// Does nothing when there is no main camera or it has no Animator.
void cameraTrigger(eng::Game& game, const char* name) {
    if (auto* cam = game.findWithTag("MainCamera"))
        if (auto* a = cam->getComponent<eng::Animator>()) a->setTrigger(name);
}
}  // namespace

void Throwables::fields(eng::Fields& f) {
    f.field("IsDinamite", IsDinamite);
    f.op("destroy", &Throwables::destroy);
}

void Throwables::validate(eng::Validation& v) const {
    if (auto* a = getComponent<eng::Animator>())
        a->expectParameter(v, "IsDinamite", "Explode", eng::AnimatorController::ParameterType::Trigger);
    else
        v.fail("IsDinamite", "expected an Animator with the trigger \"Explode\" on the throwable's object");
}

void Throwables::start() {
    if (auto* c = game().findWithTag("GameController")) manager = c->getComponent<GameplayManager>();
    if (auto* a = game().findWithTag("AudioManager")) audio = a->getComponent<AudioManager>();
    if (IsDinamite && audio) audio->playClip("ThrowingDynamite");

    startpos = gameObject().position().xy();
    enemy = game().findWithTag("Enemy");
    if (enemy) {
        dest = enemy->position().xy();
    } else {
        // Nobody to hit: come down on the road ahead and go off there for nothing.
        dest = {startpos.x - kBlindThrow, kGroundY};
        missed = true;
    }
    lifeEnded = false;
    v0x = -10;
    v0y = 10;
    dist = eng::Vec2::distance(dest, startpos);
    // Written as a negation so that NaN is replaced too; a distance of 0 would divide by zero
    // below.
    if (!(dist >= kNearest)) dist = kNearest;
    // A climb of 10 returns to launch height after 20 / m, which is dist / 10 seconds, the time
    // needed to cover dist at 10 units per second. For dist 20, m is 10 and the flight takes 2 s.
    m = 200 / dist;
    if (manager) manager->OnEnDie.add(this, &Throwables::miss);
}

void Throwables::update() {
    float y = gameObject().position().y;
    // Requiring v0y <= 0 keeps a throw that starts below the enemy from going off while it is
    // still climbing.
    if (enemy && y < enemy->position().y && !lifeEnded && v0y <= 0) explode();
    // The ground ends the throw even without an enemy; the lifeEnded test keeps the trigger from
    // being set again on later frames.
    if (y < kGroundY) {
        if (!lifeEnded) explode();
        return;
    }
    if (lifeEnded) return;
    float dt = game().time().deltaTime;
    v0y -= m * dt;
    dir = {v0x, v0y};
    gameObject().translate({dir.x * dt, dir.y * dt, 0});
    gameObject().setLocalRotation(gameObject().localRotation() + 1);  // per frame: it spins while paused
}

void Throwables::explode() {
    lifeEnded = true;
    if (auto* a = getComponent<eng::Animator>()) a->setTrigger("Explode");
}

void Throwables::destroy() {
    if (!missed) {
        if (IsDinamite) {
            if (manager) {
                // If the enemy object is gone without a miss being recorded, the number appears at
                // the explosion instead.
                manager->showDamage(enemy ? enemy->position() : gameObject().position(),
                                    int(kDynamiteDamage));
                manager->DoOnDynamite(kDynamiteDamage);
            }
            cameraTrigger(game(), "Shake");
            if (audio) audio->playClip("Dynamite");
        } else {
            if (manager) manager->DoOnFlashBang(kFlashSeconds);
            if (audio) audio->playClip("FlashBang");
            cameraTrigger(game(), "FlashBang");
        }
    }
    if (manager) manager->OnEnDie.remove(this, &Throwables::miss);
    game().destroy(&gameObject());
}

ENG_REGISTER_BEHAVIOUR(Throwables);

}  // namespace rg
