#pragma once
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rg {

class GameplayManager;

// A small label on a HUD control naming the key or pad button that works it: shown while the
// player's last input came from the keyboard or a gamepad and the level takes input, hidden on
// touch. The label is the text
// at child 0; the backdrop is this object's own image.
class DeviceHint : public eng::Behaviour {
  public:
    std::string keys;  // what the keyboard shows, e.g. "Space"
    std::string pad;   // what a gamepad shows, e.g. "A"

    void fields(eng::Fields& f) override;
    void start() override { show(); }
    void update() override { show(); }

    // What the label says for the last device; empty on touch.
    const std::string& shown() const { return shown_; }
    bool visible() const { return visible_; }

  private:
    void show();
    std::string shown_;
    bool visible_ = false;
    bool applied_ = false;  // the widgets show visible_ and lastShown_
    std::string lastShown_;
    eng::Ref<GameplayManager> level_;
};

}  // namespace rg
