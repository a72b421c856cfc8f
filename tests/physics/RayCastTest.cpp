#include <gtest/gtest.h>

#include <limits>

#include "ContactRecorder.hpp"
#include "engine/anim/SpriteRenderer.hpp"
#include "engine/physics/Physics2D.hpp"

using namespace physicstest;

namespace {

// A component that draws something of its own (a UI widget, say) and declares its sorting order.
class OrderedWidget : public eng::Behaviour {
  public:
    int sortingOrder = 0;
    // Declaring the field here is what lets the engine find the order by name; it knows nothing of
    // this type.
    void fields(eng::Fields& f) override { f.field("sortingOrder", sortingOrder); }
};

// Makes a sprite with a 2 x 2 box, so that one placed at the origin covers -1 to 1 on both axes
// and several can be stacked under one query point.
eng::GameObject* drawn(eng::Game& g, const std::string& name, int order, eng::Vec2 at = {0, 0}) {
    auto* o = object(g, name, at);
    o->addComponent<eng::SpriteRenderer>()->sortingOrder = order;
    box(o, {2, 2});
    return o;
}

// Keeps the order of the hits, so comparing the result also checks the sorting.
std::vector<std::string> names(const std::vector<eng::Collider2D*>& hits) {
    std::vector<std::string> out;
    for (auto* c : hits) out.push_back(c->gameObject().name());
    return out;
}

}  // namespace

TEST(RayCast, TopmostBySortingOrderThenNewest) {
    eng::Game g;
    drawn(g, "back", -30);
    drawn(g, "front", 10);
    drawn(g, "middle", 0);
    drawn(g, "newerFront", 10);
    auto& physics = g.system<eng::Physics2D>();
    EXPECT_EQ(names(physics.overlapPointAll({0.5f, 0.5f})),
              (std::vector<std::string>{"newerFront", "front", "middle", "back"}));
    auto* top = physics.overlapPoint({0.5f, 0.5f});
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->gameObject().name(), "newerFront");
}

// "both" gets 5 from its sprite although its widget, added earlier, says 100. With 100 it would
// come before "widget" at 50, so the expected list tells the two rules apart.
TEST(RayCast, SortingOrderComesFromASpriteRendererFirstThenAnyDeclaredField) {
    eng::Game g;
    auto* widget = object(g, "widget", {0, 0});
    widget->addComponent<OrderedWidget>()->sortingOrder = 50;
    box(widget);
    auto* both = object(g, "both", {0, 0});
    both->addComponent<OrderedWidget>()->sortingOrder = 100;
    both->addComponent<eng::SpriteRenderer>()->sortingOrder = 5;  // this one counts
    box(both);
    auto* plain = object(g, "plain", {0, 0});  // draws nothing: order 0
    box(plain);
    EXPECT_EQ(eng::Physics2D::sortingOrderOf(*both), 5);
    EXPECT_EQ(names(g.system<eng::Physics2D>().overlapPointAll({0, 0})),
              (std::vector<std::string>{"widget", "both", "plain"}));
}

TEST(RayCast, UsesTheExactShapeAndCurrentPoseWithoutAStep) {
    eng::Game g;
    auto* o = object(g, "round", {0, 0});
    circle(o, 1);
    auto& physics = g.system<eng::Physics2D>();
    // The distance from the centre is 0.85 here, within the radius of 1; for the next point it is
    // 1.13.
    EXPECT_NE(physics.overlapPoint({0.6f, 0.6f}), nullptr);
    EXPECT_EQ(physics.overlapPoint({0.8f, 0.8f}), nullptr);  // inside the bounds, outside the circle
    // Moved in this frame, queried before any fixed step.
    o->setLocalPosition({50, 0, 0});
    EXPECT_EQ(physics.overlapPoint({0, 0}), nullptr);
    EXPECT_NE(physics.overlapPoint({50.9f, 0}), nullptr);
}

TEST(RayCast, SeveralPointsAtOnceAnswerAsOneAtATime) {
    eng::Game g;
    drawn(g, "back", -30);
    drawn(g, "front", 10, {3, 0});
    auto* mover = drawn(g, "mover", 20, {0, 0});
    auto& physics = g.system<eng::Physics2D>();
    mover->setLocalPosition({40, 0, 0});  // moved since the last placing: the batch sees it there
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The list mixes hits, an empty spot, a NaN and a repeated point, so that one answer cannot
    // leak into another's slot.
    std::vector<eng::Vec2> points{{0.5f, 0.5f}, {3.5f, 0}, {40, 0}, {20, 20}, {nan, 0}, {0.5f, 0.5f}};
    // Filled with a pointer that is neither null nor valid: a miss has to be written as null, and
    // a slot left untouched would show up as a difference.
    std::vector<eng::Collider2D*> batch(points.size(), reinterpret_cast<eng::Collider2D*>(1));
    physics.overlapPoints(points, batch);
    for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(batch[i], physics.overlapPoint(points[i])) << i;
    EXPECT_EQ(batch[0]->gameObject().name(), "back");
    EXPECT_EQ(batch[1]->gameObject().name(), "front");
    EXPECT_EQ(batch[2]->gameObject().name(), "mover");
    EXPECT_EQ(batch[3], nullptr);
    EXPECT_EQ(batch[4], nullptr);
}

TEST(RayCast, SkipsDisabledInactiveAndMaskedColliders) {
    eng::Game g;
    auto* off = drawn(g, "off", 3);
    off->getComponent<eng::BoxCollider2D>()->setEnabled(false);
    auto* hidden = drawn(g, "hidden", 2);
    hidden->setActive(false);
    auto* masked = drawn(g, "masked", 1);
    masked->getComponent<eng::BoxCollider2D>()->layer = 5;
    drawn(g, "visible", 0);
    auto& physics = g.system<eng::Physics2D>();
    // The mask lacks bit 5, which removes "masked". The second query passes no mask, and there the
    // layer makes no difference; the disabled and inactive ones stay out of both.
    EXPECT_EQ(names(physics.overlapPointAll({0, 0}, ~(1 << 5))), (std::vector<std::string>{"visible"}));
    EXPECT_EQ(names(physics.overlapPointAll({0, 0})), (std::vector<std::string>{"masked", "visible"}));
    EXPECT_EQ(physics.overlapPoint({10, 10}), nullptr);
}

TEST(RayCast, PoseResolverPlacesObjectsWhereThePlayerSeesThem) {
    eng::Game g;
    auto* canvasButton = object(g, "button", {960, 540});  // canvas pixels
    box(canvasButton, {200, 100});
    auto& physics = g.system<eng::Physics2D>();
    EXPECT_EQ(physics.overlapPoint({0, 0}), nullptr);
    // Canvas pixels to world units: centre at the origin, 100 px a unit.
    physics.setPoseResolver([](const eng::GameObject& o) -> std::optional<eng::Affine2> {
        if (o.name() != "button") return std::nullopt;
        // The button's centre maps to 960 * 0.01 - 9.6 = 0 and 540 * 0.01 - 5.4 = 0, and its 200 x
        // 100 pixels become 2 x 1 units. So (0.9, 0.4) is inside and (1.1, 0) is outside.
        eng::Affine2 canvasToWorld{0.01f, 0, 0, 0.01f, -9.6f, -5.4f};
        return canvasToWorld * o.localToWorld();
    });
    auto* hit = physics.overlapPoint({0.9f, 0.4f});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().name(), "button");
    EXPECT_EQ(physics.overlapPoint({1.1f, 0}), nullptr);
    // Asking the collider directly must use the resolved pose too, not just queries through the
    // system.
    EXPECT_TRUE(hit->overlapPoint({-0.9f, -0.4f}));
}

// With the interface's hooks set, a batch answers from the interface's colliders where a point
// lies on one (it draws over the world) and from everything, placed afresh, where it does not.
TEST(RayCast, ABatchWithAnInterfaceAnswersAsOnePointAtATime) {
    eng::Game g;
    auto* ground = object(g, "ground", {0, 0});
    ground->addComponent<eng::SpriteRenderer>()->sortingOrder = 50;
    box(ground, {100, 10});
    auto* mover = drawn(g, "mover", 60);
    auto* button = object(g, "button", {0, 0});
    box(button, {2, 2});
    auto* panel = object(g, "panel", {20, 0});
    box(panel, {4, 4});
    auto& physics = g.system<eng::Physics2D>();
    auto inInterface = [](const eng::GameObject& o) { return o.name() == "button" || o.name() == "panel"; };
    eng::Vec2 shift{0, 0};  // where the interface's layout puts its widgets this frame
    physics.setPoseResolver([&](const eng::GameObject& o) -> std::optional<eng::Affine2> {
        if (!inInterface(o)) return std::nullopt;
        return eng::Affine2{1, 0, 0, 1, shift.x, shift.y} * o.localToWorld();
    });
    physics.setInterfaceTest(inInterface);
    physics.setDrawOrderResolver([&](const eng::GameObject& o) -> std::optional<std::vector<int>> {
        if (!inInterface(o)) return std::nullopt;
        return std::vector<int>{o.name() == "button" ? 1 : 0};  // the button over the panel
    });
    // A fixed step places everything; then both move before the touches are asked about.
    auto stepThenMove = [&] {
        mover->setLocalPosition({0, 0, 0});
        shift = {0, 0};
        g.tick(1 / 60.f);
        mover->setLocalPosition({-30, 0, 0});
        shift = {0, 3};
    };
    struct Case {
        eng::Vec2 at;
        const char* hit;  // null: nothing
    } cases[] = {
        {{0, 3.5f}, "button"},   // the button over the ground, where the layout moved it
        {{20.5f, 3}, "panel"},   //
        {{0, 0.5f}, "ground"},   // where the button and the mover were
        {{-30, 0.5f}, "mover"},  // where the mover is now, drawn over the ground
        {{-31.5f, 0}, "ground"}, {{40, 40}, nullptr},
    };
    std::vector<eng::Vec2> points;
    for (const Case& c : cases) points.push_back(c.at);
    for (size_t n : {size_t(1), size_t(2), std::size(cases)}) {  // all on the interface, then some not
        stepThenMove();
        std::vector<eng::Collider2D*> batch(n, reinterpret_cast<eng::Collider2D*>(1));
        physics.overlapPoints(std::span(points).first(n), batch);
        for (size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(testing::Message() << "batch of " << n << ", point " << i);
            EXPECT_EQ(batch[i], physics.overlapPoint(points[i]));
            EXPECT_EQ(batch[i] ? batch[i]->gameObject().name() : std::string("none"),
                      cases[i].hit ? cases[i].hit : "none");
        }
    }
    EXPECT_EQ(names(physics.overlapPointAll({-30, 0.5f})), (std::vector<std::string>{"mover", "ground"}));
}
