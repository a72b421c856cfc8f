/*
 * Plays short clips on objects built in code and compares the animated values at chosen times.
 * clipState() wraps a list of curves into a one-state controller, which an animator then applies
 * during each tick. Frames of 0.125 s keep the sample times exact. The tests go from curves on the
 * object itself to looping, children and components, sprites, and a target that disappears.
 */
#include <gtest/gtest.h>

#include "AnimTestKit.hpp"
#include "engine/anim/SpriteRenderer.hpp"

using namespace animtest;

namespace {

// A stand-in for a UI image: any component with a `color` field can have its alpha animated.
class Tinted : public eng::Behaviour {
  public:
    eng::Color color;
    void fields(eng::Fields& f) override { f.field("color", color); }
};

std::string clipState(const std::string& curves, float length = 1, bool loop = false) {
    // to_string() writes a length of 1 as 1.000000, which is still a valid JSON number.
    return R"({"states": [{"name": "A", "clip": {"length": )" + std::to_string(length) + R"(, "loop": )" +
           (loop ? "true" : "false") + R"(, "curves": )" + curves + "}}]}";
}

}  // namespace

TEST(AnimationCurves, LinearAndStepKeysOnTheTransform) {
    eng::Game g(options());
    auto* o = g.createObject("camera");
    animator(o, controller(g, clipState(R"([
        {"property": "position.x", "keys": [[0, 0], [1, 10]]},
        {"property": "position.y", "interpolation": "step", "keys": [[0, 1], [0.5, 2]]},
        {"property": "rotation", "keys": [[0, 0], {"time": 0.5, "value": 90, "step": true}, [1, 180]]},
        {"property": "scale.x", "keys": [[0, 1], [1, 3]]}])")));
    struct Sample {
        float at, x, y, rotation, scaleX;
    };
    float now = 0;
    // A key counts from its exact time, so y is already 2 at 0.5 s. The key marked step holds 90
    // at 0.75 s, where a linear curve would give 135. At 1.5 s the clip has ended and every curve
    // keeps its last value.
    for (Sample s : {Sample{0.25f, 2.5f, 1, 45, 1.5f}, Sample{0.5f, 5, 2, 90, 2},
                     Sample{0.75f, 7.5f, 2, 90, 2.5f}, Sample{1.5f, 10, 2, 180, 3}}) {
        SCOPED_TRACE(s.at);
        // now carries on from sample to sample, so the samples must be in rising order; the small
        // margin keeps rounding from adding a frame.
        while (now + 1e-6f < s.at) {
            g.tick(0.125f);
            now += 0.125f;
        }
        EXPECT_FLOAT_EQ(o->localPosition().x, s.x);
        EXPECT_FLOAT_EQ(o->localPosition().y, s.y);
        EXPECT_FLOAT_EQ(o->localRotation(), s.rotation);
        EXPECT_FLOAT_EQ(o->localScale().x, s.scaleX);
    }
}

TEST(AnimationCurves, LoopingClipsWrap) {
    eng::Game g(options());
    auto* o = g.createObject("wheel");
    animator(o,
             controller(g, clipState(R"([{"property": "rotation", "keys": [[0, 0], [1, -360]]}])", 1, true)));
    for (int i = 0; i < 10; ++i) g.tick(0.125f);  // 1.25 s
    // 1.25 s wraps to 0.25 s, a quarter of the way to -360.
    EXPECT_FLOAT_EQ(o->localRotation(), -90);
}

TEST(AnimationCurves, DescendantsByPathAndComponentProperties) {
    eng::Game g(options());
    auto* camera = g.createObject("camera");
    auto* flash = g.createObject("Flash", camera);
    auto* sprite = flash->addComponent<eng::SpriteRenderer>();
    auto* image = g.createObject("Overlay", g.createObject("Ui", camera))->addComponent<Tinted>();
    auto* lamp = g.createObject("Lamp", camera)->addComponent<eng::SpriteRenderer>();
    auto* gun = g.createObject("Gun", camera);
    auto* body = g.createObject("Body", camera);
    auto* wheel = g.createObject("Wheel", body);
    // Paths start below the animator's own object and name each child on the way down.
    animator(camera, controller(g, clipState(R"([
        {"path": "Flash", "property": "color.a", "keys": [[0, 1], [1, 0]]},
        {"path": "Ui/Overlay", "property": "color.a", "component": "Tinted", "keys": [[0, 0], [1, 1]]},
        {"path": "Lamp", "property": "enabled", "keys": [[0, false], [0.5, true]]},
        {"path": "Gun", "property": "active", "keys": [[0, true], [0.5, false]]},
        {"path": "Body/Wheel", "property": "rotation", "keys": [[0, 0], [1, 100]]}])")));
    g.tick(0.25f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.75f);
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    // Boolean keys do not blend: the value at 0 holds until the tick that reaches 0.5 s, where the
    // lamp comes on and the gun goes off.
    EXPECT_FALSE(lamp->enabled());
    EXPECT_TRUE(gun->activeSelf());
    EXPECT_FLOAT_EQ(wheel->localRotation(), 25);
    EXPECT_FLOAT_EQ(sprite->color.r, 1);  // only alpha is animated
    g.tick(0.25f);
    EXPECT_TRUE(lamp->enabled());
    EXPECT_FALSE(gun->activeSelf());
}

TEST(AnimationCurves, SpriteKeysSwapTheSprite) {
    eng::Game g(options());
    auto* o = g.createObject("face");
    auto* r = o->addComponent<eng::SpriteRenderer>();
    animator(o, controller(g, clipState(R"([{"property": "sprite",
        "keys": [[0, "test/anim_car.png"], [0.5, "test/anim_flag.svg"]]}])")));
    g.tick(0.125f);
    ASSERT_TRUE(r->sprite);
    EXPECT_EQ(r->sprite.path(), "test/anim_car.png");
    g.tick(0.25f);
    g.tick(0.25f);
    // 0.625 s have passed, beyond the second key at 0.5 s.
    EXPECT_EQ(r->sprite.path(), "test/anim_flag.svg");
}

TEST(AnimationCurves, ADestroyedAnimatedChildIsSkipped) {
    eng::Game g(options());
    auto* o = g.createObject("car");
    auto* wheel = g.createObject("Wheel", o);
    animator(
        o, controller(g, clipState(R"([{"path": "Wheel", "property": "rotation", "keys": [[0, 0], [1, 100]]},
                                            {"property": "position.x", "keys": [[0, 0], [1, 1]]}])",
                                   1, true)));
    g.tick(0.125f);
    g.destroy(wheel);
    g.tick(0.125f);
    g.tick(0.125f);
    // Three frames of 0.125 s. The wheel's curve comes first in the list, so this also shows that
    // a lost target does not stop the curves after it.
    EXPECT_FLOAT_EQ(o->localPosition().x, 0.375f);
}
