// The built-in player's campaign: the whole game from the title, through the same touches a person
// makes, checked against the save files and the trace; and its garage choices on their own.
#include <gtest/gtest.h>

#include <regex>

#include "engine/ads/Ads.hpp"
#include "game/bot/AutoPlayer.hpp"
#include "game/bot/Shopping.hpp"
#include "game/data/Catalogue.hpp"
#include "game/level/GameplayManager.hpp"
#include "tests/results/Session.hpp"

namespace {

using restest::Session;
using rg::AutoPlayer;
using rg::BotHabit;
using rg::Shopping;

// Plays until the bot stops the game (at most `minutes` of frames).
bool playOn(Session& s, float minutes = 30) {
    return s.runUntil([&] { return s.game().quitRequested(); }, minutes * 60);
}

AutoPlayer& bot(Session& s) {
    return s.game().system<AutoPlayer>();
}

rg::GameplayManager* level(Session& s) {
    eng::GameObject* c = s.game().findWithTag("GameController");
    return c ? c->getComponent<rg::GameplayManager>() : nullptr;
}

const std::regex kResult(
    R"(level=(\d+) result=(won|lost) enemies=(\d+)/(\d+) coins=(-?\d+) fuel=(-?\d+) hp=(\d+)/(\d+) frames=(\d+))");

// A new player's first five attempts: every coin and unit of fuel in the saves is accounted for by
// the levels' ends and the purchases the trace shows, each result line says what the saves held
// then, and the records hold what was bought.
TEST(Campaign, TheFirstFiveAttemptsFromAnEmptyDataDirectoryAddUpInTheSaves) {
    Session s("campaign-five");
    s.start();
    bot(s).enableCampaign(5, false);
    ASSERT_TRUE(playOn(s)) << "the campaign did not end";
    AutoPlayer& b = bot(s);
    ASSERT_EQ(b.attempts(), 5);
    EXPECT_EQ(b.stopReason(), "");

    // The story the trace tells: the title, level 1 straight after the intro with the starter car,
    // then the garage before every later level.
    std::vector<std::string> screens;
    for (auto& e : s.trace().events()) {
        if (e["event"] == "scene") screens.push_back(e["name"]);
        if (e["event"] == "levelStart") screens.push_back("level");
    }
    ASSERT_GE(screens.size(), 2u);
    EXPECT_EQ(screens[0], "FirstScene");
    EXPECT_EQ(screens[1], "level");
    for (size_t i = 2; i < screens.size(); ++i)
        if (screens[i] == "level") {
            EXPECT_EQ(screens[i - 1], "PrepairingPage") << "level start " << i;
        }
    auto starts = s.trace().named("levelStart");
    ASSERT_EQ(starts.size(), 5u);
    EXPECT_EQ(starts[0]["level"], 1);
    EXPECT_EQ(starts[0]["car"], 0);
    EXPECT_EQ(starts[0]["weapon"], 0);

    // Coins and fuel, event by event: what each level end and each purchase leaves.
    int32_t coins = 0, fuel = 5, wins = 0, expectLevel = 1;
    size_t line = 0;
    std::map<std::string, int> bought;
    for (auto& e : s.trace().events()) {
        if (e["event"] == "levelStart") {
            EXPECT_EQ(e["level"], expectLevel);
        }
        if (e["event"] == "levelEnd") {
            bool won = e["result"] == "won";
            coins += e["coins"].get<int>();
            if (won)
                ++wins, ++expectLevel;
            else
                --fuel;
            EXPECT_EQ(e["fuel"], fuel);
            ASSERT_LT(line, b.resultLines().size());
            std::smatch m;
            const std::string& text = b.resultLines()[line++];
            ASSERT_TRUE(std::regex_match(text, m, kResult)) << text;
            EXPECT_EQ(m[2], won ? "won" : "lost");
            EXPECT_EQ(std::stoi(m[5]), coins) << text;
            EXPECT_EQ(std::stoi(m[6]), fuel) << text;
        }
        if (e["event"] == "purchase") {
            ASSERT_EQ(e["result"], "paid") << e.dump();  // it taps only what it can pay for
            int price = e["price"];
            coins -= price;
            EXPECT_GE(coins, 0);
            EXPECT_EQ(e["coins"], coins) << e.dump();  // the coins left after it
            if (e["item"] == "fuel") fuel += 5;
            ++bought[e["item"].get<std::string>()];
        }
        if (e["event"] == "ad") ADD_FAILURE() << "an ad without bot.ads: " << e.dump();
    }
    EXPECT_EQ(line, 5u);
    EXPECT_EQ(b.won(), wins);
    EXPECT_GT(wins, 0);
    EXPECT_FALSE(bought.empty()) << "five levels' coins bought nothing";

    rg::PlayerCashData cash = s.cash();
    EXPECT_EQ(cash.Coins, coins);
    EXPECT_EQ(cash.Fuel, fuel);
    EXPECT_EQ(s.progress().level, 1 + wins);
    char expected[160];
    std::snprintf(expected, sizeof expected, "campaign attempts=5 won=%d reached=%d coins=%d fuel=%d", wins,
                  1 + wins, coins, fuel);
    EXPECT_EQ(b.campaignLine(), expected);
    auto end = s.trace().named("campaignEnd");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0]["attempts"], 5);
    EXPECT_EQ(end[0]["won"], wins);
    EXPECT_EQ(end[0]["reason"], "");

    // The records hold what the trace says was bought: upgrade steps, turrets, weapons, stock.
    auto cars = rg::SaveSystem::loadCarOrFirstRun(s.game());
    auto weapons = rg::SaveSystem::loadWeaponOrFirstRun(s.game());
    for (int c = 0; c < 7; ++c) {
        int steps = 0;
        for (int k = 1; k <= 5; ++k)
            steps += bought.count("car" + std::to_string(c) + ".level" + std::to_string(k));
        EXPECT_EQ(cars.level[size_t(c)], steps) << "car " << c;
        EXPECT_EQ(bool(cars.hasTurret[size_t(c)]), bought.count("car" + std::to_string(c) + ".turret") > 0)
            << c;
    }
    for (int g = 0; g < 6; ++g) {
        int steps = 0;
        for (int k = 1; k <= 5; ++k)
            steps += bought.count("weapon" + std::to_string(g) + ".level" + std::to_string(k));
        EXPECT_EQ(weapons.level[size_t(g)], steps) << "weapon " << g;
    }
    // Every later level was played with the strongest car owned then, by the catalogue's numbers
    // and what the trace says was bought before it (the first run owns the first and the seventh).
    auto catalogue = s.game().assets().load<rg::Catalogue>(rg::Catalogue::kPath);
    auto owned = rg::SaveSystem::firstRunCar();
    ASSERT_TRUE(owned.purchased[0] && owned.purchased[6]);
    size_t started = 0;
    for (auto& e : s.trace().events()) {
        if (e["event"] == "purchase") {
            const std::string item = e["item"];
            std::smatch m;
            if (std::regex_match(item, m, std::regex(R"(car(\d))")))
                owned.purchased[std::stoul(m[1])] = true;
            else if (std::regex_match(item, m, std::regex(R"(car(\d)\.level(\d))")))
                owned.level[std::stoul(m[1])] = std::stoi(m[2]);
        }
        if (e["event"] != "levelStart" || started++ == 0) continue;
        int strongest = -1;
        double best = 0;
        for (size_t c = 0; c < catalogue->cars.size(); ++c) {
            if (!owned.purchased[c]) continue;
            double strength = Shopping::carStrength(*catalogue->cars[c], owned.level[c]);
            if (strongest < 0 || strength > best) strongest = int(c), best = strength;
        }
        EXPECT_EQ(e["car"], strongest) << "level start " << started;
    }
    EXPECT_EQ(started, starts.size());
}

// With bot.ads the end panel's ad is watched to its reward, once, and the fuel panel's when the
// tank is empty and the coins do not buy fuel.
TEST(Campaign, WithAdsTheEndPanelsCoinsAreDoubledAndAnEmptyTankIsFilled) {
    Session s("campaign-ads");
    s.start();
    s.game().settings().setJson("adCountdown", 0.5);
    bot(s).enableCampaign(1, true);
    ASSERT_TRUE(playOn(s, 5));
    ASSERT_EQ(bot(s).attempts(), 1);
    // The bot stops as soon as its last level ends, before the panel's ad: one attempt shows none.
    EXPECT_EQ(s.trace().count("ad"), 0u);

    Session t("campaign-ads2");
    t.start();
    t.game().settings().setJson("adCountdown", 0.5);
    bot(t).enableCampaign(2, true);
    ASSERT_TRUE(playOn(t, 10));
    ASSERT_EQ(bot(t).attempts(), 2);
    auto ends = t.trace().named("levelEnd");
    ASSERT_EQ(ends.size(), 2u);
    std::vector<std::string> results;
    for (auto& e : t.trace().named("ad")) results.push_back(e["result"]);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.back(), "rewarded");
    int32_t spent = 0;
    for (auto& e : t.trace().named("purchase")) spent += e["price"].get<int>();
    // The first level's coins came twice.
    int earned = 2 * ends[0]["coins"].get<int>() + ends[1]["coins"].get<int>();
    EXPECT_EQ(t.cash().Coins, earned - spent);

    // An empty tank and no coins: the fuel panel's ad, waited for and watched, fills two units.
    Session u("campaign-ads3");
    u.start();
    rg::SaveSystem::saveCash(u.game(), {0, 0});
    u.start();
    u.game().settings().setJson("adCountdown", 0.5);
    bot(u).enableCampaign(1, true);
    ASSERT_TRUE(playOn(u, 5));
    EXPECT_EQ(bot(u).stopReason(), "");
    ASSERT_EQ(bot(u).attempts(), 1);
    results.clear();
    for (auto& e : u.trace().named("ad"))
        results.push_back(e["placement"].get<std::string>() + ":" + e["result"].get<std::string>());
    EXPECT_EQ(results, (std::vector<std::string>{"fuel:requested", "fuel:shown", "fuel:rewarded"}));
    auto end = u.trace().named("levelEnd");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0]["fuel"], end[0]["result"] == "won" ? 2 : 1);
}

// A loss: the level select, the same level's button, the garage, where the last unit of fuel is
// bought back; a loss with no coins for fuel ends the campaign while an ad could refill it (the
// bot watches none), and with no ad either the fuel panel's last resort carries it on.
TEST(Campaign, ALostLevelIsRetriedThroughTheGarageAndAnEmptyTankWithoutCoinsEndsIt) {
    struct Case {
        const char* name;
        int32_t coins;
        int attempts;
        const char* stop;
        bool noAds = false;
    };
    for (Case c : {Case{"fuel bought", 1500, 2, ""}, Case{"no coins for fuel", 0, 2, "outOfFuel"},
                   Case{"no coins and no ad", 0, 2, "", true}}) {
        SCOPED_TRACE(c.name);
        Session s(std::string("campaign-loss-") + (c.coins ? "a" : c.noAds ? "c" : "b"));
        s.start();  // the first run writes the saves
        // A returning player on level 3 with the last unit of fuel.
        auto dir = rg::SaveSystem::in(s.game());
        rg::SaveSystem::saveCash(dir, {c.coins, 1});
        auto progress = s.progress();
        progress.level = 3;
        rg::SaveSystem::saveProgress(dir, progress);
        s.start();  // the saves as the player left them
        if (c.noAds) s.game().settings().setJson("adFail", true);
        bot(s).enableCampaign(c.attempts, false);
        // The first level is lost: the enemy's blows keep coming until the car is gone.
        ASSERT_TRUE(s.runUntil(
            [&] {
                auto* m = level(s);
                return m && m->started();
            },
            60));
        rg::GameplayManager* m = level(s);
        ASSERT_TRUE(s.runUntil(
            [&] {
                if (m->ended()) return true;
                m->getDmg(true, 40, {});  // an enemy gunner's hit
                return false;
            },
            60));
        ASSERT_TRUE(playOn(s, 10));
        auto& b = bot(s);
        EXPECT_EQ(b.stopReason(), c.stop);
        auto starts = s.trace().named("levelStart");
        auto ends = s.trace().named("levelEnd");
        ASSERT_GE(ends.size(), 1u);
        EXPECT_EQ(ends[0]["result"], "lost");
        EXPECT_EQ(ends[0]["fuel"], 0);
        std::vector<std::string> scenes;
        for (auto& e : s.trace().named("scene")) scenes.push_back(e["name"]);
        if (c.coins) {
            ASSERT_EQ(starts.size(), 2u);
            EXPECT_EQ(starts[1]["level"], 3);  // the same level again
            EXPECT_EQ(scenes, (std::vector<std::string>{"FirstScene", "PrepairingPage", "FirstScene",
                                                        "PrepairingPage"}));
            // Before the loss it kept a refill's worth; after it, the refill comes first.
            int32_t coins = 1500;
            bool lost = false, first = true;
            for (auto& e : s.trace().events()) {
                if (e["event"] == "levelEnd" && !lost) lost = true, coins += e["coins"].get<int>();
                if (e["event"] != "purchase") continue;
                coins -= e["price"].get<int>();
                EXPECT_EQ(e["coins"], coins);
                if (!lost) {
                    EXPECT_GE(coins, 1000) << e.dump();
                } else if (first) {
                    EXPECT_EQ(e["item"], "fuel");
                    first = false;
                }
            }
            EXPECT_FALSE(first) << "no purchase after the loss";
            EXPECT_EQ(ends.back()["fuel"], ends.back()["result"] == "won" ? 5 : 4);
            EXPECT_EQ(b.attempts(), 2);
        } else if (c.noAds) {
            ASSERT_EQ(starts.size(), 2u);
            EXPECT_EQ(starts[1]["level"], 3);
            auto bought = s.trace().named("purchase");
            ASSERT_EQ(bought.size(), 1u);
            EXPECT_EQ(bought[0]["item"], "fuel.rescue");
            EXPECT_EQ(bought[0]["price"], 0);
            EXPECT_EQ(bought[0]["result"], "paid");
            EXPECT_EQ(b.attempts(), 2);
        } else {
            EXPECT_EQ(starts.size(), 1u);
            EXPECT_EQ(b.attempts(), 1);
            EXPECT_EQ(s.scene(), "PrepairingPage");
            EXPECT_EQ(s.cash().Fuel, 0);
            EXPECT_EQ(s.trace().count("purchase"), 0u);
        }
    }
}

// The share of its strength a purchase adds, per coin: what the garage ranks its choices by.
double perCoin(double now, double after, int32_t price) {
    return (after / now - 1) / price;
}

// The garage's choices, from records a player could have; the expected ones are worked out from
// the catalogue's numbers, so they follow its prices and stats.
TEST(Campaign, TheGarageBuysTheMostStrengthPerCoinAndKeepsARefillBack) {
    eng::AssetCache cache(RG_BINARY_DIR "/content");
    auto catalogue = rg::Catalogue::load(cache, rg::Catalogue::kPath);
    const auto& cars = catalogue->cars;
    const auto& guns = catalogue->weapons;
    auto fresh = [] {
        Shopping::Wallet w;
        w.cars = rg::SaveSystem::firstRunCar();
        w.weapons = rg::SaveSystem::firstRunWeapon();
        w.cash = {0, 5};
        w.stock = rg::SaveSystem::firstRunAbilitys();
        return w;
    };
    using B = Shopping::Buy;
    using Choice = Shopping::Choice;

    // A new player: the first step of the stronger of its two cars or the pistol's, whichever adds
    // more a coin, with coins for both and too few to save for anything in the shops.
    const int starter = Shopping::carStrength(*cars[6], 0) > Shopping::carStrength(*cars[0], 0) ? 6 : 0;
    const int32_t carStep = cars[size_t(starter)]->getlevel(1)->cost, gunStep = guns[0]->getlevel(1)->cost;
    const int32_t stepCoins = std::max(carStep, gunStep);
    for (size_t c = 1; c < 6; ++c) ASSERT_GT(cars[c]->cost, 2 * stepCoins) << "car " << c;
    for (size_t g = 1; g < guns.size(); ++g) ASSERT_GT(guns[g]->cost, 2 * stepCoins) << "weapon " << g;
    const double carGain = perCoin(Shopping::carStrength(*cars[size_t(starter)], 0),
                                   Shopping::carStrength(*cars[size_t(starter)], 1), carStep);
    const double gunGain =
        perCoin(Shopping::weaponStrength(*guns[0], 0), Shopping::weaponStrength(*guns[0], 1), gunStep);
    const Choice firstStep =
        carGain > gunGain ? Choice{B::CarUpgrade, starter, carStep} : Choice{B::WeaponUpgrade, 0, gunStep};

    // Everything owned and at the top but the pistol's last step: the only thing left to buy.
    auto lastStepOnly = [](Shopping::Wallet& w) {
        w.cars.purchased.assign(w.cars.purchased.size(), true);
        w.cars.level.assign(w.cars.level.size(), 5);
        w.cars.hasTurret.assign(w.cars.hasTurret.size(), true);
        w.weapons.purchased.assign(w.weapons.purchased.size(), true);
        w.weapons.level.assign(w.weapons.level.size(), 5);
        w.weapons.level[0] = 4;
    };
    const int32_t lastStep = guns[0]->getlevel(5)->cost;
    const int32_t refill = Shopping::kFuelPrice;

    // Only the first car, both it and the pistol at the top: the best a coin of every car and
    // weapon in the shops, with coins for any of them.
    const int32_t rich = 100000;
    Choice shops;
    double shopsBest = 0;
    const double carTop = Shopping::carStrength(*cars[0], 5), gunTop = Shopping::weaponStrength(*guns[0], 5);
    for (size_t c = 1; c < cars.size(); ++c) {
        double v = perCoin(carTop, Shopping::carStrength(*cars[c], 0), cars[c]->cost);
        if (Shopping::carStrength(*cars[c], 0) > carTop && (shops.what == B::Nothing || v > shopsBest))
            shops = {B::Car, int(c), cars[c]->cost}, shopsBest = v;
    }
    for (size_t g = 1; g < guns.size(); ++g) {
        double v = perCoin(gunTop, Shopping::weaponStrength(*guns[g], 0), guns[g]->cost);
        if (Shopping::weaponStrength(*guns[g], 0) > gunTop && (shops.what == B::Nothing || v > shopsBest))
            shops = {B::Weapon, int(g), guns[g]->cost}, shopsBest = v;
    }
    ASSERT_NE(shops.what, B::Nothing) << "nothing in the shops beats the first car and the pistol at the top";
    for (auto& c : cars) ASSERT_LE(c->cost, rich);
    for (auto& g : guns) ASSERT_LE(g->cost, rich);

    // The ability tab's prices as a stocker has read them: medkit, shield, dynamite, flashbang,
    // nitro, turret.
    auto stocker = [](Shopping::Wallet& w) {
        w.habit = BotHabit::Stocker;
        const int32_t prices[6] = {60, 70, 80, 60, 50, 100};
        std::copy(std::begin(prices), std::end(prices), std::begin(w.abilityPrice));
    };
    struct Case {
        const char* name;
        std::function<void(Shopping::Wallet&)> edit;
        Choice expected;
    };
    std::vector<Case> cases = {
        {"nothing to spend", [](auto&) {}, {}},
        {"the better first step a coin", [&](auto& w) { w.cash.Coins = stepCoins; }, firstStep},
        {"an empty tank first",
         [](auto& w) {
             w.cash = {5000, 0};
         },
         {B::Fuel, 0, refill}},
        {"a refill kept back on the last unit",
         [&](auto& w) {
             lastStepOnly(w);
             w.cash = {lastStep + refill - 1, 1};
         },
         {}},
        {"past the refill",
         [&](auto& w) {
             lastStepOnly(w);
             w.cash = {lastStep + refill, 1};
         },
         {B::WeaponUpgrade, 0, lastStep}},
        {"a refill kept back on the last two units (two losses)",
         [&](auto& w) {
             lastStepOnly(w);
             w.cash = {lastStep + refill - 1, Shopping::kFuelKeptBelow - 1};
         },
         {}},
        {"no refill kept back with fuel to spare",
         [&](auto& w) {
             lastStepOnly(w);
             w.cash = {lastStep, Shopping::kFuelKeptBelow};
         },
         {B::WeaponUpgrade, 0, lastStep}},
        {"the most a coin across both shops",
         [&](auto& w) {
             w.cars.purchased = {true, false, false, false, false, false, false};
             w.cars.level[0] = 5;
             w.weapons.level[0] = 5;
             w.cash.Coins = rich;
         },
         shops},
        // Saving for it, the turret is fitted when the coins allow; then a used-up medkit bought
        // back once the tab has shown its price.
        {"a turret meanwhile",
         [](auto& w) {
             w.cars.purchased = {true, false, false, false, false, false, false};
             w.cars.level[0] = 5;
             w.weapons.level[0] = 5;
             w.cash.Coins = 1000;
         },
         {B::Turret, 0, 300}},
        {"a medkit to look at",
         [](auto& w) {
             w.cars.purchased = {true, false, false, false, false, false, false};
             w.cars.hasTurret[0] = true;
             w.stock.Med = 0;
             w.weapons.level[0] = 5;
             w.cars.level[0] = 5;
             w.cash.Coins = 1000;
         },
         {B::Ability, 0, 0}},
        {"a medkit at its price",
         [](auto& w) {
             w.cars.purchased = {true, false, false, false, false, false, false};
             w.cars.hasTurret[0] = true;
             w.stock.Med = 0;
             w.abilityPrice[0] = 150;
             w.weapons.level[0] = 5;
             w.cars.level[0] = 5;
             w.cash.Coins = 1000;
         },
         {B::Ability, 0, 150}},
        // A stocker keeps a share of its coins in abilities, the furthest below its aim first,
        // before strength; with coins for less than another set it shops as the thrifty one.
        {"a stocker stocks up before an upgrade",
         [&](auto& w) {
             stocker(w);
             w.cash.Coins = rich;
         },
         {B::Ability, 2, 80}},
        {"a stocker without coins for another set",
         [&](auto& w) {
             stocker(w);
             w.cash.Coins = stepCoins;
         },
         firstStep},
        {"a stocker stocked to what a level can use",
         [&](auto& w) {
             stocker(w);
             w.stock = {5, 4, 5, 5, 4, 2};
             w.cars.purchased = {true, false, false, false, false, false, false};
             w.cars.level[0] = 5;
             w.weapons.level[0] = 5;
             w.cash.Coins = rich;
         },
         shops},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Shopping::Wallet w = fresh();
        c.edit(w);
        Shopping::Choice got = Shopping::shopping(*catalogue, w);
        EXPECT_EQ(int(got.what), int(c.expected.what));
        EXPECT_EQ(got.index, c.expected.index);
        EXPECT_EQ(got.price, c.expected.price);
    }
}

}  // namespace

namespace {

// The window loses its focus mid-level: the pause menu opens, and the bot carries on with Continue
// as a player coming back would, to the level's end.
TEST(Campaign, APauseMidLevelIsContinued) {
    Session s("campaign-pause");
    s.start();
    bot(s).enableCampaign(1, false);
    ASSERT_TRUE(s.runUntil(
        [&] {
            auto* m = level(s);
            return m && m->started();
        },
        60));
    s.run(120);
    s.push(eng::InputEvent::Kind::FocusLost, 0);
    s.run(1);
    s.push(eng::InputEvent::Kind::FocusGained, 0);
    ASSERT_TRUE(playOn(s, 5));
    std::vector<std::string> actions;
    for (auto& e : s.trace().named("pause")) actions.push_back(e["action"]);
    EXPECT_EQ(actions, (std::vector<std::string>{"open", "continue"}));
    EXPECT_EQ(bot(s).attempts(), 1);
    EXPECT_EQ(s.trace().count("levelEnd"), 1u);
}

}  // namespace

namespace {

// The weapon it wants lies beyond the list's right edge: the bot drags the list until the weapon's
// button shows, buys it, and the next level is played with it.
TEST(Campaign, AWeaponOutOfViewIsDraggedIntoViewAndBought) {
    Session s("campaign-scroll");
    s.start();
    auto weapons = rg::SaveSystem::firstRunWeapon();
    weapons.purchased = {true, true, true, true, true, false};
    weapons.level[0] = 5;
    rg::SaveSystem::saveWeapon(s.game(), weapons);
    // Every car owned, at the top and with its turret: only the last weapon is left to buy, and the
    // coins buy it and nothing after it.
    auto cars = rg::SaveSystem::firstRunCar();
    cars.purchased.assign(cars.purchased.size(), true);
    cars.level.assign(cars.level.size(), 5);
    cars.hasTurret.assign(cars.hasTurret.size(), true);
    rg::SaveSystem::saveCar(s.game(), cars);
    const int32_t price = s.game().assets().load<rg::Catalogue>(rg::Catalogue::kPath)->weapons[5]->cost;
    rg::SaveSystem::saveCash(s.game(), {price, 5});
    s.start();
    bot(s).enableCampaign(1, false);
    ASSERT_TRUE(playOn(s, 5));
    auto purchases = s.trace().named("purchase");
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0]["item"], "weapon5");
    EXPECT_EQ(purchases[0]["result"], "paid");
    auto starts = s.trace().named("levelStart");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["weapon"], 5);
    EXPECT_EQ(rg::SaveSystem::loadWeaponOrFirstRun(s.game()).id, 5);
}

}  // namespace
