// Enemy fire reaching the player's car: bullets, shotgun blasts, grenades and rockets, cloned as the
// gunners clone them.
#include <cmath>

#include "WeaponFixture.hpp"
#include "game/enemies/En_Bullet.hpp"
#include "game/enemies/En_ShotgunBullet.hpp"
#include "game/enemies/PickupRocket.hpp"
#include "game/enemies/VanGrenade.hpp"
#include "game/weapons/Throwables.hpp"

namespace weapontest {
namespace {

constexpr float kFrame = 1.0f / 60;
const char* kBullet = "templates/projectiles/En_Bullet.json";
const char* kBlast = "templates/projectiles/En_ShotgunBullet.json";
const char* kGrenade = "templates/projectiles/VanGrenade.json";
const char* kRocket = "templates/projectiles/PickupRocket.json";

class EnemyProjectiles : public WeaponFixture {
  protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        begin();
        frames(2);  // the car has moved to its start point
        gm->setenDmg(7);
    }
    // The grenade or rocket behaviour sits on child 0 of its template's root.
    template <class T>
    T* launch(const char* path, eng::Vec3 at, float angle, eng::GameObject* parent = nullptr) {
        eng::GameObject* root = clone(path, at, parent);
        T* p = root->child(0)->getComponent<T>();
        p->angle = angle;
        return p;
    }
};

TEST_F(EnemyProjectiles, BulletsDealTheDamageCurrentWhenTheyHitOrTheirOwn) {
    struct Case {
        const char* what;
        int own;     // -1: an ordinary bullet
        bool field;  // the rifleman's way: fields set directly
        int expected;
    } cases[] = {
        {"ordinary bullet", -1, false, 12},
        {"setDmg(4)", 4, false, 4},
        {"fields set to 4", 4, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gm->setenDmg(7);
        gm->CurrentHP = gm->MaxHP;
        eng::GameObject* b = clone(kBullet, {-5, -1.4f, 0});
        auto* bullet = b->getComponent<rg::En_Bullet>();
        if (c.own >= 0 && c.field)
            bullet->spec = true, bullet->specdone = true, bullet->dmg = c.own;
        else if (c.own >= 0)
            bullet->setDmg(c.own);
        eng::Ref<eng::GameObject> alive = b;
        frames(1);
        ASSERT_TRUE(alive);
        gm->setenDmg(12);  // another enemy is current by the time it lands
        float flight = (carAt().x - -5) / bullet->speed;
        int n = until([&] { return !alive; });
        EXPECT_NEAR(n * kFrame, flight, 0.25f);
        EXPECT_EQ(gm->MaxHP - gm->CurrentHP, c.expected);
        EXPECT_EQ(lastPopUp(), std::to_string(c.expected));
        frames(30);
    }
}

TEST_F(EnemyProjectiles, ABulletAimsNearTheCarAndHitsOnceItPassesTheAimPoint) {
    for (int i = 0; i < 20; ++i) {
        gm->CurrentHP = gm->MaxHP;  // twenty hits would end the level
        eng::GameObject* b = clone(kBullet, {-4, 0.5f, 0});
        frames(1);
        auto* bullet = b->getComponent<rg::En_Bullet>();
        EXPECT_LE(std::fabs(bullet->destination.x - carAt().x), 0.2f + 1e-4f);
        EXPECT_LE(std::fabs(bullet->destination.y - carAt().y), 0.2f + 1e-4f);
        EXPECT_NEAR(bullet->dir.length(), 1, 1e-4f);
        float expected = std::atan2(bullet->dir.y, bullet->dir.x) * eng::kRadToDeg;
        EXPECT_NEAR(b->rotation(), expected, 1e-3f);
        EXPECT_LT(b->rotation(), 0);  // fired from above: pointing down
        eng::Ref<eng::GameObject> alive = b;
        const float aimX = bullet->destination.x, step = bullet->dir.x * bullet->speed * kFrame;
        float lastX = 0;
        until([&] {
            if (alive) lastX = alive->position().x;
            return !alive;
        });
        // Gone in the frame that takes it past the aim point's x.
        ASSERT_FALSE(alive);
        EXPECT_GT(lastX, aimX - step);
        EXPECT_LE(lastX, aimX + 1e-4f);
    }
}

TEST_F(EnemyProjectiles, ABulletFromBehindTheCarHitsWhenItReachesIt) {
    eng::GameObject* b = clone(kBullet, {12, -1.76f, 0});
    eng::Ref<eng::GameObject> alive = b;
    frames(1);
    EXPECT_TRUE(alive);  // flying -x, it has not reached the car yet
    int n = until([&] { return !alive; });
    EXPECT_NEAR(n * kFrame, (12 - carAt().x) / 18, 0.25f);
    EXPECT_EQ(gm->MaxHP - gm->CurrentHP, 7);
}

TEST_F(EnemyProjectiles, BlastDamageFallsTwoPerWholeUnitOfDistanceAtLaunch) {
    struct Case {
        float distance;
        int dmg;
    } cases[] = {{0.5f, 30}, {0.99f, 30}, {1, 28},  {1.5f, 28},  {7.2f, 16},
                 {14.9f, 2}, {15.5f, 0},  {16, -2}, {20.5f, -10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        gm->CurrentHP = gm->MaxHP;
        eng::Vec3 car = carAt();
        eng::GameObject* b = clone(kBlast, {car.x - c.distance, car.y, 0});
        auto* blast = b->getComponent<rg::En_ShotgunBullet>();
        eng::Ref<eng::GameObject> alive = b;
        frames(1);
        EXPECT_EQ(blast->dmg, c.dmg);
        EXPECT_EQ(gm->CurrentHP, gm->MaxHP);  // nothing until the animation ends
        int n = until([&] { return !alive; });
        EXPECT_LT(n, 30);
        // The controller passes a negative amount on as no damage at all (it never heals).
        EXPECT_EQ(gm->MaxHP - gm->CurrentHP, std::max(c.dmg, 0));
        frames(20);
    }
    // Pointed at the car: from below-left it turns up.
    eng::Vec3 car = carAt();
    eng::GameObject* b = clone(kBlast, {car.x - 3, car.y - 3, 0});
    frames(1);
    EXPECT_NEAR(b->rotation(), 45, 1e-3f);
}

TEST_F(EnemyProjectiles, HitsWhileShieldedOrDeadChangeNothingButStillEndTheProjectile) {
    for (const char* state : {"shield", "dead"}) {
        for (const char* kind : {kBullet, kBlast, kGrenade}) {
            SCOPED_TRACE(std::string(state) + " " + kind);
            gm->takeShield(std::string(state) == "shield");
            gm->playerisDead = std::string(state) == "dead";
            int hp = gm->CurrentHP;
            int pops = popUps();
            eng::Vec3 car = carAt();
            eng::GameObject* o = clone(kind, {car.x - 4, car.y + 1, 0});
            eng::Ref<eng::GameObject> root = o;
            eng::Ref<rg::VanGrenade> grenade =
                o->childCount() ? o->child(0)->getComponent<rg::VanGrenade>() : nullptr;
            if (grenade) grenade->angle = 30;
            until([&] { return !root || (grenade && grenade->stop); }, 240);
            EXPECT_EQ(gm->CurrentHP, hp);
            EXPECT_EQ(popUps(), pops);
            if (grenade) {
                EXPECT_LT(std::fabs(grenade->gameObject().position().x - car.x), 2);  // exploded on the car
            } else {
                EXPECT_FALSE(root);
            }
            frames(90);
        }
    }
}

// Where an arc comes back down through its launch height, against where the car was at launch.
struct Arc {
    float startX;  // relative to the car
    float angle;
    float aimX;  // where it should cross back, relative to the car
};

TEST_F(EnemyProjectiles, GrenadeArcsComeBackDownWhereTheCarWas) {
    const Arc arcs[] = {
        {-12, 45, 0},     {-6, 45, 0}, {-10, 30, 0},
        {-3, 60, 0},      {0, 45, 1},  // launched at the car: aimed one unit ahead
        {2.5f, 45, 3.5f},              // behind it: the same, from where it is
    };
    for (const Arc& a : arcs) {
        SCOPED_TRACE(testing::Message() << a.startX << " at " << a.angle);
        eng::Vec3 car = carAt();
        const float y0 = 2;  // above the car, so it crosses back before reaching it
        auto* g = launch<rg::VanGrenade>(kGrenade, {car.x + a.startX, y0, 0}, a.angle);
        eng::Ref<eng::GameObject> alive = &g->gameObject();
        frames(1);
        ASSERT_TRUE(std::isfinite(g->vx) && std::isfinite(g->vy) && std::isfinite(g->m));
        float dist = std::max(-a.startX, 1.0f);
        EXPECT_NEAR(g->dist, dist, 1e-4f);
        float peak = y0, crossX = NAN;
        int n = 1;
        eng::Vec3 prev = g->gameObject().position();
        for (; n < 600 && alive; ++n) {
            frames(1);
            eng::Vec3 p = g->gameObject().position();
            peak = std::max(peak, p.y);
            if (g->vy < 0 && p.y < y0) {
                crossX = prev.x + (p.x - prev.x) * (prev.y - y0) / (prev.y - p.y);
                break;
            }
            prev = p;
        }
        // Moving before the pull is applied brings it back one frame's step late at most.
        EXPECT_NEAR(crossX, car.x + a.aimX, g->vx * kFrame + 1e-3f);
        EXPECT_NEAR(n * kFrame, dist / 10, 2 * kFrame);
        float rise = std::tan(a.angle * 3.14159f / 180) * 10;
        EXPECT_NEAR(peak - y0, dist * rise / 10 / 4, rise * kFrame);  // overshoots by up to a frame's rise
        // It spins half a turn a second while it flies (n + 1 frames so far).
        EXPECT_NEAR(g->gameObject().localRotation(), 180 * (n + 1) * kFrame, 0.5f);
        game->destroy(g->gameObject().parent());
        frames(1);
    }
}

TEST_F(EnemyProjectiles, RocketArcsComeBackDownWhereTheCarWasTurning120Degrees) {
    eng::GameObject* vehicle = game->createObject("Vehicle");
    vehicle->setLocalPosition({-20, -1.76f, 0});
    const Arc arcs[] = {{-12, 55, 0}, {-7, 55, 0}, {-10, 40, 0}, {0, 55, 1}, {1.5f, 55, 2.5f}};
    for (const Arc& a : arcs) {
        SCOPED_TRACE(testing::Message() << a.startX << " at " << a.angle);
        eng::Vec3 car = carAt();
        const float y0 = 2;
        auto* r = launch<rg::PickupRocket>(kRocket, {car.x + a.startX, y0, 0}, a.angle, vehicle);
        eng::Ref<eng::GameObject> alive = &r->gameObject();
        frames(1);
        ASSERT_TRUE(std::isfinite(r->vy) && std::isfinite(r->m) && std::isfinite(r->mr));
        EXPECT_NEAR(r->dist, std::max(-a.startX, 1.0f), 1e-4f);
        float crossX = NAN;
        int n = 1;
        eng::Vec3 prev = r->gameObject().position();
        float prevTurn = r->gameObject().localRotation(), crossTurn = NAN;
        for (; n < 600 && alive; ++n) {
            frames(1);
            eng::Vec3 p = r->gameObject().position();
            float turn = r->gameObject().localRotation();
            if (r->vy < 0 && p.y < y0) {
                float f = (prev.y - y0) / (prev.y - p.y);
                crossX = prev.x + (p.x - prev.x) * f;
                crossTurn = prevTurn + (turn - prevTurn) * f;
                break;
            }
            prev = p;
            prevTurn = turn;
        }
        EXPECT_NEAR(crossX, car.x + a.aimX, r->vx * kFrame + 1e-3f);
        // Turned by 120 degrees clockwise over the time it took (a frame's turn late, like its path).
        EXPECT_NEAR(crossTurn, -120, std::fabs(r->mr) * kFrame + 0.01f);
        game->destroy(r->gameObject().parent());
        frames(1);
    }
}

TEST_F(EnemyProjectiles, ARocketThroughTheCarHitsOnceAndExplodesOnTheGround) {
    eng::GameObject* vehicle = game->createObject("Vehicle");
    eng::Vec3 car = carAt();
    auto* r = launch<rg::PickupRocket>(kRocket, {car.x - 7, car.y + 0.8f, 0}, 55, vehicle);
    eng::Ref<eng::GameObject> root = r->gameObject().parent();
    eng::Ref<eng::GameObject> rocket = &r->gameObject();
    float lastX = 0;
    until([&] {
        if (rocket) lastX = rocket->position().x;
        return !rocket;
    });
    EXPECT_EQ(gm->MaxHP - gm->CurrentHP, 7);  // one contact, one hit
    EXPECT_FALSE(root);                       // the root goes with it
    EXPECT_GT(lastX, car.x);                  // it flew on through the car
    eng::GameObject* boom = nullptr;
    for (auto* o : game->rootObjects())
        if (o->name() == "RocketExplosion") boom = o;
    ASSERT_NE(boom, nullptr);
    EXPECT_NEAR(boom->position().y, -3.24f, 1e-4f);
    EXPECT_NEAR(boom->position().x, lastX, 0.2f);
    frames(1);
    EXPECT_EQ(camera->currentStateName(), "Shake");
    eng::Ref<eng::GameObject> effect = boom;
    run(0.9f);
    EXPECT_TRUE(effect);
    run(0.2f);
    EXPECT_FALSE(effect);  // one second on the road
}

TEST_F(EnemyProjectiles, AGrenadeOnTheCarExplodesWhereItIsAndAGroundBlastBesideItStillHurts) {
    eng::Vec3 car = carAt();
    // Thrown onto the car: damage once, the grenade stops where it touched.
    auto* g = launch<rg::VanGrenade>(kGrenade, {car.x - 6, car.y + 1.2f, 0}, 30);
    until([&] { return g->stop; }, 120);
    ASSERT_TRUE(g->stop);
    eng::Vec3 at = g->gameObject().position();
    EXPECT_GT(at.y, rg::VanGrenade::kGroundY);
    EXPECT_EQ(gm->MaxHP - gm->CurrentHP, 7);
    frames(10);
    EXPECT_EQ(g->gameObject().position().x, at.x);
    EXPECT_TRUE(g->getComponent<eng::AudioSource>()->isPlaying());
    eng::Ref<eng::GameObject> root = g->gameObject().parent();
    until([&] { return !root; }, 120);
    EXPECT_FALSE(root);  // destroObj took the root too
    EXPECT_EQ(gm->MaxHP - gm->CurrentHP, 7);

    struct Case {
        float dx;  // from the car's centre, where it lands
        int damage;
    } cases[] = {{0.5f, 7}, {1.8f, 7}, {5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        gm->CurrentHP = gm->MaxHP;
        // Dropped just above the ground: the blast on the road catches what is near it.
        auto* low =
            launch<rg::VanGrenade>(kGrenade, {car.x + c.dx, rg::VanGrenade::kGroundY + 0.02f, 0}, -10);
        eng::Ref<eng::GameObject> lowRoot = low->gameObject().parent();
        until([&] { return low->stop; }, 60);
        // Gone off in the frame it crossed the ground line, and stays there.
        float y = low->gameObject().position().y;
        EXPECT_LT(y, rg::VanGrenade::kGroundY);
        EXPECT_GT(y, rg::VanGrenade::kGroundY - 0.1f);
        until([&] { return !lowRoot; }, 240);
        EXPECT_EQ(gm->MaxHP - gm->CurrentHP, c.damage);
    }
}

TEST_F(EnemyProjectiles, AnEnemyDeathRemovesEveryProjectileAndTheRaiseStillReachesEveryone) {
    eng::GameObject* vehicle = game->createObject("Vehicle");
    eng::Vec3 car = carAt();
    std::vector<eng::Ref<eng::GameObject>> gone;
    for (int i = 0; i < 3; ++i) gone.push_back(clone(kBullet, {car.x - 12 - i, 0, 0}));
    gone.push_back(clone(kBlast, {car.x - 5, car.y, 0}));
    eng::GameObject* grenadeRoot = clone(kGrenade, {car.x - 12, 0, 0});
    eng::GameObject* rocketRoot = clone(kRocket, {car.x - 12, 0, 0}, vehicle);
    gone.push_back(grenadeRoot->child(0));
    gone.push_back(rocketRoot->child(0));
    eng::Ref<eng::GameObject> keepGrenadeRoot = grenadeRoot, keepRocketRoot = rocketRoot;
    auto* throwable = clone("templates/weapons/Dynamite.json", {car.x, 0, 0})->getComponent<rg::Throwables>();
    frames(1);  // everyone subscribes on the first frame
    auto* listener = game->createObject("Listener")->addComponent<leveltest::EventCounter>();
    gm->OnEnDie.add(listener, &leveltest::EventCounter::hit);

    gm->DoOnEnDie();
    for (size_t i = 0; i < gone.size(); ++i) EXPECT_FALSE(gone[i]) << i;
    EXPECT_EQ(listener->calls, 1);
    EXPECT_TRUE(throwable->missed);
    frames(2);
    EXPECT_FALSE(keepGrenadeRoot);  // the whole clones go, not only the projectiles in them
    EXPECT_FALSE(keepRocketRoot);
    EXPECT_EQ(gm->CurrentHP, gm->MaxHP);
    // A second death finds nothing of them subscribed.
    gm->DoOnEnDie();
    EXPECT_EQ(listener->calls, 2);
}

TEST_F(EnemyProjectiles, NothingMovesWhilePaused) {
    eng::GameObject* vehicle = game->createObject("Vehicle");
    eng::Vec3 car = carAt();
    eng::GameObject* objects[] = {clone(kBullet, {car.x - 10, 0, 0}),
                                  clone(kGrenade, {car.x - 10, 0, 0})->child(0),
                                  clone(kRocket, {car.x - 10, 0, 0}, vehicle)->child(0)};
    frames(2);
    game->time().timeScale = 0;
    eng::Vec3 before[3];
    for (int i = 0; i < 3; ++i) before[i] = objects[i]->position();
    frames(60);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(objects[i]->position().x, before[i].x) << i;
        EXPECT_EQ(objects[i]->position().y, before[i].y) << i;
    }
    game->time().timeScale = 1;
    frames(1);
    for (int i = 0; i < 3; ++i) EXPECT_NE(objects[i]->position().x, before[i].x) << i;
}

}  // namespace
}  // namespace weapontest
