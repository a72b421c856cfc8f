// The three worlds' real scenery: every piece a spawner can place reaches its trigger (so its chain
// never ends), checked on the content and by a long run of the real scene; and the sky fills the
// widest screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LevelScene.hpp"
#include "engine/anim/Sprite.hpp"
#include "engine/anim/SpriteRenderer.hpp"
#include "engine/core/Template.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/world/Destructor.hpp"
#include "game/world/LevelWorld.hpp"
#include "game/world/Spawner_Cloud.hpp"
#include "game/world/Spawner_Land.hpp"

using leveltest::LevelScene;

namespace {

// What a spawner does to its pieces, read from either kind.
struct Spread {
    float speed = 0, scale = 1, h = 0, v = 0;
    const std::vector<eng::Asset<eng::Template>>* prefab = nullptr;
};

bool spreadOf(const eng::GameObject& o, Spread& s) {
    if (auto* c = o.getComponent<rg::Spawner_Cloud>()) {
        s = {c->speed, c->scale, c->trans_H, c->trans_V, &c->prefab};
        return true;
    }
    if (auto* l = o.getComponent<rg::Spawner_Land>()) {
        float depth = std::pow(l->Auto_scale, float(l->level));  // applied on the strip's first frame
        s = {l->speed * depth, l->scale * depth, 0, 0, &l->prefab};
        return true;
    }
    return false;
}

template <class F>
void eachObject(const eng::GameObject& o, F&& f) {
    f(o);
    for (const eng::GameObject* c : o.children()) eachObject(*c, f);
}

}  // namespace

TEST(WorldSpawners, EveryTriggerCoversEveryPlaceAPieceCanStart) {
    LevelScene scene;
    const rg::LevelWorld* levelWorld = nullptr;
    for (eng::GameObject* root : scene.game().rootObjects())
        if (auto* w = root->getComponent<rg::LevelWorld>()) levelWorld = w;
    ASSERT_NE(levelWorld, nullptr);
    ASSERT_EQ(levelWorld->worlds.size(), 3u);

    for (const auto& worldTemplate : levelWorld->worlds) {
        SCOPED_TRACE(worldTemplate.path());
        const eng::GameObject& root = *worldTemplate->root();
        float destructorLeft = INFINITY;
        eachObject(root, [&](const eng::GameObject& o) {
            if (!o.getComponent<rg::Destructor>()) return;
            auto* box = o.getComponent<eng::BoxCollider2D>();
            destructorLeft = std::min(destructorLeft, o.localPosition().x + box->offset.x - box->size.x / 2);
        });
        int spawners = 0;
        eachObject(root, [&](const eng::GameObject& o) {
            Spread s;
            if (!spreadOf(o, s)) return;
            ++spawners;
            SCOPED_TRACE(o.name());
            auto* trigger = o.getComponent<eng::BoxCollider2D>();
            ASSERT_TRUE(trigger && trigger->isTrigger);
            ASSERT_GT(s.speed, 0) << "pieces drift towards +x, where the trigger is";
            float tLeft = trigger->offset.x - trigger->size.x / 2;
            float tBottom = trigger->offset.y - trigger->size.y / 2,
                  tTop = trigger->offset.y + trigger->size.y / 2;
            EXPECT_LT(o.localPosition().x + tLeft, destructorLeft) << "pieces are removed before the trigger";
            ASSERT_FALSE(s.prefab->empty());
            for (const auto& p : *s.prefab) {
                SCOPED_TRACE(p.path());
                auto* box = p->root()->getComponent<eng::BoxCollider2D>();
                ASSERT_NE(box, nullptr);
                // The piece's box, spawner-local, at the extremes of its random offset.
                float half = box->size.y * s.scale / 2, y = box->offset.y * s.scale;
                EXPECT_GE(y - s.v - half, tBottom) << "a piece placed low drifts under the trigger";
                EXPECT_LE(y + s.v + half, tTop) << "a piece placed high drifts over the trigger";
                float right = box->offset.x * s.scale + s.h + box->size.x * s.scale / 2;
                EXPECT_LT(right, tLeft) << "a piece placed far ahead starts past the trigger's edge";
            }
        });
        EXPECT_GE(spawners, 4);
    }
}

TEST(WorldSpawners, EveryChainGoesOnThroughALongLevel) {
    // One level of each world; a few minutes of play is a dozen clouds per strip.
    // (Their first enemies fire only in range: the armed pickup's rifleman would end the level.)
    for (int level : {1, 31, 62}) {
        SCOPED_TRACE(level);
        LevelScene scene(level, 7, {}, LevelScene::currentTestName() + "." + std::to_string(level));
        rg::GameplayManager& gm = scene.controller();
        scene.run(2);
        std::vector<rg::Spawner_Cloud*> clouds;
        for (eng::GameObject* root : scene.game().rootObjects())
            eachObject(*root, [&](const eng::GameObject& o) {
                if (auto* c = const_cast<eng::GameObject&>(o).getComponent<rg::Spawner_Cloud>())
                    clouds.push_back(c);
            });
        ASSERT_GE(clouds.size(), 2u);
        std::vector<int> spawned(clouds.size(), 0);
        std::vector<eng::GameObject*> last(clouds.size(), nullptr);
        const float seconds = 300;
        for (int f = 0; f < int(seconds * 20); ++f) {
            // The enemy stays within the distance rule and out of its gunners' range.
            if (gm.enemy && gm.PlayerObj)
                gm.enemy->setPosition(gm.PlayerObj->position() + eng::Vec3{-40, 10, 0});
            scene.game().tick(1.0f / 20);
            for (size_t i = 0; i < clouds.size(); ++i)
                if (clouds[i]->sObject && clouds[i]->sObject.get() != last[i]) {
                    last[i] = clouds[i]->sObject.get();
                    ++spawned[i];
                }
        }
        ASSERT_EQ(scene.game().time().timeScale, 1) << "the level ended under the test";
        for (size_t i = 0; i < clouds.size(); ++i) {
            SCOPED_TRACE(clouds[i]->gameObject().name());
            // One piece per trigger spacing travelled, and the first at once.
            auto* trigger = clouds[i]->gameObject().getComponent<eng::BoxCollider2D>();
            int expected = 1 + int(seconds * clouds[i]->speed / trigger->offset.x);
            EXPECT_GE(spawned[i], expected - 1);
            EXPECT_GE(expected, 10);
        }
    }
}

TEST(WorldSpawners, TheSkyFillsTheWidestScreenThroughAShake) {
    LevelScene scene;
    const rg::LevelWorld* levelWorld = nullptr;
    for (eng::GameObject* root : scene.game().rootObjects())
        if (auto* w = root->getComponent<rg::LevelWorld>()) levelWorld = w;
    ASSERT_NE(levelWorld, nullptr);
    for (const auto& worldTemplate : levelWorld->worlds) {
        SCOPED_TRACE(worldTemplate.path());
        eng::GameObject* sky = worldTemplate->root()->findChild("Sky");
        ASSERT_NE(sky, nullptr);
        const eng::Sprite& sprite = *sky->getComponent<eng::SpriteRenderer>()->sprite;
        // 21:9 shows 25.2 units across and 10.8 up; a shake moves the view by up to a quarter unit.
        EXPECT_GE(sprite.width / sprite.pixelsPerUnit * sky->localScale().x, 25.2f + 0.5f);
        EXPECT_GE(sprite.height / sprite.pixelsPerUnit * sky->localScale().y, 10.8f + 0.5f);
    }
}
