#pragma once
#include <string>

#include "engine/core/Ref.hpp"

namespace eng {
class Ads;
class Button;
class Game;
class Text;
struct AdReward;
}  // namespace eng

namespace rg {

class GameplayManager;

// What the victory and defeat panels do alike, held by each: the coin text, the coin-doubling
// rewarded ad and the ways out of the level. The panels keep the fields the designer sets and
// the listener's handlers; this keeps the rules in one place.
class EndPanelParts {
  public:
    // "+ " and the coins.
    static void showCoins(eng::Text* text, int coins);
    // The level controller of the scene (tag "GameController"), or null.
    static GameplayManager* findManager(eng::Game& game);

    // The player asked for the ad: it shows at once if it is loaded, else as soon as it has loaded
    // while the panel is open. `panel` names the panel in the trace ("victory", "defeat").
    void askForAd(eng::Game& game, bool& adRequested, const char* panel);
    // Shows the ad if it is loaded and still asked for.
    void showAd(eng::Game& game, bool& adRequested, const char* panel);
    // An ad closed. Only the panel that showed it is paid, once: the coin text shows twice the
    // level's coins, the cash record receives them once more and the button goes off.
    void rewardClosed(eng::Game& game, const eng::AdReward& reward, bool& adRequested,
                      GameplayManager* manager, eng::Text* cointext, eng::Button* doubleCoinButton,
                      const char* panel);

    // Leaving the panel: the same level again, the level select, or (victory) the next level.
    void restart(eng::Game& game);
    void goToLevelSelect(eng::Game& game, GameplayManager* manager);
    void continueLevel(eng::Game& game, GameplayManager* manager);

    // The panel's progress rule: winning the highest level unlocked opens the next one; false when
    // nothing changed.
    static bool unlockNext(eng::Game& game);

    bool leaving() const { return leaving_; }
    bool waitingForClose() const { return adShown_; }

  private:
    void leave(eng::Game& game, GameplayManager* manager, const char* scene, bool showLoading);
    bool adShown_ = false;  // this panel showed the ad that is up now
    bool leaving_ = false;  // a scene load is on its way: the buttons do nothing more
};

// Plays "Button" through the scene's sound manager.
void playButtonSound(eng::Game& game);

}  // namespace rg
