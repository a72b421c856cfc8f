#pragma once
#include "engine/core/Behaviour.hpp"

namespace rg {

// The menu music (tag "BackGroundMusic", with one AudioSource holding the music). The first one
// created survives every later scene load and plays through the title, level select and garage
// without a break; a copy that comes with a later load of its scene removes itself at once. It
// stops when a level starts and starts again from the beginning back in the menus.
class BackGroundMusic : public eng::Behaviour {
  public:
    static constexpr const char* kTag = "BackGroundMusic";
    static constexpr const char* kGameplayScene = "GamePlay";
    static constexpr int kGameplayIndex = 2;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Subscribed to the shared scene-changed event, which every scene controller raises first.
    void checkScene();

  private:
    bool subscribed_ = false;
};

}  // namespace rg
