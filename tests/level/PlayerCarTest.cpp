#include "LevelFixture.hpp"

#include "engine/anim/SpriteRenderer.hpp"

using namespace leveltest;

namespace {

// Holds the accelerate pad for the given time (one finger at world (-3, 0)).
struct PlayerCar : LevelFixture {
    void SetUp() override {
        LevelFixture::SetUp();
        saveStart({0, 2, 0, 0, 0, 3}, {0, 3});
        begin();
        // Keep the enemy far away and out of the way of the car.
        enemy()->setPosition({-40, 10, 0});
        player().Breakready();
    }
    void hold(float seconds) {
        touchDown(1, {-3, 0});
        run(seconds);
    }
    void release() {
        touchUp(1);
        frames(1);
    }
    float speed() { return gm->CurrentSpeed; }
    float carX() { return gm->PlayerObj->position().x; }
};

constexpr float kStep = 3.0f / 60;  // speed change of one frame at 3 units/s²

}  // namespace

TEST_F(PlayerCar, AcceleratesToTopSpeedAndCoastsBack) {
    hold(4.0f / 3);
    EXPECT_NEAR(speed(), 14, kStep);
    EXPECT_NEAR(carX(), 4.5f, 0.02f);  // shifted forward by 1
    float top = speed();
    run(1);
    EXPECT_FLOAT_EQ(speed(), top);  // held at the top while accelerate is held
    release();
    run(4.0f / 3);
    EXPECT_NEAR(speed(), 10, kStep);
    run(0.5f);
    EXPECT_FLOAT_EQ(speed(), 10);
    EXPECT_NEAR(carX(), 5.5f, 0.02f);  // drifted back
}

TEST_F(PlayerCar, NitroTakesSpeedToOneAndAHalfTopSpeed) {
    hold(1.5f);
    ASSERT_NEAR(speed(), 14, kStep);
    gm->Nitro();
    EXPECT_EQ(gm->nitro, 2);
    EXPECT_TRUE(player().nitSprite->activeSelf());
    run(7.0f / 6);
    EXPECT_NEAR(speed(), 21, 6.0f / 60);
    run(0.5f);
    EXPECT_LE(speed(), 21 + 6.0f / 60);
    EXPECT_NEAR(carX(), 3.5f, 0.05f);  // up to 2 units forward
    run(0.5f);                         // the nitro ends after 2 s; holding accelerate keeps the speed
    EXPECT_FALSE(player().isNit);
    float held = speed();
    run(0.5f);
    EXPECT_FLOAT_EQ(speed(), held);
    release();
    run(1);
    EXPECT_LT(speed(), held);
}

TEST_F(PlayerCar, TwoNitroPressesCostTwoAndTheFirstTimerEndsIt) {
    gm->Nitro();
    run(1);
    gm->Nitro();
    EXPECT_EQ(gm->nitro, 1);
    run(1.05f);
    EXPECT_FALSE(player().isNit);
    EXPECT_FALSE(player().nitSprite->activeSelf());
}

TEST_F(PlayerCar, BrakingFromCruisingSpeedStopsInTenThirdSeconds) {
    touchDown(2, {6, 0});  // the brake pad
    frames(1);
    EXPECT_TRUE(player().Brake);
    EXPECT_TRUE(player().lamp->getComponent<eng::SpriteRenderer>()->enabled());
    run(10.0f / 3 - 1.0f / 60);
    EXPECT_NEAR(speed(), 0, kStep + 1e-3f);
    run(0.1f);
    EXPECT_FLOAT_EQ(speed(), 0);
    EXPECT_FALSE(player().Brake);  // a full stop ends the braking
    touchUp(2);
    frames(2);  // the lifted finger still counts in the frame it ends
    EXPECT_FALSE(player().BrakeIsTouched);
}

TEST_F(PlayerCar, BrakeAboveCruisingSpeedIsSixPerSecondSquared) {
    hold(1.5f);
    release();
    touchDown(2, {6, 0});
    frames(1);
    float before = speed();
    run(0.5f);
    EXPECT_NEAR(before - speed(), 3.0f, 0.15f);
}

TEST_F(PlayerCar, AccelerateIsRefusedWhileBraking) {
    touchDown(2, {6, 0});
    frames(1);
    player().Accelerate();
    EXPECT_FALSE(player().isAcc);
}

TEST_F(PlayerCar, RammingHitsTheEnemyResetsSpeedAndBrakesForASecond) {
    auto* hits = game->createObject("hits")->addComponent<EventCounter>();
    gm->OnHit.add(hits, &EventCounter::value);
    gm->enSpeed = 10;
    gm->CurrentSpeed = 14;
    enemy()->setPosition(gm->PlayerObj->position() + eng::Vec3{-1, 0, 0});
    frames(2);
    ASSERT_EQ(hits->values.size(), 1u);
    EXPECT_FLOAT_EQ(hits->values[0], 4);
    EXPECT_TRUE(player().Brake);
    enemy()->setPosition({-40, 10, 0});
    run(1.05f);
    EXPECT_FALSE(player().Brake);
    EXPECT_NEAR(speed(), 7, 0.15f);
    run(1);
    EXPECT_NEAR(speed(), 7, 0.15f);  // nothing brings it back but accelerating
}

TEST_F(PlayerCar, ShieldLastsFiveSecondsAndAPressWhileUpCostsNothing) {
    gm->takeShield();
    frames(1);
    EXPECT_TRUE(gm->shieldUp());
    EXPECT_EQ(gm->shield, 1);
    run(2);
    gm->takeShield();
    frames(1);
    EXPECT_EQ(gm->shield, 1);
    run(3);
    EXPECT_FALSE(gm->shieldUp());
    EXPECT_FALSE(player().isShield);
}

TEST_F(PlayerCar, DeathStopsNitroForGoodAndTheWreckBrakes) {
    gm->Nitro();
    run(0.5f);
    gm->getDmg(true, 1000, {});
    EXPECT_TRUE(player().isDead);
    EXPECT_TRUE(player().Brake);
    EXPECT_EQ(player().actionBlock, 2);
    run(2);
    EXPECT_FALSE(player().canNit);  // the running timer does not give it back
    ASSERT_EQ(player().healthBar.get(), hud);
    const float bar = hud->value;
    player().takeMed(1);  // the bar is what a medkit would refill
    EXPECT_FLOAT_EQ(hud->value, bar);
}
