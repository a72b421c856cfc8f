/*
 * Turns the level manager's control events into car movement and gunfire. Handlers such as
 * Accelerate and OnBrake mostly set flags; update reads them each frame and changes the speed,
 * which lives in the manager, so start has to find the manager first. Effects with a duration
 * (shield, nitro, the brake after a ram, the gap between shots) run as sequences that reset their
 * flags at the end. The gunner acts only when the actionBlock counter, raised and lowered by enemy
 * events, stands at 0.
 */
#include "game/level/Player.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "engine/anim/SpriteRenderer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/level/Basic_Bullet.hpp"
#include "game/level/CarDamageSystem.hpp"
#include "game/level/Character.hpp"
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
    f.op("Breakready", &Player::Breakready)
        .op("CharacterEnter", &Player::CharacterEnter)
        .op("showGun", &Player::showGun);
}

float Player::dt() const {
    return game().time().deltaTime;
}

void Player::start() {
    // The level's own copy of the weapon, upgrades included; the shared record keeps its base values.
    if (const auto& weapon = Level_Holder::of(game()).currentWeapon)
        gunData = effective(*weapon, Level_Holder::of(game()).weaponLevel);
    gameObject().setPosition({initialPoint.x, initialPoint.y, 0});
    // Has to follow the copy above, so that upgrade steps to the magazine size count.
    mag = gunData.baseMag;

    if (Burnouts) {
        auto found = Burnouts->getComponentsInChildren<eng::Animator>(true);
        // The search can return the parent's own animator as well; dropping it leaves only the
        // children for b1 and b2.
        std::erase_if(found, [this](eng::Animator* a) { return &a->gameObject() == Burnouts.get(); });
        if (found.size() > 0) b1 = found[0];
        if (found.size() > 1) b2 = found[1];
    }
    wheels = animatorOf(wheel);
    Canim = animatorOf(character);
    anim = getComponent<eng::Animator>();

    Brake = false;
    if (auto* controller = game().findWithTag("GameController"))
        manager = controller->getComponent<GameplayManager>();
    if (manager) {
        GameplayManager& m = *manager;
        // None of these handlers clears isAcc or BrakeIsTouched on release; that takes a call to
        // endAcc or endBrake.
        m.Onbbutton.add(this, &Player::OnBrake);
        m.Onabutton.add(this, &Player::Accelerate);
        m.Ontbutton.add(this, &Player::TurretShot);
        m.Onfbutton.add(this, &Player::Shoot);
        m.OnNbutton.add(this, &Player::Nitro);
        m.OnSbutton.add(this, &Player::takeShield);
        m.Ondbutton.add(this, &Player::throwDynamite);
        m.Onflbutton.add(this, &Player::throwFlashBang);
        m.OnEnemyEnter.add(this, &Player::startShot);
        m.OnEnemySpawn.add(this, &Player::startShot);
        m.OnEnemyExit.add(this, &Player::stopShot);
    }
    playClip("Idle");
    enemy = game().findWithTag("Enemy");
    if (manager) manager->OnEnDie.add(this, &Player::stopShot);
    // Runs after the manager lookup because the gun sounds are routed to the manager's mixer
    // group.
    setUpWeapon();
    canNit = true;
    isDead = false;
}

// Steps add up: with a base damage of 10 and steps of 2 and 3, level 2 gives 15. Level 0 returns a
// plain copy, and a step the record does not have is skipped.
Gun_Data Player::effective(const Gun_Data& base, int level) {
    Gun_Data g = base;
    for (int k = 1; k <= level; ++k) {
        const Gunlevel* step = base.getlevel(k);
        if (!step) continue;
        g.baseDamage += step->dmg;
        g.baseRange += step->rng;
        g.baseAcc += step->acc;
        g.baseRof += step->rof;
        g.baseMag += step->clip;
    }
    return g;
}

void Player::setUpWeapon() {
    // No enemy is on screen yet: the gunner waits.
    actionBlock = 1;
    if (Canim) Canim->setInt("gun_id", gunId());
    int id = gunId();
    // An id outside guns, or an empty slot, leaves the weapon with no sounds attached here; the
    // code that plays or stops them tests the source for null.
    if (id < 0 || size_t(id) >= guns.size() || !guns[size_t(id)]) return;
    const eng::Asset<eng::AudioMixerGroup> output =
        manager ? manager->audioOutput : eng::Asset<eng::AudioMixerGroup>{};
    gunData.shootSound.attachTo(*guns[size_t(id)], output);
    gunData.reloadSound.attachTo(*guns[size_t(id)], output);
}

void Player::update() {
    // Enemies come one at a time, so the reference is looked up afresh each frame and may be null
    // between two of them.
    enemy = game().findWithTag("Enemy");
    if (!manager) return;
    GameplayManager& m = *manager;
    // The engine pitch is 1 at idealSpeed; a speed of 15 over an ideal of 10 gives 1.5. An ideal
    // of 0 is skipped to avoid the division.
    if (audioManager && m.idealSpeed != 0) audioManager->setPitch("Idle", m.CurrentSpeed / m.idealSpeed);

    // Until Breakready is called, neither the brake nor the accelerator changes the speed. After
    // that, stopBrake runs on every frame without braking and keeps the clip, lamp and animations
    // off.
    if (readyBreak) {
        if (Brake)
            decreseSpeed();
        else
            stopBrake();
        if (isAcc && !isNit) increaseSpeed();
    }
    const float step = dt();
    // shiftForward measures how far the car has slid towards negative x. Each translate is paired
    // with an equal, opposite change of this number, which is what brings the car back to its
    // place, at one unit per second. Change one without the other and the car drifts.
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
        // Nitro may exceed the normal limit: with a maxspeed of 20 the speed climbs by 6 per
        // second to about 30, while the car slides back 2 units in roughly one second.
        if (m.CurrentSpeed < 1.5f * m.maxspeed) {
            m.CurrentSpeed += 6 * step;
            setWheelSpeed(m.CurrentSpeed / 10);
        }
    }
}

// Adds 3 per second up to maxspeed and slides the car back by about one unit at most. The wheel
// animation plays at a tenth of the speed, so 12 gives 1.2.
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

// Serves both braking and coasting down to idealSpeed. The test looks one step ahead so the speed
// never turns negative: at 0.04 with a frame of 0.02 s the loss would be 0.06, so the speed
// becomes exactly 0 instead.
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

// BrakeIsTouched stays set until endBrake, so holding the control starts the brake once. After a
// full stop, holding on does not start it again.
void Player::OnBrake() {
    if (BrakeIsTouched) return;
    BrakeIsTouched = true;
    startBrake();
}

void Player::endBrake() {
    BrakeIsTouched = false;
    stopBrake();
}

// Clearing isNit ends the boost at once, although a running nitroTimer still counts to its end. At
// a speed of 1 or less the braking animations stay off.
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
    // Damage is the closing speed with the fraction cut off: 14.6 against 10 gives 4. It must be
    // taken before the speed is reset to idealSpeed below, or the impact would be lost.
    int dmg = int(m.CurrentSpeed - m.enSpeed);
    game().traceEvent("ram", {{"amount", dmg}});
    m.DoOnHit(float(dmg));
    m.CurrentSpeed = m.idealSpeed;
    startSequence(afterHitBrake());
    isAcc = false;
    isNit = false;
    if (enemy) m.showDamage(enemy->position(), dmg);
}

// For up to a second update sees Brake set and sheds speed, and Accelerate is refused; a full stop
// ends the braking sooner.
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
    // A wreck raises no shield: the unit it took would be saved as spent.
    if (!isShield && !isDead) startSequence(shieldSequence());
}

// isShield refuses a second use during the five seconds, so one unit of stock is spent per raised
// shield. The manager's own flag is set and cleared together with it.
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

// ratio is the share of hit points left: 0.7 moves the damage display to 0.3. The bar subtracts
// dmg itself, whereas takeMed sets it straight to the ratio.
void Player::takeDmg(float ratio, int dmg) {
    if (dmgSys) dmgSys->incTo(1 - ratio);
    if (healthBar) healthBar->decrease(float(dmg));
    trigger(car, "Damage");
}

void Player::heavyDmg() {
    playParticles(smoke.get(), true);
}

void Player::takeMed(float ratio) {
    if (isDead) return;
    if (dmgSys) dmgSys->decTo(1 - ratio);
    trigger(med, "Pop");
    if (healthBar) healthBar->incTo(ratio);
    playParticles(smoke.get(), false);
}

// isDead is set first, so a second call does nothing and Accelerate, takeShield and takeMed refuse
// from here on. isAcc is cleared by hand because startBrake leaves it alone. The closing
// startBrake lets update roll the wreck to a stop.
void Player::Death() {
    if (isDead) return;
    isDead = true;
    if (manager) manager->playerisDead = true;
    actionBlock += 1;
    playClip("Death");
    playParticles(exp.get(), true);
    stopContinuousSound();
    if (gunData.reloadSound.source) gunData.reloadSound.source->stop();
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
    return gunData.gun_id;
}

// ---- the gunner's weapon ------------------------------------------------------------------

Character* Player::gunner() const {
    return character ? character->getComponent<Character>() : nullptr;
}

void Player::Shoot() {
    // The counter must be exactly 0: one startShot too many, giving -1, blocks the gunner just as
    // one stopShot too many does.
    if (actionBlock != 0 || !readyGun) return;
    // The gate is the due time, not the sequence's flag: the flag clears only after this frame's
    // input, which would hold every shot back by one frame.
    const double now = game().time().time;
    // The slack absorbs rounding: a frame at 0.2499999 s counts as having reached a due time of
    // 0.25 s.
    if (isShot && now + kShotSlack < shotDue_) return;
    const double period = gunData.baseRof > 0 ? 1.0 / double(gunData.baseRof) : 1.0;
    // While fire is held each shot leaves on the first frame at or after its due time; counting the
    // next one from that due time, not from the frame, keeps the rate exact at any frame time.
    const bool onSchedule = isShot || now - shotDue_ < double(game().time().deltaTime);
    // At 4 shots per second, a shot due at 1.00 that leaves on a frame at 1.01 sets the next to
    // 1.25, not 1.26. After a pause, firing at 3.00 sets it to 3.25. Going back at most one frame
    // keeps a long frame from building up a burst of overdue shots.
    shotDue_ = (onSchedule ? std::max(shotDue_, now - double(game().time().deltaTime)) : now) + period;
    startSequence(shot(++shotNumber_));
}

eng::Sequence Player::shot(uint64_t number) {
    isShot = true;
    // spawnpoint is set by showGun, so no bullet is created before the gun is shown.
    if (gunData.bullet && spawnpoint) {
        eng::GameObject* bullet = game().instantiate(*gunData.bullet, spawnpoint->position(), 0);
        // Every weapon fires a flying bullet but the shotgun, whose shell is a blast at the muzzle
        // that takes this weapon's data (and traces the shot) as it wakes, inside instantiate.
        if (auto* b = bullet->getComponent<Basic_Bullet>()) {
            b->setArgs(gunData);
            game().traceEvent("shot", {{"weapon", gunId()}, {"damage", b->pendingDamage()}});
        }
    }
    if (Canim) Canim->setTrigger("Shot");
    mag -= 1;
    if (auto& source = gunData.shootSound.source) {
        // A continuous weapon lets its running sound play on; the others restart the clip with
        // each shot.
        if (!gunData.isContinuos || !source->isPlaying()) source->play();
    }
    // With a magazine of 6 the sixth shot gets here. The count is refilled at once; what makes the
    // reload last is the block added by stopShot, which holds until a matching startShot lowers
    // it.
    if (mag == 0) {
        reload();
        stopShot();
        mag = gunData.baseMag;
    }
    // The catalogue guarantees a rate above 0; a hand-made record without one fires once a second.
    co_await eng::waitSeconds(float(std::max(0.0, shotDue_ - game().time().time)));
    // A later shot may already have left this frame; the flag is then its own.
    if (number == shotNumber_) isShot = false;
}

void Player::stopshoot() {
    stopContinuousSound();
}

void Player::stopShot() {
    actionBlock += 1;
    stopContinuousSound();
}

void Player::stopContinuousSound() {
    if (gunData.isContinuos && gunData.shootSound.source) gunData.shootSound.source->stop();
}

void Player::reload() {
    if (manager) manager->setReloadIndicator(true);
    if (Canim) Canim->setBool("Reload", true);
    if (gunData.reloadSound.source) gunData.reloadSound.source->play();
    stopContinuousSound();
}

// The request goes back through the manager, whose OnTurretShot handlers do the firing. It obeys
// the gunner's block but does not wait for readyGun.
void Player::TurretShot() {
    if (actionBlock == 0 && manager) manager->DoOnTurretShot();
}

void Player::throwDynamite() {
    if (!readyGun || actionBlock != 0) return;
    if (auto* g = gunner()) g->throwDynamite();
}

void Player::throwFlashBang() {
    if (!readyGun || actionBlock != 0) return;
    if (auto* g = gunner()) g->throwFlashBang();
}

void Player::showGun() {
    int id = gunId();
    // The sign is tested before the cast, which would turn a negative id into a huge index.
    if (id < 0 || size_t(id) >= guns.size() || !guns[size_t(id)]) return;
    guns[size_t(id)]->setActive(true);
    // Child 1 of the gun object is the point bullets leave from, so the order of its children
    // matters.
    spawnpoint = guns[size_t(id)]->child(1);
}

void Player::setWheelSpeed(float s) {
    if (wheels) wheels->speed = s;
}

// Only the sprite is switched; the lamp object itself stays active.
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
        if (on)
            p->play();
        else
            p->stop();
    }
}

ENG_REGISTER_BEHAVIOUR(Player);

}  // namespace rg
