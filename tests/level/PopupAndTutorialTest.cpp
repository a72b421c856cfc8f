// The damage pop-up and the first-run tutorial on the real "GamePlay" scene with their real
// templates and animations.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "LevelScene.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/data/Level_Holder.hpp"

using leveltest::LevelScene;

namespace {

eng::GameObject* findPopup(eng::Game& g) {
    for (eng::GameObject* o : g.rootObjects())
        if (o->name().rfind("PopDmg", 0) == 0) return o;
    return nullptr;
}

template <class F>
void eachActive(eng::GameObject& o, F&& f) {
    if (!o.activeInHierarchy()) return;
    f(o);
    for (eng::GameObject* c : o.children()) eachActive(*c, f);
}

bool hasPersianLetters(const std::string& s) {
    // Arabic-script letters are 0xD8..0xDB lead bytes in UTF-8.
    for (unsigned char c : s)
        if (c >= 0xD8 && c <= 0xDB) return true;
    return false;
}

}  // namespace

TEST(DamagePopup, StartsAtTheHitAndRisesFromIt) {
    LevelScene scene;
    scene.run(260);  // past the intro and the first-run tutorial
    rg::GameplayManager& gm = scene.controller();
    ASSERT_TRUE(gm.PlayerObj);
    // Hits land at many heights: the car's roof, an enemy down the road, a blast up in the air.
    for (eng::Vec3 hit : {gm.PlayerObj->position() + eng::Vec3{0.4f, 0.9f, 0}, eng::Vec3{-4, -2.6f, 0},
                          eng::Vec3{2, 3.1f, 0}}) {
        SCOPED_TRACE(testing::Message() << hit.x << "," << hit.y);
        gm.getDmg(true, 7, hit);
        eng::GameObject* pop = findPopup(scene.game());
        ASSERT_NE(pop, nullptr);
        eng::GameObject* label = pop->child(0);
        EXPECT_EQ(label->getComponent<eng::TextMesh>()->text, "7");
        EXPECT_NEAR(label->position().x, hit.x, 1e-4);
        EXPECT_NEAR(label->position().y, hit.y, 1e-4);
        float lastY = hit.y;
        for (int f = 0; f < 12; ++f) {  // most of its quarter second
            scene.run(1);
            ASSERT_TRUE(pop->activeInHierarchy());
            EXPECT_NEAR(label->position().x, hit.x, 1e-4);
            EXPECT_GE(label->position().y, lastY - 1e-4) << "frame " << f;
            lastY = label->position().y;
            if (f == 6 && hit.y > 2) scene.capture("damage_popup_high");
        }
        EXPECT_GT(lastY, hit.y + 0.1f) << "the number rises";
        EXPECT_LT(lastY, hit.y + 0.5f) << "and stays by the hit";
        scene.run(6);
        EXPECT_EQ(findPopup(scene.game()), nullptr);
    }
}

TEST(Tutorial, ShowsOnlyThePlayersLanguageAndFitsEveryScreen) {
    struct Screen {
        const char* name;
        int width, height;
    };
    for (bool persian : {false, true})
        for (Screen s : {Screen{"4x3", 1024, 768}, Screen{"16x10", 1280, 800}, Screen{"16x9", 1920, 1080},
                         Screen{"19.5x9", 2340, 1080}, Screen{"21x9", 1680, 720}}) {
            std::string name = std::string(persian ? "persian_" : "english_") + s.name;
            SCOPED_TRACE(name);
            LevelScene scene(
                1, 1,
                [&](eng::Game& g) {
                    std::string error;
                    EXPECT_TRUE(g.system<eng::Renderer>().useOffscreen(s.width, s.height, &error)) << error;
                    g.system<eng::Renderer>().setDrawing(false);
                },
                LevelScene::currentTestName() + "." + name);
            rg::GameplayManager& gm = scene.controller();
            // A fresh data directory is a first run, which starts in Persian; the player's choice
            // of language is what the panel follows.
            scene.run(1);
            auto& holder = rg::Level_Holder::of(scene.game());
            ASSERT_TRUE(holder.firstPlay);
            holder.ispersian = persian;
            scene.run(129);  // past its first two seconds
            ASSERT_TRUE(gm.tutPanels->activeInHierarchy());
            std::vector<eng::GameObject*> texts;
            eachActive(*gm.tutPanels, [&](eng::GameObject& o) {
                if (auto* t = o.getComponent<eng::Text>(); t && t->enabled() && !t->text.empty())
                    texts.push_back(&o);
            });
            ASSERT_EQ(texts.size(), 1u) << "one language at a time";
            eng::Text& text = *texts[0]->getComponent<eng::Text>();
            EXPECT_EQ(hasPersianLetters(text.text), persian);
            // It names the six ability buttons as the ability shop does.
            const std::pair<const char*, const char*> abilities[] = {
                {"Dynamite", "دینامیت"}, {"FlashBang", "نارنجک نور"}, {"Turret", "برجک"},
                {"Nitro", "نیترو"},      {"Shield", "سپر"},           {"Medkit", "جعبه کمک"}};
            for (auto [english, farsi] : abilities)
                EXPECT_NE(text.text.find(persian ? farsi : english), std::string::npos) << english;

            // The message fits its box, and the box and its panel fit the screen.
            auto& ui = scene.game().system<eng::UiSystem>();
            eng::Rect screen{{0, 0}, {float(s.width), float(s.height)}};
            for (eng::GameObject* o = texts[0]; o != gm.tutPanels.get(); o = o->parent()) {
                eng::Rect r = ui.screenRectOf(*o);
                EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.max.x &&
                            r.max.y <= screen.max.y)
                    << o->name() << " leaves the screen";
            }
            eng::Rect box = ui.screenRectOf(*texts[0]);
            eng::Vec2 measured = scene.game().system<eng::Renderer>().measureText(
                text.text, text.font.get(), text.fontSize * ui.scale(), int(box.width()));
            EXPECT_LE(measured.x, box.width() + 1);
            EXPECT_LE(measured.y, box.height() + 1) << "the message runs out of its box";
            scene.capture("tutorial_" + name);

            scene.run(125);
            EXPECT_FALSE(gm.tutPanels->activeInHierarchy());
        }
}
