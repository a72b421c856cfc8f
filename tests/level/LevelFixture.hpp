#pragma once
// A headless level built in code: a controller with its HUD, a test car and test enemies, saves in a
// temporary directory. Tests change what they need before calling begin().
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/anim/Animator.hpp"
#include "engine/core/Game.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "game/data/Car_Data.hpp"
#include "game/data/Gun_Data.hpp"
#include "game/data/Level_Data.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/SaveSystem.hpp"
#include "game/level/Buttons.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/level/HealthBar.hpp"
#include "game/level/Player.hpp"
#include "tests/support/TestWorld.hpp"

namespace leveltest {

class LevelFixture : public ::testing::Test {
  protected:
    // The test world, started by SetUp on fresh saves; the level is built into it in code.
    rgtest::TestWorld testWorld{unstarted()};
    std::filesystem::path dataDir;
    std::unique_ptr<eng::Game>& game = testWorld.gameSlot();
    std::shared_ptr<eng::Template> carTemplate, enemyTemplate;
    std::shared_ptr<rg::Car_Data> car;
    std::shared_ptr<rg::Level_Data> level;
    rg::GameplayManager* gm = nullptr;
    eng::GameObject* fireButton = nullptr;
    eng::GameObject* indicator = nullptr;
    rg::HealthBar* hud = nullptr;
    int enemies = 3;                        // test enemies in the level
    eng::Asset<eng::Template> enemyPrefab;  // when set, the level sends this instead of the test enemy
    rg::Gun_Data weapon;                    // the equipped weapon (a plain record unless a test sets one)
    int weaponLevel = 0;
    int coin = 100;

    void SetUp() override;
    void TearDown() override;
    // Saves the stock and cash the level starts with (before begin()).
    void saveStart(rg::PlayerAbilityData stock, rg::PlayerCashData cash);
    // Clones the car and the first enemy (the controller's first frame).
    void begin();
    void run(float seconds);
    void frames(int n);
    rg::Player& player() { return *gm->player; }
    eng::GameObject* enemy() { return gm->enemy.get(); }
    rg::Buttons* counter(const eng::Ref<eng::GameObject>& button) {
        return button->getComponent<rg::Buttons>();
    }
    bool interactable(const eng::Ref<eng::GameObject>& button);
    std::string text(eng::GameObject* o);  // the counter or indicator text at child 0 of child 0
    // Fingers, at world points (converted through the main camera).
    void touchDown(int id, eng::Vec2 world);
    void touchUp(int id);
    void key(eng::Key k);
    rg::PlayerCashData cash() { return rg::SaveSystem::loadCashOrFirstRun(*game); }
    rg::PlayerAbilityData stock() { return rg::SaveSystem::loadAbilitysOrFirstRun(*game); }

  private:
    static rgtest::WorldSetup unstarted() {
        rgtest::WorldSetup s;
        s.startNow = false;
        return s;
    }
};

// Counts raises of a controller event.
class EventCounter : public eng::Behaviour {
  public:
    int calls = 0;
    std::vector<float> values;
    void hit() { ++calls; }
    void value(float v) {
        ++calls;
        values.push_back(v);
    }
};

}  // namespace leveltest
