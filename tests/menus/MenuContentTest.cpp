#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/content/ContentLoader.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/Template.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/data/LevelWidgets.hpp"
#include "game/data/MenuWidgets.hpp"
#include "game/menus/LevelButton.hpp"
#include "game/menus/PanelTouchControl.hpp"
#include "tests/menus/MenuScene.hpp"
#include "tests/ui/TextFit.hpp"

namespace W = rg::widgets;

namespace {

using menutest::MenuScene;

TEST(MenuContent, EveryLevelButtonStandsForItsLevelOnItsPage) {
    MenuScene s;
    for (int page = 1; page <= 3; ++page) {
        auto* grid = s.find(W::title::grids[page - 1]);
        ASSERT_TRUE(grid);
        ASSERT_EQ(grid->children().size(), 30u);
        for (int i = 0; i < 30; ++i) {
            int number = (page - 1) * 30 + i + 1;
            eng::GameObject* b = grid->children()[size_t(i)];
            SCOPED_TRACE(b->path());
            ASSERT_TRUE(b->getComponent<rg::LevelButton>());
            EXPECT_EQ(rg::LevelButton::numberFrom(b->child(0)->getComponent<eng::Text>()->text), number);
            EXPECT_FALSE(b->getComponent<eng::Button>()->interactable);  // locked until its page shows
        }
    }
}

TEST(MenuContent, ALevelLabelMustBeAWholeNumberFromOneToNinety) {
    struct Case {
        const char* label;
        std::optional<int> number;
    };
    // An empty pair of braces means no number. The last label is too large for an int, and must be
    // refused rather than wrapped or clamped.
    for (Case c : {Case{"1", 1}, Case{"90", 90}, Case{"07", 7}, Case{"0", {}}, Case{"91", {}}, Case{"-3", {}},
                   Case{"", {}}, Case{"1.5", {}}, Case{" 4", {}}, Case{"4 ", {}}, Case{"twelve", {}},
                   Case{"99999999999999", {}}})
        EXPECT_EQ(rg::LevelButton::numberFrom(c.label), c.number) << '"' << c.label << '"';

    // A scene whose button says something else refuses to load, naming the button.
    auto scene = [](const std::string& label) {
        // The JSON library makes an object of a braced list only when every element is a pair
        // starting with a string. The extra braces keep "components" and "children" arrays, even
        // with one entry.
        nlohmann::json button = {
            {"name", "Level"},
            {"components", {{{"type", "Button"}}, {{"type", "LevelButton"}}}},
            {"children", {{{"name", "Label"}, {"components", {{{"type", "Text"}, {"text", label}}}}}}}};
        eng::AssetCache cache(RG_BINARY_DIR "/content");
        eng::ContentLoader::templateFromJson(cache, {{"objects", {button}}}, "scenes/Bad.json", true);
    };
    // The same template with a valid label must load, so the error below can only come from the
    // label.
    EXPECT_NO_THROW(scene("12"));
    try {
        scene("L12");
        ADD_FAILURE() << "a label that is no level number loaded";
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Level"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("LevelButton"), std::string::npos) << e.what();
    }
}

// Every control of the screen lies wholly on screen at 4:3, 16:9 and 21:9, and the controls shown
// together never overlap.
TEST(MenuContent, EveryControlFitsTheScreenFromFourThirdsToTwentyOneNinths) {
    for (auto [w, h] : {std::pair{1440, 1080}, std::pair{1920, 1080}, std::pair{2520, 1080}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        MenuScene s({}, w, h);
        auto& ui = s.game().system<eng::UiSystem>();
        for (auto* path : {W::title::pages[0], W::title::pages[1], W::title::pages[2], W::title::prev,
                           W::title::next, W::title::indicators, W::settings[0].root, W::settings[1].root})
            s.find(path)->setActive(true);
        eng::Rect screen{{0, 0}, {float(w), float(h)}};
        std::vector<eng::GameObject*> controls;
        std::function<void(eng::GameObject*)> walk = [&](eng::GameObject* o) {
            if (o->getComponent<eng::Button>() || o->getComponent<eng::Toggle>()) controls.push_back(o);
            for (auto* c : o->children()) walk(c);
        };
        walk(s.find("Canvas"));
        ASSERT_GT(controls.size(), 90u);
        for (auto* c : controls) {
            eng::Rect r = ui.screenRectOf(*c);
            EXPECT_TRUE(r.width() > 40 && r.height() > 40) << c->path();
            EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.max.x && r.max.y <= screen.max.y)
                << c->path() << " at " << r.min.x << "," << r.min.y << " - " << r.max.x << "," << r.max.y;
        }
        // Shown together: one page's buttons, the arrows, the dots and the settings button; and
        // each settings panel's own buttons.
        auto group = [&](const std::string& prefix, std::vector<eng::GameObject*> extra) {
            std::vector<eng::GameObject*> g = std::move(extra);
            for (auto* c : controls)
                if (c->path().rfind(prefix, 0) == 0) g.push_back(c);
            return g;
        };
        std::vector<std::vector<eng::GameObject*>> groups = {
            group((std::string(W::title::pages[0]) + "/"),
                  {s.find(W::title::prev), s.find(W::title::next), s.find(W::title::settingsButton),
                   s.find(W::title::indicators)}),
            group((std::string(W::settings[0].root) + "/"), {}),
            group((std::string(W::settings[1].root) + "/"), {})};
        for (auto& g : groups)
            for (size_t i = 0; i < g.size(); ++i)
                for (size_t j = i + 1; j < g.size(); ++j) {
                    eng::Rect a = ui.screenRectOf(*g[i]), b = ui.screenRectOf(*g[j]);
                    bool apart =
                        a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
                    EXPECT_TRUE(apart) << g[i]->path() << " overlaps " << g[j]->path();
                }
    }
}

// Every text of the menu scenes, both languages' panels and the pop-ups shown or not, fits its
// rect at its font size and stays on its card; two texts on one card never run into each other,
// nor a text into the icon beside it.
TEST(MenuContent, EveryTextFitsItsRectAndItsCardInBothLanguages) {
    for (const char* scene : {"FirstScene", "PrepairingPage"})
        for (bool persian : {false, true}) {
            // The panel of the saved language shows the values the code fills in (prices, stats).
            SCOPED_TRACE(testing::Message() << scene << (persian ? " Persian" : " English"));
            MenuScene s([&](eng::Game& g) { menutest::savedPlayer(g, 1, true, persian); }, 1920, 1080, scene);
            s.useOffscreen();
            auto& ui = s.game().system<eng::UiSystem>();
            struct Placed {
                eng::GameObject* text;
                eng::Rect ink;
            };
            std::map<const eng::GameObject*, std::vector<Placed>> byCard;
            std::function<void(eng::GameObject*, const eng::GameObject*)> walk =
                [&](eng::GameObject* o, const eng::GameObject* card) {
                    if (o->getComponent<eng::Image>() && ui.localRectOf(*o).width() > 0) card = o;
                    if (auto* t = o->getComponent<eng::Text>(); t && !t->text.empty()) {
                        std::string overflow = uitest::overflowOf(s.game(), *o);
                        EXPECT_TRUE(overflow.empty()) << overflow;
                        eng::Rect ink = uitest::inkOf(s.game(), *o), box = ui.screenRectOf(*o);
                        byCard[card].push_back({o, ink});
                        // Nor into an icon beside it (a badge under the whole text is its background).
                        for (auto* icon :
                             o->parent() ? o->parent()->children() : std::vector<eng::GameObject*>{}) {
                            if (icon == o || !icon->getComponent<eng::Image>()) continue;
                            if (icon->activeSelf() != o->activeSelf()) continue;  // shown in turn
                            eng::Rect r = ui.screenRectOf(*icon);
                            bool under = r.min.x <= box.min.x && r.min.y <= box.min.y &&
                                         r.max.x >= box.max.x && r.max.y >= box.max.y;
                            const float gap = 6;  // pixels at 1920 x 1080: letters never touch the icon
                            bool apart = ink.max.x + gap <= r.min.x || r.max.x + gap <= ink.min.x ||
                                         ink.max.y <= r.min.y || r.max.y <= ink.min.y;
                            EXPECT_TRUE(under || apart)
                                << o->path() << " \"" << t->text << "\" runs into " << icon->path();
                        }
                    }
                    for (auto* c : o->children()) walk(c, card);
                };
            for (auto* root : s.game().rootObjects()) walk(root, nullptr);
            size_t texts = 0;
            for (auto& [card, placed] : byCard) {
                texts += placed.size();
                for (size_t i = 0; i < placed.size(); ++i)
                    for (size_t j = i + 1; j < placed.size(); ++j) {
                        const Placed &a = placed[i], &b = placed[j];
                        // A shadow under its own words is meant to lie there; two words in one place
                        // shown in turn (one of them hidden) never meet.
                        if (a.text->getComponent<eng::Text>()->text ==
                            b.text->getComponent<eng::Text>()->text)
                            continue;
                        if (a.text->parent() == b.text->parent() &&
                            a.text->activeSelf() != b.text->activeSelf())
                            continue;
                        bool apart = a.ink.max.x <= b.ink.min.x || b.ink.max.x <= a.ink.min.x ||
                                     a.ink.max.y <= b.ink.min.y || b.ink.max.y <= a.ink.min.y;
                        EXPECT_TRUE(apart) << a.text->path() << " runs into " << b.text->path();
                    }
            }
            EXPECT_GT(texts, 60u);
        }
}

// Every touch-outside control of every scene closes the object that carries its pop-up's dim, and
// leaves room on screen to touch beside the pop-up: else a tap beside it hides the panel and
// leaves the dim, which takes every touch and key from then on.
TEST(MenuContent, EveryTouchOutsideControlClosesItsPopUpWithItsDim) {
    int controls = 0;
    for (auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(RG_BINARY_DIR) / "content/scenes")) {
        std::stringstream text;
        text << std::ifstream(file.path()).rdbuf();
        if (text.str().find("\"PanelTouchControl\"") == std::string::npos) continue;
        SCOPED_TRACE(file.path().filename().string());
        const int w = 1440, h = 1080;  // the narrowest screen leaves the least room beside a pop-up
        MenuScene s([](eng::Game& g) { menutest::savedPlayer(g, 12, true, false); }, w, h,
                    file.path().stem().string());
        auto& ui = s.game().system<eng::UiSystem>();
        const eng::Rect screen{{0, 0}, {float(w), float(h)}};
        std::vector<rg::PanelTouchControl*> found;
        std::function<void(eng::GameObject*)> collect = [&](eng::GameObject* o) {
            if (auto* c = o->getComponent<rg::PanelTouchControl>()) found.push_back(c);
            for (auto* child : o->children()) collect(child);
        };
        for (auto* root : s.game().rootObjects()) collect(root);
        ASSERT_FALSE(found.empty());
        for (rg::PanelTouchControl* control : found) {
            eng::GameObject* panel = control->Panel.get();
            ASSERT_TRUE(panel) << control->gameObject().path();
            SCOPED_TRACE(panel->path());
            ++controls;
            // No dim above what closes: whatever catches touches over the whole screen goes with it.
            for (eng::GameObject* up = panel->parent(); up; up = up->parent())
                for (auto& c : up->components())
                    if (auto* g = dynamic_cast<eng::Graphic*>(c.get());
                        g && g->enabled() && g->raycastTarget) {
                        eng::Rect r = ui.screenRectOf(*up);
                        EXPECT_FALSE(r.contains(screen.min) && r.contains(screen.max))
                            << up->path() << " dims the screen and stays when the pop-up closes";
                    }
            // Some corner of the screen lies beside the pop-up's own area.
            std::vector<eng::Collider2D*> area;
            std::function<void(eng::GameObject*)> colliders = [&](eng::GameObject* o) {
                if (auto* c = o->getComponent<eng::Collider2D>()) area.push_back(c);
                for (auto* child : o->children()) colliders(child);
            };
            colliders(panel);
            ASSERT_FALSE(area.empty());
            eng::Camera* camera = eng::Camera::main(s.game());
            ASSERT_TRUE(camera);
            int beside = 0;
            for (eng::Vec2 corner : {eng::Vec2{10, 10}, eng::Vec2{w - 10.f, 10}, eng::Vec2{10, h - 10.f},
                                     eng::Vec2{w - 10.f, h - 10.f}}) {
                eng::Vec2 world = camera->screenToWorld({corner.x, corner.y, 0}).xy();
                beside += std::none_of(area.begin(), area.end(),
                                       [&](eng::Collider2D* c) { return c->overlapPoint(world); });
            }
            EXPECT_GT(beside, 0) << "no touch can land beside it";
        }
    }
    EXPECT_EQ(controls,
              6);  // the level select's settings and the garage's settings and fuel, in both languages
}

// Each pop-up of each menu screen, in both languages: opened, then a tap beside it closes it with
// its dim, reaches nothing beneath, and the screen's main button works on, by touch and by key.
TEST(MenuContent, ATapBesideAPopUpClosesItAndTheScreenWorksOn) {
    struct PopUp {
        std::string scene, opener, popup;
        std::function<eng::Vec2(MenuScene&)> beside;              // where the tap beside it lands
        std::function<void(MenuScene&)> byTouch, byKey;           // the main button, pressed
        std::function<void(MenuScene&)> beneath, touched, keyed;  // what must hold after each
    };
    auto garageStays = [](const std::string& p) {
        return [p](MenuScene& s) {  // the tap on the weapon tab beneath the dim did not switch tabs
            EXPECT_TRUE(s.active(p + "Cars"));
            EXPECT_FALSE(s.active(p + "Weapons"));
        };
    };
    auto scene = [](const char* name) {
        return [name](MenuScene& s) { EXPECT_EQ(s.game().activeSceneName(), name); };
    };
    std::vector<std::pair<bool, PopUp>> cases;
    for (bool persian : {false, true}) {
        const std::string p =
            persian ? (std::string(W::garage[1].root) + "/") : (std::string(W::garage[0].root) + "/");
        cases.push_back(
            {persian,
             {"FirstScene", W::title::settingsButton, persian ? W::settings[1].root : W::settings[0].root,
              [](MenuScene&) {
                  return eng::Vec2{60, 60};
              },
              [](MenuScene& s) { s.tap(W::title::playButton); },
              [](MenuScene& s) {
                  s.press(eng::Key::Return), s.press(eng::Key::Return);
              },  // the ring, then Play
              [](MenuScene& s) { EXPECT_TRUE(s.active(W::title::playButton)); },
              [](MenuScene& s) { EXPECT_TRUE(s.active(W::title::pages[0])); },
              [](MenuScene& s) { EXPECT_TRUE(s.active(W::title::pages[0])); }}});
        for (const char* popup : {"Settings", "FuelPanel"})
            cases.push_back(
                {persian,
                 {"PrepairingPage", p + (popup == std::string("Settings") ? "SettingsButton" : "Fuel/Add"),
                  p + popup, [p](MenuScene& s) { return s.centreOf(p + "TabWeapon"); },
                  [p](MenuScene& s) { s.tap(p + "Play"); },
                  [](MenuScene& s) { s.press(eng::Key::Escape); },  // Back
                  garageStays(p), scene("GamePlay"), scene("FirstScene")}});
    }
    for (auto& [persian, c] : cases)
        for (bool touch : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.popup << (touch ? ", by touch" : ", by key"));
            MenuScene s([persian = persian](eng::Game& g) { menutest::savedPlayer(g, 12, true, persian); },
                        1920, 1080, c.scene);
            s.tap(c.opener);
            ASSERT_TRUE(s.active(c.popup));
            s.tap(c.beside(s));
            EXPECT_FALSE(s.active(c.popup));
            c.beneath(s);
            if (touch) {
                c.byTouch(s);
                c.touched(s);
            } else {
                c.byKey(s);
                c.keyed(s);
            }
        }
}

}  // namespace
