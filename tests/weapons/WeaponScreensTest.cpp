// Renders enemy fire and throwables in the real "GamePlay" scene to PNG files in
// build/<dir>/screens/: a rocket in flight, a grenade going off, a flashbang's flash.
#include <gtest/gtest.h>

#include <filesystem>

#include "../level/LevelScene.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/SpriteRenderer.hpp"
#include "engine/core/Game.hpp"
#include "engine/render/Renderer.hpp"
#include "game/enemies/PickupRocket.hpp"
#include "game/enemies/VanGrenade.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/weapons/Throwables.hpp"

namespace {

struct WeaponScreens : ::testing::Test {
    leveltest::LevelScene scene;
    eng::Game* game = &scene.game();

    void SetUp() override { run(270); }  // past the car's intro and the first-run hint
    void run(int frames) { scene.run(frames); }
    rg::GameplayManager& controller() { return scene.controller(); }
    eng::GameObject* clone(const std::string& path, eng::Vec3 at, eng::GameObject* parent = nullptr) {
        return scene.clone(path, at, parent);
    }
    void capture(const std::string& name) { scene.capture(name); }
};

TEST_F(WeaponScreens, ARocketInFlight) {
    eng::Vec3 car = controller().PlayerObj->position();
    eng::GameObject* vehicle = game->createObject("Vehicle");
    eng::GameObject* root = clone("templates/projectiles/PickupRocket.json", {car.x - 10, -0.6f, 0}, vehicle);
    auto* rocket = root->child(0)->getComponent<rg::PickupRocket>();
    run(62);  // past the top of its arc, coming down at the car
    ASSERT_TRUE(root->child(0));
    EXPECT_LT(rocket->vy, 0);
    EXPECT_LT(rocket->gameObject().localRotation(), -60);
    capture("weapons_rocket_flight");
}

TEST_F(WeaponScreens, AGrenadeExplodingOnTheRoad) {
    eng::Vec3 car = controller().PlayerObj->position();
    eng::GameObject* root = clone("templates/projectiles/VanGrenade.json", {car.x - 8, -3.0f, 0});
    auto* grenade = root->child(0)->getComponent<rg::VanGrenade>();
    grenade->angle = -20;  // straight into the road in front of the car
    for (int i = 0; i < 60 && !grenade->stop; ++i) run(1);
    ASSERT_TRUE(grenade->stop);
    run(8);
    EXPECT_TRUE(grenade->gameObject().findChild("Blast")->getComponent<eng::SpriteRenderer>()->enabled());
    capture("weapons_grenade_explosion");
}

TEST_F(WeaponScreens, AFlashbangsFlash) {
    eng::Vec3 car = controller().PlayerObj->position();
    auto* t = clone("templates/weapons/FlashBang.json", {car.x - 1, car.y + 1.5f, 0})
                  ->getComponent<rg::Throwables>();
    eng::Ref<eng::GameObject> alive = &t->gameObject();
    for (int i = 0; i < 300 && alive; ++i) run(1);
    ASSERT_FALSE(alive);
    run(45);  // the flash fading, the road showing through
    auto* cam = game->findWithTag("MainCamera");
    EXPECT_EQ(cam->getComponent<eng::Animator>()->currentStateName(), "Flash");
    EXPECT_GT(cam->findChild("Flash")->getComponent<eng::SpriteRenderer>()->color.a, 0.3f);
    capture("weapons_flashbang_flash");
}

// A rocket's blast that cuts a flash short clears the white: neither effect may leave its
// property behind when the other takes the camera over.
TEST_F(WeaponScreens, ARocketBlastDuringAFlashLeavesNoWhite) {
    eng::Vec3 car = controller().PlayerObj->position();
    auto* cam = game->findWithTag("MainCamera");
    auto* animator = cam->getComponent<eng::Animator>();
    auto* flash = cam->findChild("Flash")->getComponent<eng::SpriteRenderer>();
    // A flashbang thrown this way flashes about 140 frames on and a rocket lands about 100 frames
    // after it is fired: fired 60 frames after the throw, it lands early in the flash.
    clone("templates/weapons/FlashBang.json", {car.x - 1, car.y + 1.5f, 0});
    run(60);
    car = controller().PlayerObj->position();
    clone("templates/projectiles/PickupRocket.json", {car.x - 10, -0.6f, 0}, game->createObject("Vehicle"));
    bool cutShort = false;
    for (int i = 0; i < 300 && !cutShort; ++i) {
        const float whiteBefore = flash->color.a;
        run(1);
        cutShort = animator->currentStateName() == "Shake" && whiteBefore > 0.1f;
    }
    ASSERT_TRUE(cutShort) << "the rocket did not go off during the flash";
    run(90);
    EXPECT_EQ(animator->currentStateName(), "Rest");
    EXPECT_EQ(flash->color.a, 0.f);
    EXPECT_EQ(cam->localPosition().x, 0.f);
    EXPECT_EQ(cam->localPosition().y, 0.f);
}

TEST_F(WeaponScreens, AShotgunBlastAndBulletsAtTheCar) {
    eng::Vec3 car = controller().PlayerObj->position();
    controller().takeShield(true);  // keep the car whole for the picture
    clone("templates/projectiles/En_ShotgunBullet.json", {car.x - 7, car.y + 0.6f, 0});
    for (int i = 0; i < 3; ++i)
        clone("templates/projectiles/En_Bullet.json", {car.x - 12 + i, car.y + 0.4f * i, 0});
    run(4);
    capture("weapons_shotgun_blast");
}

TEST_F(WeaponScreens, DynamiteInFlightAndGoingOff) {
    eng::Vec3 car = controller().PlayerObj->position();
    if (auto* enemy = game->findWithTag("Enemy")) enemy->setPosition({car.x - 9, -1.76f, 0});
    auto* t = clone("templates/weapons/Dynamite.json", {car.x - 1, car.y + 1.5f, 0})
                  ->getComponent<rg::Throwables>();
    run(25);
    capture("weapons_dynamite_flight");
    for (int i = 0; i < 300 && !t->lifeEnded; ++i) run(1);
    run(16);
    capture("weapons_dynamite_blast");
}

}  // namespace
