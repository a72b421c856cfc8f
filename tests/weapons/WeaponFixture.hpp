#pragma once
// The headless test level with what projectiles and throwables reach for: the camera's shake and
// flash animations, the damage pop-up and the scene's sound manager.
#include <string>

#include "../level/LevelFixture.hpp"
#include "engine/core/Template.hpp"

namespace weapontest {

class WeaponFixture : public leveltest::LevelFixture {
  protected:
    eng::Animator* camera = nullptr;
    eng::GameObject* sounds = nullptr;

    void SetUp() override;
    // Clones a content template at a world point (under a parent if given), as a gunner would.
    eng::GameObject* clone(const std::string& path, eng::Vec3 at, eng::GameObject* parent = nullptr);
    eng::Vec3 carAt() { return gm->PlayerObj->position(); }
    // Live damage pop-ups and what the newest shows ("" without one).
    int popUps();
    std::string lastPopUp();
    bool soundPlaying(const std::string& name);
    // Ticks until pred holds or the frames run out; the number of frames run.
    template <class Pred>
    int until(Pred pred, int maxFrames = 1200) {
        int n = 0;
        while (!pred() && n < maxFrames) {
            testWorld.run(1);
            ++n;
        }
        return n;
    }
};

}  // namespace weapontest
