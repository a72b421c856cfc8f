// The victory and defeat panels of the real level scene: progress, coins, the coin-doubling ad,
// and the ways out; and a level that ends once.
#include <gtest/gtest.h>

#include "game/data/LevelWidgets.hpp"
#include "game/data/MenuWidgets.hpp"
#include "tests/results/ResultsScene.hpp"

namespace W = rg::widgets;

namespace {

using restest::EndingLevel;
using restest::Start;

const std::string kVictory = W::victory[0].root;
const std::string kDefeat = W::defeat[0].root;

// Winning the highest level reached opens the next one, exactly once even with continue pressed;
// an older level changes nothing; continue prepares the next level in the garage, and after the
// last level it goes back to the level pages.
TEST(EndPanels, AWinUnlocksTheNextLevelOnceAndContinueLeadsOn) {
    struct Case {
        int level, saved, savedAfter;
        const char* scene;
        int current;
    } cases[] = {
        {5, 5, 6, "PrepairingPage", 6}, {5, 9, 9, "PrepairingPage", 6}, {90, 90, 91, "FirstScene", 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level * 100 + c.saved);
        EndingLevel t(Start{.level = c.level, .coin = 100, .saved = c.saved});
        ASSERT_TRUE(t.runUntilShown(kVictory, 3));
        EXPECT_EQ(t.game().time().timeScale, 0);
        EXPECT_FALSE(t.shown(W::victory[1].root));
        EXPECT_EQ(t.textOf(kVictory + "/Panel/CoinsValue"), "+ 100");
        EXPECT_EQ(t.progress(), c.savedAfter);
        EXPECT_EQ(t.cash().Coins, 100);
        t.tapAt(kVictory + "/Panel/Continue");
        EXPECT_EQ(t.game().activeSceneName(), c.scene);
        EXPECT_EQ(t.game().time().timeScale, 1);
        EXPECT_EQ(t.progress(), c.savedAfter);
        EXPECT_EQ(rg::Level_Holder::of(t.game()).currentLevel->id, c.current);
    }
}

// The ad asked for before it has loaded shows as soon as it has; a skipped ad pays nothing and
// leaves the button usable; a watched one doubles the coins once and turns the button off. An ad
// another screen showed pays this panel nothing.
TEST(EndPanels, TheDoublingAdPaysOnceAndOnlyThePanelThatShowedIt) {
    EndingLevel t(Start{.coin = 100, .coins = 30, .adLoad = 4});
    ASSERT_TRUE(t.runUntilShown(kVictory, 3));
    EXPECT_EQ(t.cash().Coins, 130);
    ASSERT_FALSE(t.game().system<eng::Ads>().isLoaded(t.game().system<eng::Ads>().rewardedPlacement()));
    t.tapAt(kVictory + "/Panel/DoubleCoins");
    EXPECT_FALSE(t.ads().showing());
    for (int i = 0; i < 4 * 60 && !t.ads().showing(); ++i) t.run(1);
    ASSERT_TRUE(t.ads().showing());  // served when it loaded, while the panel is open
    t.closeAd();                     // before the countdown: skipped
    EXPECT_EQ(t.cash().Coins, 130);
    EXPECT_EQ(t.textOf(kVictory + "/Panel/CoinsValue"), "+ 100");
    EXPECT_TRUE(t.pressable(kVictory + "/Panel/DoubleCoins"));

    t.tapAt(kVictory + "/Panel/DoubleCoins");
    for (int i = 0; i < 5 * 60 && !t.ads().showing(); ++i) t.run(1);
    ASSERT_TRUE(t.ads().showing());
    t.run(40);  // past the countdown
    t.closeAd();
    EXPECT_EQ(t.cash().Coins, 230);  // 30 + 100 for the level + 100 for the ad
    EXPECT_EQ(t.textOf(kVictory + "/Panel/CoinsValue"), "+ 200");
    EXPECT_FALSE(t.pressable(kVictory + "/Panel/DoubleCoins"));
    t.tapAt(kVictory + "/Panel/DoubleCoins");
    t.run(6 * 60);
    EXPECT_FALSE(t.ads().showing());

    // Someone else's ad, watched through, while the panel is open.
    auto& ads = t.game().system<eng::Ads>();
    ASSERT_TRUE(ads.isLoaded(ads.rewardedPlacement()));
    ads.show(ads.rewardedPlacement());
    t.run(40);
    t.closeAd();
    EXPECT_EQ(t.cash().Coins, 230);
    std::vector<std::string> results;
    for (auto& e : t.trace->named("ad"))
        results.push_back(e["placement"].get<std::string>() + " " + e["result"].get<std::string>());
    std::vector<std::string> expected{"victory requested", "victory shown", "victory notRewarded",
                                      "victory requested", "victory shown", "victory rewarded"};
    EXPECT_EQ(results, expected);
    EXPECT_EQ(t.trace->named("ad").back()["coins"], 100);
}

// A level that paid nothing has nothing to double, on either panel.
TEST(EndPanels, NothingToDoubleAfterAFreeLevel) {
    EndingLevel t(Start{.coin = 0});
    ASSERT_TRUE(t.runUntilShown(kVictory, 3));
    EXPECT_EQ(t.textOf(kVictory + "/Panel/CoinsValue"), "+ 0");
    EXPECT_FALSE(t.pressable(kVictory + "/Panel/DoubleCoins"));
    t.run(60);
    t.tapAt(kVictory + "/Panel/DoubleCoins");
    t.run(30);
    EXPECT_FALSE(t.ads().showing());
}

// A defeat pays the share of the enemies destroyed; the one that spends the last fuel (or finds
// none) leaves fuel at 0 and offers no retry, only the level select.
TEST(EndPanels, ADefeatPaysTheShareAndWithoutFuelOffersNoRetry) {
    struct Case {
        int enemies, destroyed, coin, fuel;
        const char* coins;
        int fuelAfter;
        bool retry, doubling;
    } cases[] = {{7, 3, 100, 3, "+ 42", 2, true, true},
                 {5, 0, 100, 1, "+ 0", 0, false, false},
                 {2, 1, 50, 0, "+ 25", 0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fuel);
        EndingLevel t(Start{.coin = c.coin, .enemies = c.enemies, .coins = 10, .fuel = c.fuel});
        t.run(2);
        for (int k = 0; k < c.destroyed; ++k) t.destroyEnemy();
        ASSERT_EQ(t.level().enemiesDestroyed(), c.destroyed);
        t.level().getDmg(true, 100000, {5.5f, -1.5f, 0});  // an enemy's blast
        ASSERT_TRUE(t.runUntilShown(kDefeat, 3));
        EXPECT_FALSE(t.shown(kVictory));
        EXPECT_EQ(t.textOf(kDefeat + "/Panel/CoinsValue"), c.coins);
        EXPECT_EQ(t.cash().Fuel, c.fuelAfter);
        EXPECT_EQ(t.pressable(kDefeat + "/Panel/Retry"), c.retry);
        EXPECT_EQ(t.pressable(kDefeat + "/Panel/DoubleCoins"), c.doubling);
        EXPECT_EQ(t.progress(), 5);  // a defeat unlocks nothing
        t.tapAt(kDefeat + "/Panel/Retry");
        if (c.retry) {
            EXPECT_EQ(t.game().activeSceneName(), "GamePlay");
            t.run(2);
            EXPECT_EQ(t.game().time().timeScale, 1);
            EXPECT_FALSE(t.shown(kDefeat));
            continue;
        }
        EXPECT_TRUE(t.shown(kDefeat));  // nothing happened
        t.tapAt(kDefeat + "/Panel/Levels");
        EXPECT_EQ(t.game().activeSceneName(), "FirstScene");
        EXPECT_EQ(t.game().time().timeScale, 1);
    }
}

// The car goes in the same second as the last enemy: the first end to begin decides, and the
// level is settled once (one panel, one payment, fuel taken only for a defeat).
TEST(EndPanels, ALevelEndsOnceWhenCarAndLastEnemyGoTogether) {
    for (bool carFirst : {true, false}) {
        SCOPED_TRACE(carFirst);
        EndingLevel t(Start{.coin = 80, .enemies = 1, .coins = 0, .fuel = 3});
        t.run(2);
        auto killCar = [&] { t.level().getDmg(true, 100000, {5.5f, -1.5f, 0}); };
        if (carFirst) killCar();
        t.destroyEnemy();  // a bullet already on its way
        if (!carFirst) killCar();
        t.run(150);
        EXPECT_EQ(t.trace->count("levelEnd"), 1u);
        EXPECT_EQ(t.shown(kDefeat), carFirst);
        EXPECT_EQ(t.shown(kVictory), !carFirst);
        // The defeat's share counts the enemy that fell in its last second: all of them.
        EXPECT_EQ(t.cash().Coins, 80);
        EXPECT_EQ(t.cash().Fuel, carFirst ? 2 : 3);
        EXPECT_EQ(t.progress(), carFirst ? 5 : 6);
    }
}

}  // namespace

namespace {

// The defeat panel says why the level was lost, in either language, through the two real ways to
// lose: the car destroyed by enemy fire, or the enemy more than 100 units ahead.
TEST(EndPanels, ADefeatSaysWhyTheLevelWasLost) {
    struct Case {
        bool destroyed, persian;
        const char* line;
    } cases[] = {{true, false, "Your car was destroyed"},
                 {false, false, "The enemy got away"},
                 {true, true, "خودرو نابود شد"},
                 {false, true, "دشمن فرار کرد"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EndingLevel t(Start{.enemies = 2, .persian = c.persian});
        const std::string panel = c.persian ? W::defeat[1].root : kDefeat;
        t.run(2);
        ASSERT_TRUE(t.level().enemy);
        if (c.destroyed) {
            t.level().getDmg(true, 100000, {5.5f, -1.5f, 0});
        } else {
            eng::Vec3 at = t.level().PlayerObj->position();
            t.level().enemy->setPosition({at.x - 101.5f, at.y, at.z});
        }
        ASSERT_TRUE(t.runUntilShown(panel, 3));
        const std::string shown = panel + "/Panel/Reason/" + (c.destroyed ? "Destroyed" : "Escaped");
        const std::string other = panel + "/Panel/Reason/" + (c.destroyed ? "Escaped" : "Destroyed");
        EXPECT_TRUE(t.shown(shown));
        EXPECT_FALSE(t.shown(other));
        EXPECT_EQ(t.textOf(shown), c.line);
        EXPECT_EQ(t.trace->named("levelEnd").back()["cause"], c.destroyed ? "destroyed" : "escaped");
        t.scene.capture(std::string("results_defeat_") + (c.destroyed ? "destroyed" : "escaped") +
                        (c.persian ? "_fa" : "_en"));
    }
}

}  // namespace
