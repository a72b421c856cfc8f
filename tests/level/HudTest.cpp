/*
 * Drives the HUD and the car's damage sprites through their own methods and reads the result back
 * from the scene: an ability button's number, the health bar's fill, the count of enabled
 * overlays. Each test calls begin() first to start the level, then checks right after the call,
 * with no frames run in between.
 */
#include "LevelFixture.hpp"

#include "engine/anim/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "game/level/CarDamageSystem.hpp"

using namespace leveltest;

TEST_F(LevelFixture, CountersFollowTheStockAndGateTheirButtons) {
    begin();
    rg::Buttons* b = counter(gm->dbutton);
    // The number on the button and the manager's stock are set apart here; increaseButton and
    // decreaseButton then move both together.
    b->setVal(0);
    gm->dynamite = 0;
    EXPECT_FALSE(interactable(gm->dbutton));
    EXPECT_EQ(text(gm->dbutton.get()), "0");
    gm->increaseButton(rg::uiButtons::dynamite);  // a pick-up at 0
    EXPECT_TRUE(interactable(gm->dbutton));
    EXPECT_EQ(text(gm->dbutton.get()), "1");
    EXPECT_EQ(gm->dynamite, 1);
    gm->decreaseButton(rg::uiButtons::dynamite);
    EXPECT_FALSE(interactable(gm->dbutton));
    EXPECT_EQ(gm->dynamite, 0);
    int before[] = {gm->med, gm->shield, gm->turret, gm->flash, gm->dynamite, gm->nitro};
    for (auto c : {rg::uiButtons::fire, rg::uiButtons::brake, rg::uiButtons::acc}) {
        gm->decreaseButton(c);
        gm->increaseButton(c);
    }
    int after[] = {gm->med, gm->shield, gm->turret, gm->flash, gm->dynamite, gm->nitro};
    EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(after)));
}

TEST_F(LevelFixture, HealthBarHidesItsFillAtZeroAndKeepsItHidden) {
    begin();
    eng::GameObject* fill = hud->gameObject().child(0);
    hud->setVal(100);
    // 75 of 100 left scales the fill to 0.75; the 50 added next would make 125 and is held at 100.
    hud->decrease(25);
    EXPECT_FLOAT_EQ(fill->localScale().x, 0.75f);
    hud->increase(50);
    EXPECT_FLOAT_EQ(hud->value, 100);
    hud->decrease(150);
    EXPECT_FLOAT_EQ(hud->value, 0);
    EXPECT_FALSE(fill->getComponent<eng::Image>()->enabled());
    EXPECT_FLOAT_EQ(fill->localScale().x, 1);  // the scale stays as it was
    // incTo takes a share of the maximum, so 1 brings the value back to 100.
    hud->incTo(1);
    EXPECT_FLOAT_EQ(hud->value, 100);
    EXPECT_FALSE(fill->getComponent<eng::Image>()->enabled());
}

TEST_F(LevelFixture, DamageOverlaysShowByShare) {
    begin();
    rg::CarDamageSystem& d = *player().dmgSys;
    auto shown = [&] {
        int n = 0;
        for (auto* c : d.gameObject().children()) n += c->getComponent<eng::SpriteRenderer>()->enabled();
        return n;
    };
    struct Step {
        bool inc;
        float ratio;
        int shown;
    };
    // Rows build on each other, so their order counts. Four overlays show at share 1; 0.3 of four
    // is 1.2, which gives 2 going up and 1 going down.
    for (Step s : {Step{true, 0.05f, 1}, Step{true, 0.3f, 2}, Step{true, 1, 4}, Step{false, 0.3f, 1},
                   Step{false, 0, 0}}) {
        if (s.inc)
            d.incTo(s.ratio);
        else
            d.decTo(s.ratio);
        EXPECT_EQ(shown(), s.shown) << (s.inc ? "incTo " : "decTo ") << s.ratio;
        EXPECT_EQ(d.i, s.shown);
    }
}
