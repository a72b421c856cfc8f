#include "game/enemies/Chassis.hpp"

#include <limits>

#include "engine/anim/Animator.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/enemies/VehicleParts.hpp"
#include "game/level/HealthBar.hpp"

namespace rg {

using namespace vehicle;

namespace {
HealthBar* barOf(const eng::Ref<eng::GameObject>& o) {
    return o ? o->getComponent<HealthBar>() : nullptr;
}
}  // namespace

void Chassis::declareFields(eng::Fields& f) {
    f.field("initialY", initialY).field(kind_.bar, HealthBar).field("explosion", explosion);
    f.field("speed", speed).field("maxhealth", maxhealth).field("dmg", dmg).field("smoke", smoke);
    f.field("audioManager", audioManager);
}

eng::GameObject& Chassis::self() const {
    return owner_->gameObject();
}

void Chassis::setUp(const std::function<void(GameplayManager&)>& subscribe) {
    eng::GameObject& go = self();
    eng::Vec3 p = go.position();
    go.setPosition({p.x, initialY, 0});
    eng::Game& g = owner_->game();
    eng::GameObject* controller = g.findWithTag("GameController");
    manager = controller ? controller->getComponent<GameplayManager>() : nullptr;
    if (auto* bar = barOf(HealthBar)) bar->setVal(maxhealth);
    health = maxhealth;
    if (manager) {
        subscribe(*manager);
        // The controller holds one speed and one damage value, so a vehicle that starts later
        // replaces these.
        manager->enSpeed = speed;
        manager->setenDmg(dmg);
    }
    isFlash = 0;
    if (kind_.sounds) sound(audioManager, "Idle");
    player = g.findWithTag("Player");
}

bool Chassis::drive() {
    eng::GameObject& go = self();
    if (manager) go.translate({(manager->CurrentSpeed - speed) * owner_->game().time().deltaTime, 0, 0});
    float d = player ? eng::Vec3::distance(go.position(), player->position())
                     : std::numeric_limits<float>::infinity();
    // A wreck has nothing to report: the range is the next enemy's, and a wreck's "enter" against
    // its "exit" would flip the controller's state every frame.
    bool near = d < kRange;
    if (manager && !death) {
        if (near)
            manager->DoOnEnEnter(&go);
        else
            manager->DoOnEnExit(&go);
    }
    return near;
}

void Chassis::rammed() {
    if (kind_.sounds) sound(audioManager, "Hit");
}

// With maxhealth 100, a hit of 15 at 30 leaves 15, a share of 0.15, and returns Smoking; exactly
// 0.2 is still Wounded.
Chassis::Hurt Chassis::damage(float amount) {
    health -= amount;
    if (health <= 0) {
        // A wreck still takes blasts until it stops; its death is reported once.
        if (!death) die();
        return Hurt::Killed;
    }
    if (auto* bar = barOf(HealthBar)) bar->decrease(amount);
    if (auto* a = owner_->getComponent<eng::Animator>()) a->setTrigger("Damage");
    if (health / maxhealth >= kSmokeShare) return Hurt::Wounded;
    play(smoke);
    return Hurt::Smoking;
}

void Chassis::die() {
    death = true;
    eng::GameObject& go = self();
    if (auto* a = owner_->getComponent<eng::Animator>()) a->setTrigger(kind_.deathTrigger);
    playOn(explosion);
    // The wreck is out of the fight: missiles pass it, and its bumper rams nothing as it drifts back
    // through the player's car.
    if (auto* box = go.getComponent<eng::BoxCollider2D>()) box->setEnabled(false);
    for (auto* c : go.getComponentsInChildren<eng::Collider2D>(true))
        if (c->gameObject().compareTag("EnBody")) c->setEnabled(false);
    // Its gunners die with it: a shot they had under way would leave the wreck after the death's
    // clean-up and hit the car with the next enemy's damage.
    gunner::silence(go);
    if (manager) {
        quiet_(*manager);
        manager->DoOnEnDie(&go);
    }
    if (kind_.sounds) sound(audioManager, "Death");
}

// Each call needs one stunEnds() sequence to match it, or isFlash does not return to 0.
void Chassis::stunBegins(float t) {
    isFlash += 1;
    traceStun("flashbang", t);
}

void Chassis::blasted() {
    traceStun("dynamite", 0);
}

void Chassis::traceStun(const char* cause, float seconds) {
    eng::Game& g = owner_->game();
    if (!g.trace().enabled()) return;
    g.traceEvent("stun", {{"kind", self().name()}, {"cause", cause}, {"seconds", seconds}});
}

eng::Sequence Chassis::stunEnds(float t, std::function<void(bool last)> ended) {
    co_await eng::waitSeconds(t);
    // Holds the count before this stun is taken off: of two overlapping stuns, the first to end
    // sees 2 and the other sees 1, the last.
    int was = isFlash--;
    if (ended) ended(was == 1);
}

void Chassis::stopMoving() {
    // At speed 0 the wreck drifts by the controller's full CurrentSpeed.
    speed = 0;
    self().setTag("Untagged");
    if (manager) deaf_(*manager);
}

void Chassis::destroyobject() {
    owner_->game().destroy(&self());
}

}  // namespace rg
