#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <fstream>

#include "engine/ads/Ads.hpp"
#include "engine/ads/LocalAdService.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/content/ContentLoader.hpp"
#include "engine/content/JsonContext.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/Catalogue.hpp"
#include "game/data/LevelWidgets.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/MenuWidgets.hpp"
#include "game/menus/AbilitySelector.hpp"
#include "game/menus/CarSelector.hpp"
#include "game/menus/FuelSystem.hpp"
#include "game/menus/Gasoline.hpp"
#include "game/menus/PrepairingUiManager.hpp"
#include "game/menus/PrepairingUiPlayBtn.hpp"
#include "game/menus/WeaponPanel.hpp"
#include "tests/menus/MenuScene.hpp"
#include "tests/support/PassThroughSaves.hpp"
#include "tests/ui/TextFit.hpp"

namespace W = rg::widgets;

namespace {

using menutest::MenuScene;
using rg::SaveSystem;

// The garage as a returning player opens it straight from the command line, with these saves.
std::unique_ptr<MenuScene> garage(int32_t coins, int32_t fuel = 5, bool persian = false,
                                  std::function<void(eng::Game&)> edit = {}, int width = 1920,
                                  int height = 1080) {
    return std::make_unique<MenuScene>(
        [=](eng::Game& g) {
            menutest::savedPlayer(g, 12, true, persian);
            SaveSystem::saveCash(g, {coins, fuel});
            // Ads that load in a moment and reward after a short look, without their panel.
            g.settings().setJson("adAppId", "75c379b7-8cc5-4629-b2a6-e76c8a994fe6");
            g.settings().setJson("adPlacementId", "81f82610-244f-45c7-afa0-eac21c3be4f1");
            g.settings().setJson("adLoadDelay", 0.5);
            g.settings().setJson("adCountdown", 0.2);
            g.system<eng::Ads>().local()->setViewTemplate("");
            if (edit) edit(g);  // last: it may change those settings too
        },
        width, height, "PrepairingPage");
}

std::string P(MenuScene& s) {
    return rg::Level_Holder::of(s.game()).ispersian ? (std::string(W::garage[1].root) + "/")
                                                    : (std::string(W::garage[0].root) + "/");
}
rg::PrepairingUiManager& manager(MenuScene& s) {
    return *s.game().findWithTag("GameController")->getComponent<rg::PrepairingUiManager>();
}
std::string textOf(MenuScene& s, const std::string& path) {
    auto* o = s.find(path);
    EXPECT_TRUE(o && o->getComponent<eng::Text>()) << path;
    return o && o->getComponent<eng::Text>() ? o->getComponent<eng::Text>()->text : "";
}
bool open(MenuScene& s, const std::string& path) {
    auto* o = s.find(path);
    EXPECT_TRUE(o) << path;
    auto* b = o ? o->getComponent<eng::Button>() : nullptr;
    return b && b->interactable && o->activeInHierarchy();
}
int litStars(MenuScene& s, const std::string& stars) {
    int n = 0;
    for (int k = 0; k < 5; ++k)
        n += s.find(stars + "/Star" + std::to_string(k) + "/Lit")->getComponent<eng::Image>()->enabled();
    return n;
}
// The prices and stats the garage shows come from the catalogue the game loads.
const rg::Catalogue& catalogue(MenuScene& s) {
    return *s.game().assets().load<rg::Catalogue>(rg::Catalogue::kPath);
}
const rg::Catalogue& catalogue() {
    static eng::AssetCache cache(RG_BINARY_DIR "/content");
    static auto loaded = rg::Catalogue::load(cache, rg::Catalogue::kPath);
    return *loaded;
}
std::string num(int32_t n) {
    return std::to_string(n);
}
// What a weapon panel shows beside a value for the next step's gain: nothing when it adds none.
std::string gain(int32_t value, int32_t scale = 1) {
    return value > 0 ? "+" + num(value * scale) : "";
}
rg::AbilitySelector& abilities(MenuScene& s) {
    return *s.find(P(s) + "Abilities")->getComponent<rg::AbilitySelector>();
}
rg::PlayerCashData cash(MenuScene& s) {
    return SaveSystem::loadCashOrFirstRun(s.game());
}
rg::PlayerCarData cars(MenuScene& s) {
    return SaveSystem::loadCarOrFirstRun(s.game());
}
rg::PlayerWeaponData weapons(MenuScene& s) {
    return SaveSystem::loadWeaponOrFirstRun(s.game());
}
// The real file system, except that the temporary file of a blocked record cannot be made.
class BlockedSaves final : public testsupport::PassThroughSaves {
  public:
    std::string file;  // none: nothing is blocked
    int createNew(const std::filesystem::path& p, int& fd) override {
        fd = -1;
        return !file.empty() && SaveSystem::isTemporaryOf(p.filename().string(), file)
                   ? EACCES
                   : to().createNew(p, fd);
    }
};
BlockedSaves& blocked() {
    static BlockedSaves ops;
    return ops;
}
// Makes the next saves of one record fail (until unblocked) as a directory it may not write would.
void blockSaves(MenuScene& s, const char* file) {
    blocked().file = file;
    SaveSystem::useFiles(s.game(), &blocked());
}
void unblockSaves() {
    blocked().file.clear();
}
// A player's pause after a purchase: its button, and what moved under the finger, take touches again.
void pastPurchaseHold(MenuScene& s) {
    s.run(int(rg::PrepairingUiManager::kPurchaseHold * 60) + 2);
}
// A finger drags the weapon list to its second page (weapons 1, 3 and 5).
void toSecondWeaponPage(MenuScene& s) {
    eng::Rect view = s.game().system<eng::UiSystem>().screenRectOf(*s.find(P(s) + "Weapons/Scroll"));
    s.swipe(view.center(), -view.width());
}
std::vector<std::string> purchases(MenuScene& s) {
    std::vector<std::string> out;
    for (auto& e : s.trace().named("purchase"))
        out.push_back(e["item"].get<std::string>() + ":" + e["result"].get<std::string>());
    return out;
}

// A new game in both languages: the car tab on car 0 with its first upgrade, weapon 0 equipped,
// fuel 5, play open; the tabs open by tap and by key.
TEST(Garage, ANewGameOpensOnTheCarTabInTheSavedLanguage) {
    for (bool persian : {true, false}) {
        SCOPED_TRACE(persian ? "Persian" : "English");
        auto s = garage(0, 5, persian);
        auto& holder = rg::Level_Holder::of(s->game());
        EXPECT_FALSE(holder.firstPlay);
        EXPECT_EQ(s->active(W::garage[1].root), persian);
        EXPECT_EQ(s->active(W::garage[0].root), !persian);
        std::string p = P(*s);
        const rg::Car_Data& car0 = *catalogue(*s).cars[0];
        EXPECT_EQ(textOf(*s, p + "CarPanel/MainButton/Caption"),
                  persian ? rg::CarSelector::kUpgradePersian : "Upgrade :");
        EXPECT_EQ(textOf(*s, p + "CarPanel/MainButton/Text"), num(car0.getlevel(1)->cost));
        EXPECT_FALSE(open(*s, p + "CarPanel/MainButton"));  // 0 coins
        EXPECT_EQ(textOf(*s, p + "CarPanel/Hp"), (persian ? "" : "Hp : ") + num(car0.hpAt(0)));
        ASSERT_GE(car0.getlevel(1)->hp, 1);
        EXPECT_EQ(textOf(*s, p + "CarPanel/HpPlus"), "+" + num(car0.getlevel(1)->hp));
        EXPECT_EQ(litStars(*s, p + "CarPanel/Stars"), 0);
        EXPECT_EQ(textOf(*s, p + "Fuel/Count"), "5");
        EXPECT_EQ(textOf(*s, p + "Coins/Count"), "0");
        EXPECT_TRUE(open(*s, p + "Play"));
        EXPECT_FALSE(s->active(p + "PrevHolder/Arrow"));
        EXPECT_TRUE(s->active(p + "NextHolder/Arrow"));
        EXPECT_EQ(holder.currentCar->Id, 0);
        // The weapon tab was shown once: weapon 0 is the shared weapon even unseen.
        ASSERT_TRUE(holder.currentWeapon);
        EXPECT_EQ(holder.currentWeapon->gun_id, 0);
        std::string lang = persian ? "persian" : "english";
        s->capture("garage_car_" + lang);

        s->press(eng::Key::A);
        ASSERT_TRUE(s->active(p + "Weapons"));
        EXPECT_FALSE(s->active(p + "Cars"));
        EXPECT_FALSE(s->active(p + "NextHolder"));
        std::string w0 = p + "Weapons/Scroll/Content/Weapon0/";
        EXPECT_FALSE(open(*s, w0 + "Equip"));  // equipped
        EXPECT_FALSE(s->active(w0 + "Buy"));
        // The pistol's values and what its first step adds to each.
        const rg::Gun_Data& pistol = *catalogue(*s).weapons[0];
        const rg::Gunlevel& step = *pistol.getlevel(1);
        ASSERT_TRUE(step.dmg > 0 || step.rng > 0 || step.acc > 0 || step.rof > 0 || step.clip > 0);
        EXPECT_EQ(textOf(*s, w0 + "Dmg"), num(pistol.damageAt(0)));
        EXPECT_EQ(textOf(*s, w0 + "Dmg/Gain"), gain(step.dmg));
        EXPECT_EQ(textOf(*s, w0 + "Rng/Gain"), gain(step.rng));
        EXPECT_EQ(textOf(*s, w0 + "Acc/Gain"), gain(step.acc));
        EXPECT_EQ(textOf(*s, w0 + "Rof/Gain"), gain(step.rof, 60));
        EXPECT_EQ(textOf(*s, w0 + "Clip/Gain"), gain(step.clip));
        EXPECT_EQ(textOf(*s, w0 + "Rof"), num(pistol.rofAt(0) * 60));  // shots per minute
        EXPECT_EQ(s->find(w0)->getComponent<eng::Image>()->color, rg::WeaponPanel::kEquipped);
        for (int g = 1; g < 6; ++g) {
            std::string w = p + "Weapons/Scroll/Content/Weapon" + std::to_string(g) + "/";
            EXPECT_TRUE(s->active(w + "Buy")) << g;
            EXPECT_FALSE(s->active(w + "Upgrade")) << g;
            EXPECT_EQ(textOf(*s, w + "Dmg/Gain"), "") << g;
        }
        s->capture("garage_weapon_" + lang);
        s->tap(p + "TabAbility");
        ASSERT_TRUE(s->active(p + "Abilities"));
        EXPECT_EQ(textOf(*s, p + "Abilities/Medkit/Count"), "1");
        s->capture("garage_ability_" + lang);
        s->press(eng::Key::S);
        EXPECT_TRUE(s->active(p + "Cars"));
        EXPECT_TRUE(s->active(p + "NextHolder/Arrow"));
        EXPECT_EQ(s->find(p + "TabCar")->getComponent<eng::RectTransform>()->sizeDelta.x, 184.f);
        EXPECT_EQ(s->find(p + "TabWeapon")->getComponent<eng::RectTransform>()->sizeDelta.x, 142.f);
        s->tap(p + "Fuel/Add");
        ASSERT_TRUE(s->active(p + "FuelPanel"));
        EXPECT_FALSE(open(*s, p + "FuelPanel/Panel/Buy"));
        s->capture("garage_fuel_" + lang);
    }
}

TEST(Garage, DecreaseCoinsPaysOnlyWhatTheStoredCoinsCover) {
    auto s = garage(499);
    auto& m = manager(*s);
    int refreshes = 0;
    struct Counter : eng::Behaviour {
        int* n = nullptr;
        void bump() { ++*n; }
    };
    auto* counter = s->game().createObject("Counter")->addComponent<Counter>();
    counter->n = &refreshes;
    m.Refresh.add(counter, &Counter::bump);
    EXPECT_FALSE(m.decreaseCoins(500));
    EXPECT_EQ(cash(*s).Coins, 499);
    EXPECT_FALSE(m.decreaseCoins(-1));
    m.increaseCoins(1);
    EXPECT_EQ(m.coins, 500);
    refreshes = 0;
    SaveSystem::saveCash(s->game(), {500, 9});  // fuel added behind the garage's copy is kept
    EXPECT_TRUE(m.decreaseCoins(500));
    EXPECT_EQ(cash(*s).Coins, 0);
    EXPECT_EQ(cash(*s).Fuel, 9);
    EXPECT_EQ(m.coins, 0);
    EXPECT_GE(refreshes, 1);
    // The garage's copy may say more than the file holds: the file decides.
    m.coins = 1000;
    EXPECT_FALSE(m.decreaseCoins(10));
    EXPECT_EQ(m.coins, 0);
    // Sums saturate instead of wrapping round.
    m.increaseCoins(INT32_MAX);
    m.increaseCoins(100);
    EXPECT_EQ(cash(*s).Coins, INT32_MAX);
}

// Every purchase takes coins only with the item, and gives the item only with the coins.
TEST(Garage, APurchaseIsRefusedWholeWhenCoinsAreShortASaveFailsOrThePanelIsStale) {
    struct Case {
        const char* name;
        int32_t coins;
        std::function<void(MenuScene&)> act;  // through the garage's real panels
        std::string trace;                    // the purchase line it leaves
        int32_t coinsAfter;
        std::function<void(MenuScene&)> expect;  // on the records
    };
    auto toCar1 = [](MenuScene& s) { s.tap(W::garage[0].nextHolderArrow); };
    auto weaponTab = [](MenuScene& s) { s.press(eng::Key::A); };
    const rg::Catalogue& shop = catalogue();
    const int32_t car1 = shop.cars[1]->cost;
    const int32_t weapon0Step4 = shop.weapons[0]->getlevel(4)->cost;
    const std::string lastCar = shop.cars[6]->name;
    // Enough for anything else the cases try.
    const int32_t plenty = 5000;
    ASSERT_GE(plenty, weapon0Step4);
    ASSERT_GE(plenty, shop.cars[0]->turretCost);
    std::vector<Case> cases = {
        {"car short", car1 - 1,
         [&](MenuScene& s) {
             toCar1(s);
             manager(s).coins = car1;
             s.find(W::garage[0].carShop)->getComponent<rg::CarSelector>()->buy();
         },
         "car1:short", car1 - 1, [](MenuScene& s) { EXPECT_FALSE(cars(s).purchased[1]); }},
        {"car, its save fails", car1,
         [&](MenuScene& s) {
             toCar1(s);
             blockSaves(s, SaveSystem::kCarFile);
             s.tap(W::garage[0].carPanelMainButton);
         },
         "car1:itemNotSaved", car1, [](MenuScene& s) { EXPECT_FALSE(cars(s).purchased[1]); }},
        {"car, the payment's save fails", car1,
         [&](MenuScene& s) {
             toCar1(s);
             blockSaves(s, SaveSystem::kCashFile);
             s.tap(W::garage[0].carPanelMainButton);
         },
         "car1:notPaid", car1,
         [](MenuScene& s) {
             EXPECT_FALSE(cars(s).purchased[1]);
             EXPECT_EQ(cars(s).currentId, 0);
         }},
        {"car bought", car1,
         [&](MenuScene& s) {
             toCar1(s);
             s.tap(W::garage[0].carPanelMainButton);
         },
         "car1:paid", 0,
         [](MenuScene& s) {
             EXPECT_TRUE(cars(s).purchased[1]);
             EXPECT_EQ(cars(s).currentId, 1);
         }},
        {"turret already fitted elsewhere", plenty,
         [&](MenuScene& s) {
             auto c = cars(s);
             c.hasTurret[0] = true;
             SaveSystem::saveCar(s.game(), c);  // the other panel bought it
             s.tap(W::garage[0].carPanelTurretButton);
         },
         "car0.turret:owned", plenty, [](MenuScene& s) { EXPECT_TRUE(cars(s).hasTurret[0]); }},
        {"car upgrade at a stored 5", plenty,
         [&](MenuScene& s) {
             for (int i = 0; i < 6; ++i)
                 s.tap(W::garage[0].nextHolderArrow);  // the seventh car, owned, not bought last
             auto c = cars(s);
             c.level[6] = 5;
             SaveSystem::saveCar(s.game(), c);
             s.tap(W::garage[0].carPanelMainButton);
         },
         "car6.level6:maxed", plenty,
         [&](MenuScene& s) {
             EXPECT_EQ(cars(s).level[6], 5);
             EXPECT_EQ(textOf(s, W::garage[0].carsCarName), lastCar);  // the shop stays on it
             EXPECT_EQ(textOf(s, W::garage[0].carPanelMainButtonText), "Maximum");
         }},
        {"weapon owned through the other panel", plenty,
         [&](MenuScene& s) {
             weaponTab(s);
             auto r = weapons(s);
             r.purchased[2] = true;
             SaveSystem::saveWeapon(s.game(), r);
             s.tap(W::garage[0].weaponBuy[2]);
         },
         "weapon2:owned", plenty,
         [](MenuScene& s) {
             EXPECT_EQ(weapons(s).id, 2);
             EXPECT_EQ(rg::Level_Holder::of(s.game()).currentWeapon->gun_id, 2);
         }},
        {"weapon upgrade at a stale price", plenty,
         [&](MenuScene& s) {
             weaponTab(s);
             auto r = weapons(s);
             r.level[0] = 3;
             SaveSystem::saveWeapon(s.game(), r);  // the panel still shows level 0
             s.tap(W::garage[0].weaponUpgrade[0]);
         },
         "weapon0.level4:paid", plenty - weapon0Step4,
         [](MenuScene& s) { EXPECT_EQ(weapons(s).level[0], 4); }},
        {"weapon upgrade past 5", plenty,
         [&](MenuScene& s) {
             weaponTab(s);
             auto r = weapons(s);
             r.level[0] = 5;
             SaveSystem::saveWeapon(s.game(), r);
             s.tap(W::garage[0].weaponUpgrade[0]);
         },
         "weapon0.level6:maxed", plenty, [](MenuScene& s) { EXPECT_EQ(weapons(s).level[0], 5); }},
        {"ability, the payment's save fails", plenty,
         [&](MenuScene& s) {
             s.press(eng::Key::D);
             blockSaves(s, SaveSystem::kCashFile);
             s.tap(W::garage[0].abilitiesMedkitBuy);
         },
         "Med:notPaid", plenty,
         [](MenuScene& s) { EXPECT_EQ(SaveSystem::loadAbilitysOrFirstRun(s.game()).Med, 1); }},
        {"ability at the largest stock", plenty,
         [&](MenuScene& s) {
             auto a = SaveSystem::loadAbilitysOrFirstRun(s.game());
             a.Nitro = INT32_MAX;
             SaveSystem::saveAbilitys(s.game(), a);
             s.press(eng::Key::D);
             s.tap(W::garage[0].abilitiesNitroBuy);
         },
         "Nitro:maxed", plenty,
         [](MenuScene& s) { EXPECT_EQ(SaveSystem::loadAbilitysOrFirstRun(s.game()).Nitro, INT32_MAX); }},
        {"fuel, the payment's save fails after the fuel's", 1500,
         [&](MenuScene& s) {
             s.tap(W::garage[0].fuelAdd);
             // The fuel is stored through the same file: let that one save through, then block.
             auto* gas = s.find(W::garage[0].fuelPanel)->getComponent<rg::Gasoline>();
             auto* fuel = s.find(W::garage[0].fuel)->getComponent<rg::FuelSystem>();
             manager(s).purchase(
                 "fuel", 1000,
                 [&] {
                     bool ok = fuel->increaseGasoline(5);
                     blockSaves(s, SaveSystem::kCashFile);
                     return ok;
                 },
                 [&] {
                     unblockSaves();
                     SaveSystem::saveCash(s.game(), {1500, 5});
                     manager(s).fuel = 5;
                     fuel->showFuel();
                 });
             (void)gas;
         },
         "fuel:notPaid", 1500,
         [](MenuScene& s) {
             EXPECT_EQ(cash(s).Fuel, 5);
             EXPECT_EQ(manager(s).fuel, 5);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = garage(c.coins);
        c.act(*s);
        auto lines = purchases(*s);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.trace);
        EXPECT_EQ(cash(*s).Coins, c.coinsAfter);
        EXPECT_EQ(manager(*s).coins, c.coinsAfter);
        c.expect(*s);
    }
}

// A weapon bought in one language's panel is owned in the other's when it comes into view, and
// the counters follow.
TEST(Garage, TheOtherLanguagesPanelShowsWhatWasBoughtInThisOne) {
    const int32_t price = catalogue().weapons[1]->cost, left = 2100;
    auto s = garage(price + left, 5, true);
    auto& m = manager(*s);
    // The language buttons of the settings: the other panel shows, its settings still open.
    s->tap(W::garage[1].settingsButton);
    s->tap(W::garage[1].settingsPanelEnglishButton);
    EXPECT_FALSE(rg::Level_Holder::of(s->game()).ispersian);
    EXPECT_FALSE(s->active(W::garage[1].root));
    EXPECT_TRUE(s->active(W::garage[0].settings));
    s->tap(W::garage[0].settingsPanelClose);
    EXPECT_FALSE(s->active(W::garage[0].settings));
    s->press(eng::Key::A);
    std::string w = (std::string(W::garage[0].weapon[1]) + "/");
    toSecondWeaponPage(*s);
    s->tap(w + "Buy");
    EXPECT_EQ(weapons(*s).id, 1);
    EXPECT_FALSE(s->active(w + "Buy"));
    m.changeToPersian();
    s->run(2);
    s->press(eng::Key::A);
    std::string pw = (std::string(W::garage[1].weapon[1]) + "/");
    EXPECT_FALSE(s->active(pw + "Buy"));
    EXPECT_TRUE(s->active(pw + "Equip"));
    EXPECT_FALSE(open(*s, pw + "Equip"));  // equipped
    EXPECT_EQ(textOf(*s, W::garage[1].coinsCount), num(left));
    // Weapon 1 equipped: the list scrolls to its right end; equipping weapon 0 leaves it there.
    auto* scroll = s->find(W::garage[1].weaponsScroll)->getComponent<eng::ScrollView>();
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
    scroll->setHorizontalNormalizedPosition(0.5f);
    s->find(W::garage[1].weapon[0])->getComponent<rg::WeaponPanel>()->equip();
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);
    EXPECT_EQ(rg::Level_Holder::of(s->game()).currentWeapon->gun_id, 0);
    EXPECT_EQ(weapons(*s).purchased[1], true);
}

// An edited file's levels stay within 0 to 5 and the shops show them so.
TEST(Garage, UpgradeLevelsReadFromAFileStayWithinZeroToFive) {
    auto s = garage(99999, 5, false, [](eng::Game& g) {
        auto c = SaveSystem::firstRunCar();
        c.level[0] = 9;
        c.level[6] = -4;
        SaveSystem::saveCar(g, c);
        auto w = SaveSystem::firstRunWeapon();
        w.level[0] = 77;
        SaveSystem::saveWeapon(g, w);
    });
    std::string p = (std::string(W::garage[0].root) + "/");
    EXPECT_EQ(textOf(*s, p + "CarPanel/MainButton/Text"), "Maximum");
    EXPECT_FALSE(open(*s, p + "CarPanel/MainButton"));
    EXPECT_EQ(litStars(*s, p + "CarPanel/Stars"), 5);
    EXPECT_EQ(textOf(*s, p + "CarPanel/HpPlus"), "");
    EXPECT_EQ(rg::Level_Holder::of(s->game()).weaponLevel, 5);
    for (int i = 0; i < 6; ++i) s->tap(W::garage[0].nextHolderArrow);
    const rg::Car_Data& last = *catalogue(*s).cars[6];
    EXPECT_EQ(textOf(*s, p + "Cars/CarName"), last.name);
    EXPECT_EQ(litStars(*s, p + "CarPanel/Stars"), 0);
    EXPECT_EQ(textOf(*s, p + "CarPanel/MainButton/Text"), num(last.getlevel(1)->cost));  // step 1
    s->press(eng::Key::A);
    EXPECT_EQ(textOf(*s, p + "Weapons/Scroll/Content/Weapon0/Upgrade/Price"), "Maximum");
    EXPECT_FALSE(open(*s, p + "Weapons/Scroll/Content/Weapon0/Upgrade"));
}

// Play is open only with fuel and an owned car, whichever way the fuel comes.
TEST(Garage, PlayNeedsFuelAndTheCarShownOwned) {
    auto s = garage(2500, 0);
    std::string p = (std::string(W::garage[0].root) + "/");
    auto* ads = s->game().system<eng::Ads>().local();
    EXPECT_FALSE(open(*s, p + "Play"));
    EXPECT_EQ(s->find(p + "Fuel/Icon")->getComponent<eng::Animator>()->currentStateName(), "Shake");
    s->tap(W::garage[0].nextHolderArrow);  // car 1, not owned
    // Fuel from an ad does not open play for a car not bought.
    s->tap(p + "Fuel/Add");
    s->tap(p + "FuelPanel/Panel/WatchAd");
    s->run(45);
    ASSERT_TRUE(ads->showing());
    s->run(20);
    ads->close();
    s->run(3);
    EXPECT_EQ(cash(*s).Fuel, 2);
    EXPECT_EQ(textOf(*s, p + "Fuel/Count"), "2");
    EXPECT_FALSE(open(*s, p + "Play"));
    // Nor does a stale flag start a level with it.
    s->find(W::garage[0].root)->getComponent<rg::PrepairingUiPlayBtn>()->play();
    s->run(2);
    EXPECT_EQ(s->game().activeSceneName(), "PrepairingPage");
    // Bought fuel: 1000 coins for 5, twice with 2500 coins, not a third time.
    s->tap(p + "FuelPanel/Panel/Buy");
    EXPECT_EQ(cash(*s).Fuel, 7);
    EXPECT_EQ(cash(*s).Coins, 1500);
    pastPurchaseHold(*s);
    s->tap(p + "FuelPanel/Panel/Buy");
    EXPECT_FALSE(open(*s, p + "FuelPanel/Panel/Buy"));
    pastPurchaseHold(*s);
    s->tap(p + "FuelPanel/Panel/Buy");
    EXPECT_EQ(cash(*s).Fuel, 12);
    EXPECT_EQ(cash(*s).Coins, 500);
    s->tap(p + "FuelPanel/Panel/Close");
    // The purchases' refreshes leave the shop on the car browsed, still not bought: play stays shut
    // until the player browses back to an owned one.
    EXPECT_EQ(textOf(*s, p + "Cars/CarName"), catalogue(*s).cars[1]->name);
    EXPECT_FALSE(open(*s, p + "Play"));
    s->tap(p + "PrevHolder/Arrow");
    EXPECT_TRUE(open(*s, p + "Play"));
    s->tap(p + "Play");
    EXPECT_EQ(s->game().activeSceneName(), "GamePlay");
}

// One ad, however many panels listen, pays its fuel once, to the panel that showed it; a request
// dropped by closing the panel shows nothing later.
TEST(Garage, ARewardedAdGivesFuelOnceToThePanelThatShowedIt) {
    auto s = garage(0, 1);
    auto& m = manager(*s);
    auto* ads = s->game().system<eng::Ads>().local();
    // Both panels register their listener.
    s->tap(W::garage[0].fuelAdd);
    m.changeToPersian();
    s->run(2);
    s->tap(W::garage[1].fuelAdd);
    ASSERT_TRUE(s->active(W::garage[1].fuelPanel));
    EXPECT_EQ(s->game().system<eng::Ads>().listenerCount(), 2u);
    s->tap(W::garage[1].fuelPanelPanelWatchAd);
    s->run(45);  // loads after half a second, then shows at once
    ASSERT_TRUE(ads->showing());
    s->run(20);
    ads->close();
    s->run(3);
    EXPECT_EQ(cash(*s).Fuel, 3);
    EXPECT_EQ(m.fuel, 3);
    EXPECT_EQ(textOf(*s, W::garage[1].fuelCount), "3");
    // Asked, then the panel closed before the ad loaded: nothing appears.
    s->tap(W::garage[1].fuelPanelPanelWatchAd);
    s->tap(W::garage[1].fuelPanelPanelClose);
    s->run(90);
    EXPECT_FALSE(ads->showing());
    // Opened and closed again and again, then one ad: +2 exactly.
    for (int i = 0; i < 3; ++i) s->tap(W::garage[1].fuelAdd), s->tap(W::garage[1].fuelPanelPanelClose);
    s->tap(W::garage[1].fuelAdd);
    s->tap(W::garage[1].fuelPanelPanelWatchAd);
    s->run(3);
    ASSERT_TRUE(ads->showing());
    s->run(5);
    ads->close();  // skipped before its reward: nothing
    s->run(3);
    EXPECT_EQ(cash(*s).Fuel, 3);
    size_t shown = 0;
    for (auto& e : s->trace().named("ad")) shown += e["result"] == "shown";
    EXPECT_EQ(shown, 2u);
}

// No fuel, fewer coins than a refill and no ad to watch would leave a save stuck for good: the
// fuel panel then offers one unit for all the coins there are, paid as a purchase. Every other
// case keeps the panel as it was: fuel left, coins for a refill, or an ad ready.
TEST(Garage, AStuckPlayerIsOfferedOneFuelForAllTheirCoins) {
    enum class Ad { Ready, None, Error };
    struct Case {
        const char* name;
        int32_t fuel, coins;
        Ad ad;
        bool early, offered;  // shown 1.5 s after the panel opened; 4 s after
    } cases[] = {{"no coins, no ad", 0, 0, Ad::None, false, true},
                 {"999 coins, no ad", 0, 999, Ad::None, false, true},
                 {"no coins, ad error", 0, 0, Ad::Error, true, true},
                 {"999 coins, ad error", 0, 999, Ad::Error, true, true},
                 {"fuel left", 1, 0, Ad::None, false, false},
                 {"coins for a refill", 0, 1000, Ad::Error, false, false},
                 {"an ad ready", 0, 999, Ad::Ready, false, false}};
    for (const Case& c : cases)
        for (bool persian : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (persian ? " (Persian)" : ""));
            auto s = garage(c.coins, c.fuel, persian, [&](eng::Game& g) {
                if (c.ad == Ad::None) g.settings().setJson("adLoadDelay", 60);
                if (c.ad == Ad::Error) g.settings().setJson("adFail", true);
            });
            const std::string p = P(*s), rescue = p + "FuelPanel/Panel/Rescue";
            s->run(60);  // the garage's own ad has loaded, failed or is still on its way
            s->tap(p + "Fuel/Add");
            ASSERT_TRUE(s->active(p + "FuelPanel"));
            s->run(90);
            EXPECT_EQ(s->active(rescue), c.early);
            s->run(150);
            ASSERT_EQ(s->active(rescue), c.offered);
            if (!c.offered) {
                // Not offered, not bought: a stray call changes nothing.
                s->find(p + "FuelPanel")->getComponent<rg::Gasoline>()->buyRescue();
                EXPECT_EQ(cash(*s).Fuel, c.fuel);
                EXPECT_EQ(cash(*s).Coins, c.coins);
                continue;
            }
            EXPECT_EQ(textOf(*s, rescue + "/Take/Price"), num(c.coins));
            EXPECT_FALSE(open(*s, p + "Play"));
            if (c.ad == Ad::Error && persian) s->capture("menus_fuel_rescue_fa");
            if (c.ad == Ad::None && !persian && c.coins > 0) s->capture("menus_fuel_rescue_en");
            s->tap(rescue + "/Take");
            EXPECT_EQ(cash(*s).Fuel, 1);
            EXPECT_EQ(cash(*s).Coins, 0);
            EXPECT_EQ(textOf(*s, p + "Fuel/Count"), "1");
            EXPECT_FALSE(s->active(rescue));
            EXPECT_TRUE(open(*s, p + "Play"));
            auto bought = s->trace().named("purchase");
            ASSERT_FALSE(bought.empty());
            EXPECT_EQ(bought.back()["item"], "fuel.rescue");
            EXPECT_EQ(bought.back()["price"], c.coins);
            EXPECT_EQ(bought.back()["result"], "paid");
        }
}

// The garage's own scene with one button's price changed refuses to load, naming the button.
TEST(Garage, AnAbilityButtonsCostMustBeItsSelectorsPrice) {
    eng::AssetCache cache(RG_BINARY_DIR "/content");
    const std::string path = "scenes/PrepairingPage.json";
    nlohmann::json scene = eng::parseContentJson(cache.readText(path), path);
    EXPECT_NO_THROW(eng::ContentLoader::templateFromJson(cache, scene, path, true));
    // The first button is the English medkit's: shown one coin dearer than its selector charges.
    int changed = 0, charged = -1;
    std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& o) {
        if (o.contains("components"))
            for (auto& c : o["components"]) {
                if (c["type"] == "AbilitySelector" && charged < 0) charged = c["medCost"].get<int>();
                if (c["type"] == "AbilityButton" && changed++ == 0) c["cost"] = c["cost"].get<int>() + 1;
            }
        if (o.contains("children"))
            for (auto& child : o["children"]) walk(child);
    };
    for (auto& o : scene["objects"]) walk(o);
    ASSERT_EQ(changed, 12);  // six in each language's panel
    ASSERT_GT(charged, 0);
    try {
        eng::ContentLoader::templateFromJson(cache, scene, path, true);
        ADD_FAILURE() << "a button showing another price than it charges loaded";
    } catch (const eng::ContentError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("Abilities/Medkit/Buy"), std::string::npos) << what;
        EXPECT_NE(what.find("cost"), std::string::npos) << what;
        EXPECT_NE(what.find("(" + num(charged) + ")"), std::string::npos) << what;
        EXPECT_NE(what.find("found " + num(charged + 1)), std::string::npos) << what;
    }
}

// A player's whole visit, by taps and keys: buys a car, upgrades it, fits a turret, buys and
// equips weapons, buys abilities and fuel, and the level starts with what was bought.
TEST(Garage, AVisitBuysWhatItNeedsAndTheLevelUsesIt) {
    auto s = garage(20000, 1);
    std::string p = (std::string(W::garage[0].root) + "/");
    auto& holder = rg::Level_Holder::of(s->game());
    const rg::Catalogue& shop = catalogue(*s);
    const rg::Car_Data& car1 = *shop.cars[1];
    const rg::Gun_Data &gun1 = *shop.weapons[1], &gun2 = *shop.weapons[2];
    const rg::AbilitySelector& tab = abilities(*s);
    int32_t spent = car1.cost + car1.getlevel(1)->cost + car1.turretCost + gun1.cost + gun2.cost +
                    gun1.getlevel(1)->cost + tab.medCost + tab.shieldCost + rg::Gasoline::kPrice;
    ASSERT_LE(spent, 20000) << "the visit needs more coins";
    // A swipe of 150 pixels changes nothing; past it, one car.
    eng::Vec2 area = s->centreOf(p + "Cars");
    s->swipe(area, -150);
    EXPECT_EQ(textOf(*s, p + "Cars/CarName"), shop.cars[0]->name);
    s->swipe(area, -151);
    EXPECT_EQ(textOf(*s, p + "Cars/CarName"), car1.name);
    EXPECT_FALSE(open(*s, p + "Play"));
    s->tap(p + "CarPanel/MainButton");  // buy
    EXPECT_EQ(textOf(*s, p + "CarPanel/MainButton/Caption"), "Upgrade :");
    EXPECT_TRUE(open(*s, p + "Play"));
    pastPurchaseHold(*s);
    s->tap(p + "CarPanel/MainButton");  // upgrade to 1
    EXPECT_EQ(litStars(*s, p + "CarPanel/Stars"), 1);
    EXPECT_EQ(textOf(*s, p + "CarPanel/Hp"), "Hp : " + num(car1.hpAt(1)));
    s->tap(p + "CarPanel/TurretButton");
    EXPECT_TRUE(s->active(p + "Cars/Car1/Turret"));
    EXPECT_FALSE(open(*s, p + "CarPanel/TurretButton"));
    s->tap(p + "NextHolder/Arrow");  // browse on, and back: the shop shows car 1 again
    s->tap(p + "PrevHolder/Arrow");
    EXPECT_EQ(holder.currentCar->Id, 1);
    s->tap(p + "TabWeapon");
    std::string w = p + "Weapons/Scroll/Content/Weapon";
    toSecondWeaponPage(*s);
    s->tap(w + "1/Buy");
    s->find(w + "2")->getComponent<rg::WeaponPanel>()->buy();
    pastPurchaseHold(*s);  // the equip button stands where the buy was
    s->tap(w + "1/Equip");
    EXPECT_EQ(weapons(*s).id, 1);
    s->tap(w + "1/Upgrade");
    EXPECT_EQ(holder.weaponLevel, 1);
    s->press(eng::Key::D);
    s->tap(p + "Abilities/Medkit/Buy");
    s->tap(p + "Abilities/Shield/Buy");
    EXPECT_EQ(textOf(*s, p + "Abilities/Medkit/Count"), "2");
    s->tap(p + "Fuel/Add");
    s->tap(p + "FuelPanel/Panel/Buy");
    s->tap(p + "FuelPanel/Panel/Close");
    EXPECT_EQ(cash(*s).Coins, 20000 - spent);
    EXPECT_EQ(cash(*s).Fuel, 6);
    EXPECT_EQ(SaveSystem::loadAbilitysOrFirstRun(s->game()).Med, 2);
    s->tap(p + "Play");
    ASSERT_EQ(s->game().activeSceneName(), "GamePlay");
    s->run(3);
    auto starts = s->trace().named("levelStart");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["car"], 1);
    EXPECT_EQ(starts[0]["weapon"], 1);
    EXPECT_EQ(starts[0]["weaponLevel"], 1);
    EXPECT_EQ(starts[0]["level"], 12);
    EXPECT_EQ(starts[0]["maxHp"], car1.hpAt(1));
    std::vector<std::string> scenes;
    for (auto& e : s->trace().named("scene")) scenes.push_back(e["name"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"PrepairingPage"}));
}

// A fitted turret's button says so in place of its price, in both languages; a car without one
// shows its price again.
TEST(Garage, AFittedTurretsButtonReadsFitted) {
    for (bool persian : {false, true}) {
        SCOPED_TRACE(persian ? "Persian" : "English");
        auto s = garage(5000, 5, persian, [](eng::Game& g) {
            auto c = SaveSystem::firstRunCar();
            c.hasTurret[0] = true;
            SaveSystem::saveCar(g, c);
        });
        std::string b = P(*s) + "CarPanel/TurretButton";
        auto price = [&] { return s->active(b + "/Text") && s->active(b + "/Coin"); };
        EXPECT_TRUE(s->active(b + "/Fitted"));
        EXPECT_FALSE(s->active(b + "/Text"));
        EXPECT_FALSE(s->active(b + "/Coin"));
        EXPECT_EQ(textOf(*s, b + "/Fitted"), persian ? "نصب شده" : "Fitted");
        EXPECT_FALSE(open(*s, b));
        s->tap(P(*s) + "NextHolder/Arrow");  // car 1 has none
        EXPECT_FALSE(s->active(b + "/Fitted"));
        EXPECT_TRUE(price());
        EXPECT_EQ(textOf(*s, b + "/Text"), num(catalogue(*s).cars[1]->turretCost));
        s->tap(b);  // fitted here: it reads so at once
        EXPECT_TRUE(s->active(b + "/Fitted"));
        EXPECT_FALSE(price());
    }
}

// Every control lies on screen at 4:3, 16:9 and 21:9 in both languages, on every tab.
TEST(Garage, EveryControlFitsTheScreenFromFourThirdsToTwentyOneNinths) {
    for (auto [w, h] : {std::pair{1440, 1080}, std::pair{1920, 1080}, std::pair{2520, 1080}})
        for (bool persian : {false, true}) {
            SCOPED_TRACE(testing::Message() << w << "x" << h << (persian ? " Persian" : " English"));
            auto s = garage(0, 5, persian, {}, w, h);
            std::string p = P(*s);
            for (eng::Key tab : {eng::Key::S, eng::Key::A, eng::Key::D}) {
                s->press(tab);
                std::vector<eng::GameObject*> shown;
                std::function<void(eng::GameObject*)> walk = [&](eng::GameObject* o) {
                    if (!o->activeInHierarchy()) return;
                    if (o->getComponent<eng::Button>() || o->getComponent<eng::Collider2D>())
                        shown.push_back(o);
                    for (auto* c : o->children()) walk(c);
                };
                walk(s->find(p.substr(0, p.size() - 1)));
                auto& ui = s->game().system<eng::UiSystem>();
                for (auto* c : shown) {
                    if (c->path().find("/Weapons/Scroll/Content/") != std::string::npos) continue;  // scrolls
                    eng::Rect r = ui.screenRectOf(*c);
                    EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= float(w) && r.max.y <= float(h))
                        << c->path();
                }
                for (size_t i = 0; i < shown.size(); ++i)
                    for (size_t j = i + 1; j < shown.size(); ++j) {
                        if (shown[j]->isChildOf(shown[i]) || shown[i]->isChildOf(shown[j])) continue;
                        if (shown[i]->name() == "Cars" || shown[j]->name() == "Cars")
                            continue;  // the swipe area
                        auto scrolled = [](eng::GameObject* o) {
                            return o->path().find("/Scroll/Content/") != std::string::npos;
                        };
                        if (scrolled(shown[i]) || scrolled(shown[j])) continue;  // clipped to the list's view
                        eng::Rect a = ui.screenRectOf(*shown[i]), b = ui.screenRectOf(*shown[j]);
                        bool apart = a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y ||
                                     b.max.y <= a.min.y;
                        EXPECT_TRUE(apart) << shown[i]->path() << " overlaps " << shown[j]->path();
                    }
            }
        }
}

// The counters at the largest values their boxes are made for show them whole, inside the box and
// clear of its icon and button, in both languages; above that they say so ("999+").
TEST(Garage, CountersShowTheirLargestValuesWholeInTheirBoxes) {
    struct Case {
        int32_t coins, fuel, stock;
        const char *coinsShown, *fuelShown, *stockShown;
    };
    for (Case c : {Case{9999999, 999, 999, "9999999", "999", "999"},
                   Case{INT_MAX, 1000, 12345, "9999999+", "999+", "999+"}})
        for (bool persian : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.coins << (persian ? " Persian" : " English"));
            auto s = garage(c.coins, c.fuel, persian, [&](eng::Game& g) {
                SaveSystem::saveAbilitys(g, {c.stock, c.stock, c.stock, c.stock, c.stock, c.stock});
            });
            s->useOffscreen();
            s->press(eng::Key::D);
            std::string p = P(*s);
            auto& ui = s->game().system<eng::UiSystem>();
            auto clear = [&](const std::string& text, const std::string& other) {
                eng::Rect a = uitest::inkOf(s->game(), *s->find(text)), b = ui.screenRectOf(*s->find(other));
                EXPECT_TRUE(a.max.x <= b.min.x || b.max.x <= a.min.x) << text << " touches " << other;
            };
            std::vector<std::pair<std::string, std::string>> shown = {{"Coins/Count", c.coinsShown},
                                                                      {"Fuel/Count", c.fuelShown}};
            for (const char* a : {"Medkit", "Dynamite", "Nitro", "Shield", "Flashbang", "Turret"})
                shown.push_back({std::string("Abilities/") + a + "/Count", c.stockShown});
            for (auto& [path, want] : shown) {
                EXPECT_EQ(textOf(*s, p + path), want);
                std::string overflow = uitest::overflowOf(s->game(), *s->find(p + path));
                EXPECT_TRUE(overflow.empty()) << overflow;
            }
            clear(p + "Coins/Count", p + "Coins/Icon");
            clear(p + "Fuel/Count", p + "Fuel/Icon");
            clear(p + "Fuel/Count", p + "Fuel/Add");
            s->capture(std::string("garage_counters_") + (c.coins == INT_MAX ? "above_" : "most_") +
                       (persian ? "persian" : "english"));
        }
}

}  // namespace

namespace {

// Two taps at one point, the second going down `gap` frames after the first came up.
void doubleTap(MenuScene& s, eng::Vec2 at, int gap) {
    auto& input = s.game().system<eng::Input>();
    auto touch = [&](eng::InputEvent::Kind kind, int frames) {
        input.push({kind, 0, at, eng::Key::M});
        s.run(frames);
    };
    touch(eng::InputEvent::Kind::TouchDown, 1);
    touch(eng::InputEvent::Kind::TouchUp, gap);
    touch(eng::InputEvent::Kind::TouchDown, 1);
    touch(eng::InputEvent::Kind::TouchUp, 2);
}

std::vector<std::string> paid(MenuScene& s) {
    std::vector<std::string> out;
    for (auto& e : s.trace().named("purchase"))
        if (e["result"] == "paid") out.push_back(e["item"]);
    return out;
}

// Browsed to an owned car that is not the one bought last, the player buys in another tab and
// plays from there: the level starts with the car they left the car tab on.
TEST(Garage, APurchaseInAnotherTabKeepsTheCarBrowsed) {
    struct Case {
        const char* name;
        std::function<void(MenuScene&)> buy;
        const char* item;
    };
    const std::string p = (std::string(W::garage[0].root) + "/");
    const std::vector<Case> cases = {
        {"ability", [&](MenuScene& s) { s.tap(p + "TabAbility"), s.tap(p + "Abilities/Medkit/Buy"); }, "Med"},
        {"weapon",
         [&](MenuScene& s) { s.tap(p + "TabWeapon"), s.tap(p + "Weapons/Scroll/Content/Weapon2/Buy"); },
         "weapon2"},
        {"fuel",
         [&](MenuScene& s) {
             s.tap(p + "Fuel/Add"), s.tap(p + "FuelPanel/Panel/Buy"), s.tap(p + "FuelPanel/Panel/Close");
         },
         "fuel"},
    };
    const int last = int(rg::Catalogue::kCars) - 1;  // owned on a new game, car 0 bought last
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = garage(20000);
        for (int i = 0; i < last; ++i) s->tap(p + "NextHolder/Arrow");
        ASSERT_EQ(textOf(*s, p + "Cars/CarName"), catalogue(*s).cars[size_t(last)]->name);
        c.buy(*s);
        EXPECT_EQ(paid(*s), std::vector<std::string>{c.item});
        s->tap(p + "Play");
        ASSERT_EQ(s->game().activeSceneName(), "GamePlay");
        s->run(3);
        auto starts = s->trace().named("levelStart");
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0]["car"], last);
    }
}

// Two taps at one point a moment apart buy one thing: on the car's Buy (an Upgrade where it was),
// on a weapon the list opens on (its Upgrade and Equip come where its Buy was), and on a weapon
// the list jumps from (to the page's end, another weapon's Buy under the finger). A tap once the
// moment has passed buys again.
TEST(Garage, ADoubleTapBuysOneThing) {
    struct Target {
        const char* name;
        std::function<eng::Vec2(MenuScene&)> show;  // brings the button into view, gives a point on it
        std::vector<std::string> once, again;       // paid by a double tap, and by taps far apart
    };
    const std::vector<Target> targets = {
        {"car",
         [](MenuScene& s) {
             s.tap(P(s) + "NextHolder/Arrow");
             return s.centreOf(P(s) + "CarPanel/MainButton");
         },
         {"car1"},
         {"car1", "car1.level1"}},
        {"weapon in the opening view",
         [](MenuScene& s) {
             s.tap(P(s) + "TabWeapon");
             // On the Buy, where its Upgrade comes.
             return s.centreOf(P(s) + "Weapons/Scroll/Content/Weapon2/Upgrade");
         },
         {"weapon2"},
         {"weapon2", "weapon2.level1"}},
        {"weapon the list scrolls to",
         [](MenuScene& s) {
             s.tap(P(s) + "TabWeapon");
             // Dragged so weapon 1 shows whole, its purchase moves weapon 3's Buy under the finger.
             eng::Rect view = s.game().system<eng::UiSystem>().screenRectOf(*s.find(P(s) + "Weapons/Scroll"));
             std::string w = P(s) + "Weapons/Scroll/Content/Weapon";
             float jump = s.centreOf(w + "3/Buy").x - s.centreOf(w + "1/Buy").x;
             float drag = view.width() - 20 - jump;  // the view's last 20 units are the list's margin
             eng::Vec2 from = view.center();
             s.down(from);
             for (int i = 1; i <= 10; ++i) s.move({from.x - drag * float(i) / 10, from.y});
             s.move({from.x - drag - 0.1f, from.y});  // stopped before lifting: no coasting
             s.up();
             EXPECT_TRUE(view.contains(s.centreOf(w + "1/Buy")));
             return s.centreOf(w + "1/Buy");
         },
         {"weapon1"},
         {"weapon1", "weapon3"}},
    };
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{2340, 1080}})
        for (bool persian : {false, true})
            for (const Target& t : targets)
                for (int gap : {2, 20, 40}) {
                    SCOPED_TRACE(testing::Message() << w << "x" << h << (persian ? " Persian " : " English ")
                                                    << t.name << ", taps " << gap << " frames apart");
                    auto s = garage(40000, 5, persian, {}, w, h);
                    const eng::Vec2 at = t.show(*s);
                    const bool apart = gap > rg::PrepairingUiManager::kPurchaseHold * 60;
                    doubleTap(*s, at, gap);
                    EXPECT_EQ(paid(*s), apart ? t.again : t.once);
                }
}

// The list opens on weapons 0, 2 and 4 whole and shows nothing of 1, 3 and 5, which it scrolls
// to, at every ratio in both languages.
TEST(Garage, TheWeaponListOpensOnTheWeaponsItDoesNotScrollTo) {
    for (auto [w, h] :
         {std::pair{1440, 1080}, std::pair{1920, 1080}, std::pair{2340, 1080}, std::pair{2520, 1080}})
        for (bool persian : {false, true}) {
            SCOPED_TRACE(testing::Message() << w << "x" << h << (persian ? " Persian" : " English"));
            auto s = garage(0, 5, persian, {}, w, h);
            s->tap(P(*s) + "TabWeapon");
            auto& ui = s->game().system<eng::UiSystem>();
            eng::Rect view = ui.screenRectOf(*s->find(P(*s) + "Weapons/Scroll"));
            for (int gun = 0; gun < 6; ++gun) {
                eng::Rect r =
                    ui.screenRectOf(*s->find(P(*s) + "Weapons/Scroll/Content/Weapon" + std::to_string(gun)));
                bool whole = r.min.x >= view.min.x && r.max.x <= view.max.x;
                bool unseen = r.min.x >= view.max.x || r.max.x <= view.min.x;
                EXPECT_TRUE(gun % 2 == 0 ? whole : unseen) << gun;
            }
        }
}

}  // namespace
