// The player's gunner: the shot block, rate of fire and magazine, throws, bullets and fall-off.
#include "EnemyFixture.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Template.hpp"
#include "game/level/Basic_Bullet.hpp"
#include "game/level/Character.hpp"

namespace enemytest {
namespace {

// Fixture for the gunner tests. SetUp() edits the car template and the shared weapon record, and
// begin() then builds the level from both, so a test that wants another weapon, upgrade or enemy
// changes it before begin(). After begin() and a few frames, drawGun() stands in for the car's
// intro. Until then a held fire button does nothing.
class PlayerGunner : public EnemyFixture {
  protected:
    // Held by the fixture as well as by weapon.bullet, so the template that the gun's bullets are
    // made from lives as long as the test does.
    std::shared_ptr<eng::Template> bulletTemplate;
    // Null until drawGun() has run. It then points at the component on the live car, not at the
    // one SetUp() put in the template.
    rg::Character* gunner = nullptr;

    // The base SetUp() comes first, since the code right after it already works on carTemplate.
    void SetUp() override {
        EnemyFixture::SetUp();
        // A gun with its muzzle at child 1, and a gunner figure on the test car.
        eng::GameObject* car = carTemplate->root();
        auto* p = car->getComponent<rg::Player>();
        auto* figure = carTemplate->createObject("Character", car);
        figure->setLocalPosition({0.5f, 0.8f, 0});
        p->character = figure;
        figure->addComponent<rg::Character>();
        auto* gun = carTemplate->createObject("Gun0", figure);
        // Creation order decides the child index: Sprite takes 0, so Muzzle lands at 1. Swapping
        // these two lines, or adding a child before them, would move the muzzle.
        carTemplate->createObject("Sprite", gun);
        carTemplate->createObject("Muzzle", gun)->setLocalPosition({-0.4f, 0, 0});
        gun->setActive(false);
        p->guns = {gun};

        bulletTemplate = std::make_shared<eng::Template>("test/bullet.json");
        bulletTemplate->createObject("Bullet")->addComponent<rg::Basic_Bullet>()->speed = 40;
        weapon.gun_id = 0;
        weapon.baseDamage = 20;
        // Full accuracy keeps the shots predictable: spreadOf(100) is 0, and a roll misses only
        // when it is above the accuracy.
        weapon.baseAcc = 100;
        weapon.baseRange = 150;
        // Four shots a second at 60 frames a second is one shot every 15 frames, the gap the rate
        // test checks for.
        weapon.baseRof = 4;
        weapon.baseMag = 10;
        weapon.bullet = eng::Asset<eng::Template>(bulletTemplate, "test/bullet.json");
    }

    // The car's intro: the gun shown and drawn.
    void drawGun() {
        // The gun is shown before it is reported ready, and the gunner is looked up through
        // player(), so call this only after begin() has put a car in the level.
        player().showGun();
        gunner = player().character->getComponent<rg::Character>();
        gunner->readyForGun();
    }
    // Looks at root objects only, since bullets are not parented to the gun. A destroyed object
    // can still be in the list, so those are left out. The comparison binds tighter than the &&,
    // so each object adds 0 or 1.
    int bulletsInFlight() {
        int n = 0;
        for (auto* o : game->rootObjects())
            n += o->getComponent<rg::Basic_Bullet>() != nullptr && !o->destroyed();
        return n;
    }
};

TEST_F(PlayerGunner, ShotBlockFollowsTheLevelsEvents) {
    begin();
    frames(2);
    drawGun();
    rg::Player& p = player();
    struct Step {
        const char* what;
        std::function<void()> act;
        int block;
    };
    // The rows run in order on one level and each starts from the state the last one left, so
    // moving or removing a row changes the numbers expected below it. Calling stopShot() puts the
    // block up directly, without firing off ten rounds first.
    const Step steps[] = {
        {"level start", [] {}, 1},
        {"enemy on screen", [&] { gm->DoOnEnEnter(); }, 0},
        {"enemy off screen", [&] { gm->DoOnEnExit(); }, 1},
        {"back on screen", [&] { gm->DoOnEnEnter(); }, 0},
        {"magazine empty", [&] { p.stopShot(); }, 1},
        {"reload done", [&] { gunner->readyForShot(); }, 0},
        {"enemy dies, next spawns", [&] { gm->DoOnEnDie(); }, 0},
        {"the new one reports out of range", [&] { gm->DoOnEnExit(); }, 1},
        {"and comes on screen", [&] { gm->DoOnEnEnter(); }, 0},
        {"player dies", [&] { p.Death(); }, 1},
        {"dead: an enemy entering changes nothing for good",
         [&] {
             // In the rows above, an exit puts the block up by one and an enter takes it down
             // again. After a death the pair must still end at 1, or the dead gunner could shoot.
             gm->DoOnEnExit();
             gm->DoOnEnEnter();
         },
         1},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(p.actionBlock, s.block) << s.what;
    }
}

TEST_F(PlayerGunner, FiresAtItsRateEmptiesTheMagazineAndWaitsForTheReload) {
    begin();
    frames(2);
    drawGun();
    gm->DoOnEnEnter();
    rg::Player& p = player();
    std::vector<int> shotFrames;
    int last = p.mag;
    // Ten shots 15 frames apart span 135 frames. Running on to 240 leaves about 100 frames in
    // which a shot fired during the reload would show up as an eleventh entry.
    for (int f = 0; f < 240; ++f) {
        gm->Onfbutton.raise();  // fire held
        // Any change of the magazine counts as a shot, not just a drop: the tenth takes it from 1
        // straight back to 10. The check sits between the raise and the tick, so a shot is logged
        // under the frame that asked for it.
        if (p.mag != last) shotFrames.push_back(f);
        last = p.mag;
        frames(1);
    }
    ASSERT_EQ(shotFrames.size(), 10u);  // the tenth refilled the magazine and started the reload
    for (size_t i = 1; i < shotFrames.size(); ++i) EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], 15) << i;
    EXPECT_EQ(p.mag, 10);
    EXPECT_EQ(p.actionBlock, 1);
    EXPECT_TRUE(gm->reloadIndicator->activeSelf());
    // The reload animation ends: the indicator goes and the eleventh shot leaves at once.
    gunner->setReloadOff();
    // This takes off the block that the empty magazine put up; setReloadOff() alone deals with the
    // indicator. No frame passes before the next raise, which proves that no further wait is left.
    gunner->readyForShot();
    EXPECT_FALSE(gm->reloadIndicator->activeSelf());
    gm->Onfbutton.raise();
    EXPECT_EQ(p.mag, 9);
}

TEST_F(PlayerGunner, NoShotBeforeTheGunIsDrawnOrWhileOneIsRunning) {
    begin();
    frames(2);
    // The enemy is brought on screen first, so that the undrawn gun is the only thing left to
    // refuse the shot.
    gm->DoOnEnEnter();
    gm->Onfbutton.raise();
    EXPECT_EQ(player().mag, 10);  // not drawn yet
    drawGun();
    gm->Onfbutton.raise();
    gm->Onfbutton.raise();  // same frame: the first shot is still running
    EXPECT_EQ(player().mag, 9);
    EXPECT_EQ(bulletsInFlight(), 1);
}

// Two levels are bought, so damage is 20 + 5 + 5 = 30, the magazine 10 + 2 = 12 and the rate 4 + 1
// = 5. If a start wrote its sums back into the shared record, the second pass would begin from 30
// and read 40.
TEST_F(PlayerGunner, UpgradesAddOnceInEveryStartAndLeaveTheSharedRecord) {
    weapon.level1.dmg = 5;
    weapon.level2.dmg = 5;
    weapon.level1.clip = 2;
    weapon.level2.rof = 1;
    weapon.level3.dmg = 100;  // not bought
    weaponLevel = 2;
    begin();
    frames(2);
    for (int replay = 0; replay < 3; ++replay) {
        SCOPED_TRACE(replay);
        rg::Player& p = player();
        EXPECT_EQ(p.gunData.baseDamage, 30);
        EXPECT_EQ(p.gunData.baseMag, 12);
        EXPECT_EQ(p.gunData.baseRof, 5);
        EXPECT_EQ(p.mag, 12);
        EXPECT_EQ(rg::Level_Holder::of(*game).currentWeapon->baseDamage, 20);
        // Replay: a new car starts on the same shared state.
        game->destroy(gm->PlayerObj.get());
        auto* clone = game->instantiate(*carTemplate, {5.5f, -1.76f, 0});
        // Both the controller's object and its player pointer must move to the clone, because the
        // old car has just been destroyed. The two frames after that let the new car start before
        // the top of the loop reads its values.
        gm->PlayerObj = clone;
        gm->player = clone->getComponent<rg::Player>();
        frames(2);
    }
}

TEST_F(PlayerGunner, RefusedThrowsAndTurretShotsCostNothing) {
    rg::PlayerAbilityData stock;
    stock.Dynamite = 3;
    stock.FlashBang = 2;
    stock.Turret = 2;
    rg::PlayerCashData money;
    money.Coins = 500;
    money.Fuel = 5;
    // The stock has to be saved before begin(), as the level takes its counts from the save when
    // it opens.
    saveStart(stock, money);
    begin();
    frames(2);
    // Counts how often the level raises OnTurretShot, which is how a refused turret shot is told
    // from an accepted one.
    leveltest::EventCounter& turretShots = *gm->gameObject().addComponent<leveltest::EventCounter>();
    gm->OnTurretShot.add(&turretShots, &leveltest::EventCounter::hit);
    gm->Dynamite();  // gun not drawn
    EXPECT_EQ(gm->dynamite, 3);
    drawGun();
    gm->Dynamite();  // no enemy on screen
    gm->Turret();
    EXPECT_EQ(gm->dynamite, 3);
    EXPECT_EQ(turretShots.calls, 0);
    gm->DoOnEnEnter();
    gm->Dynamite();
    EXPECT_EQ(gm->dynamite, 2);
    // One second is still inside the pause, and the further 0.6 s below makes 1.6 s, just past
    // 1.5. Both kinds of throw share that pause: the dynamite thrown above also holds back the
    // flash bang.
    run(1.0f);
    gm->Dynamite();  // within the 1.5 s pause
    gm->FlashBang();
    EXPECT_EQ(gm->dynamite, 2);
    EXPECT_EQ(gm->flash, 2);
    run(0.6f);
    gm->FlashBang();
    EXPECT_EQ(gm->flash, 1);
    gm->Turret();
    EXPECT_EQ(turretShots.calls, 1);
    EXPECT_EQ(gm->turret, 2);  // the fitted weapon takes its own stock
}

TEST_F(PlayerGunner, AContinuousWeaponSoundsWhileFiringAndFallsSilentWhenItStops) {
    weapon.isContinuos = true;
    weapon.baseMag = 4;
    weapon.shootSound.clip = game->assets().load<eng::AudioClip>("sounds/Shoot.ogg");
    weapon.reloadSound.clip = game->assets().load<eng::AudioClip>("sounds/Button.ogg");
    begin();
    frames(2);
    drawGun();
    gm->DoOnEnEnter();
    rg::Player& p = player();
    eng::AudioSource& shot = *p.gunData.shootSound.source;
    eng::AudioSource& reload = *p.gunData.reloadSound.source;
    EXPECT_EQ(&shot.gameObject(), p.guns[0].get());  // the sounds play from the gun
    EXPECT_FALSE(shot.isPlaying());
    struct Step {
        const char* what;
        std::function<void()> act;
        bool sounding;
    };
    // Rows build on each other here too. The 20-frame waits outlast the 15 frames between shots,
    // so the next raise is not refused because the last shot is still running.
    const Step steps[] = {
        {"fire held", [&] { gm->Onfbutton.raise(); }, true},
        {"fire released", [&] { p.stopshoot(); }, false},
        {"held again",
         [&] {
             frames(20);
             gm->Onfbutton.raise();
         },
         true},
        {"enemy leaves", [&] { gm->DoOnEnExit(); }, false},
        {"back, firing",
         [&] {
             gm->DoOnEnEnter();
             frames(20);
             gm->Onfbutton.raise();
         },
         true},
        {"enemy dies", [&] { gm->DoOnEnDie(); }, false},
        {"next one, firing to the last round",
         [&] {
             // A new enemy reports out of range and then comes on screen, which brings the block
             // back to 0 so that the loop can start. The loop ends when the empty magazine puts
             // the block up; the cap of 60 keeps a failure from hanging the run.
             gm->DoOnEnExit();
             gm->DoOnEnEnter();
             for (int i = 0; i < 60 && p.actionBlock == 0; ++i) {
                 gm->Onfbutton.raise();
                 frames(1);
             }
         },
         false},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(shot.isPlaying(), s.sounding) << s.what;
    }
    EXPECT_TRUE(reload.isPlaying());  // the magazine ran out
    p.Death();
    EXPECT_FALSE(reload.isPlaying());
}

TEST_F(PlayerGunner, SpreadAndMissFollowTheAccuracy) {
    struct Row {
        int acc;
        float spread;
    };
    // The steps lie between 51 and 50 and between 1 and 0, so the rows sit on both sides of each.
    for (Row r : {Row{100, 0}, Row{51, 0}, Row{50, 1}, Row{1, 1}, Row{0, 2}})
        EXPECT_EQ(rg::Basic_Bullet::spreadOf(r.acc), r.spread) << r.acc;
    struct Roll {
        int roll, acc;
        bool miss;
    };
    // A roll equal to the accuracy still hits, and only a higher one misses. So even at accuracy 0
    // a roll of 0 hits.
    for (Roll r : {Roll{99, 99, false}, Roll{99, 98, true}, Roll{50, 50, false}, Roll{51, 50, true},
                   Roll{0, 0, false}, Roll{1, 0, true}})
        EXPECT_EQ(rg::Basic_Bullet::misses(r.roll, r.acc), r.miss) << r.roll << " at " << r.acc;
}

TEST_F(PlayerGunner, FallOffByDistance) {
    struct Row {
        int damage, range;
        float distance, dealt;
    };
    // The rows for range 50 lie on a straight line from full damage at 6.5 to nothing at 19.5. At
    // 9.1 that gives 20 * (19.5 - 9.1) / 13 = 16. The last two rows check a target well inside a
    // long range, and a range of 0.
    const Row table[] = {
        {20, 50, 6.5f, 20}, {20, 50, 9.1f, 16},
        {20, 50, 13, 10},   {20, 50, 19.5f, 0},  // where the formula reaches 0
        {20, 50, 26, 1},                         // beyond it a hit still counts 1, as its pop-up shows
        {20, 150, 1, 20},   {20, 0, 0, 20},
    };
    for (const Row& r : table)
        EXPECT_NEAR(rg::Basic_Bullet::falloff(r.damage, r.range, r.distance), r.dealt, 1e-4) << r.distance;
}

TEST_F(PlayerGunner, ABulletHitsWhenItArrivesAndAMissFliesPast) {
    enemyPrefab = game->assets().load<eng::Template>("templates/enemies/En_Van.json");
    begin();
    frames(2);
    drawGun();
    auto* van = enemy();
    holdAt(-10, 0.1f);
    Vehicle v = current();
    eng::Vec3 muzzle = player().spawnpoint->position();
    // A sure hit: no spread, straight at the van, damage when it arrives.
    gm->Onfbutton.raise();
    auto* bullet = [&] {
        for (auto* o : game->rootObjects())
            if (auto* b = o->getComponent<rg::Basic_Bullet>()) return b;
        return static_cast<rg::Basic_Bullet*>(nullptr);
    }();
    ASSERT_TRUE(bullet);
    EXPECT_FALSE(bullet->miss);
    EXPECT_NEAR(bullet->destination.x, van->position().x, 1e-4);
    EXPECT_NEAR(bullet->distance, (van->position().xy() - muzzle.xy()).length(), 1e-4);
    EXPECT_FLOAT_EQ(v.health(), v.maxhealth);
    // At speed 40 a bullet covers 20 units in this half second, enough to reach the van. Up to
    // here its health must be untouched, since damage waits for the arrival.
    holdAt(-10, 0.5f);
    EXPECT_FLOAT_EQ(v.health(), v.maxhealth - 20);

    // A sure miss: aimed 3 units past, nothing dealt.
    player().gunData.baseAcc = -1;
    // The accuracy goes to -1 because at 0 a roll of 0 would still hit. It is set on the car's own
    // gunData, as the level has already begun.
    holdAt(-10, 0.3f);
    gm->Onfbutton.raise();
    rg::Basic_Bullet* missed = nullptr;
    // Skips bullets already destroyed and keeps the last match, so the first shot's bullet is not
    // mistaken for this one.
    for (auto* o : game->rootObjects())
        if (auto* b = o->getComponent<rg::Basic_Bullet>(); b && !o->destroyed()) missed = b;
    ASSERT_TRUE(missed);
    EXPECT_TRUE(missed->miss);
    float aimed = (missed->destination - missed->gameObject().position().xy()).length();
    // The bound works out to 0.1 beyond the distance to the van, so it shows that the aim lies
    // past the target without pinning down how far.
    EXPECT_GT(aimed, missed->distance + 3 - 2.9f);
    holdAt(-10, 0.6f);
    EXPECT_FLOAT_EQ(v.health(), v.maxhealth - 20);
}

TEST_F(PlayerGunner, BulletsInFlightWhenTheEnemyDiesDoNothing) {
    enemyPrefab = game->assets().load<eng::Template>("templates/enemies/EnCar.json");
    begin();
    frames(2);
    drawGun();
    holdAt(-12, 0.1f);
    gm->Onfbutton.raise();
    ASSERT_EQ(bulletsInFlight(), 1);
    // The damage goes to the level directly while the bullet is still on its way, so the enemy is
    // gone before it can land.
    gm->DoOnEnDamage(1000);  // dies from something else
    frames(1);
    EXPECT_EQ(bulletsInFlight(), 0);
    EXPECT_EQ(gm->enemiesDestroyed(), 1);
    // Fetched again, because the enemy on the road is now the next one. Full health shows that the
    // old bullet did not carry over to it.
    Vehicle next = current();
    EXPECT_FLOAT_EQ(next.health(), next.maxhealth);
}

}  // namespace
}  // namespace enemytest
