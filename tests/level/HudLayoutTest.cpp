// The level's touch controls on the real "GamePlay" scene at the screen shapes players have, from
// 4:3 to 21:9: where each control sits against the world's touch pads, and what a finger anywhere
// on a control does through the real input path.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "LevelScene.hpp"
#include "engine/anim/SpriteRenderer.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/level/Buttons.hpp"
#include "game/level/DeviceHint.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/level/HealthBar.hpp"
#include "tests/ui/TextFit.hpp"

using leveltest::LevelScene;
using leveltest::savedStart;

namespace {

struct Screen {
    const char* name;
    int width, height;
};
// Heights differ too, so layout that counts pixels instead of canvas units shows.
const Screen kScreens[] = {{"4x3", 1024, 768},
                           {"16x10", 1280, 800},
                           {"16x9", 1920, 1080},
                           {"19.5x9", 2340, 1080},
                           {"21x9", 1680, 720}};

// The pads of the rules, in world units.
bool inAcceleratePad(eng::Vec2 p) {
    return p.x < -1 && p.y > -5;
}
bool inBrakePad(eng::Vec2 p) {
    return p.x > 3.8f && p.y > -3.2f;
}
// A camera shake moves the world, and with it the pads, under the HUD by up to this much.
constexpr float kShake = 0.25f;

// A listener that keeps its own tally, so a test can tell how often an event was raised and not
// just whether it was.
struct Counter : eng::Behaviour {
    int calls = 0;
    void hit() { ++calls; }
};

// The real scene on a screen of the given size.
struct HudScene {
    LevelScene scene;
    rg::GameplayManager& gm;
    // `saves` writes the saves the level starts from (none: a first run).
    explicit HudScene(const Screen& s, const std::function<void(eng::Game&)>& saves = {})
        : scene(
              1, 1,
              [&](eng::Game& g) {
                  auto& r = g.system<eng::Renderer>();
                  std::string error;
                  EXPECT_TRUE(r.useOffscreen(s.width, s.height, &error)) << error;
                  r.setDrawing(false);  // only captures draw
                  if (saves) saves(g);
              },
              LevelScene::currentTestName() + "." + s.name),
          gm(scene.controller()) {}

    eng::UiSystem& ui() { return scene.game().system<eng::UiSystem>(); }
    // The control's rect on screen (pixels, bottom-left origin) and in the world.
    eng::Rect screenRect(const eng::GameObject& o) { return ui().screenRectOf(o); }
    eng::Rect worldRect(const eng::GameObject& o) {
        eng::Rect s = screenRect(o);
        auto* cam = eng::Camera::main(scene.game());
        eng::Rect w = eng::Rect::around(cam->screenToWorld({s.min.x, s.min.y, 0}).xy());
        w.grow(cam->screenToWorld({s.max.x, s.max.y, 0}).xy());
        return w;
    }
    void push(eng::InputEvent::Kind kind, int id, eng::Vec2 at = {}) { scene.touch(kind, id, at); }
};

struct Control {
    const char* name;
    eng::Ref<eng::GameObject> rg::GameplayManager::*field;
};
const Control kAbilities[] = {
    {"dynamite", &rg::GameplayManager::dbutton}, {"flashbang", &rg::GameplayManager::flbutton},
    {"turret", &rg::GameplayManager::tbutton},   {"nitro", &rg::GameplayManager::nbutton},
    {"shield", &rg::GameplayManager::sbutton},   {"medkit", &rg::GameplayManager::mbutton}};

// Corners, edge midpoints and the centre of a screen rect, a pixel inside its edges.
std::vector<eng::Vec2> probes(const eng::Rect& r) {
    // Gives nine points, three across by three up. With x from 100 to 150 the columns are 101.5,
    // 125 and 148.5. The rect must be at least 3 pixels wide and high, or the lower clamp bound
    // would pass the upper one, which std::clamp does not allow.
    std::vector<eng::Vec2> out;
    const float in = 1.5f;
    for (float fx : {0.f, 0.5f, 1.f})
        for (float fy : {0.f, 0.5f, 1.f})
            out.push_back({std::clamp(r.min.x + fx * r.width(), r.min.x + in, r.max.x - in),
                           std::clamp(r.min.y + fy * r.height(), r.min.y + in, r.max.y - in)});
    return out;
}

}  // namespace

TEST(HudLayout, EveryControlIsOnScreenAndOutsideThePadsItDoesNotMean) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        HudScene h(s);
        eng::Rect screen{{0, 0}, {float(s.width), float(s.height)}};
        auto onScreen = [&](const eng::GameObject& o) {
            eng::Rect r = h.screenRect(o);
            EXPECT_TRUE(r.width() > 0 && r.min.x >= -0.5f && r.min.y >= -0.5f &&
                        r.max.x <= screen.max.x + 0.5f && r.max.y <= screen.max.y + 0.5f)
                << o.name() << " at " << r.min.x << "," << r.min.y << " .. " << r.max.x << "," << r.max.y;
        };
        using Field = eng::Ref<eng::GameObject> rg::GameplayManager::*;
        for (Field field :
             {&rg::GameplayManager::fbutton, &rg::GameplayManager::abutton, &rg::GameplayManager::bbutton,
              &rg::GameplayManager::reloadIndicator, &rg::GameplayManager::enemyIndicator})
            onScreen(*(h.gm.*field));
        onScreen(h.gm.healthBar->gameObject());

        eng::Rect fire = h.worldRect(*h.gm.fbutton);
        EXPECT_LE(fire.max.y, -3.2f - kShake) << "Fire reaches into the brake pad";
        EXPECT_GT(fire.min.x, -1 + kShake) << "Fire reaches into the accelerate pad";
        eng::Rect acc = h.worldRect(*h.gm.abutton);
        EXPECT_TRUE(inAcceleratePad(acc.min) && inAcceleratePad(acc.max))
            << "the accelerate mark leaves its pad";
        eng::Rect brake = h.worldRect(*h.gm.bbutton);
        EXPECT_TRUE(inBrakePad(brake.min) && inBrakePad(brake.max)) << "the brake mark leaves its pad";
        for (const Control& c : kAbilities) {
            eng::GameObject& b = *(h.gm.*c.field);
            onScreen(b);
            eng::Rect w = h.worldRect(b);
            EXPECT_GE(w.min.x, -1 + kShake) << c.name;
            EXPECT_LE(w.max.x, 3.8f - kShake) << c.name;
        }
    }
}

TEST(HudLayout, AFingerAnywhereOnAControlDoesWhatItMeansAndNothingElse) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        // A car with its turret, so that the turret button is live too.
        HudScene h(s, [](eng::Game& g) {
            savedStart(g, {});
            rg::PlayerCarData cars = rg::SaveSystem::loadCarOrFirstRun(g);
            cars.hasTurret.at(size_t(cars.currentId)) = true;
            rg::SaveSystem::saveCar(g, cars);
        });
        eng::Game& g = h.scene.game();
        rg::GameplayManager& gm = h.gm;
        // Keep the level going: the enemy stays within the distance rule but out of its gunners' range.
        auto park = [&] {
            if (gm.enemy && gm.PlayerObj)
                gm.enemy->setPosition(gm.PlayerObj->position() + eng::Vec3{-40, 10, 0});
        };
        h.scene.run(2);
        park();

        auto* counters = g.createObject("counters");
        auto counter = [&](eng::EventList<>& list) {
            auto* c = counters->addComponent<Counter>();
            list.add(c, &Counter::hit);
            return c;
        };
        Counter* fire = counter(gm.Onfbutton);
        Counter* acc = counter(gm.Onabutton);
        Counter* brake = counter(gm.Onbbutton);
        // What each ability button's tap raises; the medkit's shows in its stock instead.
        std::vector<Counter*> ability = {counter(gm.Ondbutton), counter(gm.Onflbutton), counter(gm.Ontbutton),
                                         counter(gm.OnNbutton), counter(gm.OnSbutton),  nullptr};
        // Plenty of stock, every button live: from 0, as a pick-up would bring it.
        struct Stock {
            rg::uiButtons button;
            int rg::GameplayManager::*count;
            eng::Ref<eng::GameObject> rg::GameplayManager::*object;
        };
        for (Stock st :
             {Stock{rg::uiButtons::dynamite, &rg::GameplayManager::dynamite, &rg::GameplayManager::dbutton},
              Stock{rg::uiButtons::flashbang, &rg::GameplayManager::flash, &rg::GameplayManager::flbutton},
              Stock{rg::uiButtons::turret, &rg::GameplayManager::turret, &rg::GameplayManager::tbutton},
              Stock{rg::uiButtons::nitro, &rg::GameplayManager::nitro, &rg::GameplayManager::nbutton},
              Stock{rg::uiButtons::shield, &rg::GameplayManager::shield, &rg::GameplayManager::sbutton},
              Stock{rg::uiButtons::med, &rg::GameplayManager::med, &rg::GameplayManager::mbutton}}) {
            (gm.*st.object)->getComponent<rg::Buttons>()->setVal(0);
            gm.*st.count = 0;
            for (int i = 0; i < 200; ++i) gm.increaseButton(st.button);
        }
        auto reset = [&] {
            for (Counter* c : {fire, acc, brake}) c->calls = 0;
            for (Counter* c : ability)
                if (c) c->calls = 0;
        };

        int id = 100;
        constexpr int held = 3;
        auto press = [&](eng::Vec2 at) {
            reset();
            park();
            h.push(eng::InputEvent::Kind::TouchDown, id, at);
            h.scene.run(held);
        };
        auto lift = [&] {
            h.push(eng::InputEvent::Kind::TouchUp, id++);
            h.scene.run(2);
        };

        struct Held {
            const char* name;
            eng::GameObject* object;
            int fire, acc, brake;
        };
        for (Held c : {Held{"Fire", gm.fbutton.get(), 1, 0, 0}, Held{"Accelerate", gm.abutton.get(), 0, 1, 0},
                       Held{"Brake", gm.bbutton.get(), 0, 0, 1}}) {
            for (eng::Vec2 at : probes(h.screenRect(*c.object))) {
                SCOPED_TRACE(testing::Message() << c.name << " touched at " << at.x << "," << at.y);
                press(at);
                EXPECT_EQ(fire->calls, held * c.fire);
                EXPECT_EQ(acc->calls, held * c.acc);
                EXPECT_EQ(brake->calls, held * c.brake);
                for (Counter* a : ability) {
                    if (a) {
                        EXPECT_EQ(a->calls, 0);
                    }
                }
                lift();
            }
        }
        for (size_t i = 0; i < std::size(kAbilities); ++i) {
            const Control& c = kAbilities[i];
            for (eng::Vec2 at : probes(h.screenRect(*(gm.*c.field)))) {
                SCOPED_TRACE(testing::Message() << c.name << " touched at " << at.x << "," << at.y);
                int medBefore = gm.med;
                press(at);
                EXPECT_EQ(fire->calls + acc->calls + brake->calls, 0) << "an ability button drives or fires";
                lift();
                for (size_t j = 0; j < ability.size(); ++j) {
                    if (ability[j]) {
                        EXPECT_EQ(ability[j]->calls, j == i ? 1 : 0) << kAbilities[j].name;
                    }
                }
                EXPECT_EQ(gm.med, i == 5 ? medBefore - 1 : medBefore) << "the medkit's tap heals";
            }
        }
        EXPECT_EQ(g.time().timeScale, 1) << "the level ended under the test";
    }
}

// Each ability button's stock shows whole up to 999, inside its tag on the button; above that it
// says "999+".
TEST(HudLayout, AbilityCountersShowTheLargestStockWholeOnTheirButton) {
    HudScene h(kScreens[2]);
    h.scene.run(2);
    auto& ui = h.ui();
    for (const Control& c : kAbilities) {
        SCOPED_TRACE(c.name);
        eng::GameObject& b = *(h.gm.*c.field);
        eng::GameObject* label = b.child(0) ? b.child(0)->child(0) : nullptr;
        ASSERT_TRUE(label && label->getComponent<eng::Text>());
        for (auto [stock, shown] :
             {std::pair{999, "999"}, std::pair{1000, "999+"}, std::pair{12345, "999+"}}) {
            b.getComponent<rg::Buttons>()->setVal(stock);
            EXPECT_EQ(label->getComponent<eng::Text>()->text, shown);
            std::string overflow = uitest::overflowOf(h.scene.game(), *label);
            EXPECT_TRUE(overflow.empty()) << overflow;
            eng::Rect ink = uitest::inkOf(h.scene.game(), *label), button = ui.screenRectOf(b);
            EXPECT_TRUE(ink.min.x >= button.min.x && ink.max.x <= button.max.x && ink.min.y >= button.min.y)
                << shown << " leaves its button";
        }
    }
    h.scene.capture("hud_counters_999_plus");
}

namespace {

// What the player's car and its gunner draw, on screen: the union of their sprites' bounds.
eng::Rect carOnScreen(eng::Game& g) {
    eng::Rect out;
    bool any = false;
    auto* cam = eng::Camera::main(g);
    std::function<void(eng::GameObject*)> walk = [&](eng::GameObject* o) {
        if (!o->activeInHierarchy()) return;
        if (auto* sr = o->getComponent<eng::SpriteRenderer>(); sr && sr->isActiveAndEnabled() && sr->sprite) {
            eng::Rect b = sr->bounds();
            for (eng::Vec2 p : {b.min, b.max}) {
                eng::Vec2 s = cam->worldToScreen({p.x, p.y, 0}).xy();
                if (!any)
                    out = eng::Rect::around(s), any = true;
                else
                    out.grow(s);
            }
        }
        for (eng::GameObject* c : o->children()) walk(c);
    };
    if (eng::GameObject* car = g.findWithTag("Player")) walk(car);
    return out;
}

}  // namespace

// The key hints never cover the player's car or its gunner, at any ratio: the car stands further
// right on a narrower screen, where a hint beside the brake mark met the gunner's face.
TEST(HudLayout, NoKeyHintCoversTheCarOrItsGunner) {
    for (const Screen& s :
         {Screen{"4x3", 1024, 768}, Screen{"16x9", 1920, 1080}, Screen{"21x9", 2520, 1080}}) {
        SCOPED_TRACE(s.name);
        HudScene h(s);
        eng::Game& g = h.scene.game();
        auto key = [&](eng::InputEvent::Kind kind, eng::Key k) {
            g.system<eng::Input>().push({kind, 0, {}, k});
        };
        key(eng::InputEvent::Kind::KeyDown, eng::Key::Tab);  // the last input is the keyboard's
        h.scene.run(1);
        key(eng::InputEvent::Kind::KeyUp, eng::Key::Tab);
        std::vector<rg::DeviceHint*> hints;
        std::function<void(eng::GameObject*)> find = [&](eng::GameObject* o) {
            if (auto* d = o->getComponent<rg::DeviceHint>()) hints.push_back(d);
            for (eng::GameObject* c : o->children()) find(c);
        };
        for (eng::GameObject* root : g.rootObjects()) find(root);
        ASSERT_GE(hints.size(), 10u);
        // The car drives in, idles, then holds the accelerator (it shifts forward) and brakes.
        for (int frame = 0; frame < 8 * 60; frame += 5) {
            if (frame == 4 * 60) key(eng::InputEvent::Kind::KeyDown, eng::Key::LeftArrow);
            if (frame == 6 * 60) key(eng::InputEvent::Kind::KeyUp, eng::Key::LeftArrow);
            if (frame == 6 * 60) key(eng::InputEvent::Kind::KeyDown, eng::Key::RightArrow);
            h.scene.run(5);
            eng::Rect car = carOnScreen(g);
            ASSERT_GT(car.width(), 0);
            for (rg::DeviceHint* d : hints) {
                if (!d->visible()) continue;
                eng::Rect r = h.screenRect(d->gameObject());
                bool overlap =
                    r.min.x < car.max.x && car.min.x < r.max.x && r.min.y < car.max.y && car.min.y < r.max.y;
                EXPECT_FALSE(overlap)
                    << d->shown() << " at " << r.min.x << "," << r.min.y << " .. " << r.max.x << ","
                    << r.max.y << " over the car at " << car.min.x << "," << car.min.y << " .. " << car.max.x
                    << "," << car.max.y << " (frame " << frame << ")";
            }
        }
    }
}
