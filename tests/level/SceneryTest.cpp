/*
 * Exercises the scrolling scenery on a bare world: wrapping parallax layers, land and cloud
 * spawners, and destructor zones. The fixture supplies a disabled GameplayManager whose
 * CurrentSpeed sets the pace of the parallax layers, and builds layers and piece templates in
 * code. Tests then either tick the game in fixed steps or call a spawner's spawn() by hand, and
 * read back positions, fields and child counts. Spawner settings are written before the first
 * tick, because a spawner's first frame already uses them.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Sprite.hpp"
#include "engine/anim/SpriteRenderer.hpp"
#include "engine/core/Game.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/world/Destructor.hpp"
#include "game/world/Env_Movement.hpp"
#include "game/world/Move.hpp"
#include "game/world/Move_Cloud.hpp"
#include "game/world/Spawner_Cloud.hpp"
#include "game/world/Spawner_Land.hpp"

namespace {

// A world with only a speed holder (the controller stays disabled: no level runs).
struct Scenery : ::testing::Test {
    eng::Game g;
    rg::GameplayManager* speedHolder = nullptr;
    // Holds a shared reference to each template made, so they live as long as the fixture.
    std::vector<std::shared_ptr<eng::Template>> pieces;

    void SetUp() override {
        auto* c = g.createObject("Controller");
        c->setTag("GameController");
        speedHolder = c->addComponent<rg::GameplayManager>();
        speedHolder->setEnabled(false);
        // At 10, a layer with parallax 0.5 moves 5 units per second, the figure the wrap test
        // counts with.
        speedHolder->CurrentSpeed = 10;
    }
    void run(int frames) {
        // The step is fixed, so 60 frames are one second and distances can be worked out exactly.
        for (int i = 0; i < frames; ++i) g.tick(1.0f / 60);
    }
    eng::GameObject* layer(float parallax, float width) {
        auto sprite = std::make_shared<eng::Sprite>();
        // A width of 4 gives 400 pixels, which Env_Movement is expected to read back as a length
        // of 4 units.
        sprite->width = int(width * 100);
        sprite->height = 100;
        auto* o = g.createObject("Layer");
        // Starting away from the origin separates distance travelled from absolute position, and
        // shows that y is left alone.
        o->setLocalPosition({1, 2, 0});
        o->addComponent<eng::SpriteRenderer>()->sprite = eng::Asset<eng::Sprite>(sprite, "test.png");
        // Creation order matters: child 0 is expected one width to the left and child 1 one width
        // to the right.
        g.createObject("Left", o);
        g.createObject("Right", o);
        o->addComponent<rg::Env_Movement>()->parallax = parallax;
        return o;
    }
    // Piece templates: a mover, a sprite and a collider at the piece's left end.
    template <class Mover>
    std::vector<eng::Asset<eng::Template>> makePieces(int n) {
        std::vector<eng::Asset<eng::Template>> out;
        for (int i = 0; i < n; ++i) {
            auto t = std::make_shared<eng::Template>("piece" + std::to_string(i));
            auto* root = t->createObject("Piece" + std::to_string(i));
            root->addComponent<eng::SpriteRenderer>();
            root->addComponent<Mover>();
            auto* box = root->addComponent<eng::BoxCollider2D>();
            box->size = {0.2f, 0.2f};
            box->offset = {-1, 0};
            pieces.push_back(t);
            out.emplace_back(t, t->path());
        }
        return out;
    }
};

}  // namespace

TEST_F(Scenery, EndlessLayerMovesByParallaxAndWrapsAfterOneWidth) {
    auto* o = layer(0.5f, 4);
    run(1);
    auto* env = o->getComponent<rg::Env_Movement>();
    EXPECT_FLOAT_EQ(env->length, 4);
    EXPECT_FLOAT_EQ(env->startpos, 1);
    EXPECT_NEAR(o->child(0)->position().x, o->position().x - 4, 1e-4);
    EXPECT_NEAR(o->child(1)->position().x, o->position().x + 4, 1e-4);
    // 5 units per second: the layer stands at most one frame's step past a width, then jumps back.
    const float step = 5.0f / 60;
    float most = 0;
    int jumps = 0;
    float last = o->position().x;
    for (int i = 0; i < 200; ++i) {
        run(1);
        float x = o->position().x;
        most = std::max(most, x - 1);
        // Layers move towards +x, so a smaller x than in the previous frame can only be a wrap.
        jumps += x < last;
        last = x;
    }
    EXPECT_LE(most, 4 + step + 1e-3f);
    // With the upper bound, this shows that the layer covers its full width before it jumps back,
    // not just part of it.
    EXPECT_GE(most, 4 - 1e-3f);
    EXPECT_EQ(jumps, 4);  // 49 frames per width and jump: four in 200 frames
    EXPECT_FLOAT_EQ(o->position().y, 2);
}

TEST_F(Scenery, StillLayersAndStillSpeed) {
    auto* still = layer(0, 4);
    run(30);
    EXPECT_FLOAT_EQ(still->position().x, 1);
    // The first layer stood still because its parallax is 0 at speed 10; this one has parallax 0.7
    // and must stand still because the speed is 0.
    speedHolder->CurrentSpeed = 0;
    auto* other = layer(0.7f, 4);
    run(30);
    EXPECT_FLOAT_EQ(other->position().x, 1);
}

TEST_F(Scenery, SpawnerNeverRepeatsATemplateAndUsesThemAll) {
    auto* s = g.createObject("Spawner");
    auto* land = s->addComponent<rg::Spawner_Land>();
    land->prefab = makePieces<rg::Move>(3);
    land->setEnabled(false);  // spawn by hand
    std::set<int> used;
    // No template has index -1, so the first spawn always passes the comparison.
    int last = -1;
    for (int i = 0; i < 60; ++i) {
        land->spawn();
        EXPECT_NE(land->index, last);
        last = land->index;
        used.insert(land->index);
        EXPECT_EQ(land->sObject->parent(), s);
    }
    EXPECT_EQ(used.size(), 3u);
}

TEST_F(Scenery, LandDepthScalesSpeedAndScale) {
    auto* s = g.createObject("Spawner");
    auto* land = s->addComponent<rg::Spawner_Land>();
    land->prefab = makePieces<rg::Move>(2);
    land->speed = 4;
    land->scale = 2;
    land->level = 2;
    land->Auto_scale = 0.5f;
    land->order = -45;
    run(1);
    // The first frame multiplies both fields by Auto_scale to the power of level: 0.5 squared is
    // 0.25, so speed 4 becomes 1 and scale 2 becomes 0.5.
    EXPECT_FLOAT_EQ(land->speed, 1);
    EXPECT_FLOAT_EQ(land->scale, 0.5f);
    eng::GameObject* piece = land->sObject.get();
    ASSERT_NE(piece, nullptr);
    EXPECT_FLOAT_EQ(piece->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(piece->getComponent<rg::Move>()->speed, 1);
    EXPECT_EQ(piece->getComponent<eng::SpriteRenderer>()->sortingOrder, -45);
    float x = piece->position().x;
    run(60);
    // One second at speed 1 is one unit; the tolerance of 0.05 is about three frames of drift.
    EXPECT_NEAR(piece->position().x - x, 1, 0.05f);  // pieces drift at their own speed
}

TEST_F(Scenery, CloudsArePlacedAroundTheSpawnerAndSeeThrough) {
    auto* s = g.createObject("Spawner");
    s->setLocalPosition({-12, 3, 0});
    auto* cloud = s->addComponent<rg::Spawner_Cloud>();
    cloud->prefab = makePieces<rg::Move_Cloud>(2);
    cloud->trans_H = 2;
    cloud->trans_V = 0.5f;
    cloud->transparency = 0.6f;
    cloud->setEnabled(false);
    for (int i = 0; i < 50; ++i) {
        cloud->spawn();
        // No tick runs between spawn and this read, so the position is the random placement alone:
        // x from -14 to -10 and y from 2.5 to 3.5.
        eng::Vec3 p = cloud->sObject->position();
        EXPECT_LE(std::fabs(p.x + 12), 2.0001f);
        EXPECT_LE(std::fabs(p.y - 3), 0.5001f);
        EXPECT_FLOAT_EQ(cloud->sObject->getComponent<eng::SpriteRenderer>()->color.a, 0.6f);
    }
}

TEST_F(Scenery, PiecesChainThroughTheTriggerAndDestructorsRemoveThem) {
    auto* s = g.createObject("Spawner");
    auto* land = s->addComponent<rg::Spawner_Land>();
    land->prefab = makePieces<rg::Move>(2);
    land->speed = 6;
    // The trigger area sits 2 units towards +x: a piece's left end reaches it after moving 3.
    auto* area = s->addComponent<eng::BoxCollider2D>();
    area->isTrigger = true;
    area->size = {0.2f, 4};
    area->offset = {2, 0};
    auto* zone = g.createObject("Destructor");
    zone->setLocalPosition({8, 0, 0});
    zone->addComponent<rg::Destructor>();
    zone->addComponent<eng::BoxCollider2D>()->size = {0.5f, 10};
    // The first piece appears on the first frame, without waiting for the trigger.
    run(1);
    EXPECT_EQ(s->childCount(), 1);
    run(60);  // 6 units: two more pieces chained on
    EXPECT_EQ(s->childCount(), 3);
    run(60);  // the first pieces reach the zone at x = 8 and go
    // Without removal the chain would be about five pieces long after 12 units, so at most four
    // means the zone has taken some.
    EXPECT_LE(s->childCount(), 4);
    // The zone's left edge is at 7.75 and a piece's box ends 0.9 left of its centre, so they touch
    // at about x = 8.65, which leaves some room under 9.5.
    for (auto* c : s->children()) EXPECT_LT(c->position().x, 9.5f);
}
