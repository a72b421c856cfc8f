#pragma once
#include <string>

#include "engine/ads/AdListener.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "game/results/EndPanelParts.hpp"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace rg {

class GameplayManager;

// The victory panel (one per language): opened by the level's win sequence, it unlocks the next
// level, shows the coins earned, offers a rewarded ad that doubles them, and leads to a replay, the
// level select, or the next level through the garage.
class VictoryPanel : public eng::Behaviour {
  public:
    eng::Ref<eng::Button> doubleCoinButton;
    eng::Ref<GameplayManager> manager;
    eng::Ref<eng::Text> cointext;
    bool adRequested = false;
    eng::AdListener listener;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void awake() override;

    void setCoins();
    void doubleCoin();
    void requestAd() { doubleCoin(); }
    void showAd();
    void OnRewardedLoaded(eng::Ads& ads, const std::string& placementId);
    void OnRewardedClosed(eng::Ads& ads, const eng::AdReward& reward);
    void OnError(eng::Ads& ads, const eng::AdError& error);
    void restart();
    void goToLevelSelect();
    void continueLevel();

  private:
    EndPanelParts parts_;
};

}  // namespace rg
