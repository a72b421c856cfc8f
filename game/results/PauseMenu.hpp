#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rg {

class GameplayManager;

// The level's pause: the pause button (or the game losing the player's attention, as a phone
// game does when it goes to the background) freezes the level and opens the pause menu in the
// current language, with continue, restart and exit. Coming back to the game does not resume
// by itself. Once the level's end has begun the pause menu does nothing: the end panel decides.
class PauseMenu : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> perpauseMenu;
    eng::Ref<eng::GameObject> enpauseMenu;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void update() override;

    void openPauseMenu();
    void continueBtn();
    void restart();
    void exitGame();

    bool isPaused() const { return shown_ != nullptr; }

  private:
    GameplayManager* manager();
    void open(const char* cause);
    void resume(const char* cause);
    eng::Ref<eng::GameObject> shown_;  // the menu on screen while paused
    bool leaving_ = false;
};

}  // namespace rg
