// The enemy gunners on the real vehicle templates: their firing loops, stuns, the rifleman, the
// sniper's faces, the jeep's aim and the launcher's protected launch.
#include <cmath>
#include <string>
#include <vector>

#include "EnemyFixture.hpp"
#include "engine/anim/SpriteRenderer.hpp"
#include "engine/core/Log.hpp"
#include "game/enemies/EnPickup.hpp"
#include "game/enemies/EnPickupLvl3.hpp"
#include "game/enemies/EnPickup_Shooter.hpp"
#include "game/enemies/En_Jeep.hpp"
#include "game/enemies/En_Jeep_Dog.hpp"
#include "game/enemies/En_Suv.hpp"
#include "game/enemies/En_Suv_Sniper.hpp"
#include "game/enemies/En_Van.hpp"
#include "game/enemies/En_VanGrenader.hpp"
#include "game/enemies/En_Van_Shotguner.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

class Gunners : public enemytest::EnemyFixture {
  protected:
    // The stun and firing state of the loop gunner `which` ("Shooter" or "Grenader") of the current
    // gunner-driven vehicle; each kind is its own class, so the view holds their two fields.
    struct Loop {
        bool& shotEn;
        int& isFlash;
    };
    template <class G>
    static std::optional<Loop> view(G* g) {
        if (!g) return std::nullopt;
        return Loop{g->shotEn, g->isFlash};
    }
    std::optional<Loop> loopGunner(const std::string& which) {
        eng::GameObject* v = enemy();
        if (auto* j = v->getComponent<rg::En_Jeep>()) return view(j->shooter.get());
        if (auto* s = v->getComponent<rg::En_Suv>()) return view(s->shooter.get());
        if (auto* van = v->getComponent<rg::En_Van>())
            return which == "Grenader" ? view(van->grenader.get()) : view(van->shooter.get());
        return std::nullopt;
    }

    // Holds the enemy at dx for a while and returns the times (since the enemy's first frame)
    // at which the figure's firing animation began.
    std::vector<float> fireTimes(const std::string& figure, float dx, float seconds) {
        eng::Animator* a = animatorAt(figure);
        std::vector<float> at;
        bool firing = a->currentStateName() == "Fire";
        for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i) {
            holdAt(dx, kFrame);
            bool now = a->currentStateName() == "Fire";
            if (now && !firing) at.push_back(float(game->time().time) - start_);
            firing = now;
        }
        return at;
    }

    void beginAt(const std::string& cls) {
        beginWith(cls);
        // beginWith ran the enemy's first frame and one more.
        start_ = float(game->time().time) - kFrame;
    }
    float elapsed() const { return float(game->time().time) - start_; }
    // Enemy projectiles in flight: each one listens for the enemy's death.
    size_t inFlight() const { return gm->OnEnDie.count(); }

    float start_ = 0;
};

// A cycle may start a frame after it is ready and the animation a frame after its trigger, and a
// stun's end adds one more.
void expectTimes(const std::vector<float>& got, const std::vector<float>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 4 * kFrame) << what << " shot " << i;
}

// A loop ticks every period from the gunner's first frame; a tick finding firing disabled fires
// nothing, and the first enabled tick after that fires.
TEST_F(Gunners, LoopGunnersFireOnTheirTicksOnlyWhileEnabled) {
    struct Case {
        const char* cls;
        const char* figure;
        float inRangeFrom;  // out of range before this
        std::vector<float> shots;
    };
    const Case cases[] = {
        {"En_Jeep", "Shooter", 0, {3, 6, 9}},  // its first-frame tick finds firing still disabled
        {"En_Jeep", "Shooter", 4, {6, 9}},
        {"En_Suv", "Shooter", 0, {5, 10}},
        {"En_Suv", "Shooter", 5.5f, {10}},
        {"En_Van", "Shooter", 0, {3, 6, 9}},
        {"En_Van", "Grenader", 0, {5, 10}},
        {"En_Van", "Grenader", 6, {10}},  // out of range at the 5-s tick: nothing thrown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.figure + " from " + std::to_string(c.inRangeFrom));
        TearDown();
        SetUp();
        beginAt(c.cls);
        std::vector<float> shots = fireTimes(c.figure, -30, c.inRangeFrom);
        std::vector<float> more = fireTimes(c.figure, -10, 10.5f - c.inRangeFrom);
        shots.insert(shots.end(), more.begin(), more.end());
        expectTimes(shots, c.shots, c.cls);
    }
}

// Each firing animation releases its own number of projectiles, and ordinary bullets deal the
// current enemy's damage.
TEST_F(Gunners, FiringAnimationsReleaseTheirProjectiles) {
    struct Case {
        const char* cls;
        const char* figure;
        float firstShot;
        size_t perShot;
    };
    const Case cases[] = {{"En_Jeep", "Shooter", 3, 3}, {"En_Suv", "Shooter", 5, 1},
                          {"En_Van", "Shooter", 3, 1},  {"En_Van", "Grenader", 5, 1},
                          {"EnCar", "Dog", 3, 1},       {"MotorCycle", "Dog", 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.figure);
        TearDown();
        SetUp();
        beginAt(c.cls);
        size_t before = inFlight();
        holdAt(-10, c.firstShot - 0.1f);
        EXPECT_EQ(inFlight(), before);
        size_t peak = before;
        for (int i = 0; i < 24; ++i) {
            holdAt(-10, kFrame);
            peak = std::max(peak, inFlight());
        }
        EXPECT_EQ(peak - before, c.perShot);
    }
}

TEST_F(Gunners, TheJeepsBurstHitsTheCarWithTheEnemysDamage) {
    beginAt("En_Jeep");
    int hp = gm->CurrentHP;
    holdAt(-10, 3.9f);  // one burst of three, in flight for half a second
    EXPECT_EQ(hp - gm->CurrentHP, 3 * gm->currentEnemyDamage());
}

// Overlapping stuns: the first end re-enables firing while the pose stays until the second end.
TEST_F(Gunners, OverlappingStunsOnALoopGunner) {
    const std::pair<const char*, const char*> cases[] = {
        {"En_Jeep", "Shooter"}, {"En_Suv", "Shooter"}, {"En_Van", "Shooter"}, {"En_Van", "Grenader"}};
    for (auto [cls, figure] : cases) {
        SCOPED_TRACE(std::string(cls) + " " + figure);
        TearDown();
        SetUp();
        beginAt(cls);
        auto g = loopGunner(figure);
        ASSERT_TRUE(g);
        eng::Animator* a = animatorAt(figure);
        holdAt(-10, 0.5f);
        ASSERT_TRUE(g->shotEn);
        gm->DoOnFlashBang(4);
        EXPECT_FALSE(g->shotEn);
        EXPECT_TRUE(a->getBool("FlashBang"));
        holdAt(-10, 2);
        gm->DoOnFlashBang(4);
        EXPECT_EQ(g->isFlash, 2);
        holdAt(-10, 2.1f);  // the first stun is over
        EXPECT_EQ(g->isFlash, 1);
        EXPECT_TRUE(g->shotEn);
        EXPECT_TRUE(a->getBool("FlashBang"));
        EXPECT_EQ(a->currentStateName(), "Stunned");
        holdAt(-10, 2);  // and the second
        EXPECT_EQ(g->isFlash, 0);
        EXPECT_FALSE(a->getBool("FlashBang"));
        holdAt(-10, 0.5f);
        EXPECT_NE(a->currentStateName(), "Stunned");
    }
}

// A stun ending while the vehicle is out of range enables firing; the vehicle clears it again on
// its next frame, so nothing is fired.
TEST_F(Gunners, AStunEndingOutOfRangeIsClearedByTheVehicle) {
    for (const char* cls : {"En_Jeep", "En_Suv", "En_Van"}) {
        SCOPED_TRACE(cls);
        TearDown();
        SetUp();
        beginAt(cls);
        auto g = loopGunner("Shooter");
        ASSERT_TRUE(g);
        holdAt(-30, 0.5f);
        gm->DoOnFlashBang(1);
        int frames = 0;
        while (g->isFlash > 0 && frames < 120) {
            holdAt(-30, kFrame);
            ++frames;
        }
        ASSERT_EQ(g->isFlash, 0);
        EXPECT_TRUE(g->shotEn);
        holdAt(-30, kFrame);
        EXPECT_FALSE(g->shotEn);
    }
}

// The rifleman starts 3 s after his pickup and fires every 3 s at any distance.
TEST_F(Gunners, TheRiflemanFiresOnHisOwnScheduleAtAnyDistance) {
    for (float dx : {-8.0f, -30.0f, -70.0f}) {
        SCOPED_TRACE(dx);
        TearDown();
        SetUp();
        beginAt("EnPickupLvl3");
        expectTimes(fireTimes("Shooter", dx, 10), {3, 6, 9}, "rifleman");
    }
}

TEST_F(Gunners, AFlashbangSilencesTheRiflemanEvenWhileTheLauncherIsProtected) {
    beginAt("EnPickupLvl3");
    auto* pickup = enemy()->getComponent<rg::EnPickupLvl3>();
    std::vector<float> shots = fireTimes("Shooter", -30, 4);
    pickup->disableFlashBang = true;
    gm->DoOnFlashBang(5);
    EXPECT_TRUE(pickup->shooter->stopshot);
    EXPECT_TRUE(animatorAt("Shooter")->getBool("FlashBang"));
    std::vector<float> more = fireTimes("Shooter", -30, 8.5f);
    shots.insert(shots.end(), more.begin(), more.end());
    // Silent from 4 s to 9 s; his cycle was ready since 6 s, so he fires as the stun ends.
    expectTimes(shots, {3, 9, 12}, "rifleman");
}

TEST_F(Gunners, TheRiflemansBulletDealsFourWhateverTheEnemysDamage) {
    struct Case {
        float dx;
        int enDmg;
    };
    for (Case c : {Case{-5, 0}, Case{-5, 37}, Case{-30, 0}, Case{-30, 37}}) {
        SCOPED_TRACE(std::to_string(c.dx) + " / " + std::to_string(c.enDmg));
        TearDown();
        SetUp();
        beginAt("EnPickupLvl3");
        gm->setenDmg(c.enDmg);
        int hp = gm->CurrentHP;
        holdAt(c.dx, kFrame);
        enemy()->getComponent<rg::EnPickupLvl3>()->shooter->shoot();
        holdAt(c.dx, 2.5f);  // arrived, and the pickup's own 3-s delay has not ended
        EXPECT_EQ(hp - gm->CurrentHP, 4);
    }
}

TEST_F(Gunners, TheSnipersFaceTogglesOnEveryCall) {
    beginAt("En_Suv");
    auto* sniper = enemy()->getComponent<rg::En_Suv>()->shooter.get();
    auto* head = enemy()->findChild("Shooter/Head")->getComponent<eng::SpriteRenderer>();
    auto face = [&] {
        const std::string& p = head->sprite.path();
        return p.substr(p.rfind('_') + 1);
    };
    EXPECT_EQ(face(), "normal.svg");
    eng::Log::Capture cap(game->log());
    sniper->confFace();
    EXPECT_EQ(face(), "confused.svg");
    sniper->confFace();
    EXPECT_EQ(face(), "normal.svg");
    sniper->dynamiteFace();
    EXPECT_EQ(face(), "surprised.svg");
    sniper->confFace();  // toggles back whichever reaction shows
    EXPECT_EQ(face(), "normal.svg");
    EXPECT_FALSE(sniper->face);
    size_t lines = 0;
    for (const std::string& l : cap.lines())
        if (l.find("confface") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 3u);

    // The stun pose turns the face confused; the stun's end turns it back.
    holdAt(-10, 0.5f);
    gm->DoOnFlashBang(2);
    holdAt(-10, 0.2f);
    EXPECT_EQ(face(), "confused.svg");
    holdAt(-10, 2);
    EXPECT_EQ(face(), "normal.svg");
    // A blast: surprised while he flinches, normal after.
    gm->DoOnDynamite(1);
    holdAt(-10, 0.1f);
    EXPECT_EQ(face(), "surprised.svg");
    holdAt(-10, 0.5f);
    EXPECT_EQ(face(), "normal.svg");
}

// The machine gun turns clockwise by the angle to the car, whichever side of it the car is.
TEST_F(Gunners, TheJeepsGunTurnsClockwiseTowardsTheCar) {
    beginAt("En_Jeep");
    eng::GameObject* gun = enemy()->findChild("Shooter/Aim");
    for (float dx : {-10.0f, -3.0f, 2.0f, 12.0f}) {
        SCOPED_TRACE(dx);
        holdAt(dx, 2 * kFrame);
        eng::Vec3 d = gm->PlayerObj->position() - gun->position();
        float a = std::acos(d.x / std::sqrt(d.x * d.x + d.y * d.y)) * 180 / 3.14159265f;
        EXPECT_NEAR(gun->localRotation(), -a, 1.0f);  // a frame's drift
        EXPECT_LE(gun->localRotation(), 0);
    }
}

// The launcher cannot be stunned mid-launch; a stun that came meanwhile shows when it is done,
// and the next flashbang stops the launcher again.
TEST_F(Gunners, TheLaunchersLaunchHoldsBackAStun) {
    beginAt("EnPickup");
    auto* pickup = enemy()->getComponent<rg::EnPickup>();
    eng::Animator* launcher = animatorAt("Launcher");
    holdAt(-10, 3.05f);
    ASSERT_EQ(launcher->currentStateName(), "Fire");
    EXPECT_TRUE(pickup->disableFlashBang);
    gm->DoOnFlashBang(2);
    EXPECT_FALSE(pickup->stopshot);
    EXPECT_FALSE(launcher->getBool("FlashBang"));
    holdAt(-10, 0.4f);
    EXPECT_NE(enemy()->findChild("PickupRocket"), nullptr);  // carried on the vehicle
    EXPECT_TRUE(launcher->getBool("FlashBang"));
    EXPECT_FALSE(pickup->disableFlashBang);
    holdAt(-10, 2);
    EXPECT_FALSE(launcher->getBool("FlashBang"));
    gm->DoOnFlashBang(2);
    EXPECT_TRUE(pickup->stopshot);
    EXPECT_TRUE(launcher->getBool("FlashBang"));
}

}  // namespace
