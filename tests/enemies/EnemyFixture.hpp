#pragma once
// The headless level of tests/level with the real enemy templates from content/.
#include <functional>
#include <string>

#include "../level/LevelFixture.hpp"
#include "engine/anim/Animator.hpp"

namespace enemytest {

// What the tests read of a vehicle, whichever of the seven classes it is.
struct Vehicle {
    std::string cls;
    eng::GameObject* object = nullptr;
    std::function<float()> health;
    std::function<bool()> death;
    std::function<int()> isFlash;
    std::function<void()> stopMoving;
    float maxhealth = 0;
    float speed = 0;
};

class EnemyFixture : public leveltest::LevelFixture {
  protected:
    // Starts a level of `enemies` vehicles of this class and runs its first frames.
    void beginWith(const std::string& cls);
    Vehicle current();
    // Keeps the current enemy at x from the player's car (negative: ahead) for a while.
    void holdAt(float dx, float seconds);
    eng::Animator* animatorAt(const std::string& child);
    rg::HealthBar& bar();
};

}  // namespace enemytest
