#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Display.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "tests/ui/UiWorld.hpp"

namespace {

using eng::Rect;
using eng::Vec2;
using nlohmann::json;
using uitest::rect;

json layoutScene() {
    json stretch = {{"name", "Inset"},
                    {"components",
                     {{{"type", "RectTransform"},
                       {"anchorMin", {0, 0}},
                       {"anchorMax", {1, 1}},
                       {"size", {-100, -100}}}}}};
    json panel = rect("Panel", {1, 1}, {1, 1}, {-40, -100}, {740, 440}, json::array(),
                      {rect("Button", {0, 1}, {0, 1}, {25, -96}, {320, 90}),
                       // Rotated and scaled children keep their pivot where the layout puts it.
                       {{"name", "Turned"},
                        {"rotation", 90},
                        {"scale", {2, 1}},
                        {"components", {{{"type", "RectTransform"}, {"size", {100, 40}}}}}}});
    return json::array(
        {{{"name", "Main Camera"},
          {"tag", "MainCamera"},
          {"position", {0, 0, -10}},
          {"components", {{{"type", "Camera"}}}}},
         {{"name", "Canvas"},
          {"components", {{{"type", "Canvas"}}}},
          {"children", {rect("Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}), stretch, panel}}}});
}

void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.min.x, want.min.x, 0.01f);
    EXPECT_NEAR(got.min.y, want.min.y, 0.01f);
    EXPECT_NEAR(got.max.x, want.max.x, 0.01f);
    EXPECT_NEAR(got.max.y, want.max.y, 0.01f);
}

TEST(Layout, RectsFollowAnchorsAndScaleByHeightAtEveryWindowSize) {
    uitest::UiWorld w(layoutScene());
    auto& ui = w.game->system<eng::UiSystem>();
    struct Case {
        int width, height;
        const char* object;
        Rect screen;
    };
    const float k = 720.f / 1080;
    const Case cases[] = {
        {1920, 1080, "Canvas/Centre", {{860, 490}, {1060, 590}}},
        {1920, 1080, "Canvas/Inset", {{50, 50}, {1870, 1030}}},
        {1920, 1080, "Canvas/Panel", {{1140, 540}, {1880, 980}}},
        {1920, 1080, "Canvas/Panel/Button", {{1165, 794}, {1485, 884}}},
        {1920, 1080, "Canvas/Panel/Turned", {{1510 - 20, 760 - 100}, {1510 + 20, 760 + 100}}},
        {1280, 720, "Canvas/Centre", {{860 * k, 490 * k}, {1060 * k, 590 * k}}},
        {1280, 720, "Canvas/Panel/Button", {{1165 * k, 794 * k}, {1485 * k, 884 * k}}},
        // A wider window shows more canvas: right-anchored rects move out with the edge.
        {2560, 1080, "Canvas/Centre", {{1180, 490}, {1380, 590}}},
        {2560, 1080, "Canvas/Inset", {{50, 50}, {2510, 1030}}},
        {2560, 1080, "Canvas/Panel", {{1780, 540}, {2520, 980}}},
        // A narrow, tall one scales everything up with its height.
        {800,
         1600,
         "Canvas/Inset",
         {{50 * 1600 / 1080.f, 50 * 1600 / 1080.f}, {800 - 50 * 1600 / 1080.f, 1600 - 50 * 1600 / 1080.f}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.object);
        w.game->system<eng::Display>().setSize(c.width, c.height);
        auto* o = w.find(c.object);
        ASSERT_TRUE(o);
        expectRect(ui.screenRectOf(*o), c.screen);
    }
    // Objects outside any canvas have no layout.
    EXPECT_FALSE(ui.nodeOf(*w.find("Main Camera")));
}

// Each change of the tree after a first layout shows in the next one, asked without a frame between.
TEST(Layout, FollowsTheTreeAfterAFirstLayout) {
    uitest::UiWorld w(layoutScene());
    auto& ui = w.game->system<eng::UiSystem>();
    auto* button = w.find("Canvas/Panel/Button");
    auto* panel = w.find("Canvas/Panel");
    auto* centre = w.find("Canvas/Centre");
    expectRect(ui.screenRectOf(*button), {{1165, 794}, {1485, 884}});
    // A field written directly.
    button->getComponent<eng::RectTransform>()->sizeDelta = {100, 90};
    expectRect(ui.screenRectOf(*button), {{1165, 794}, {1265, 884}});
    // A new parent: now anchored at the top left of the centre rect (860, 490 to 1060, 590).
    button->setParent(centre, false);
    expectRect(ui.screenRectOf(*button), {{885, 404}, {985, 494}});
    button->setParent(panel, false);
    expectRect(ui.screenRectOf(*button), {{1165, 794}, {1265, 884}});
    // Its rect transform gone, it covers its parent, moved by its local position; a new one lays
    // it out again (centred on the panel's centre, 1510, 760, plus that position).
    w.game->destroy(button->getComponent<eng::RectTransform>());
    expectRect(ui.screenRectOf(*button), {{1165, 444}, {1905, 884}});
    w.frame();
    auto* rt = button->addComponent<eng::RectTransform>();
    rt->sizeDelta = {200, 100};
    expectRect(ui.screenRectOf(*button), {{1435, 614}, {1635, 714}});
    // A canvas of its own on a child of another canvas lays out as a plain node; once the outer
    // one goes, the inner is the root.
    panel->addComponent<eng::Canvas>();
    expectRect(ui.screenRectOf(*button), {{1435, 614}, {1635, 714}});
    w.game->destroy(w.find("Canvas")->getComponent<eng::Canvas>());
    expectRect(ui.screenRectOf(*button), {{885, 394}, {1085, 494}});
    EXPECT_FALSE(ui.nodeOf(*centre));
}

TEST(Layout, CollidersOnCanvasObjectsSitWhereTheyShow) {
    json scene = layoutScene();
    scene[1]["children"][2]["children"][0]["components"].push_back(
        {{"type", "BoxCollider2D"},
         {"size", {320, 90}},
         {"offset", {160, -45}}});  // the pivot is its top left
    uitest::UiWorld w(scene);
    auto& physics = w.game->system<eng::Physics2D>();
    auto* camera = eng::Camera::main(*w.game);
    auto* button = w.find("Canvas/Panel/Button");
    for (auto size : {Vec2{1920, 1080}, Vec2{1280, 720}, Vec2{2560, 1080}}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        w.game->system<eng::Display>().setSize(int(size.x), int(size.y));
        Rect r = w.game->system<eng::UiSystem>().screenRectOf(*button);
        auto world = [&](Vec2 screen) { return camera->screenToWorld({screen.x, screen.y, 0}).xy(); };
        auto* hit = physics.overlapPoint(world(r.center()));
        ASSERT_TRUE(hit);
        EXPECT_EQ(&hit->gameObject(), button);
        EXPECT_TRUE(physics.overlapPoint(world(r.min + Vec2{2, 2})));
        EXPECT_FALSE(physics.overlapPoint(world(r.min - Vec2{2, 2})));
        EXPECT_FALSE(physics.overlapPoint(world(r.max + Vec2{2, 2})));
    }
}

// Physics asks the layout only for canvas objects, and knows which those are until the tree
// changes: a collider moved onto a canvas is placed where it shows from then on, and moved off it,
// by its own transform again.
TEST(Layout, ACollidersPlaceFollowsItOntoAndOffACanvas) {
    json scene = layoutScene();
    scene.push_back({{"name", "Crate"},
                     {"position", {5, 0, 0}},
                     {"components", {{{"type", "BoxCollider2D"}, {"size", {1, 1}}}}}});
    uitest::UiWorld w(scene);
    auto& physics = w.game->system<eng::Physics2D>();
    auto& ui = w.game->system<eng::UiSystem>();
    auto* crate = w.find("Crate");
    auto* centre = w.find("Canvas/Centre");
    auto hits = [&](Vec2 p) {
        auto* c = physics.overlapPoint(p);
        return c && &c->gameObject() == crate;
    };
    w.game->tick(1.0f / 60);
    EXPECT_TRUE(hits({5, 0}));
    crate->setParent(centre, false);
    crate->setLocalPosition({30, 20, 0});
    const auto shown = ui.worldMatrixOf(*crate);
    ASSERT_TRUE(shown);
    const Vec2 where = shown->apply({0, 0});
    ASSERT_GT(std::abs(where.x - 5) + std::abs(where.y), 1.f);
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_TRUE(hits(where)) << frame;
        EXPECT_FALSE(hits({5, 0})) << frame;
        w.game->tick(1.0f / 60);
    }
    crate->setParent(nullptr, false);
    crate->setLocalPosition({5, 0, 0});
    EXPECT_TRUE(hits({5, 0}));
    EXPECT_FALSE(hits(where));
}

// A layout asked for once and then changed answers as one laid out after the change: fields of a
// rect transform above it written directly, a move of an object above it, the canvas's reference
// and the screen.
TEST(Layout, ALayoutAskedBeforeAChangeFollowsIt) {
    using Change = std::function<void(uitest::UiWorld&)>;
    auto panelRect = [](uitest::UiWorld& w) { return w.get<eng::RectTransform>("Canvas/Panel"); };
    const std::pair<const char*, Change> changes[] = {
        {"size above",
         [&](uitest::UiWorld& w) {
             panelRect(w)->sizeDelta = {600, 300};
         }},
        {"anchors above",
         [&](uitest::UiWorld& w) {
             panelRect(w)->anchorMin = panelRect(w)->anchorMax = {0.2f, 0.3f};
         }},
        {"pivot above",
         [&](uitest::UiWorld& w) {
             panelRect(w)->pivot = {0, 1};
         }},
        {"position above",
         [](uitest::UiWorld& w) {
             w.find("Canvas/Panel")->setLocalPosition({-300, -50, 0});
         }},
        {"scale above",
         [](uitest::UiWorld& w) {
             w.find("Canvas/Panel")->setLocalScale({0.5f, 2});
         }},
        {"canvas reference",
         [](uitest::UiWorld& w) {
             w.get<eng::Canvas>("Canvas")->referenceResolution = {1280, 720};
         }},
        {"screen", [](uitest::UiWorld& w) { w.game->system<eng::Display>().setSize(2520, 1080); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        uitest::UiWorld asked(layoutScene()), fresh(layoutScene());
        auto& ui = asked.game->system<eng::UiSystem>();
        auto* button = asked.find("Canvas/Panel/Button");
        const Rect before = ui.screenRectOf(*button);
        ASSERT_TRUE(ui.worldMatrixOf(*button));
        change(asked);
        change(fresh);
        const Rect want =
            fresh.game->system<eng::UiSystem>().screenRectOf(*fresh.find("Canvas/Panel/Button"));
        EXPECT_NE(want.min.x + want.min.y * 1e4f, before.min.x + before.min.y * 1e4f);  // the change moves it
        expectRect(ui.screenRectOf(*button), want);
        const auto m = ui.worldMatrixOf(*button);
        const auto mWant =
            fresh.game->system<eng::UiSystem>().worldMatrixOf(*fresh.find("Canvas/Panel/Button"));
        ASSERT_TRUE(m && mWant);
        EXPECT_EQ(m->apply({0, 0}).x, mWant->apply({0, 0}).x);
        EXPECT_EQ(m->apply({0, 0}).y, mWant->apply({0, 0}).y);
    }
}

}  // namespace

namespace {

// Stacked screens: a touch must reach what the player sees on top, whatever was created last.
TEST(Layout, PointQueriesRankCanvasCollidersByDrawingOrder) {
    auto box = [](eng::Vec2 size) { return json{{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}}; };
    json scene = json::array();
    scene.push_back({{"name", "Main Camera"},
                     {"tag", "MainCamera"},
                     {"position", {0, 0, -10}},
                     {"components", {{{"type", "Camera"}}}}});
    // A world sprite under the middle of the screen, drawn at a high sorting order.
    scene.push_back(
        {{"name", "Car"}, {"components", {{{"type", "SpriteRenderer"}, {"sortingOrder", 50}}, box({2, 2})}}});
    json page = rect("Page", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1200, 800}, {box({1200, 800})},
                     {rect("Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}, {box({200, 200})})});
    json popup = rect("Popup", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400}, {box({600, 400})});
    scene.push_back(
        {{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", {page, popup}}});
    // Created last, but its canvas draws below the other one.
    scene.push_back(
        {{"name", "Backdrop"},
         {"components", {{{"type", "Canvas"}, {"sortingOrder", -1}}}},
         {"children",
          {rect("Fill", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1900, 1000}, {box({1900, 1000})})}}});
    uitest::UiWorld w(scene);
    auto& physics = w.game->system<eng::Physics2D>();
    auto names = [&](eng::Vec2 screen) {
        std::vector<std::string> out;
        auto p = eng::Camera::main(*w.game)->screenToWorld({screen.x, screen.y, 0}).xy();
        for (auto* c : physics.overlapPointAll(p)) out.push_back(c->gameObject().name());
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names({960, 540}), (V{"Popup", "Button", "Page", "Fill", "Car"}));
    EXPECT_EQ(names({960 + 450, 540}), (V{"Page", "Fill"}));
    EXPECT_EQ(names({960 + 800, 540}), (V{"Fill"}));
    // Closing the pop-up lets the touch through to the page's button.
    w.find("Canvas/Popup")->setActive(false);
    EXPECT_EQ(names({960, 540}), (V{"Button", "Page", "Fill", "Car"}));
}

}  // namespace
