#pragma once
#include <string>

#include "engine/ads/AdListener.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

namespace rg {

class FuelSystem;
class PrepairingUiManager;

// The fuel panel: five units for 1000 coins, or two for a rewarded ad watched to its reward. A
// request for an ad waits until one has loaded; closing the panel drops it. The reward goes only
// to the panel that showed the ad, however many panels listen. A player with no fuel, fewer coins
// than a refill and no ad to watch (none ready a few seconds after the panel asks, or the ad
// service fails) would be stuck for good: the panel then offers one unit for all the coins left.
class Gasoline : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> buyButton;
    // The last-resort offer: a child "Take" (its button) with a child "Price" (the coins it takes).
    eng::Ref<eng::GameObject> rescue;
    eng::Ref<FuelSystem> fuelsystem;
    eng::Ref<PrepairingUiManager> manager;
    bool adRequested = false;

    static constexpr int32_t kPrice = 1000;
    static constexpr int kBought = 5, kRewarded = 2, kRescued = 1;
    // How long the panel waits for an ad to be ready before it counts as none (scaled seconds).
    static constexpr float kAdWait = 3;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void awake() override;
    void onDisable() override;

    void open();
    void close();
    void buyGas();
    void requestad();
    void buyRescue();
    // No fuel and fewer coins than a refill.
    bool stranded() const;
    bool rescueOffered() const { return rescueShown_; }
    void showAd();
    void OnRewardedLoaded(eng::Ads& ads, const std::string& placementId);
    void OnRewardedClosed(eng::Ads& ads, const eng::AdReward& reward);
    void OnError(eng::Ads& ads, const eng::AdError& error);

    bool showingAd() const { return adShown_; }

  private:
    void traceAd(const char* result);
    eng::Sequence waitForAd();
    void showRescue();
    bool noAd_ = false;  // no ad could be shown: none came in time, or the service failed
    bool rescueShown_ = false;
    eng::AdListener listener_;
    bool adShown_ = false;  // this panel showed the ad now on screen
};

}  // namespace rg
