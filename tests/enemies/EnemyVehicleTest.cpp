// The seven enemy vehicles in a headless level, driven through the level controller's events.
#include "EnemyFixture.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "game/enemies/EnCar.hpp"
#include "game/enemies/EnPickup.hpp"
#include "game/enemies/En_Jeep.hpp"
#include "game/enemies/En_Jeep_Dog.hpp"
#include "game/enemies/MotorCycle.hpp"

namespace enemytest {
namespace {

// Each name serves twice: as the template's file name in beginWith and as the object name that
// current() reports.
const char* const kAll[] = {"EnCar", "MotorCycle", "EnPickup", "EnPickupLvl3", "En_Jeep", "En_Suv", "En_Van"};

using EnemyVehicles = EnemyFixture;

// current() copies maxhealth and speed after the first two frames, so the bar and the controller
// are compared with the vehicle's own figures.
TEST_F(EnemyVehicles, FirstFrameTakesHeightHitPointsAndPublishesSpeedAndDamage) {
    for (const char* cls : kAll) {
        SCOPED_TRACE(cls);
        // Rebuilding the level by hand gives each class a fresh one inside a single test;
        // otherwise damage and the destroyed count would carry over from the class before. The
        // framework's own TearDown matches the last SetUp.
        TearDown();
        SetUp();
        beginWith(cls);
        Vehicle v = current();
        EXPECT_EQ(v.cls, cls);
        EXPECT_TRUE(v.object->compareTag("Enemy"));
        EXPECT_FLOAT_EQ(v.health(), v.maxhealth);
        EXPECT_FLOAT_EQ(bar().max, v.maxhealth);
        EXPECT_FLOAT_EQ(gm->enSpeed, v.speed);
        EXPECT_GT(gm->currentEnemyDamage(), 0);
        EXPECT_LT(v.object->position().y, -1.4f);  // on the road
    }
}

struct Ram {
    const char* cls;
    const char* figure;  // the figure that shows the reaction, "" for none
    float threshold;
};

TEST_F(EnemyVehicles, RamReactionOnlyAboveTheThresholdButEveryRamDamages) {
    // A threshold of 1000 marks a vehicle without a reaction figure. The loop then rams with 4
    // instead, which keeps the damage small, and the empty figure name skips the trigger checks.
    const Ram table[] = {{"EnCar", "Dog", 4},         {"MotorCycle", "Dog", 4},
                         {"EnPickup", "Launcher", 5}, {"EnPickupLvl3", "Launcher", 5},
                         {"En_Jeep", "", 1000},       {"En_Van", "", 1000}};
    for (const Ram& r : table) {
        SCOPED_TRACE(r.cls);
        TearDown();
        SetUp();
        beginWith(r.cls);
        Vehicle v = current();
        float threshold = r.threshold == 1000 ? 4 : r.threshold;
        // A ram of exactly the threshold must cost hit points without setting the trigger: the
        // comparison is strict.
        gm->DoOnHit(threshold);
        EXPECT_FLOAT_EQ(v.health(), v.maxhealth - threshold);
        if (*r.figure) {
            EXPECT_FALSE(animatorAt(r.figure)->getTrigger("Hit"));
        }
        frames(1);
        gm->DoOnHit(threshold + 1);
        // With threshold 4 the two rams take 4 + 5 = 9, which is 2 * 4 + 1.
        EXPECT_FLOAT_EQ(v.health(), v.maxhealth - 2 * threshold - 1);
        if (*r.figure) {
            EXPECT_TRUE(animatorAt(r.figure)->getTrigger("Hit"));
        }
        // A ram while slower than the enemy deals its negative damage: hit points go up.
        gm->DoOnHit(-3);
        // Continuing with threshold 4, the loss drops from 9 to 6, which is 2 * 4 - 2.
        EXPECT_FLOAT_EQ(v.health(), v.maxhealth - 2 * threshold + 2);
    }
}

TEST_F(EnemyVehicles, MotorcycleRamShakesTheBikeAndItsRider) {
    beginWith("MotorCycle");
    gm->DoOnHit(5);
    // The empty child name selects the animator on the vehicle itself. One ram sets differently
    // named triggers on the bike and on its rider.
    EXPECT_TRUE(animatorAt("")->getTrigger("Hit"));
    EXPECT_TRUE(animatorAt("Dog")->getTrigger("Damage"));
}

TEST_F(EnemyVehicles, LethalDamageKillsOnceAndLeavesTheBarAlone) {
    for (const char* cls : kAll) {
        SCOPED_TRACE(cls);
        TearDown();
        SetUp();
        beginWith(cls);
        Vehicle v = current();
        rg::HealthBar& hb = bar();
        eng::Animator* own = animatorAt("");
        // Leaves exactly 10 hit points, so the bar shows 10 and the next hit of 10 lands on the
        // boundary between alive and dead.
        gm->DoOnEnDamage(v.maxhealth - 10);
        EXPECT_FLOAT_EQ(hb.value, 10);
        EXPECT_TRUE(own->getTrigger("Damage"));
        // The Damage trigger has to be used up before the lethal hit, or the check after it would
        // see the one left by this hit.
        frames(1);
        gm->DoOnEnDamage(10);  // exactly what is left
        EXPECT_TRUE(v.death());
        // The lethal hit skips the ordinary damage reaction: the bar keeps its last value instead
        // of dropping to 0.
        EXPECT_FLOAT_EQ(hb.value, 10);
        EXPECT_FALSE(own->getTrigger("Damage"));
        EXPECT_EQ(gm->enemiesDestroyed(), 1);
        EXPECT_NE(gm->enemy.get(), v.object);        // the next one is already on its way
        EXPECT_TRUE(v.object->compareTag("Enemy"));  // until the death animation stops it
    }
}

TEST_F(EnemyVehicles, ABlastOnTheWreckReportsNoSecondDeath) {
    for (const char* cls : kAll) {
        SCOPED_TRACE(cls);
        TearDown();
        SetUp();
        beginWith(cls);
        Vehicle wreck = current();
        // Damage equal to the full hit points brings the wreck to exactly 0, the starting point
        // for the figures below.
        gm->DoOnEnDamage(wreck.maxhealth);
        ASSERT_TRUE(wreck.death());
        gm->DoOnDynamite(50);  // same frame: only the wreck hears it
        EXPECT_EQ(gm->enemiesDestroyed(), 1);
        // These frames let the next enemy start listening, while the wreck has not yet been
        // stopped by its animation.
        frames(10);
        gm->DoOnDynamite(5);  // the wreck and the next enemy both hear this one
        EXPECT_EQ(gm->enemiesDestroyed(), 1);
        Vehicle next = current();
        EXPECT_FLOAT_EQ(next.health(), next.maxhealth - 5);
        float wreckHealth = wreck.health();
        // From 0, the blast of 50 alone gives -50. A wreck goes on losing hit points; only the
        // report of its death is not repeated.
        EXPECT_LE(wreckHealth, -50);
        // The death animation stops it: untagged, deaf to blasts, then gone.
        run(1.0f);
        EXPECT_TRUE(wreck.object->compareTag("Untagged"));
        gm->DoOnDynamite(5);
        EXPECT_FLOAT_EQ(wreck.health(), wreckHealth);
        // The reference is taken while the wreck still exists and turns false once it is
        // destroyed. The plain pointer, and the functions in wreck that read through it, must not
        // be used after that.
        eng::Ref<eng::GameObject> gone = wreck.object;
        run(2.5f);
        EXPECT_FALSE(gone);
        EXPECT_EQ(gm->enemiesDestroyed(), 1);
    }
}

TEST_F(EnemyVehicles, EveryDamageBelowAFifthSmokesAgain) {
    for (const char* cls : {"EnCar", "MotorCycle", "En_Suv"}) {
        SCOPED_TRACE(cls);
        TearDown();
        SetUp();
        beginWith(cls);
        Vehicle v = current();
        auto* smoke = enemy()->findChild("Smoke")->getComponent<eng::ParticleSystem>();
        // With 100 hit points this would leave 20, which is not yet below a fifth; the next single
        // point crosses the line.
        gm->DoOnEnDamage(v.maxhealth * 0.8f);  // exactly a fifth left
        EXPECT_FALSE(smoke->isPlaying());
        gm->DoOnEnDamage(1);
        EXPECT_TRUE(smoke->isPlaying());
        if (std::string(cls) == "MotorCycle") {
            EXPECT_TRUE(animatorAt("Dog")->getBool("Pain"));
        }
        // Stopped by hand, so that smoke playing afterwards can only come from the next hit.
        smoke->stop();
        gm->DoOnEnDamage(0);  // even a zero hit reacts
        EXPECT_TRUE(smoke->isPlaying());
        EXPECT_FALSE(v.death());
    }
}

// beginshot is true while a cycle is ready and waiting, and false during the initial delay or
// while a cycle runs. For EnCar it is still false at 2.8 s, true at 4.8 s because the 3 s delay
// has passed out of range, and cleared by the first frame in range.
TEST_F(EnemyVehicles, FirstCycleWaitsForTheFirstFrameInRange) {
    struct Row {
        const char* cls;
        float firstCycle, cycle;
    };
    for (Row r : {Row{"EnCar", 3, 5}, Row{"MotorCycle", 5, 5}, Row{"EnPickup", 3, 8}}) {
        SCOPED_TRACE(r.cls);
        TearDown();
        SetUp();
        beginWith(r.cls);
        // Looks the component up on each call, so it reads the current enemy; whatever is neither
        // of the first two classes is taken as an EnPickup.
        auto beginshot = [&] {
            if (auto* c = enemy()->getComponent<rg::EnCar>()) return c->beginshot;
            if (auto* m = enemy()->getComponent<rg::MotorCycle>()) return m->beginshot;
            return enemy()->getComponent<rg::EnPickup>()->beginshot;
        };
        holdAt(-30, r.firstCycle - 0.2f);
        EXPECT_FALSE(beginshot());
        holdAt(-30, 2);  // delay over, still out of range: no cycle
        EXPECT_TRUE(beginshot());
        holdAt(-10, 1.0f / 60);
        EXPECT_FALSE(beginshot());  // the first frame in range started one
        holdAt(-10, r.cycle - 0.2f);
        EXPECT_FALSE(beginshot());
        // For a period of 5 s this reaches 5.1 s after the cycle began. The flag has become ready
        // and been cleared again by a new cycle; without one it would now be true.
        holdAt(-10, 0.3f);
        EXPECT_FALSE(beginshot());  // ... and the next came straight after the period
        EXPECT_EQ(gm->enemiesDestroyed(), 0);
    }
}

TEST_F(EnemyVehicles, AfterThePlayersDeathNoNewCycleStarts) {
    beginWith("EnCar");
    auto* car = enemy()->getComponent<rg::EnCar>();
    holdAt(-10, 3.1f);  // first cycle started
    gm->OnPlayerDie.raise();
    // Longer than the 5 s period, so the running cycle ends and the flag is ready again. Still
    // being in range, the car would start another cycle if stopshot did not hold it.
    holdAt(-10, 6);
    EXPECT_TRUE(car->beginshot);  // ready, but held back
    EXPECT_TRUE(car->stopshot);
}

// isFlash counts the stuns still running. Any stun's end clears stopshot, but the pose goes only
// when the count reaches 0. With 10 s stuns at 0 and 5 s, firing is released at 10 s and the pose
// at 15 s.
TEST_F(EnemyVehicles, OverlappingStunsOnTheCarClearFiringEarlyButHoldThePose) {
    for (const char* cls : {"EnCar", "MotorCycle"}) {
        SCOPED_TRACE(cls);
        TearDown();
        SetUp();
        beginWith(cls);
        Vehicle v = current();
        auto stopshot = [&] {
            if (auto* c = enemy()->getComponent<rg::EnCar>()) return c->stopshot;
            return enemy()->getComponent<rg::MotorCycle>()->stopshot;
        };
        eng::Animator* dog = animatorAt("Dog");
        gm->DoOnFlashBang(10);
        EXPECT_TRUE(stopshot());
        EXPECT_EQ(v.isFlash(), 1);
        EXPECT_TRUE(dog->getBool("FlashBang"));
        // Held out of range, so no firing cycle starts and interferes with the flags.
        holdAt(-30, 5);
        gm->DoOnFlashBang(10);
        EXPECT_EQ(v.isFlash(), 2);
        holdAt(-30, 5.1f);  // the first ends
        EXPECT_FALSE(stopshot());
        EXPECT_EQ(v.isFlash(), 1);
        EXPECT_TRUE(dog->getBool("FlashBang"));
        holdAt(-30, 5);  // the second ends
        EXPECT_EQ(v.isFlash(), 0);
        EXPECT_FALSE(dog->getBool("FlashBang"));
    }
}

TEST_F(EnemyVehicles, APickupBusyLaunchingIgnoresTheStunUntilItsAnimationAsks) {
    beginWith("EnPickup");
    auto* pickup = enemy()->getComponent<rg::EnPickup>();
    eng::Animator* launcher = animatorAt("Launcher");
    // Set by hand to put the pickup in its protected state without waiting for a real launch.
    pickup->disableFlashBang = true;
    gm->DoOnFlashBang(4);
    EXPECT_FALSE(pickup->stopshot);
    EXPECT_FALSE(launcher->getBool("FlashBang"));
    // Well above the pickup's ram threshold of 5, yet the protected launcher shows no reaction to
    // it either.
    gm->DoOnHit(9);
    EXPECT_FALSE(launcher->getTrigger("Hit"));
    holdAt(-30, 1);
    // The 4 s stun has been running unseen since the flashbang, so about 3 s are left when the
    // pose appears, and 3.1 s more outlast it.
    pickup->enableFlashBang();
    EXPECT_TRUE(launcher->getBool("FlashBang"));
    holdAt(-30, 3.1f);
    EXPECT_EQ(pickup->chassis.isFlash, 0);
    EXPECT_FALSE(launcher->getBool("FlashBang"));
    pickup->enableFlashBang();  // no stun running: nothing to show
    EXPECT_FALSE(launcher->getBool("FlashBang"));
}

TEST_F(EnemyVehicles, AGunnerDrivenVehicleHoldsItsGunnersOffWhileStunned) {
    beginWith("En_Jeep");
    auto* jeep = enemy()->getComponent<rg::En_Jeep>();
    // Range decides shotEn while no stun is running: the jeep keeps it off at 30 and turns it on
    // at 10.
    holdAt(-30, 0.5f);
    EXPECT_FALSE(jeep->shooter->shotEn);
    holdAt(-10, 0.5f);
    EXPECT_TRUE(jeep->shooter->shotEn);
    gm->DoOnFlashBang(3);
    EXPECT_FALSE(jeep->shooter->shotEn);
    holdAt(-10, 1.5f);
    gm->DoOnFlashBang(3);  // overlapping
    EXPECT_EQ(jeep->chassis.isFlash, 2);
    // The stuns of 3 s began at 0 and 1.5 s. At 3.1 s the first is over and one remains; at 4.6 s
    // both are.
    holdAt(-10, 1.6f);
    EXPECT_EQ(jeep->chassis.isFlash, 1);
    EXPECT_TRUE(jeep->shooter->shotEn);  // the gunner's own first stun has ended: it fires again
    holdAt(-10, 1.5f);
    EXPECT_EQ(jeep->chassis.isFlash, 0);
    EXPECT_TRUE(jeep->shooter->shotEn);  // enabled again on the next frame in range
    gm->OnPlayerDie.raise();
    EXPECT_FALSE(jeep->shooter->shotEn);
    // The death event clears shotEn at once, but the jeep's next frame in range sets it again.
    holdAt(-10, 1.0f / 60);
    EXPECT_TRUE(jeep->shooter->shotEn);
}

TEST_F(EnemyVehicles, AWreckInRangeLeavesTheRangeToTheNextEnemy) {
    // Must be set before beginWith, which starts the level with this number of vehicles.
    enemies = 3;
    beginWith("EnCar");
    leveltest::EventCounter& enters = *gm->gameObject().addComponent<leveltest::EventCounter>();
    leveltest::EventCounter& exits = *gm->gameObject().addComponent<leveltest::EventCounter>();
    gm->OnEnemyEnter.add(&enters, &leveltest::EventCounter::hit);
    gm->OnEnemyExit.add(&exits, &leveltest::EventCounter::hit);
    holdAt(-10, 0.2f);
    EXPECT_EQ(enters.calls, 1);  // one change, one report
    // Kept before the kill, because enemy() gives the next vehicle afterwards.
    eng::GameObject* wreck = enemy();
    gm->DoOnEnDamage(1000);
    // Twenty frames are a third of a second, within the wreck's lifetime, so the pointer stays
    // valid. Holding it 5 away would raise a second enter report if wrecks still reported their
    // range.
    for (int i = 0; i < 20; ++i) {
        wreck->setPosition({gm->PlayerObj->position().x - 5, wreck->position().y, 0});
        frames(1);
    }
    // Only the next enemy, far ahead, reports: it is out of range, once; the shot block follows.
    EXPECT_EQ(enters.calls, 1);
    EXPECT_EQ(exits.calls, 1);
    EXPECT_EQ(player().actionBlock, 1);
}

}  // namespace
}  // namespace enemytest
