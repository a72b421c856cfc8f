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

// The defeat panel (one per language): opened by the level's lose sequence, it shows the share of
// coins earned, offers a rewarded ad that doubles them, and leads to a retry (while fuel is left)
// or the level select.
class DefeatPanel : public eng::Behaviour {
  public:
    eng::Ref<eng::Button> doubleCoinButton;
    eng::Ref<GameplayManager> manager;
    eng::Ref<eng::Text> cointext;
    eng::Ref<eng::Button> restartButton;
    // The line saying why the level was lost: the car destroyed, or the enemy got away.
    eng::Ref<eng::GameObject> destroyedReason, escapedReason;
    bool adRequested = false;
    eng::AdListener listener;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void awake() override;

    void setCoins();
    void doubleCoin();
    void requestAd() { doubleCoin(); }
    void requestad() { doubleCoin(); }
    void showAd();
    void OnRewardedLoaded(eng::Ads& ads, const std::string& placementId);
    void OnRewardedClosed(eng::Ads& ads, const eng::AdReward& reward);
    void OnError(eng::Ads& ads, const eng::AdError& error);
    void restart();
    void goToLevelSelect();

  private:
    EndPanelParts parts_;
};

}  // namespace rg
