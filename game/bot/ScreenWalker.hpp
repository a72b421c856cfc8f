#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/input/InputEvent.hpp"
#include "game/bot/Shopping.hpp"

namespace eng {
class Game;
class GameObject;
}  // namespace eng

namespace rg {

class AutoPlayer;
namespace widgets {
struct GarageWidgets;
}

// The campaign bot between levels: the title (the intro on the first run, then the level button of
// the highest level reached), the end panels (continue after a win, the level select after a loss,
// the double-coins ad when it watches ads), the pause menu, the rewarded ads' own panel, and the
// garage, where it makes the purchases Shopping chooses and then presses Play. It acts only by
// touches on the widgets, one frame's events at a time.
class ScreenWalker {
  public:
    explicit ScreenWalker(AutoPlayer& bot);

    // This frame's part of a touch under way; false when none is.
    bool playScript();
    // A new screen: what was under way on the last one is over, and a player looks before tapping.
    void newScreen();
    // Waits `frames` frames before its next look.
    void wait(int frames) { idle_ = frames; }
    // True while it waits (counting this frame off).
    bool idle();
    // Drops the touches still to come (the campaign is over).
    void clear() { script_.clear(); }

    void onTitle();
    void onGarage();
    // The pause menu shown over the level: true when it showed (and Continue was tapped).
    bool onPause();
    // The end panel after a win or a loss, in the language it shows in.
    void onEndPanel(bool won, bool persian);
    // An ad playing over everything: true when it showed.
    bool onAd();

    // What a checkpoint keeps of it: the ability prices it has read.
    void save(nlohmann::json& bot) const;
    void load(const nlohmann::json& bot);

  private:
    eng::Game& game() const;
    void onGarage(const widgets::GarageWidgets& garage);
    // A touch down on the widget's centre this frame and up on the next; false when it is not
    // pressable on screen.
    bool tap(eng::GameObject* widget);
    // Drags a scroll view by `dx` screen pixels over a few frames.
    void drag(eng::Vec2 from, float dx);
    // Taps towards the purchase; false when it cannot be made from here.
    bool doShopping(const widgets::GarageWidgets& garage, const Shopping::Choice& choice);
    // A named widget (rg::widgets); one the scene lacks throws WidgetMissing.
    eng::GameObject* find(const char* path) const;

    AutoPlayer& bot_;
    std::deque<std::vector<eng::InputEvent>> script_;
    int idle_ = 0;
    int introFrames_ = 0;
    // The level's pause menus, looked up again only when gone (another level, a destroyed menu).
    eng::Ref<eng::GameObject> pauseMenus_[2];
    bool adAsked_ = false;  // the end panel's or the fuel panel's ad was asked for
    int adWait_ = 0;        // frames spent waiting for an asked-for ad
    Shopping::Choice lastChoice_;
    int sameChoice_ = 0;  // taps made for one choice without its purchase showing in the saves
    bool doneShopping_ = false;
    int32_t abilityPrice_[6] = {0, 0, 0, 0, 0, 0};
};

}  // namespace rg
