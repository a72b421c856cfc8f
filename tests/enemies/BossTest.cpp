// The three bosses: their templates over the kinds' behaviours, and each one's fight in its own
// world through the real "GamePlay" scene and frame, the boss sent by the launch.enemies trial.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../level/LevelScene.hpp"
#include "engine/anim/SpriteRenderer.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Trace.hpp"
#include "game/enemies/EnPickupLvl3.hpp"
#include "game/enemies/EnPickup_Shooter.hpp"
#include "game/enemies/En_Suv.hpp"
#include "game/enemies/En_Van.hpp"
#include "game/level/GameplayManager.hpp"

namespace {

struct Boss {
    const char* name;
    const char* kind;                  // the kind whose behaviour it drives by
    int level;                         // the last level of its world
    std::map<std::string, int> burst;  // projectile: how many each firing of its gunner sends
};

const std::vector<Boss> kBosses = {
    {"WarRig", "En_Van", 30, {{"En_ShotgunBullet", 3}, {"VanGrenade", 2}}},
    {"HalfTrack", "EnPickupLvl3", 60, {{"PickupRocket", 2}, {"En_Bullet", 3}}},
    {"Limousine", "En_Suv", 90, {{"En_Bullet", 2}}},
};

std::string pathOf(const Boss& b) {
    return std::string("templates/bosses/") + b.name + ".json";
}

const eng::Behaviour* kindOn(const eng::GameObject& root, const std::string& kind) {
    if (kind == "En_Van") return root.getComponent<rg::En_Van>();
    if (kind == "EnPickupLvl3") return root.getComponent<rg::EnPickupLvl3>();
    return root.getComponent<rg::En_Suv>();
}

float maxhealthOf(const eng::GameObject& root, const std::string& kind) {
    if (kind == "En_Van") return root.getComponent<rg::En_Van>()->chassis.maxhealth;
    if (kind == "EnPickupLvl3") return root.getComponent<rg::EnPickupLvl3>()->chassis.maxhealth;
    return root.getComponent<rg::En_Suv>()->chassis.maxhealth;
}

// Every sprite of a boss is drawn, its body its own, its bar marked and larger than a kind's.
TEST(Bosses, TemplatesDriveByTheirKindWithTheirOwnBodyAndAMarkedBar) {
    leveltest::LevelScene scene(1);
    for (const Boss& b : kBosses) {
        SCOPED_TRACE(b.name);
        auto boss = scene.game().assets().load<eng::Template>(pathOf(b));
        auto kind =
            scene.game().assets().load<eng::Template>(std::string("templates/enemies/") + b.kind + ".json");
        ASSERT_TRUE(boss && boss->root());
        const eng::GameObject& root = *boss->root();
        EXPECT_EQ(root.name(), b.name);
        EXPECT_EQ(root.tag(), "Enemy");
        ASSERT_NE(kindOn(root, b.kind), nullptr);

        int drawn = 0;
        std::function<void(const eng::GameObject&)> walk = [&](const eng::GameObject& o) {
            if (auto* r = o.getComponent<eng::SpriteRenderer>()) {
                EXPECT_TRUE(r->sprite && r->sprite->width > 0) << o.name() << " has no sprite";
                ++drawn;
            }
            for (int i = 0; i < o.childCount(); ++i) walk(*o.child(i));
        };
        walk(root);
        EXPECT_GT(drawn, 8);
        const eng::GameObject* hull = root.findChild("Hull");
        ASSERT_NE(hull, nullptr);
        EXPECT_EQ(hull->getComponent<eng::SpriteRenderer>()->sprite.path().rfind("sprites/bosses/", 0), 0u);
        // Larger than the kind it drives like.
        const eng::GameObject* kindHull = kind->root()->findChild("Hull");
        EXPECT_GT(hull->getComponent<eng::SpriteRenderer>()->drawSize().x,
                  kindHull->getComponent<eng::SpriteRenderer>()->drawSize().x * 1.3f);
        const eng::GameObject* bar = root.findChild("HealthBar");
        ASSERT_NE(bar, nullptr);
        EXPECT_NE(bar->findChild("Badge"), nullptr);
        EXPECT_GT(bar->localScale().x, 1.5f);
    }
}

// Bursts of one projectile in time order: shots less than 0.6 s apart belong to one firing.
std::vector<int> bursts(const std::vector<double>& times) {
    std::vector<int> out;
    double last = -10;
    for (double t : times) {
        if (t - last > 0.6) out.push_back(0);
        ++out.back();
        last = t;
    }
    return out;
}

// Level `level` from a fresh save, sending only the enemy at `path` (the launch.enemies trial).
leveltest::TracedLevel trial(int level, std::string path) {
    return leveltest::TracedLevel(level, 1, [path](eng::Game& g) {
        leveltest::savedStart(g, {});
        g.settings().setJson("launch.enemies", path);
    });
}

// Each boss comes at the end of its world, fires its bursts at the car, falls and the level is won.
TEST(Bosses, EachBossFightsInItsWorldFallsAndTheLevelIsWon) {
    for (const Boss& b : kBosses) {
        SCOPED_TRACE(b.name);
        leveltest::TracedLevel t = trial(b.level, pathOf(b));
        t.run(2);
        ASSERT_EQ(t.level().enemyCount(), 1);
        auto spawn = t.trace->named("enemySpawn");
        ASSERT_EQ(spawn.size(), 1u);
        EXPECT_EQ(spawn[0]["kind"], b.name);

        // Twenty seconds alongside the car, made too strong to wreck so the whole pattern shows.
        eng::Ref<eng::GameObject> boss = t.level().enemy;
        ASSERT_TRUE(boss);
        t.level().MaxHP = t.level().CurrentHP = 1000000;
        for (int i = 0; i < 60 * 20; ++i) {
            float x = t.level().PlayerObj->position().x;
            boss->setPosition({x - 8, boss->position().y, 0});
            t.run(1);
        }
        std::map<std::string, std::vector<double>> fired;
        for (const auto& e : t.trace->named("enemyShot")) {
            EXPECT_EQ(e["kind"], b.name);
            fired[e["projectile"].get<std::string>()].push_back(e["t"].get<double>());
        }
        EXPECT_EQ(fired.size(), b.burst.size());
        for (const auto& [projectile, size] : b.burst) {
            std::vector<int> seen = bursts(fired[projectile]);
            ASSERT_GE(seen.size(), 3u) << projectile;
            seen.pop_back();  // the last may be cut by the end of the window
            for (int n : seen) EXPECT_EQ(n, size) << projectile;
        }
        EXPECT_GT(t.trace->count("playerHit"), 0u);
        EXPECT_LT(t.level().CurrentHP, 1000000);

        float maxhealth = maxhealthOf(*boss, b.kind);
        ASSERT_GT(maxhealth, 1000);
        // Its hit points come off in tenths; the last one wrecks it and ends the level won.
        ASSERT_FALSE(t.level().endStarted());
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(t.trace->count("enemyDie"), 0u) << "down after " << i << " tenths";
            t.level().DoOnEnDamage(maxhealth / 10 + 1);
            t.run(3);
        }
        auto died = t.trace->named("enemyDie");
        ASSERT_EQ(died.size(), 1u);
        EXPECT_EQ(died[0]["kind"], b.name);
        t.run(60 * 6);
        auto end = t.trace->named("levelEnd");
        ASSERT_EQ(end.size(), 1u);
        EXPECT_EQ(end[0]["result"], "won");
    }
}

// At the car's cruise the war rig and the limousine pull away (so keeping up takes the accelerator)
// and the half-track holds its distance, where the kinds they drive like close in or hold.
TEST(Bosses, TheWarRigAndTheLimousineOutrunTheCarsCruise) {
    struct Case {
        const char* path;
        int level;
        int sign;  // of the change in the gap over ten seconds at cruise
    };
    const Case cases[] = {{"templates/bosses/WarRig.json", 30, 1},
                          {"templates/bosses/Limousine.json", 90, 1},
                          {"templates/bosses/HalfTrack.json", 60, 0},
                          {"templates/enemies/En_Van.json", 30, -1},
                          {"templates/enemies/En_Suv.json", 90, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        leveltest::TracedLevel t = trial(c.level, c.path);
        t.run(2);
        eng::Ref<eng::GameObject> boss = t.level().enemy;
        ASSERT_TRUE(boss);
        auto gap = [&] { return t.level().PlayerObj->position().x - boss->position().x; };
        float before = gap();
        t.run(60 * 10);
        ASSERT_TRUE(boss);
        float change = gap() - before;
        if (c.sign == 0)
            EXPECT_NEAR(change, 0, 0.5f);
        else
            EXPECT_GT(change * float(c.sign), 4.f) << change;
    }
}

// The rifleman's bullets deal the damage his own template gives him: the armed pickup's light
// rifle, the half-track's heavier one.
TEST(Bosses, TheRiflemanHitsAsHardAsHisTemplateSays) {
    struct Case {
        const char* path;
        int level;
        int damage;
    };
    const Case cases[] = {{"templates/enemies/EnPickupLvl3.json", 32, 4},
                          {"templates/bosses/HalfTrack.json", 60, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        leveltest::TracedLevel t = trial(c.level, c.path);
        t.run(2);
        eng::Ref<eng::GameObject> enemy = t.level().enemy;
        ASSERT_TRUE(enemy);
        const eng::GameObject* shooter = enemy->findChild("Shooter");
        ASSERT_NE(shooter, nullptr);
        ASSERT_EQ(shooter->getComponent<rg::EnPickup_Shooter>()->dmg, c.damage);
        // He fires at any distance: far enough ahead that nothing else reaches the car.
        t.level().MaxHP = t.level().CurrentHP = 1000000;
        for (int i = 0; i < 60 * 12; ++i) {
            enemy->setPosition({t.level().PlayerObj->position().x - 30, enemy->position().y, 0});
            t.run(1);
        }
        int bullets = 0;
        for (const auto& e : t.trace->named("playerHit")) {
            if (e["source"] != "bullet") continue;
            ++bullets;
            EXPECT_EQ(e["amount"], c.damage);
        }
        EXPECT_GT(bullets, 2);
    }
}

// A trial naming a template that does not load leaves the level its own enemies.
TEST(Bosses, ATrialOfAMissingTemplateKeepsTheLevelsEnemies) {
    leveltest::TracedLevel own(30, 1, [](eng::Game& g) { leveltest::savedStart(g, {}); });
    leveltest::TracedLevel bad = trial(30, "templates/bosses/Nowhere.json");
    own.run(2);
    bad.run(2);
    EXPECT_GT(own.level().enemyCount(), 1);
    EXPECT_EQ(bad.level().enemyCount(), own.level().enemyCount());
    EXPECT_EQ(bad.trace->named("enemySpawn")[0]["kind"], own.trace->named("enemySpawn")[0]["kind"]);
}

}  // namespace
