/*
 * Checks how touches at world positions come out as the level manager's events. The fixture starts
 * a level and hooks one counter each to the Fire, accelerate and brake events, so a test can
 * press, run frames and compare call counts. Frames have to run after a touch goes down or up
 * before its effect is checked.
 */
#include "LevelFixture.hpp"

using namespace leveltest;

namespace {

struct Controls : LevelFixture {
    EventCounter* fire = nullptr;
    EventCounter* acc = nullptr;
    EventCounter* brake = nullptr;
    void SetUp() override {
        LevelFixture::SetUp();
        begin();
        // The car starts at x 5.5, so the enemy stands 45.5 away from it, well short of the gap
        // that loses the level.
        enemy()->setPosition({-40, 10, 0});
        fire = game->createObject("fire")->addComponent<EventCounter>();
        acc = game->createObject("acc")->addComponent<EventCounter>();
        brake = game->createObject("brake")->addComponent<EventCounter>();
        gm->Onfbutton.add(fire, &EventCounter::hit);
        gm->Onabutton.add(acc, &EventCounter::hit);
        gm->Onbbutton.add(brake, &EventCounter::hit);
    }
    void reset() { fire->calls = acc->calls = brake->calls = 0; }
};

}  // namespace

TEST_F(Controls, PadsAndControlObjects) {
    struct Case {
        eng::Vec2 at;
        int fire, acc, brake;
    };
    int id = 10;
    // The accelerate pad covers x below -1 and y above -5, the brake pad x above 3.8 and y above
    // -3.2. So (4, -3.3) is just under the brake pad and does nothing, while (7.8, -4.3) lies on
    // the Fire button.
    for (Case c : {Case{{-3, 0}, 0, 1, 0}, Case{{5, 0}, 0, 0, 1}, Case{{5, -4}, 0, 0, 0},
                   Case{{-1.5f, -4.9f}, 0, 1, 0}, Case{{4, -3.3f}, 0, 0, 0}, Case{{7.8f, -4.3f}, 1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        reset();
        touchDown(id, c.at);
        frames(3);
        EXPECT_EQ(fire->calls, 3 * c.fire);  // raised every frame while held
        EXPECT_EQ(acc->calls, 3 * c.acc);
        EXPECT_EQ(brake->calls, 3 * c.brake);
        touchUp(id++);
        frames(2);
    }
}

TEST_F(Controls, TwoFingersOnFireReleaseOnceBothHaveLifted) {
    touchDown(1, {7.8f, -4.3f});
    touchDown(2, {7.6f, -4.2f});
    frames(1);
    EXPECT_EQ(fire->calls, 2);
    // TouchedButtons keeps one entry per finger, not per button, so lifting one finger leaves Fire
    // held by the other.
    EXPECT_EQ(std::count(gm->TouchedButtons.begin(), gm->TouchedButtons.end(), rg::uiButtons::fire), 2);
    touchUp(1);
    frames(2);
    EXPECT_EQ(std::count(gm->TouchedButtons.begin(), gm->TouchedButtons.end(), rg::uiButtons::fire), 1);
    touchUp(2);
    frames(2);
    EXPECT_TRUE(gm->TouchedButtons.empty());
}

TEST_F(Controls, ReleasingTheAcceleratePadEndsAcceleration) {
    player().Breakready();
    touchDown(1, {-3, 0});
    frames(2);
    EXPECT_TRUE(player().isAcc);
    touchUp(1);
    frames(2);
    EXPECT_FALSE(player().isAcc);
}

TEST_F(Controls, AbilityButtonsRaiseOnlyWithStock) {
    auto* nitro = game->createObject("nitro")->addComponent<EventCounter>();
    auto* turret = game->createObject("turret")->addComponent<EventCounter>();
    gm->OnNbutton.add(nitro, &EventCounter::hit);
    gm->Ontbutton.add(turret, &EventCounter::hit);
    gm->nitro = 0;
    // Called directly, past the button, so it is the manager's own stock check that holds the
    // event back.
    gm->Nitro();
    EXPECT_EQ(nitro->calls, 0);
    gm->turret = 1;
    gm->Turret();  // nothing fitted answers it, and nothing is taken
    EXPECT_EQ(turret->calls, 1);
    EXPECT_EQ(gm->turret, 1);
}
