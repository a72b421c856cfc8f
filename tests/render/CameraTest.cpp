/*
 * Conversion between world and screen is checked in two stages: first the static functions, given
 * eye, half height and screen size, then a camera component that takes these from its object and
 * the Display. Screen points are pixels counted from the bottom left.
 */
#include <gtest/gtest.h>

#include "engine/core/Game.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Display.hpp"

namespace {

using eng::Camera;
using eng::Vec2;
using eng::Vec3;

// Compares each axis within 0.001, since the conversions round in float.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST(Camera, ConvertsBetweenWorldAndScreenAtEveryDisplaySize) {
    const Vec2 sizes[] = {{1920, 1080}, {1280, 720}, {1000, 1000}, {2560, 1080}, {1, 1}};
    for (Vec2 screen : sizes) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Vec2 eye{2, -1};
        float half = 5.4f;
        // The half height is fixed and the width follows the display: 9.6 units at 1920 x 1080,
        // but 5.4 on a square screen.
        float halfWidth = half * screen.x / screen.y;
        // The camera's point is the screen's centre; the view's edges are the screen's.
        expectNear(Camera::worldToScreen({2, -1, 0}, eye, half, screen), {screen.x / 2, screen.y / 2, 0});
        expectNear(Camera::worldToScreen({2, -1 + half, 0}, eye, half, screen), {screen.x / 2, screen.y, 0});
        expectNear(Camera::worldToScreen({2 - halfWidth, -1 - half, 3}, eye, half, screen), {0, 0, 3});
        for (Vec3 p : {Vec3{0, 0, 0}, Vec3{-7.5f, 3.2f, 0}, Vec3{9.6f, -5.4f, 0}})
            expectNear(Camera::screenToWorld(Camera::worldToScreen(p, eye, half, screen), eye, half, screen),
                       p);
    }
}

TEST(Camera, MainCameraFollowsItsObjectAndTheDisplay) {
    eng::Game game;
    EXPECT_EQ(Camera::main(game), nullptr);
    auto* o = game.createObject("Main Camera");
    o->setTag("MainCamera");
    o->setPosition({0, 0, -10});
    auto* cam = o->addComponent<Camera>();
    ASSERT_EQ(Camera::main(game), cam);

    // Headless worlds convert at the reference size: one unit is 100 pixels.
    expectNear(cam->worldToScreen({-3, 0, 0}), {660, 540, 10});
    expectNear(cam->screenToWorld({1920, 1080, 10}), {9.6f, 5.4f, 0});
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 100);

    // A shake moves the object and with it the view.
    o->setLocalPosition({0.25f, -0.1f, -10});
    expectNear(cam->screenToWorld({960, 540, 10}), {0.25f, -0.1f, 0});

    game.system<eng::Display>().setSize(1280, 720);
    o->setLocalPosition({0, 0, -10});
    // Now 720 pixels cover 10.8 units, 66.7 a unit, so x is about 573.3.
    expectNear(cam->worldToScreen({-1, 5.4f, 0}), {640 - 1 * 720 / 10.8f, 720, 10});
    EXPECT_NEAR(cam->viewSize().x, 19.2f, 1e-4f);
}

}  // namespace
