/*
 * Plays the throws and passes animation callbacks on to the player and the level manager. A throw
 * happens in two steps: throwDynamite or throwFlashBang lowers the stock and starts the animation,
 * and later throwdynamite or throwflashbang creates the object at the spawn point. The flag
 * canThrow blocks a second throw in between.
 */
#include "game/level/Character.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/level/Player.hpp"

namespace rg {

void Character::fields(eng::Fields& f) {
    f.field("throwableSpawnPoint", throwableSpawnPoint)
        .field("flashbang", flashbang)
        .field("dynamite", dynamite);
    f.op("readyForGun", &Character::readyForGun)
        .op("setReloadOff", &Character::setReloadOff)
        .op("readyForShot", &Character::readyForShot)
        .op("throwdynamite", &Character::throwdynamite)
        .op("throwflashbang", &Character::throwflashbang);
}

void Character::start() {
    anim = getComponent<eng::Animator>();
    if (auto* controller = game().findWithTag("GameController"))
        manager = controller->getComponent<GameplayManager>();
}

Player* Character::player() const {
    auto* car = game().findWithTag("Player");
    return car ? car->getComponent<Player>() : nullptr;
}

void Character::throwDynamite() {
    // canThrow starts false, so throws are ignored until readyForGun has run once.
    if (!canThrow) return;
    if (manager) manager->decreaseButton(uiButtons::dynamite);
    if (anim) anim->setTrigger("Dynamite");
    // Cleared before the pause starts; throwPause sets it again after 1.5 s, so a second request
    // at 1.0 s does nothing and costs no stock.
    canThrow = false;
    startSequence(throwPause());
}

void Character::throwFlashBang() {
    if (!canThrow) return;
    if (manager) manager->decreaseButton(uiButtons::flashbang);
    if (anim) anim->setTrigger("FlashBang");
    canThrow = false;
    startSequence(throwPause());
}

eng::Sequence Character::throwPause() {
    co_await eng::waitSeconds(kThrowPause);
    canThrow = true;
}

void Character::readyForGun() {
    canThrow = true;
    // The player is looked up by tag at each call, so no pointer to a car is kept here.
    if (auto* p = player()) p->gunReady();
}

void Character::setReloadOff() {
    if (anim) anim->setBool("Reload", false);
    if (manager) manager->setReloadIndicator(false);
}

void Character::readyForShot() {
    if (auto* p = player()) p->startShot();
}

void Character::release(const eng::Asset<eng::Template>& t) {
    // Without a template or a spawn point nothing is created, though the stock was already lowered
    // when the throw began.
    if (t && throwableSpawnPoint) game().instantiate(*t, throwableSpawnPoint->position(), 0);
}

void Character::throwdynamite() {
    release(dynamite);
}
void Character::throwflashbang() {
    release(flashbang);
}

ENG_REGISTER_BEHAVIOUR(Character);

}  // namespace rg
