/*
 * Follows a level from start to end through its manager: placing the car and enemies, the gap
 * rule, damage and healing, then the win or loss with its panel, coins, fuel and saved stock. What
 * the level starts from, such as saves, enemy count and language, is set before begin(). Winning
 * or losing only starts the ending; payout, panel and stopped clock follow within about a second,
 * so tests run past that before they read the saves.
 */
#include "LevelFixture.hpp"

#include "engine/anim/ParticleSystem.hpp"
#include "engine/render/TextMesh.hpp"

using namespace leveltest;

TEST_F(LevelFixture, LevelStartPlacesCarAndFirstEnemyAndShowsTheStock) {
    // The stock is listed as dynamite, shield, flashbang, turret, medkit, nitro; the second pair
    // is coins and fuel.
    saveStart({2, 0, 1, 3, 1, 0}, {500, 4});
    rg::PlayerCarData cars = rg::SaveSystem::loadCarOrFirstRun(*game);
    // The upgrade level has to be saved before begin(), since health and speed at the start are
    // worked out from it; level 0 would give 100 and 14.
    cars.level[0] = 2;
    rg::SaveSystem::saveCar(*game, cars);
    begin();
    EXPECT_EQ(gm->MaxHP, 150);  // 100 + 20 + 30
    EXPECT_EQ(gm->CurrentHP, 150);
    EXPECT_FLOAT_EQ(gm->maxspeed, 19);  // 14 + 2 + 3
    EXPECT_FLOAT_EQ(gm->CurrentSpeed, 10);
    EXPECT_FLOAT_EQ(hud->max, 150);
    EXPECT_EQ(gm->levelRewardCoin, 100);
    ASSERT_TRUE(gm->PlayerObj);
    EXPECT_EQ(gm->PlayerObj->position(), (eng::Vec3{5.5f, -1.76f, 0}));
    ASSERT_TRUE(enemy());
    EXPECT_EQ(enemy()->position(), (eng::Vec3{-20, -1.76f, 0}));
    EXPECT_TRUE(indicator->activeSelf());
    EXPECT_EQ(text(gm->dbutton.get()), "2");
    EXPECT_EQ(text(gm->flbutton.get()), "1");
    EXPECT_EQ(text(gm->tbutton.get()), "3");
    EXPECT_TRUE(interactable(gm->dbutton));
    EXPECT_FALSE(interactable(gm->sbutton));  // no shield in stock
    EXPECT_FALSE(interactable(gm->tbutton));  // one turret in stock, but no turret fitted
    // Three deaths win such a level, so this count includes the enemy already placed.
    EXPECT_EQ(gm->enemyCount(), 3);
}

TEST_F(LevelFixture, CarStatsAtUpgradeZeroAreTheBase) {
    begin();
    EXPECT_EQ(gm->sumHp(), 100);
    EXPECT_EQ(gm->sumspeed(), 14);
}

TEST_F(LevelFixture, GapThresholds) {
    begin();
    struct Case {
        float gap;
        bool tick, lose;
        const char* shown;
    };
    // The gap is cut to a whole number before it is compared: more than 70 starts the tick and
    // more than 100 loses, so 100.6 counts as 100 and does not lose, while 101 does.
    for (Case c : {Case{70, false, false, "70"}, Case{71, true, false, "71"}, Case{100, true, false, "100"},
                   Case{100.6f, true, false, "100"}, Case{101, true, true, "101"}}) {
        SCOPED_TRACE(c.gap);
        eng::Vec3 p = gm->PlayerObj->position();
        enemy()->setPosition({p.x - c.gap, p.y, 0});
        // Called directly so that the gap is judged at exactly the positions just set, before a
        // frame can move either side.
        gm->update();
        EXPECT_EQ(indicator->getComponent<eng::Animator>()->getBool("Tick"), c.tick);
        EXPECT_EQ(gm->loseStarted(), c.lose);
        EXPECT_EQ(text(indicator), c.shown);
    }
}

// Each row: enemies destroyed before the loss, fuel at the start; coins and fuel after.
TEST_F(LevelFixture, LoseSequencePaysTheShareAndTakesOneFuelOnce) {
    struct Case {
        int destroyed, fuel, coinsAfter, fuelAfter;
        bool fuelEnded;
    };
    // The loser gets the destroyed share of the 100 reward: 2 of 5 pays 40, 4 of 5 pays 80, none
    // pays nothing. Starting with 1 fuel leaves 0 and sets fuelEnded.
    for (Case c : {Case{2, 3, 1040, 2, false}, Case{0, 1, 1000, 0, true}, Case{4, 2, 1080, 1, false}}) {
        SCOPED_TRACE(c.destroyed);
        // Each row needs a level of its own, as the row before left its level ended and its clock
        // stopped. The framework has already run SetUp once, hence TearDown first.
        TearDown();
        SetUp();
        enemies = 5;
        saveStart({}, {1000, c.fuel});
        begin();
        for (int i = 0; i < c.destroyed; ++i) gm->DoOnEnDie();
        gm->lose();
        gm->lose();  // death and escape together: still one loss
        gm->getDmg(true, 10000, {});
        run(1.2f);
        EXPECT_EQ(game->time().timeScale, 0);
        EXPECT_EQ(cash().Coins, c.coinsAfter);
        EXPECT_EQ(cash().Fuel, c.fuelAfter);
        EXPECT_EQ(gm->fuelEnded, c.fuelEnded);
        EXPECT_TRUE(gm->enDef->activeSelf());
        EXPECT_FALSE(gm->enVic->activeSelf());
    }
}

TEST_F(LevelFixture, LevelWithoutEnemiesIsWonAtOnceWithItsFullCoin) {
    enemies = 0;
    saveStart({}, {50, 3});
    begin();
    EXPECT_FALSE(indicator->activeSelf());
    // Still unpaid at 0.9 seconds and paid by 1.1, when 50 + 100 makes 150. A win takes no fuel.
    run(0.9f);
    EXPECT_EQ(cash().Coins, 50);
    run(0.2f);
    EXPECT_EQ(cash().Coins, 150);
    EXPECT_EQ(cash().Fuel, 3);
    EXPECT_EQ(game->time().timeScale, 0);
    EXPECT_TRUE(gm->enVic->activeSelf());
}

TEST_F(LevelFixture, PersianPanelsWhenTheLanguageIsPersian) {
    // With no enemies the level is won at once, the shortest way to a victory panel.
    enemies = 0;
    rg::Level_Holder::of(*game).ispersian = true;
    begin();
    run(1.2f);
    EXPECT_TRUE(gm->perVic->activeSelf());
    EXPECT_FALSE(gm->enVic->activeSelf());
}

TEST_F(LevelFixture, EnemyDeathsBringTheNextEnemyThenTheWin) {
    auto* counter = game->createObject("counter")->addComponent<EventCounter>();
    begin();
    // Hooked up after begin(), so the first enemy is not counted: three enemies give two calls.
    gm->OnEnemySpawn.add(counter, &EventCounter::hit);
    eng::GameObject* first = enemy();
    gm->DoOnEnDie();
    EXPECT_NE(enemy(), first);
    EXPECT_EQ(counter->calls, 1);
    gm->DoOnEnDie();
    gm->DoOnEnDie();
    EXPECT_EQ(counter->calls, 2);  // no spawn after the last
    EXPECT_FALSE(indicator->activeSelf());
    run(1.1f);
    EXPECT_TRUE(gm->enVic->activeSelf());
}

TEST_F(LevelFixture, EnterAndExitAlternate) {
    auto* enter = game->createObject("enter")->addComponent<EventCounter>();
    auto* exit = game->createObject("exit")->addComponent<EventCounter>();
    begin();
    gm->OnEnemyEnter.add(enter, &EventCounter::hit);
    gm->OnEnemyExit.add(exit, &EventCounter::hit);
    gm->DoOnEnExit();  // not on screen yet: nothing
    gm->DoOnEnEnter();
    // A second enter in a row is ignored, like the second exit below; the indicator hides while
    // the enemy is on screen.
    gm->DoOnEnEnter();
    EXPECT_FALSE(indicator->activeSelf());
    eng::Log::Capture log(game->log());
    gm->DoOnEnExit();
    gm->DoOnEnExit();
    EXPECT_EQ(enter->calls, 1);
    EXPECT_EQ(exit->calls, 1);
    EXPECT_TRUE(log.contains("En Exit"));
    EXPECT_TRUE(indicator->activeSelf());
}

TEST_F(LevelFixture, DamageIntake) {
    auto* died = game->createObject("died")->addComponent<EventCounter>();
    begin();
    gm->OnPlayerDie.add(died, &EventCounter::hit);
    gm->setenDmg(30);
    // With false the amount passed is ignored and the damage from setenDmg applies: 100 - 30 = 70.
    // With true the passed amount counts.
    gm->getDmg(false, 999, {0, 0, 0});
    EXPECT_EQ(gm->CurrentHP, 70);
    EXPECT_NEAR(hud->value, 70, 1e-4);
    EXPECT_FALSE(player().smoke->getComponent<eng::ParticleSystem>()->isPlaying());

    gm->getDmg(true, 50, {});  // leaves 20 of 100: not yet heavy
    EXPECT_FALSE(player().smoke->getComponent<eng::ParticleSystem>()->isPlaying());
    gm->getDmg(true, 1, {});  // 19
    EXPECT_TRUE(player().smoke->getComponent<eng::ParticleSystem>()->isPlaying());

    gm->takeShield(true);
    gm->getDmg(true, 50, {});
    EXPECT_EQ(gm->CurrentHP, 19);
    gm->takeShield(false);

    gm->getDmg(true, -5, {});  // a far blast never heals
    EXPECT_EQ(gm->CurrentHP, 19);

    // 19 - 30 stops at 0, and death is raised once: the next hit changes nothing.
    gm->getDmg(true, 30, {});
    EXPECT_EQ(gm->CurrentHP, 0);
    EXPECT_TRUE(gm->playerisDead);
    EXPECT_TRUE(player().isDead);
    EXPECT_EQ(died->calls, 1);
    EXPECT_TRUE(gm->loseStarted());
    gm->getDmg(true, 30, {});
    EXPECT_EQ(died->calls, 1);
    EXPECT_EQ(gm->CurrentHP, 0);
}

TEST_F(LevelFixture, DamagePopupShowsTheDamageForAQuarterSecond) {
    auto popTemplate = std::make_shared<eng::Template>("test/pop.json");
    auto* pop = popTemplate->createObject("Pop");
    // The tag is how the test finds the spawned copy; the label has to be the first child, because
    // the check on the text looks there.
    pop->setTag("Popup");
    popTemplate->createObject("Text", pop)->addComponent<eng::TextMesh>();
    gm->popDmg = eng::Asset<eng::Template>(popTemplate, "test/pop.json");
    begin();
    gm->getDmg(true, 30, {1, 2, 0});
    eng::GameObject* shown = game->findWithTag("Popup");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->position(), (eng::Vec3{1, 2, 0}));
    EXPECT_EQ(shown->child(0)->getComponent<eng::TextMesh>()->text, "30");
    run(0.3f);
    EXPECT_EQ(game->findWithTag("Popup"), nullptr);
}

TEST_F(LevelFixture, MedkitHealsFullyAndAlwaysCostsOne) {
    saveStart({0, 0, 0, 0, 2, 0}, {0, 3});
    begin();
    gm->Med();  // at full health
    EXPECT_EQ(gm->med, 1);
    gm->getDmg(true, 60, {});
    // The hit left 40 health. The key takes effect in a frame, so one has to run before the check.
    key(eng::Key::M);
    frames(1);
    EXPECT_EQ(gm->CurrentHP, 100);
    EXPECT_EQ(gm->med, 0);
    EXPECT_FALSE(interactable(gm->mbutton));
    gm->getDmg(true, 60, {});
    key(eng::Key::M);  // none left
    frames(1);
    EXPECT_EQ(gm->CurrentHP, 40);
}

TEST_F(LevelFixture, StockSpentAndPickedUpIsSavedForWonAndLostLevels) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won);
        TearDown();
        SetUp();
        enemies = 1;
        saveStart({1, 1, 1, 0, 1, 2}, {0, 3});
        begin();
        // Nitro goes from 2 to 1, dynamite from 1 to 2 and turret from 0 to 1; the medkit added
        // half a second into the ending makes 2, so the stock is saved after that point.
        gm->Nitro();  // spends one nitro
        gm->increaseButton(rg::uiButtons::dynamite);
        gm->increaseButton(rg::uiButtons::turret);
        if (won)
            gm->DoOnEnDie();
        else
            gm->lose();
        run(0.5f);
        gm->increaseButton(rg::uiButtons::med);  // picked up in the last second: still counts
        run(0.7f);
        rg::PlayerAbilityData s = stock();
        EXPECT_EQ(s.Dynamite, 2);
        EXPECT_EQ(s.Turret, 1);
        EXPECT_EQ(s.Nitro, 1);
        EXPECT_EQ(s.Med, 2);
        EXPECT_EQ(s.Shield, 1);
        EXPECT_EQ(s.FlashBang, 1);
    }
}

TEST_F(LevelFixture, TutorialShowsOnTheFirstRun) {
    rg::Level_Holder::of(*game).firstPlay = true;
    begin();
    // The panel is up at 2.1 seconds and gone by 4.1.
    run(2.1f);
    EXPECT_TRUE(gm->tutPanels->activeSelf());
    run(2.0f);
    EXPECT_FALSE(gm->tutPanels->activeSelf());
}

TEST_F(LevelFixture, ReloadIndicator) {
    begin();
    gm->setReloadIndicator(true);
    EXPECT_TRUE(gm->reloadIndicator->activeSelf());
    gm->setReloadIndicator(false);
    EXPECT_FALSE(gm->reloadIndicator->activeSelf());
}
