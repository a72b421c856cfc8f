/*
 * Runs one enemy template in the headless level and lets tests read the vehicle without knowing
 * its class. Call beginWith first, since the other helpers work on the enemy it starts; each asks
 * for the current enemy anew on every call.
 */
#include "EnemyFixture.hpp"

#include "game/enemies/EnCar.hpp"
#include "game/enemies/EnPickup.hpp"
#include "game/enemies/EnPickupLvl3.hpp"
#include "game/enemies/En_Jeep.hpp"
#include "game/enemies/En_Suv.hpp"
#include "game/enemies/En_Van.hpp"
#include "game/enemies/MotorCycle.hpp"

namespace enemytest {

namespace {
template <class V>
bool probe(eng::GameObject* o, Vehicle& out) {
    V* v = o->getComponent<V>();
    if (!v) return false;
    // The closures read through the component, so they show later damage but must not outlive it;
    // maxhealth and speed are copies taken now.
    out.health = [v] { return v->chassis.health; };
    out.death = [v] { return v->chassis.death; };
    out.isFlash = [v] { return v->chassis.isFlash; };
    out.stopMoving = [v] { v->stopMoving(); };
    out.maxhealth = v->chassis.maxhealth;
    out.speed = v->chassis.speed;
    return true;
}
}  // namespace

void EnemyFixture::beginWith(const std::string& cls) {
    enemyPrefab = game->assets().load<eng::Template>("templates/enemies/" + cls + ".json");
    begin();
    frames(2);  // the car's and the enemy's first frames
}

Vehicle EnemyFixture::current() {
    Vehicle v;
    v.object = enemy();
    // With no enemy the functions stay empty and calling one throws, so check object first.
    if (!v.object) return v;
    v.cls = v.object->name();
    bool found = probe<rg::EnCar>(v.object, v) || probe<rg::MotorCycle>(v.object, v) ||
                 probe<rg::EnPickup>(v.object, v) || probe<rg::EnPickupLvl3>(v.object, v) ||
                 probe<rg::En_Jeep>(v.object, v) || probe<rg::En_Suv>(v.object, v) ||
                 probe<rg::En_Van>(v.object, v);
    EXPECT_TRUE(found) << v.cls;
    return v;
}

void EnemyFixture::holdAt(float dx, float seconds) {
    // Adding a half rounds to the nearest frame: 0.33 s gives 19.8, hence 20 frames, not 19.
    int n = int(seconds * 60 + 0.5f);
    for (int i = 0; i < n; ++i) {
        eng::Vec3 p = enemy()->position();
        // Placed again before every frame because the vehicle may drive during the step.
        enemy()->setPosition({gm->PlayerObj->position().x + dx, p.y, p.z});
        testWorld.run(1);
    }
}

eng::Animator* EnemyFixture::animatorAt(const std::string& child) {
    eng::GameObject* o = child.empty() ? enemy() : enemy()->findChild(child);
    return o ? o->getComponent<eng::Animator>() : nullptr;
}

rg::HealthBar& EnemyFixture::bar() {
    return *enemy()->findChild("HealthBar")->getComponent<rg::HealthBar>();
}

}  // namespace enemytest
