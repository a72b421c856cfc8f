// A new player's first session, through the same touches a person makes: the first run's intro,
// level 1 won, the victory panel, on to the garage and back, level 2 lost, the defeat panel with its
// coins doubled by an ad, the settings (sound off, English), a purchase in the garage with those
// coins, and the game started again with sound off and the progress kept.
#include <gtest/gtest.h>

#include "engine/ads/Ads.hpp"
#include "engine/ads/LocalAdService.hpp"
#include "game/data/Level_Data.hpp"
#include "game/data/SaveSystem.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/menus/AbilityButton.hpp"
#include "tests/results/Session.hpp"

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
    s.tap("Canvas/PlayButton");
    s.run(30);
    s.tap("Canvas/Page1/Grid/Level01");
    ASSERT_TRUE(s.shown("IntroCanvas/Intro"));
    s.run(120);
    s.tap("IntroCanvas/Intro");
    ASSERT_TRUE(s.runUntil([&] { return s.scene() == "GamePlay"; }, 2));
    s.run(2);
    EXPECT_EQ(holder.currentLevel->id, 1);
    const int coins1 = holder.currentLevel->coin;

    // Level 1: speed on and fire held until the last enemy falls.
    s.hold(kAcc, {-3, 0, 0});
    s.holdOn(kFire, "Canvas/Fire");
    ASSERT_TRUE(s.runUntil([&] { return s.shown("Canvas/VictoryPersian"); }, 180)) << "level 1 was not won";
    s.lift(kAcc);
    s.lift(kFire);
    s.run(2);
    EXPECT_FALSE(s.shown("Canvas/VictoryEnglish"));
    EXPECT_EQ(s.text("Canvas/VictoryPersian/Panel/CoinsValue"), "+ " + std::to_string(coins1));
    EXPECT_EQ(s.cash().Coins, coins1);
    EXPECT_EQ(s.cash().Fuel, 5);
    EXPECT_EQ(s.progress().level, 2);
    s.capture("journey_victory");

    // Continue: the garage prepares level 2; back to the level pages, where level 2 is open.
    s.tap("Canvas/VictoryPersian/Panel/Continue");
    ASSERT_EQ(s.scene(), "PrepairingPage");
    s.run(2);
    EXPECT_EQ(holder.currentLevel->id, 2);
    EXPECT_FALSE(holder.firstPlay);
    ASSERT_TRUE(s.shown("Canvas/GaragePersian"));
    EXPECT_EQ(s.text("Canvas/GaragePersian/Coins/Count"), std::to_string(coins1));
    s.tap("Canvas/GaragePersian/Back");
    ASSERT_EQ(s.scene(), "FirstScene");
    s.run(30);
    EXPECT_TRUE(s.shown("Canvas/Page1"));
    EXPECT_TRUE(s.pressable("Canvas/Page1/Grid/Level02"));
    EXPECT_FALSE(s.pressable("Canvas/Page1/Grid/Level03"));

    // Level 2, by way of the garage: one enemy destroyed, then the player lets the next one go.
    s.tap("Canvas/Page1/Grid/Level02");
    ASSERT_EQ(s.scene(), "PrepairingPage");
    s.run(2);
    s.tap("Canvas/GaragePersian/Play");
    ASSERT_EQ(s.scene(), "GamePlay");
    s.run(2);
    rg::GameplayManager* m = &level(s);
    ASSERT_GE(m->enemyCount(), 2);
    s.hold(kAcc, {-3, 0, 0});
    s.holdOn(kFire, "Canvas/Fire");
    ASSERT_TRUE(s.runUntil([&] { return m->enemiesDestroyed() >= 1; }, 120));
    s.lift(kAcc);
    s.lift(kFire);
    s.hold(kBrake, {8.5f, 1, 0});
    ASSERT_TRUE(s.runUntil([&] { return s.shown("Canvas/DefeatPersian"); }, 180)) << "level 2 did not end";
    s.lift(kBrake);
    s.run(2);
    const int share = m->levelRewardCoin;
    ASSERT_GT(share, 0);
    EXPECT_EQ(share,
              int(float(m->enemiesDestroyed()) / float(m->enemyCount()) * float(holder.currentLevel->coin)));
    EXPECT_EQ(s.text("Canvas/DefeatPersian/Panel/CoinsValue"), "+ " + std::to_string(share));
    EXPECT_EQ(s.cash().Coins, coins1 + share);
    EXPECT_EQ(s.cash().Fuel, 4);
    EXPECT_EQ(s.progress().level, 2);
    EXPECT_TRUE(s.pressable("Canvas/DefeatPersian/Panel/Retry"));
    s.capture("journey_defeat");

    // The ad the level prepared: watched to the end, it doubles the defeat's coins.
    s.tap("Canvas/DefeatPersian/Panel/DoubleCoins");
    auto& ads = *s.game().system<eng::Ads>().local();
    ASSERT_TRUE(s.runUntil([&] { return ads.showing(); }, 3));
    s.run(2);
    s.capture("journey_ad");
    ASSERT_TRUE(s.runUntil([&] { return ads.countdownLeft() <= 0; }, 10));
    s.tap(*ads.view()->findChild("TopBar/Close"));
    s.run(2);
    EXPECT_EQ(s.cash().Coins, coins1 + 2 * share);
    EXPECT_EQ(s.text("Canvas/DefeatPersian/Panel/CoinsValue"), "+ " + std::to_string(2 * share));
    EXPECT_FALSE(s.pressable("Canvas/DefeatPersian/Panel/DoubleCoins"));
    s.capture("journey_defeat_doubled");

    // The level select, and the settings there: sound off, then English.
    s.tap("Canvas/DefeatPersian/Panel/Levels");
    ASSERT_EQ(s.scene(), "FirstScene");
    s.run(30);
    EXPECT_EQ(s.game().time().timeScale, 1);
    s.tap("Canvas/SettingsButton");
    ASSERT_TRUE(s.shown("Canvas/SettingsPersian"));
    EXPECT_TRUE(s.find("Canvas/SettingsPersian/Panel/Sound")->getComponent<eng::Toggle>()->isOn);
    s.tap("Canvas/SettingsPersian/Panel/Sound/Box");
    EXPECT_FLOAT_EQ(s.masterVolume(), -80);
    EXPECT_TRUE(holder.isMute);
    EXPECT_FALSE(s.progress().sound);
    s.tap("Canvas/SettingsPersian/Panel/EnglishButton");
    ASSERT_TRUE(s.shown("Canvas/SettingsEnglish"));
    EXPECT_FALSE(holder.ispersian);
    EXPECT_FALSE(s.find("Canvas/SettingsEnglish/Panel/Sound")->getComponent<eng::Toggle>()->isOn);
    s.capture("journey_settings");
    s.tap("Canvas/SettingsEnglish/Panel/Close");
    EXPECT_FALSE(s.shown("Canvas/SettingsEnglish"));
    EXPECT_TRUE(s.shown("Canvas/Page1"));

    // A purchase with the doubled coins: level 2 again, and in its garage (English now) a nitro.
    s.tap("Canvas/Page1/Grid/Level02");
    ASSERT_EQ(s.scene(), "PrepairingPage");
    s.run(2);
    ASSERT_TRUE(s.shown("Canvas/GarageEnglish"));
    s.tap("Canvas/GarageEnglish/TabAbility");
    const int price =
        s.find("Canvas/GarageEnglish/Abilities/Nitro/Buy")->getComponent<rg::AbilityButton>()->cost;
    const int before = s.cash().Coins;
    const int nitroBefore = rg::SaveSystem::loadAbilitysOrFirstRun(s.game()).Nitro;
    ASSERT_GE(before, price);
    s.tap("Canvas/GarageEnglish/Abilities/Nitro/Buy");
    EXPECT_EQ(s.cash().Coins, before - price);
    EXPECT_EQ(rg::SaveSystem::loadAbilitysOrFirstRun(s.game()).Nitro, nitroBefore + 1);
    EXPECT_EQ(s.text("Canvas/GarageEnglish/Coins/Count"), std::to_string(before - price));
    auto purchases = s.trace().named("purchase");
    ASSERT_FALSE(purchases.empty());
    EXPECT_EQ(purchases.back()["price"], price);
    EXPECT_EQ(purchases.back()["coins"], before - price);
    s.capture("journey_purchase");
    s.tap("Canvas/GarageEnglish/Back");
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
    s.tap("Canvas/PlayButton");
    s.run(30);
    EXPECT_TRUE(s.pressable("Canvas/Page1/Grid/Level02"));
    EXPECT_FALSE(s.pressable("Canvas/Page1/Grid/Level03"));
    s.tap("Canvas/SettingsButton");
    ASSERT_TRUE(s.shown("Canvas/SettingsPersian"));
    EXPECT_FALSE(s.find("Canvas/SettingsPersian/Panel/Sound")->getComponent<eng::Toggle>()->isOn);
    EXPECT_EQ(s.cash().Coins, coins);
    EXPECT_EQ(s.cash().Fuel, 4);
}

}  // namespace
