// A new player's first session, through the same touches a person makes: the first run's intro,
// level 1 won, the victory panel, on to the garage and back, level 2 lost, the defeat panel with its
// coins doubled by an ad, the settings (sound off, English), a purchase in the garage with those
// coins, and the game started again with sound off and the progress kept.
#include <gtest/gtest.h>

#include "engine/ads/Ads.hpp"
#include "engine/ads/LocalAdService.hpp"
#include "game/data/LevelWidgets.hpp"
#include "game/data/Level_Data.hpp"
#include "game/data/MenuWidgets.hpp"
#include "game/data/SaveSystem.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/menus/AbilityButton.hpp"
#include "tests/results/Session.hpp"

namespace W = rg::widgets;

namespace {

using restest::Session;

constexpr int kAcc = 1, kFire = 2, kBrake = 3;

rg::GameplayManager& level(Session& s) {
    return *s.game().findWithTag("GameController")->getComponent<rg::GameplayManager>();
}

TEST(Journey, ANewPlayersFirstSessionAndTheNextStart) {
    Session s("journey");
    s.start();
    ASSERT_EQ(s.scene(), "FirstScene");
    auto& holder = rg::Level_Holder::of(s.game());
    ASSERT_TRUE(holder.firstPlay);
    ASSERT_TRUE(holder.ispersian);  // the first run's language

    // The title, the first page, level 1: the intro, skipped with a tap once it has shown a while.
    s.tap(W::title::playButton);
    s.run(30);
    s.tap(W::title::levels[0]);
    ASSERT_TRUE(s.shown(W::title::intro));
    s.run(120);
    s.tap(W::title::intro);
    ASSERT_TRUE(s.runUntil([&] { return s.scene() == "GamePlay"; }, 2));
    s.run(2);
    EXPECT_EQ(holder.currentLevel->id, 1);
    const int coins1 = holder.currentLevel->coin;

    // Level 1: speed on and fire held until the last enemy falls.
    s.hold(kAcc, {-3, 0, 0});
    s.holdOn(kFire, W::level::fire);
    ASSERT_TRUE(s.runUntil([&] { return s.shown(W::victory[1].root); }, 180)) << "level 1 was not won";
    s.lift(kAcc);
    s.lift(kFire);
    s.run(2);
    EXPECT_FALSE(s.shown(W::victory[0].root));
    EXPECT_EQ(s.text(W::victory[1].panelCoinsValue), "+ " + std::to_string(coins1));
    EXPECT_EQ(s.cash().Coins, coins1);
    EXPECT_EQ(s.cash().Fuel, 5);
    EXPECT_EQ(s.progress().level, 2);
    s.capture("journey_victory");

    // Continue: the garage prepares level 2; back to the level pages, where level 2 is open.
    s.tap(W::victory[1].panelContinue);
    ASSERT_EQ(s.scene(), "PrepairingPage");
    s.run(2);
    EXPECT_EQ(holder.currentLevel->id, 2);
    EXPECT_FALSE(holder.firstPlay);
    ASSERT_TRUE(s.shown(W::garage[1].root));
    EXPECT_EQ(s.text(W::garage[1].coinsCount), std::to_string(coins1));
    s.tap(W::garage[1].back);
    ASSERT_EQ(s.scene(), "FirstScene");
    s.run(30);
    EXPECT_TRUE(s.shown(W::title::pages[0]));
    EXPECT_TRUE(s.pressable(W::title::levels[1]));
    EXPECT_FALSE(s.pressable(W::title::levels[2]));

    // Level 2, by way of the garage: one enemy destroyed, then the player lets the next one go.
    s.tap(W::title::levels[1]);
    ASSERT_EQ(s.scene(), "PrepairingPage");
    s.run(2);
    s.tap(W::garage[1].play);
    ASSERT_EQ(s.scene(), "GamePlay");
    s.run(2);
    rg::GameplayManager* m = &level(s);
    ASSERT_GE(m->enemyCount(), 2);
    s.hold(kAcc, {-3, 0, 0});
    s.holdOn(kFire, W::level::fire);
    ASSERT_TRUE(s.runUntil([&] { return m->enemiesDestroyed() >= 1; }, 120));
    s.lift(kAcc);
    s.lift(kFire);
    s.hold(kBrake, {8.5f, 1, 0});
    ASSERT_TRUE(s.runUntil([&] { return s.shown(W::defeat[1].root); }, 180)) << "level 2 did not end";
    s.lift(kBrake);
    s.run(2);
    const int share = m->levelRewardCoin;
    ASSERT_GT(share, 0);
    EXPECT_EQ(share,
              int(float(m->enemiesDestroyed()) / float(m->enemyCount()) * float(holder.currentLevel->coin)));
    EXPECT_EQ(s.text(W::defeat[1].panelCoinsValue), "+ " + std::to_string(share));
    EXPECT_EQ(s.cash().Coins, coins1 + share);
    EXPECT_EQ(s.cash().Fuel, 4);
    EXPECT_EQ(s.progress().level, 2);
    EXPECT_TRUE(s.pressable(W::defeat[1].panelRetry));
    s.capture("journey_defeat");

    // The ad the level prepared: watched to the end, it doubles the defeat's coins.
    s.tap(W::defeat[1].panelDoubleCoins);
    auto& ads = *s.game().system<eng::Ads>().local();
    ASSERT_TRUE(s.runUntil([&] { return ads.showing(); }, 3));
    s.run(2);
    s.capture("journey_ad");
    ASSERT_TRUE(s.runUntil([&] { return ads.countdownLeft() <= 0; }, 10));
    s.tap(*ads.view()->findChild("TopBar/Close"));
    s.run(2);
    EXPECT_EQ(s.cash().Coins, coins1 + 2 * share);
    EXPECT_EQ(s.text(W::defeat[1].panelCoinsValue), "+ " + std::to_string(2 * share));
    EXPECT_FALSE(s.pressable(W::defeat[1].panelDoubleCoins));
    s.capture("journey_defeat_doubled");

    // The level select, and the settings there: sound off, then English.
    s.tap(W::defeat[1].panelLevels);
    ASSERT_EQ(s.scene(), "FirstScene");
    s.run(30);
    EXPECT_EQ(s.game().time().timeScale, 1);
    s.tap(W::title::settingsButton);
    ASSERT_TRUE(s.shown(W::settings[1].root));
    EXPECT_TRUE(s.find(W::settings[1].panelSound)->getComponent<eng::Toggle>()->isOn);
    s.tap(W::settings[1].panelSoundBox);
    EXPECT_FLOAT_EQ(s.masterVolume(), -80);
    EXPECT_TRUE(holder.isMute);
    EXPECT_FALSE(s.progress().sound);
    s.tap(W::settings[1].panelEnglishButton);
    ASSERT_TRUE(s.shown(W::settings[0].root));
    EXPECT_FALSE(holder.ispersian);
    EXPECT_FALSE(s.find(W::settings[0].panelSound)->getComponent<eng::Toggle>()->isOn);
    s.capture("journey_settings");
    s.tap(W::settings[0].panelClose);
    EXPECT_FALSE(s.shown(W::settings[0].root));
    EXPECT_TRUE(s.shown(W::title::pages[0]));

    // A purchase with the doubled coins: level 2 again, and in its garage (English now) a nitro.
    s.tap(W::title::levels[1]);
    ASSERT_EQ(s.scene(), "PrepairingPage");
    s.run(2);
    ASSERT_TRUE(s.shown(W::garage[0].root));
    s.tap(W::garage[0].tabAbility);
    const int price = s.find(W::garage[0].abilitiesNitroBuy)->getComponent<rg::AbilityButton>()->cost;
    const int before = s.cash().Coins;
    const int nitroBefore = rg::SaveSystem::loadAbilitysOrFirstRun(s.game()).Nitro;
    ASSERT_GE(before, price);
    s.tap(W::garage[0].abilitiesNitroBuy);
    EXPECT_EQ(s.cash().Coins, before - price);
    EXPECT_EQ(rg::SaveSystem::loadAbilitysOrFirstRun(s.game()).Nitro, nitroBefore + 1);
    EXPECT_EQ(s.text(W::garage[0].coinsCount), std::to_string(before - price));
    auto purchases = s.trace().named("purchase");
    ASSERT_FALSE(purchases.empty());
    EXPECT_EQ(purchases.back()["price"], price);
    EXPECT_EQ(purchases.back()["coins"], before - price);
    s.capture("journey_purchase");
    s.tap(W::garage[0].back);
    ASSERT_EQ(s.scene(), "FirstScene");
    s.run(30);

    // What the trace saw of it.
    std::vector<std::string> scenes;  // the menus mark their start; a level its levelStart
    for (auto& e : s.trace().events()) {
        if (e["event"] == "scene") scenes.push_back(e["name"]);
        if (e["event"] == "levelStart") scenes.push_back("level " + std::to_string(e["level"].get<int>()));
    }
    std::vector<std::string> expected{"FirstScene", "level 1",        "PrepairingPage",
                                      "FirstScene", "PrepairingPage", "level 2",
                                      "FirstScene", "PrepairingPage", "FirstScene"};
    EXPECT_EQ(scenes, expected);
    auto results = s.trace().named("ad");
    ASSERT_EQ(results.size(), 3u);  // requested, shown, rewarded
    EXPECT_EQ(results[2]["placement"], "defeat");
    EXPECT_EQ(results[2]["result"], "rewarded");
    EXPECT_EQ(s.trace().count("levelEnd"), 2u);

    // The game started again: muted, the switch off, the progress and coins as they were; the
    // language is the saved one again (the switch to English lasted the session).
    const int coins = s.cash().Coins;
    s.start();
    auto& again = rg::Level_Holder::of(s.game());
    EXPECT_FALSE(again.firstPlay);
    EXPECT_TRUE(again.isMute);
    EXPECT_FLOAT_EQ(s.masterVolume(), -80);
    EXPECT_TRUE(again.ispersian);
    s.tap(W::title::playButton);
    s.run(30);
    EXPECT_TRUE(s.pressable(W::title::levels[1]));
    EXPECT_FALSE(s.pressable(W::title::levels[2]));
    s.tap(W::title::settingsButton);
    ASSERT_TRUE(s.shown(W::settings[1].root));
    EXPECT_FALSE(s.find(W::settings[1].panelSound)->getComponent<eng::Toggle>()->isOn);
    EXPECT_EQ(s.cash().Coins, coins);
    EXPECT_EQ(s.cash().Fuel, 4);
}

}  // namespace
