#include "game/level/Player.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "engine/anim/SpriteRenderer.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/level/CarDamageSystem.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/level/HealthBar.hpp"

namespace rg {

namespace {
eng::Animator* animatorOf(const eng::Ref<eng::GameObject>& o) {
    return o ? o->getComponent<eng::Animator>() : nullptr;
}
void trigger(const eng::Ref<eng::GameObject>& o, const char* name) {
    if (auto* a = animatorOf(o)) a->setTrigger(name);
}
}  // namespace

void Player::fields(eng::Fields& f) {
    f.field("initialPoint", initialPoint)
        .field("dmgSys", dmgSys)
        .field("Burnouts", Burnouts)
        .field("character", character)
        .field("turret", turret)
        .field("wheel", wheel)
        .field("lamp", lamp)
        .field("smoke", smoke)
        .field("shield", shield)
        .field("nitSprite", nitSprite)
        .field("med", med)
        .field("cap", cap)
        .field("exp", exp)
        .field("car", car)
        .field("audioManager", audioManager)
        .field("guns", guns);
    // The car's intro animation calls these.
    f.op("Breakready", &Player::Breakready).op("CharacterEnter", &Player::CharacterEnter).op("showGun", &Player::showGun);
}

float Player::dt() const { return game().time().deltaTime; }

void Player::start() {
    gameObject().setPosition({initialPoint.x, initialPoint.y, 0});

    if (Burnouts) {
        auto found = Burnouts->getComponentsInChildren<eng::Animator>(true);
        std::erase_if(found, [this](eng::Animator* a) { return &a->gameObject() == Burnouts.get(); });
        if (found.size() > 0) b1 = found[0];
        if (found.size() > 1) b2 = found[1];
    }
    wheels = animatorOf(wheel);
    Canim = animatorOf(character);
    anim = getComponent<eng::Animator>();

    Brake = false;
    if (auto* controller = game().findWithTag("GameController")) manager = controller->getComponent<GameplayManager>();
    if (manager) {
        manager->Onbbutton.add(this, &Player::OnBrake);
        manager->Onabutton.add(this, &Player::Accelerate);
        manager->OnNbutton.add(this, &Player::Nitro);
        manager->OnSbutton.add(this, &Player::takeShield);
    }
    playClip("Idle");
    enemy = game().findWithTag("Enemy");
    // No enemy is on screen yet: the gunner waits.
    actionBlock = 1;
    if (Canim) Canim->setInt("gun_id", gunId());
    canNit = true;
    isDead = false;
}

void Player::update() {
    enemy = game().findWithTag("Enemy");
    if (!manager) return;
    GameplayManager& m = *manager;
    if (audioManager && m.idealSpeed != 0) audioManager->setPitch("Idle", m.CurrentSpeed / m.idealSpeed);

    if (readyBreak) {
        if (Brake) decreseSpeed();
        else stopBrake();
        if (isAcc && !isNit) increaseSpeed();
    }
    const float step = dt();
    if (!isNit && !isAcc && shiftForward > 0) {
        shiftForward -= step;
        gameObject().translate({step, 0, 0});
    }
    if (!isAcc && !isNit && m.CurrentSpeed > m.idealSpeed) decreseSpeed();
    if (isNit) {
        if (shiftForward < 2) {
            shiftForward += 2 * step;
            gameObject().translate({-2 * step, 0, 0});
        }
        if (m.CurrentSpeed < 1.5f * m.maxspeed) {
            m.CurrentSpeed += 6 * step;
            setWheelSpeed(m.CurrentSpeed / 10);
        }
    }
}

void Player::increaseSpeed() {
    GameplayManager& m = *manager;
    if (m.CurrentSpeed >= m.maxspeed) return;
    const float step = dt();
    m.CurrentSpeed += 3 * step;
    setWheelSpeed(m.CurrentSpeed / 10);
    if (shiftForward < 1) {
        shiftForward += step;
        gameObject().translate({-step, 0, 0});
    }
}

void Player::decreseSpeed() {
    GameplayManager& m = *manager;
    const float step = dt();
    if (m.CurrentSpeed - 3 * step <= 0) {
        // A full stop ends the braking.
        m.CurrentSpeed = 0;
        setWheelSpeed(0);
        stopBrake();
        setLamp(false);
        Brake = false;
        if (anim) anim->setBool("Brake", false);
        return;
    }
    m.CurrentSpeed -= 3 * step;
    setWheelSpeed(m.CurrentSpeed / 10);
}

void Player::Accelerate() {
    if (!Brake && !isDead) isAcc = true;
}

void Player::OnBrake() {
    if (BrakeIsTouched) return;
    BrakeIsTouched = true;
    startBrake();
}

void Player::endBrake() {
    BrakeIsTouched = false;
    stopBrake();
}

void Player::startBrake() {
    Brake = true;
    isNit = false;
    stopClip("Nitro");
    playClip("Brake");
    if (nitSprite) nitSprite->setActive(false);
    setLamp(true);
    if (manager && manager->CurrentSpeed > 1) setBrakeBools(true);
}

void Player::stopBrake() {
    Brake = false;
    stopClip("Brake");
    setLamp(false);
    setBrakeBools(false);
}

void Player::onTriggerEnter2D(eng::Collider2D& other) {
    if (!other.gameObject().compareTag("EnBody") || !manager) return;
    GameplayManager& m = *manager;
    int dmg = int(m.CurrentSpeed - m.enSpeed);
    m.DoOnHit(float(dmg));
    m.CurrentSpeed = m.idealSpeed;
    startSequence(afterHitBrake());
    isAcc = false;
    isNit = false;
    if (enemy) m.showDamage(enemy->position(), dmg);
}

eng::Sequence Player::afterHitBrake() {
    startBrake();
    Brake = true;
    co_await eng::waitSeconds(1);
    stopBrake();
    Brake = false;
}

void Player::Nitro() {
    if (canNit && manager) {
        manager->decreaseButton(uiButtons::nitro);
        isNit = true;
        if (nitSprite) nitSprite->setActive(true);
        startSequence(nitroTimer());
    }
    playClip("Nitro");
}

eng::Sequence Player::nitroTimer() {
    co_await eng::waitSeconds(2);
    isNit = false;
    if (nitSprite) nitSprite->setActive(false);
    stopClip("Nitro");
    // A wreck never gets its nitro back, even if a timer was still running when it died.
    if (!isDead) canNit = true;
}

void Player::takeShield() {
    if (!isShield) startSequence(shieldSequence());
}

eng::Sequence Player::shieldSequence() {
    if (manager) manager->decreaseButton(uiButtons::shield);
    isShield = true;
    if (manager) manager->takeShield(true);
    trigger(shield, "Open");
    co_await eng::waitSeconds(5);
    trigger(shield, "Close");
    isShield = false;
    if (manager) manager->takeShield(false);
}

void Player::takeDmg(float ratio, int dmg) {
    if (dmgSys) dmgSys->incTo(1 - ratio);
    if (healthBar) healthBar->decrease(float(dmg));
    trigger(car, "Damage");
}

void Player::heavyDmg() { playParticles(smoke.get(), true); }

void Player::takeMed(float ratio) {
    if (isDead) return;
    if (dmgSys) dmgSys->decTo(1 - ratio);
    trigger(med, "Pop");
    if (healthBar) healthBar->incTo(ratio);
    playParticles(smoke.get(), false);
}

void Player::Death() {
    if (isDead) return;
    isDead = true;
    if (manager) manager->playerisDead = true;
    actionBlock += 1;
    playClip("Death");
    playParticles(exp.get(), true);
    if (cap) cap->setActive(true);
    if (turret) turret->setActive(false);
    if (character) character->setActive(false);
    isAcc = false;
    isNit = false;
    canNit = false;
    if (nitSprite) nitSprite->setActive(false);
    startBrake();
}

void Player::enableTurret() {
    if (turret) turret->setActive(true);
}

void Player::CharacterEnter() {
    if (Canim) Canim->setTrigger("Enter");
}

int Player::gunId() const {
    const auto& weapon = Level_Holder::of(game()).currentWeapon;
    return weapon ? weapon->gun_id : 0;
}

void Player::showGun() {
    int id = gunId();
    if (id < 0 || size_t(id) >= guns.size() || !guns[size_t(id)]) return;
    guns[size_t(id)]->setActive(true);
    spawnpoint = guns[size_t(id)]->child(1);
}

void Player::setWheelSpeed(float s) {
    if (wheels) wheels->speed = s;
}

void Player::setLamp(bool on) {
    if (!lamp) return;
    if (auto* sprite = lamp->getComponent<eng::SpriteRenderer>()) sprite->setEnabled(on);
}

void Player::setBrakeBools(bool on) {
    if (b1) b1->setBool("Brake", on);
    if (b2) b2->setBool("Brake", on);
    if (anim) anim->setBool("Brake", on);
}

void Player::playClip(const char* name) {
    if (audioManager) audioManager->playClip(name);
}

void Player::stopClip(const char* name) {
    if (audioManager) audioManager->stopClip(name);
}

void Player::playParticles(eng::GameObject* o, bool on) {
    if (!o) return;
    if (auto* p = o->getComponent<eng::ParticleSystem>()) {
        if (on) p->play();
        else p->stop();
    }
}

ENG_REGISTER_BEHAVIOUR(Player);

}  // namespace rg
