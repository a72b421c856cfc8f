// The menus without a pointer, through the real scenes: keys and pad buttons go into eng::Input,
// the focus moves over what the player sees, and Enter or A presses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ads/Ads.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/data/LevelWidgets.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/MenuWidgets.hpp"
#include "game/menus/CarSelector.hpp"
#include "tests/menus/MenuScene.hpp"

namespace W = rg::widgets;

namespace {

using menutest::MenuScene;
using menutest::savedPlayer;

std::string levelPath(int number) {
    return W::title::levels[number - 1];
}

struct Driver {
    MenuScene& s;
    bool pad;
    eng::UiSystem& ui() { return s.game().system<eng::UiSystem>(); }
    void push(eng::Key key, eng::PadButton button) { pad ? s.press(button) : s.press(key); }
    eng::GameObject* focused() {
        auto* f = ui().focused();
        return f ? &f->gameObject() : nullptr;
    }
    // Moves the focus onto the widget at `path` the way a player would: Tab on a keyboard; on a
    // pad the d-pad towards it. False when it cannot be reached in forty presses.
    bool reach(const std::string& path) {
        eng::GameObject* target = s.find(path);
        if (!target) return false;
        if (!focused()) push(eng::Key::Tab, eng::PadButton::DpadDown);  // the first press shows the ring
        for (int i = 0; i < 40 && focused() != target; ++i) {
            if (!pad) {
                push(eng::Key::Tab, eng::PadButton::A);
                continue;
            }
            eng::Vec2 d = s.centreOf(path) - ui().screenRectOf(*focused()).center();
            if (std::fabs(d.x) > std::fabs(d.y))
                push(eng::Key::M, d.x < 0 ? eng::PadButton::DpadLeft : eng::PadButton::DpadRight);
            else
                push(eng::Key::M, d.y < 0 ? eng::PadButton::DpadDown : eng::PadButton::DpadUp);
        }
        return focused() == target;
    }
    void press() { push(eng::Key::Return, eng::PadButton::A); }
    void back() { push(eng::Key::Escape, eng::PadButton::B); }
};

class MenusWithout : public ::testing::TestWithParam<bool> {};

// From the title to a started level by keys alone, and by a pad alone; on the way Back (Escape,
// B) leaves the garage, and a touch hides the ring.
TEST_P(MenusWithout, APointerFromTheTitleToAStartedLevel) {
    MenuScene s([](eng::Game& g) { savedPlayer(g, 12, true, false); });
    Driver d{s, GetParam()};
    EXPECT_FALSE(d.ui().focusShown());
    ASSERT_TRUE(d.reach(W::title::playButton));
    EXPECT_TRUE(d.ui().focusShown());
    d.press();
    ASSERT_TRUE(s.active(W::title::pages[0]));
    ASSERT_TRUE(d.reach(levelPath(12)));
    d.press();
    ASSERT_EQ(s.game().activeSceneName(), "PrepairingPage");
    s.run(2);
    d.back();
    ASSERT_EQ(s.game().activeSceneName(), "FirstScene");
    s.run(2);
    ASSERT_TRUE(d.reach(levelPath(12)));
    d.press();
    ASSERT_EQ(s.game().activeSceneName(), "PrepairingPage");
    s.run(2);
    ASSERT_TRUE(d.reach(W::garage[0].play));
    s.tap(s.centreOf(W::garage[0].title));  // a touch that presses nothing
    EXPECT_FALSE(d.ui().focusShown());
    d.push(eng::Key::Tab, eng::PadButton::DpadDown);  // shows the ring again, where it was
    EXPECT_TRUE(d.ui().focusShown());
    EXPECT_EQ(d.focused(), s.find(W::garage[0].play));
    d.press();
    ASSERT_EQ(s.game().activeSceneName(), "GamePlay");
    s.run(2);
    EXPECT_EQ(rg::Level_Holder::of(s.game()).currentLevel->id, 12);
    EXPECT_TRUE(s.game().findWithTag("Player"));
}

// The first key on a screen shows the focus on its way on, so Enter alone plays: the title's Play,
// then the garage's Play.
TEST_P(MenusWithout, APointerTheFirstKeyFocusesTheWayOn) {
    MenuScene s([](eng::Game& g) { savedPlayer(g, 3, true, false); });
    Driver d{s, GetParam()};
    d.push(eng::Key::Tab, eng::PadButton::DpadDown);
    EXPECT_EQ(d.focused(), s.find(W::title::playButton));
    d.press();
    ASSERT_TRUE(s.active(W::title::pages[0]));
    ASSERT_TRUE(d.reach(levelPath(3)));
    d.press();
    ASSERT_EQ(s.game().activeSceneName(), "PrepairingPage");
    s.run(2);
    d.push(eng::Key::Tab, eng::PadButton::DpadDown);
    EXPECT_EQ(d.focused(), s.find(W::garage[0].play));
    d.press();
    EXPECT_EQ(s.game().activeSceneName(), "GamePlay");
}

// On the level pages the focus starts on the highest level open, the way on: the first press
// after a touch shows it there, and the key that pressed Play lands it there at once; Enter or A
// then plays that level. On every page, up to the last level of a finished game.
TEST_P(MenusWithout, APointerTheLevelPagesStartOnTheHighestLevelOpen) {
    for (int reached : {12, 42, 91})
        for (bool playByKey : {false, true}) {
            SCOPED_TRACE(testing::Message() << reached << (playByKey ? " Play by key" : " Play by touch"));
            MenuScene s([reached](eng::Game& g) { savedPlayer(g, reached, true, false); });
            Driver d{s, GetParam()};
            const int wayOn = std::min(reached, 90);
            if (playByKey) {
                d.push(eng::Key::Tab, eng::PadButton::DpadDown);
                d.press();
                s.run(3);
            } else {
                s.tap(W::title::playButton);
                s.run(3);
                EXPECT_FALSE(d.ui().focusShown());
                d.push(eng::Key::Tab, eng::PadButton::DpadDown);
            }
            EXPECT_TRUE(d.ui().focusShown());
            ASSERT_EQ(d.focused(), s.find(levelPath(wayOn)));
            d.press();
            ASSERT_EQ(s.game().activeSceneName(), "PrepairingPage");
            EXPECT_EQ(rg::Level_Holder::of(s.game()).currentLevel->id, wayOn);
        }
}

INSTANTIATE_TEST_SUITE_P(Devices, MenusWithout, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gamepad" : "Keys"; });

// Tab's order follows the layout: rows from the top, each from the reading side, so the Persian
// garage (the English one mirrored) is gone through right to left.
TEST(MenusWithoutAPointer, FocusOrderIsMirroredInThePersianGarage) {
    auto orderOf = [](bool persian) {
        MenuScene s([persian](eng::Game& g) { savedPlayer(g, 3, true, persian); }, 1920, 1080,
                    "PrepairingPage");
        s.run(2);
        auto& ui = s.game().system<eng::UiSystem>();
        std::vector<std::pair<std::string, eng::Vec2>> out;
        for (eng::Selectable* sel : ui.focusOrder())
            out.push_back({sel->gameObject().name(), ui.screenRectOf(sel->gameObject()).center()});
        return out;
    };
    auto english = orderOf(false), persian = orderOf(true);
    ASSERT_GE(english.size(), 3u);
    ASSERT_EQ(english.size(), persian.size());
    for (size_t i = 0; i + 1 < persian.size(); ++i) {
        bool sameRow = std::fabs(persian[i].second.y - persian[i + 1].second.y) < 20;
        if (sameRow) {
            EXPECT_GT(persian[i].second.x, persian[i + 1].second.x) << persian[i].first;
        }
        if (std::fabs(english[i].second.y - english[i + 1].second.y) < 20) {
            EXPECT_LT(english[i].second.x, english[i + 1].second.x) << english[i].first;
        }
    }
    // The same widgets in the same places, mirrored: the n-th in Persian is the n-th in English.
    for (size_t i = 0; i < english.size(); ++i) {
        EXPECT_EQ(persian[i].first, english[i].first) << i;
        EXPECT_NEAR(persian[i].second.x, 1920 - english[i].second.x, 2) << english[i].first;
        EXPECT_NEAR(persian[i].second.y, english[i].second.y, 2) << english[i].first;
    }
}

}  // namespace

namespace {

// The garage's car arrows and tabs, whose touches their behaviours read themselves, are reached
// and pressed by the focus too, and a touch on a tab still changes it once.
TEST_P(MenusWithout, APointerTheGaragesTabs) {
    MenuScene s([](eng::Game& g) { savedPlayer(g, 3, true, false); }, 1920, 1080, "PrepairingPage");
    s.run(2);
    Driver d{s, GetParam()};
    auto* shop = s.find(W::garage[0].carShop)->getComponent<rg::CarSelector>();
    ASSERT_TRUE(d.reach(W::garage[0].nextHolderArrow));
    d.press();
    EXPECT_EQ(shop->id, 1);
    ASSERT_TRUE(d.reach(W::garage[0].prevHolderArrow));
    d.press();
    EXPECT_EQ(shop->id, 0);
    ASSERT_TRUE(d.reach(W::garage[0].tabWeapon));
    d.press();
    EXPECT_TRUE(s.active(W::garage[0].weapons));
    ASSERT_TRUE(d.reach(W::garage[0].tabAbility));
    d.press();
    EXPECT_TRUE(s.active(W::garage[0].abilities));
    EXPECT_FALSE(s.active(W::garage[0].weapons));
    auto* tab = s.find(W::garage[0].tabCar)->getComponent<eng::Button>();
    int clicks = 0;
    struct Count : eng::Behaviour {
        int* n = nullptr;
        void hit() { ++*n; }
    };
    auto* counter = s.game().createObject("count")->addComponent<Count>();
    counter->n = &clicks;
    tab->clicked.add(counter, &Count::hit);
    s.tap(W::garage[0].tabCar);
    EXPECT_TRUE(s.active(W::garage[0].carPanel));
    EXPECT_EQ(clicks, 0);  // the touch is the tab changer's alone
}

}  // namespace

namespace {

// A returning player's garage with coins for every weapon; `edit` changes the saves first.
std::unique_ptr<MenuScene> shop(bool persian, int width, int height,
                                const std::function<void(eng::Game&)>& edit = {}) {
    return std::make_unique<MenuScene>(
        [=](eng::Game& g) {
            savedPlayer(g, 3, true, persian);
            rg::SaveSystem::saveCash(g, {100000, 5});
            // Rewarded ads that load in a moment and reward after a short look.
            g.settings().setJson("adAppId", "75c379b7-8cc5-4629-b2a6-e76c8a994fe6");
            g.settings().setJson("adPlacementId", "81f82610-244f-45c7-afa0-eac21c3be4f1");
            g.settings().setJson("adLoadDelay", 0.1);
            g.settings().setJson("adCountdown", 0.2);
            if (edit) edit(g);
        },
        width, height, "PrepairingPage");
}

std::string weaponPath(bool persian, int gun, const char* control) {
    return std::string(persian ? W::garage[1].root : W::garage[0].root) + "/Weapons/Scroll/Content/Weapon" +
           std::to_string(gun) + "/" + control;
}

// The focused widget shows whole inside the weapon list's view.
::testing::AssertionResult inView(MenuScene& s, eng::GameObject* focused, const std::string& scroll) {
    if (!focused) return ::testing::AssertionFailure() << "nothing focused";
    auto& ui = s.game().system<eng::UiSystem>();
    eng::Rect view = ui.screenRectOf(*s.find(scroll)), w = ui.screenRectOf(*focused);
    if (view.contains(w.min) && view.contains(w.max)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << focused->path() << " at x " << w.min.x << ".." << w.max.x
                                         << " outside the view's " << view.min.x << ".." << view.max.x;
}

// The weapon list is a scroll view wider than the screen: the ring walks it to its last weapon
// (scrolled out of view at first), the list scrolls to show each weapon it reaches, and the last
// weapon is bought, upgraded, then the first equipped again, by keys alone and by a pad alone.
TEST_P(MenusWithout, APointerTheRingWalksTheWeaponListAndShopsInIt) {
    auto s = shop(false, 1440, 1080);  // 4:3, where four of the six weapons start out of view
    Driver d{*s, GetParam()};
    const std::string scroll = W::garage[0].weaponsScroll;
    ASSERT_TRUE(d.reach(W::garage[0].tabWeapon));
    d.press();
    ASSERT_TRUE(s->active(scroll));
    auto* list = s->find(scroll)->getComponent<eng::ScrollView>();
    ASSERT_NEAR(list->horizontalNormalizedPosition(), 0, 1e-3);
    ASSERT_TRUE(d.reach(weaponPath(false, 0, "Upgrade")));

    std::vector<std::string> walked;
    for (int i = 0; i < 10 && d.focused() != s->find(weaponPath(false, 5, "Buy")); ++i) {
        d.push(eng::Key::RightArrow, eng::PadButton::DpadRight);
        ASSERT_TRUE(d.ui().focusShown());
        EXPECT_TRUE(inView(*s, d.focused(), scroll));
        walked.push_back(d.focused()->parent()->name());
    }
    // The list's order; the equipped weapon's Equip is closed, so the walk passes it by.
    EXPECT_EQ(walked, (std::vector<std::string>{"Weapon2", "Weapon4", "Weapon1", "Weapon3", "Weapon5"}));
    EXPECT_NEAR(list->horizontalNormalizedPosition(), 1, 1e-3);

    d.press();  // buy, which equips it
    auto record = rg::SaveSystem::loadWeaponOrFirstRun(s->game());
    EXPECT_TRUE(record.purchased[5]);
    EXPECT_EQ(record.id, 5);
    // Its Buy is gone; the ring goes on from there, to the only open button of that panel.
    EXPECT_EQ(d.focused(), s->find(weaponPath(false, 5, "Upgrade")));
    d.press();
    EXPECT_EQ(rg::SaveSystem::loadWeaponOrFirstRun(s->game()).level[5], 1);

    for (int i = 0; i < 10 && d.focused() != s->find(weaponPath(false, 0, "Equip")); ++i) {
        d.push(eng::Key::LeftArrow, eng::PadButton::DpadLeft);
        EXPECT_TRUE(inView(*s, d.focused(), scroll));
    }
    ASSERT_EQ(d.focused(), s->find(weaponPath(false, 0, "Equip")));
    EXPECT_NEAR(list->horizontalNormalizedPosition(), 0, 1e-3);
    d.press();
    EXPECT_EQ(rg::SaveSystem::loadWeaponOrFirstRun(s->game()).id, 0);
    int paid = 0;
    for (auto& e : s->trace().named("purchase")) paid += e["result"] == "paid";
    EXPECT_EQ(paid, 2);
}

// The Persian list: the same weapons in the same order, each panel's own buttons mirrored. The
// arrows walk it by where things show, and Tab reads it from the right.
TEST(MenusWithoutAPointer, ThePersianWeaponListIsWalkedByArrowsAndReadFromTheRight) {
    auto walk = [](bool persian) {
        auto s = shop(persian, 1920, 1080, [](eng::Game& g) {
            auto w = rg::SaveSystem::firstRunWeapon();
            w.purchased[2] = true;  // owned, not equipped: both its buttons are open
            rg::SaveSystem::saveWeapon(g, w);
        });
        Driver d{*s, false};
        std::string root =
            persian ? (std::string(W::garage[1].root) + "/") : (std::string(W::garage[0].root) + "/");
        s->press(eng::Key::A);  // the weapon tab's own key
        EXPECT_TRUE(d.reach(weaponPath(persian, 0, "Upgrade")));
        std::vector<std::string> right, tab;
        auto name = [&] { return d.focused()->parent()->name() + "/" + d.focused()->name(); };
        for (int i = 0; i < 6; ++i) {
            d.push(eng::Key::RightArrow, eng::PadButton::DpadRight);
            EXPECT_TRUE(inView(*s, d.focused(), root + "Weapons/Scroll"));
            right.push_back(name());
        }
        for (int i = 0; i < 6; ++i) {
            d.push(eng::Key::Tab, eng::PadButton::A);
            tab.push_back(name());
            if (persian) {
                EXPECT_TRUE(inView(*s, d.focused(), root + "Weapons/Scroll"));
            }
        }
        return std::pair{right, tab};
    };
    auto [englishRight, englishTab] = walk(false);
    auto [persianRight, persianTab] = walk(true);
    using V = std::vector<std::string>;
    EXPECT_EQ(englishRight, (V{"Weapon2/Upgrade", "Weapon2/Equip", "Weapon4/Buy", "Weapon1/Buy",
                               "Weapon3/Buy", "Weapon5/Buy"}));
    EXPECT_EQ(persianRight, (V{"Weapon2/Equip", "Weapon2/Upgrade", "Weapon4/Buy", "Weapon1/Buy",
                               "Weapon3/Buy", "Weapon5/Buy"}));
    // From the last weapon Tab leaves the English list (its row ends there) and goes back along
    // the Persian one.
    EXPECT_EQ(persianTab, (V{"Weapon3/Buy", "Weapon1/Buy", "Weapon4/Buy", "Weapon2/Upgrade", "Weapon2/Equip",
                             "Weapon0/Upgrade"}));
    EXPECT_NE(englishTab.front().rfind("Weapon", 0), 0u) << englishTab.front();
}

}  // namespace

namespace {

// In the garage the arrow keys move the ring and nothing else: the car changes only when its
// arrow is focused and pressed, never under a ring that moves at the same time.
TEST(MenusWithoutAPointer, TheGaragesArrowKeysMoveTheRingAndLeaveTheCar) {
    auto s = shop(false, 1920, 1080);
    Driver d{*s, false};
    auto* cars = s->find(W::garage[0].carShop)->getComponent<rg::CarSelector>();
    std::vector<eng::GameObject*> visited;
    for (eng::Key k : {eng::Key::RightArrow, eng::Key::RightArrow, eng::Key::LeftArrow, eng::Key::UpArrow,
                       eng::Key::LeftArrow, eng::Key::LeftArrow, eng::Key::RightArrow, eng::Key::DownArrow}) {
        d.push(k, eng::PadButton::A);
        EXPECT_EQ(cars->id, 0) << eng::keyName(k);
        visited.push_back(d.focused());
    }
    EXPECT_TRUE(d.ui().focusShown());
    EXPECT_GT(std::set<eng::GameObject*>(visited.begin(), visited.end()).size(), 2u);  // the ring did move
    ASSERT_TRUE(d.reach(W::garage[0].nextHolderArrow));
    d.press();
    EXPECT_EQ(cars->id, 1);
}

// Every buy button of the ability shop is reached and pressed without a pointer.
TEST_P(MenusWithout, APointerTheAbilityShopBuysEachAbility) {
    auto s = shop(false, 1440, 1080);
    Driver d{*s, GetParam()};
    ASSERT_TRUE(d.reach(W::garage[0].tabAbility));
    d.press();
    auto before = rg::SaveSystem::loadAbilitysOrFirstRun(s->game());
    for (const char* name : {"Medkit", "Dynamite", "Nitro", "Shield", "Flashbang", "Turret"}) {
        ASSERT_TRUE(d.reach(std::string((std::string(W::garage[0].abilities) + "/")) + name + "/Buy"))
            << name;
        d.press();
    }
    auto after = rg::SaveSystem::loadAbilitysOrFirstRun(s->game());
    EXPECT_EQ(after.Med, before.Med + 1);
    EXPECT_EQ(after.Dynamite, before.Dynamite + 1);
    EXPECT_EQ(after.Nitro, before.Nitro + 1);
    EXPECT_EQ(after.Shield, before.Shield + 1);
    EXPECT_EQ(after.FlashBang, before.FlashBang + 1);
    EXPECT_EQ(after.Turret, before.Turret + 1);
}

// The fuel panel and the rewarded ad over it: the ring stays inside the panel (nothing under it
// takes the focus), Watch an ad is pressed, the ad's own close button answers Back once its
// countdown is over, and Back closes the panel.
TEST_P(MenusWithout, APointerTheFuelPanelAndItsAd) {
    auto s = shop(false, 1920, 1080);
    Driver d{*s, GetParam()};
    const std::string panel = W::garage[0].fuelPanel;
    // Over the weapon list, whose weapons out of view take the focus while nothing covers it.
    ASSERT_TRUE(d.reach(W::garage[0].tabWeapon));
    d.press();
    ASSERT_TRUE(d.reach(W::garage[0].fuelAdd));
    d.press();
    ASSERT_TRUE(s->active(panel));
    auto within = [&](eng::GameObject* o) {
        for (; o; o = o->parent())
            if (o == s->find(panel)) return true;
        return false;
    };
    auto inPanel = [&] { return within(d.focused()); };
    for (eng::Selectable* sel : d.ui().focusOrder())
        EXPECT_TRUE(within(&sel->gameObject())) << sel->gameObject().path();
    for (int i = 0; i < 8; ++i) {
        d.push(eng::Key::Tab, i % 2 ? eng::PadButton::DpadLeft : eng::PadButton::DpadDown);
        EXPECT_TRUE(inPanel()) << (d.focused() ? d.focused()->path() : "nothing");
    }
    ASSERT_TRUE(d.reach(panel + "/Panel/WatchAd"));
    d.press();
    auto& ads = s->game().system<eng::Ads>();
    for (int i = 0; i < 60 && !ads.showing(); ++i) s->run(1);
    ASSERT_TRUE(ads.showing());
    s->run(30);  // past the countdown
    d.back();
    s->run(3);
    EXPECT_FALSE(ads.showing());
    EXPECT_EQ(rg::SaveSystem::loadCashOrFirstRun(s->game()).Fuel, 7);
    // The ad gone, the focus is back where it was on the panel.
    ASSERT_TRUE(s->active(panel));
    EXPECT_EQ(d.focused(), s->find(panel + "/Panel/WatchAd"));
    d.back();
    EXPECT_FALSE(s->active(panel));
    // and, the panel closed, back on the button that opened it
    EXPECT_EQ(d.focused(), s->find(W::garage[0].fuelAdd));
}

}  // namespace

namespace {

// The settings panel's sound switch is a toggle whose graphics leave its middle bare; it is
// reached and switched like a button, on the title's panel and the garage's.
TEST_P(MenusWithout, APointerTheSoundSwitchIsReachedAndSwitched) {
    struct Where {
        const char* scene;
        const char* gear;
        const char* sound;
    };
    for (Where w : {Where{"PrepairingPage", W::garage[0].settingsButton, W::garage[0].settingsPanelSound},
                    Where{"FirstScene", W::title::settingsButton, W::settings[0].panelSound}}) {
        SCOPED_TRACE(w.scene);
        MenuScene s([](eng::Game& g) { savedPlayer(g, 3, true, false); }, 1920, 1080, w.scene);
        Driver d{s, GetParam()};
        ASSERT_TRUE(d.reach(w.gear));
        d.press();
        ASSERT_TRUE(d.reach(w.sound));
        d.press();
        EXPECT_FALSE(rg::SaveSystem::loadProgressOrFirstRun(s.game()).sound);
        d.back();
        EXPECT_EQ(d.focused(), s.find(w.gear));
    }
}

}  // namespace
