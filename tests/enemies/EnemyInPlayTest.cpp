// Enemy vehicles in the real "GamePlay" scene and the real frame: wrecks, overlapping stuns and a
// launch cut short, judged by the trace (rams, range reports, stuns, projectiles fired).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "../level/LevelScene.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/Trace.hpp"
#include "game/bot/AutoPlayer.hpp"
#include "game/enemies/EnPickup.hpp"
#include "game/enemies/En_Bullet.hpp"
#include "game/level/GameplayManager.hpp"

namespace {

using Events = std::vector<nlohmann::json>;

void autoplay(eng::Game& g) {
    g.system<rg::AutoPlayer>().enable();
}

// Projectiles of one kind fired in [from, to) seconds of the level.
int shotsBetween(const eng::Trace::Capture& cap, const std::string& kind, double from, double to) {
    int n = 0;
    for (const auto& e : cap.named("enemyShot")) {
        double t = e["t"];
        if (e["kind"] == kind && t >= from && t < to) ++n;
    }
    return n;
}

// The level's own car is kept out of range, so it neither fires nor ends the level, while the kind
// under test is kept in range; the shield keeps the player's car alive through the barrage.
struct Arena {
    leveltest::LevelScene scene{1, 1};
    eng::Trace::Capture cap{scene.game().trace()};
    eng::Ref<eng::GameObject> levelCar, subject;
    float subjectGap = -8;

    explicit Arena(const std::string& kind) {
        scene.run(2);
        levelCar = scene.controller().enemy;
        subject = scene.clone("templates/enemies/" + kind + ".json", {-30, -1.7f, 0});
        scene.controller().takeShield(true);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            float x = scene.controller().PlayerObj->position().x;
            if (levelCar) levelCar->setPosition({x - 30, levelCar->position().y, 0});
            if (subject) subject->setPosition({x + subjectGap, subject->position().y, 0});
            scene.game().tick(1.0f / 60);
        }
    }
    // A throwable as the player's gunner releases it, above the car.
    void thrown(const char* which) {
        eng::Vec3 at = scene.controller().PlayerObj->position();
        scene.clone(std::string("templates/weapons/") + which + ".json", {at.x, at.y + 1.5f, 0});
    }
    // Runs until the subject reports a stun of this cause; its time, or a failure.
    double untilStun(const std::string& kind, const char* cause, int limit = 600) {
        size_t seen = stuns(kind, cause).size();
        for (int i = 0; i < limit; ++i) {
            run(1);
            auto now = stuns(kind, cause);
            if (now.size() > seen) return now.back()["t"];
        }
        ADD_FAILURE() << "no " << cause << " stun on " << kind;
        return -1;
    }
    Events stuns(const std::string& kind, const char* cause) const {
        Events out;
        for (const auto& e : cap.named("stun"))
            if (e["kind"] == kind && e["cause"] == cause) out.push_back(e);
        return out;
    }
};

TEST(EnemiesInPlay, AWreckNeitherRamsTheCarNorReportsItsRange) {
    for (int level : {3, 5}) {
        SCOPED_TRACE(level);
        leveltest::LevelScene scene(level, 1, autoplay, "wreck" + std::to_string(level));
        eng::Trace::Capture cap(scene.game().trace());
        eng::Game& game = scene.game();
        std::vector<std::string> wrong;
        for (int frame = 0; frame < 60 * 600 && !game.quitRequested(); ++frame) {
            size_t rams = cap.count("ram");
            game.tick(1.0f / 60);
            rg::GameplayManager& m = scene.controller();
            // A ram is the car touching the current enemy, never a wreck far behind it.
            if (cap.count("ram") > rams && m.enemy && m.PlayerObj &&
                std::abs(m.enemy->position().x - m.PlayerObj->position().x) > 10)
                wrong.push_back("ram at frame " + std::to_string(frame) + " with the enemy far ahead");
        }
        ASSERT_GE(cap.count("enemyDie"), 2u);
        // Range changes come from the living enemy, and not frame after frame.
        std::set<std::string> dead;
        int64_t lastChange = -10;
        for (const auto& e : cap.events()) {
            const std::string event = e["event"];
            if (event == "enemyDie") dead.insert(e["kind"].get<std::string>());
            if (event == "enemySpawn") dead.erase(e["kind"].get<std::string>());
            if (event != "enemyEnter" && event != "enemyExit") continue;
            int64_t frame = e["frame"];
            if (dead.count(e["kind"].get<std::string>())) wrong.push_back("from a wreck: " + e.dump());
            if (frame - lastChange <= 1) wrong.push_back("flapping: " + e.dump());
            lastChange = frame;
        }
        EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong, the first: " << wrong.front();
    }
}

TEST(EnemiesInPlay, OverlappingFlashbangsLetTheGunnersFireAtTheFirstEnd) {
    for (const char* kind :
         {"EnCar", "MotorCycle", "EnPickup", "EnPickupLvl3", "En_Jeep", "En_Suv", "En_Van"}) {
        SCOPED_TRACE(kind);
        Arena a(kind);
        a.run(4 * 60);
        a.thrown("FlashBang");
        double first = a.untilStun(kind, "flashbang");
        a.run(5 * 60);
        a.thrown("FlashBang");
        double second = a.untilStun(kind, "flashbang");
        ASSERT_GT(second - first, 5.5);
        a.run(12 * 60);
        auto stuns = a.stuns(kind, "flashbang");
        ASSERT_EQ(stuns.back()["seconds"], 10);
        double end1 = first + 10, end2 = second + 10;
        // Held while the first stun runs, firing again once it is over though the pose stays.
        EXPECT_EQ(shotsBetween(a.cap, kind, first, end1), 0);
        EXPECT_GE(shotsBetween(a.cap, kind, end1, end2), 1);
    }
}

TEST(EnemiesInPlay, ALaunchCutShortByABlastLeavesThePickupStunnable) {
    // Where the blast falls is the same in both runs; the first finds its frame.
    int64_t blastFrame = 0;
    {
        Arena a("EnPickup");
        a.subjectGap = -30;
        a.run(5 * 60);
        a.thrown("Dynamite");
        a.untilStun("EnPickup", "dynamite");
        blastFrame = a.stuns("EnPickup", "dynamite").back()["frame"];
    }
    Arena a("EnPickup");
    auto* pickup = a.subject->getComponent<rg::EnPickup>();
    a.subjectGap = -30;
    a.run(5 * 60);
    a.thrown("Dynamite");
    a.run(int(blastFrame - 7 - int64_t(a.scene.game().time().frameCount)));
    a.subjectGap = -8;  // in range: the launch starts now and the blast comes in the middle of it
    a.run(5);
    ASSERT_TRUE(pickup->disableFlashBang);
    double blast = a.untilStun("EnPickup", "dynamite", 10);
    a.run(30);
    a.thrown("FlashBang");
    double stun = a.untilStun("EnPickup", "flashbang");
    a.run(11 * 60);
    // The next launch falls inside the stun: it waits for the stun's end.
    ASSERT_LT(blast + 8, stun + 10);
    EXPECT_EQ(shotsBetween(a.cap, "EnPickup", stun, stun + 10), 0);
    EXPECT_GE(shotsBetween(a.cap, "EnPickup", stun + 10, stun + 11), 1);
}

TEST(EnemiesInPlay, ShotsAndStunsAreTracedWithTheVehicleAndProjectile) {
    struct Row {
        const char* kind;
        std::set<std::string> projectiles;
    };
    const Row rows[] = {{"EnCar", {"En_Bullet"}},
                        {"MotorCycle", {"En_Bullet"}},
                        {"EnPickup", {"PickupRocket"}},
                        {"EnPickupLvl3", {"PickupRocket", "En_Bullet"}},
                        {"En_Jeep", {"En_Bullet"}},
                        {"En_Suv", {"En_Bullet"}},
                        {"En_Van", {"En_ShotgunBullet", "VanGrenade"}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        Arena a(r.kind);
        a.run(12 * 60);
        std::set<std::string> fired;
        for (const auto& e : a.cap.named("enemyShot"))
            if (e["kind"] == r.kind) fired.insert(e["projectile"].get<std::string>());
        EXPECT_EQ(fired, r.projectiles);
        a.thrown("Dynamite");
        a.untilStun(r.kind, "dynamite");
        EXPECT_EQ(a.stuns(r.kind, "dynamite").back()["seconds"], 0);
    }
}

}  // namespace

// An enemy's death removes its grenades and rockets whole, container and all, so none pile up.
TEST(EnemiesInPlay, ADeathRemovesGrenadesAndRocketsWhole) {
    leveltest::TracedLevel t(5, 1, [](eng::Game& g) { leveltest::savedStart(g, {}); });
    ASSERT_TRUE(t.untilEnemyEnters());
    eng::GameObject* enemy = t.game().findWithTag("Enemy");
    t.scene.clone("templates/projectiles/VanGrenade.json", enemy->position());
    t.scene.clone("templates/projectiles/PickupRocket.json", enemy->position(), enemy);
    t.run(1);
    auto count = [&](const std::string& name) {
        int n = 0;
        for (eng::GameObject* root : t.game().rootObjects()) n += root->name() == name;
        for (eng::GameObject* c : enemy->children()) n += c->name() == name;
        return n;
    };
    ASSERT_EQ(count("VanGrenade"), 1);
    ASSERT_EQ(count("PickupRocket"), 1);
    t.level().DoOnEnDamage(100000);  // what a hit does
    t.run(2);
    EXPECT_EQ(count("VanGrenade"), 0);
    EXPECT_EQ(count("PickupRocket"), 0);
}

namespace {

// The level's current enemy, pinned in range ahead of the car while the test waits for a moment.
void pinInRange(leveltest::TracedLevel& t) {
    rg::GameplayManager& m = t.level();
    if (m.enemy && m.PlayerObj)
        m.enemy->setPosition({m.PlayerObj->position().x - 8, m.enemy->position().y, 0});
}

eng::Animator* figureOf(const eng::Ref<eng::GameObject>& vehicle, const char* figure) {
    eng::GameObject* o = vehicle ? vehicle->findChild(figure) : nullptr;
    return o ? o->getComponent<eng::Animator>() : nullptr;
}

}  // namespace

// A vehicle killed with a shot under way, or in the frame a shot left it, takes that shot with it:
// nothing of it hits the car with the next (stronger) enemy's damage.
TEST(EnemiesInPlay, AVehicleKilledMidShotLandsNothingAfterItsDeath) {
    struct Row {
        const char* name;
        int level;
        int before;          // enemies killed first, to reach the one under test
        const char* figure;  // its gunner figure
        bool atShot;         // killed in the frame its shot leaves; else as the firing animation starts
    };
    const Row rows[] = {
        {"car as its firing animation starts", 16, 1, "Dog", false},  // EnCar, then EnPickup
        {"car in the frame its shot leaves", 16, 1, "Dog", true},
        {"jeep as its burst starts", 22, 2, "Shooter", false},  // En_Jeep, then EnPickup
        {"jeep after the first shot of its burst", 22, 2, "Shooter", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        leveltest::TracedLevel t(r.level, 1, [](eng::Game& g) { leveltest::savedStart(g, {}); });
        t.run(2);
        for (int i = 0; i < r.before; ++i) {
            t.level().DoOnEnDamage(1e6f);
            t.run(2);
        }
        eng::Ref<eng::GameObject> subject = t.level().enemy;
        ASSERT_TRUE(subject);
        const std::string kind = subject->name();
        size_t shots = t.trace->count("enemyShot");
        bool reached = false;
        for (int i = 0; i < 60 * 20 && !reached; ++i) {
            pinInRange(t);
            t.run(1);
            eng::Animator* a = figureOf(subject, r.figure);
            reached = r.atShot ? t.trace->count("enemyShot") > shots
                               : a && a->currentStateName() == "Fire" && t.trace->count("enemyShot") == shots;
        }
        ASSERT_TRUE(reached);
        const int weaker = t.level().currentEnemyDamage();
        t.level().DoOnEnDamage(1e6f);
        const std::string next = t.level().enemy->name();
        ASSERT_NE(next, kind);
        const size_t died = t.trace->events().size();
        auto nextFired = [&] {
            for (size_t i = died; i < t.trace->events().size(); ++i) {
                const auto& e = t.trace->events()[i];
                if (e["event"] == "enemyShot" && e["kind"] == next) return true;
            }
            return false;
        };
        for (int i = 0; i < 60 * 15 && !nextFired(); ++i) {
            pinInRange(t);
            t.run(1);
        }
        ASSERT_TRUE(nextFired());
        ASSERT_GT(t.level().currentEnemyDamage(), weaker);  // a late hit would have shown as more damage
        std::vector<std::string> late;
        for (size_t i = died; i < t.trace->events().size(); ++i) {
            const auto& e = t.trace->events()[i];
            if (e["event"] == "enemyShot" && e["kind"] == next) break;
            if (e["event"] == "playerHit" || (e["event"] == "enemyShot" && e["kind"] == kind))
                late.push_back(e.dump());
        }
        EXPECT_TRUE(late.empty()) << late.size() << " after the death, the first: " << late.front();
    }
}

// Once the last enemy is destroyed the level is won: shots still on their way (an ordinary one and
// one heavy enough to wreck the car) change nothing, and the car is whole under the victory panel.
TEST(EnemiesInPlay, NothingDamagesTheCarOnceTheLevelIsWon) {
    leveltest::TracedLevel t(1, 1, [](eng::Game& g) { leveltest::savedStart(g, {}); });
    t.run(2);
    for (int i = 0; i < t.level().enemyCount(); ++i) {
        t.level().DoOnEnDamage(1e6f);
        t.run(2);
    }
    ASSERT_TRUE(t.level().endStarted());
    const int hp = t.level().CurrentHP;
    eng::Vec3 car = t.level().PlayerObj->position();
    t.scene.clone("templates/projectiles/En_Bullet.json", {car.x - 3, car.y, 0});
    eng::GameObject* heavy = t.scene.clone("templates/projectiles/En_Bullet.json", {car.x - 2, car.y, 0});
    heavy->getComponentInChildren<rg::En_Bullet>()->setDmg(100000);
    t.run(90);
    ASSERT_TRUE(t.level().ended());
    EXPECT_EQ(t.trace->count("playerHit"), 0u);
    EXPECT_EQ(t.level().CurrentHP, hp);
    EXPECT_FALSE(t.level().playerisDead);
    auto end = t.trace->named("levelEnd");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0]["result"], "won");
    EXPECT_EQ(end[0]["hp"], hp);
}
