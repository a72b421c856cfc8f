/*
 * Launches a salvo as a chain of short sequences, each of which fires one missile, waits and
 * starts the next. The index i and the flag isShooting carry the salvo's state from link to link.
 * Events from the manager drive it: a turret shot starts it, the enemy's death ends it at the next
 * link, and the player's death cuts it off at once.
 */
#include "game/weapons/MustangMissileLauncher.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "game/level/GameplayManager.hpp"

namespace rg {

void MustangMissileLauncher::fields(eng::Fields& f) {
    f.field("spawnpoints", spawnpoints).field("missile", missile);
}

void MustangMissileLauncher::validate(eng::Validation& v) const {
    if (spawnpoints.empty()) v.fail("spawnpoints", "expected at least one launch point");
    for (const auto& p : spawnpoints)
        if (!p) v.fail("spawnpoints", "expected every launch point to be an object");
    if (!missile) v.fail("missile", "expected the missile template");
}

void MustangMissileLauncher::start() {
    if (auto* c = game().findWithTag("GameController")) manager_ = c->getComponent<GameplayManager>();
    if (!manager_) return;
    manager_->OnTurretShot.add(this, &MustangMissileLauncher::launch);
    manager_->OnEnDie.add(this, &MustangMissileLauncher::targetDied);
    manager_->OnPlayerDie.add(this, &MustangMissileLauncher::carDestroyed);
}

void MustangMissileLauncher::launch() {
    // A press during a salvo is ignored before anything is charged, so one salvo costs one use.
    if (isShooting || !manager_) return;
    i = 0;
    targetDied_ = false;
    isShooting = true;
    startSequence(interuption());
    manager_->decreaseButton(uiButtons::turret);
}

// With three launch points the missiles leave at about 0, 0.2 and 0.4 s, and isShooting clears at
// 0.6 s, since the wait also follows the last one.
eng::Sequence MustangMissileLauncher::interuption() {
    // A salvo launched at nobody, or whose target has died, ends here: what it cost stays paid.
    if (targetDied_ || !game().findWithTag("Enemy") || size_t(i) >= spawnpoints.size() || !missile) {
        isShooting = false;
        co_return;
    }
    // An empty launch point fires nothing but still takes its turn and its wait.
    if (auto& point = spawnpoints[size_t(i)]) {
        game().instantiate(*missile, point->position(), kLaunchRotation);
        game().traceEvent("missile", {{"index", i}});
    }
    i += 1;
    co_await eng::waitSeconds(kInterval);
    if (size_t(i) < spawnpoints.size())
        startSequence(interuption());
    else
        isShooting = false;
}

void MustangMissileLauncher::targetDied() {
    if (isShooting) targetDied_ = true;
}

// The stopped sequence can no longer clear isShooting, so it is cleared here; otherwise launch
// would refuse every later press.
void MustangMissileLauncher::carDestroyed() {
    stopAllSequences();
    isShooting = false;
}

ENG_REGISTER_BEHAVIOUR(MustangMissileLauncher);

}  // namespace rg
