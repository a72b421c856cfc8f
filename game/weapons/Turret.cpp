/*
 * Fires bursts of bullets at the current enemy, driven by the manager's events and the turret's
 * own animation. beginShot takes the payment and raises the "Shot" bool; the animation then calls
 * shoot, which launches one bullet and lowers the bool, and rofwait raises it again until the
 * magazine is used up. shootbegan marks a burst in progress, and enDead stops re-arming and aiming
 * from an enemy's death until the next one enters.
 */
#include "game/weapons/Turret.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "game/level/Basic_Bullet.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/weapons/Basic_Bullet_Turret.hpp"

namespace rg {

void Turret::fields(eng::Fields& f) {
    f.field("spawnpoint", spawnpoint)
        .field("pipe", pipe)
        .field("turretData", turretRecord)
        .field("havePipe", havePipe);
    f.op("shoot", &Turret::shoot);
}

void Turret::validate(eng::Validation& v) const {
    if (!spawnpoint) v.fail("spawnpoint", "expected the object where the turret's bullets appear");
    if (havePipe && !pipe) v.fail("pipe", "expected the barrel to aim (havePipe is true)");
    if (!turretRecord)
        v.fail("turretData", "expected the turret's weapon record");
    else {
        if (!turretRecord->bullet) v.fail("turretData", "expected a record with a bullet template");
        // rofwait divides by this rate, so it must not be zero.
        if (turretRecord->baseRof <= 0) v.fail("turretData", "expected a rate of fire above 0");
        // shoot subtracts before it tests, so a magazine of 0 would still fire one bullet.
        if (turretRecord->baseMag <= 0) v.fail("turretData", "expected a magazine above 0");
    }
    if (auto* a = getComponent<eng::Animator>())
        a->expectParameter(v, "turretData", "Shot", eng::AnimatorController::ParameterType::Bool);
    else
        v.fail("turretData", "expected an Animator with the bool \"Shot\" on the turret's object");
}

void Turret::start() {
    if (turretRecord) turretData = *turretRecord;
    mag = turretData.baseMag;
    enDead = false;
    animator_ = getComponent<eng::Animator>();
    if (auto* c = game().findWithTag("GameController")) manager_ = c->getComponent<GameplayManager>();
    if (manager_) {
        manager_->OnEnDie.add(this, &Turret::onEnDie);
        manager_->OnTurretShot.add(this, &Turret::beginShot);
        manager_->OnEnemyEnter.add(this, &Turret::onEnEnter);
    }
    turretData.shootSound.attachTo(gameObject(),
                                   manager_ ? manager_->audioOutput : eng::Asset<eng::AudioMixerGroup>{});
}

// Aims the barrel each frame, during a burst as well, as long as the enemy is alive.
void Turret::update() {
    if (enDead || !havePipe || !pipe) return;
    eng::GameObject* enemy = game().findWithTag("Enemy");
    if (!enemy) return;  // the barrel keeps its last rotation
    eng::Vec2 d = enemy->position().xy() - pipe->position().xy();
    pipe->setLocalRotation(Basic_Bullet::rotationTowards(d));
}

void Turret::setShot(bool on) {
    if (animator_) animator_->setBool("Shot", on);
}

void Turret::beginShot() {
    // Leaves before the stock is touched, so a press during a burst costs nothing.
    if (shootbegan || !manager_) return;
    manager_->decreaseButton(uiButtons::turret);
    setShot(true);
    shootbegan = true;
    game().traceEvent("turretBurst", {{"shots", mag}, {"stock", manager_->turret}});
}

void Turret::shoot() {
    // Only a paid burst fires: an animation cycle that runs out after the burst ended does nothing.
    if (!shootbegan) return;
    if (auto& source = turretData.shootSound.source) source->play();
    if (turretData.bullet && spawnpoint) {
        eng::GameObject* bullet = game().instantiate(*turretData.bullet, spawnpoint->position(), 0);
        // The bullet has no target or direction until it is handed the weapon data here.
        if (auto* b = bullet->getComponent<Basic_Bullet_Turret>()) b->setArgs(turretData);
    }
    mag -= 1;
    // With a magazine of 3, the first two shots leave 2 and 1 and schedule another; the third
    // leaves 0, ends the burst and refills to 3.
    if (mag > 0 && !enDead) {
        startSequence(rofwait());
        setShot(false);
    } else {
        setShot(false);
        shootbegan = false;
        mag = turretData.baseMag;
    }
}

eng::Sequence Turret::rofwait() {
    // A rate of 5 gives a wait of 0.2 s between lowering the bool and raising it again.
    co_await eng::waitSeconds(1.0f / float(turretData.baseRof));
    if (!enDead) setShot(true);
}

// mag is not refilled here: a burst of 5 cut off after two shots leaves 3 for the next one.
void Turret::onEnDie() {
    enDead = true;
    setShot(false);
    shootbegan = false;
    stopAllSequences();  // a pending rofwait is dropped; the shots left wait for the next press
}

void Turret::onEnEnter() {
    if (enDead) enDead = false;
}

ENG_REGISTER_BEHAVIOUR(Turret);

}  // namespace rg
