#pragma once
#include <string>

#include "engine/ads/AdListener.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rg {

class FuelSystem;
class PrepairingUiManager;

// The fuel panel: five units for 1000 coins, or two for a rewarded ad watched to its reward. A
// request for an ad waits until one has loaded; closing the panel drops it. The reward goes only
// to the panel that showed the ad, however many panels listen.
class Gasoline : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> buyButton;
    eng::Ref<FuelSystem> fuelsystem;
    eng::Ref<PrepairingUiManager> manager;
    bool adRequested = false;

    static constexpr int32_t kPrice = 1000;
    static constexpr int kBought = 5, kRewarded = 2;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void awake() override;
    void onDisable() override;

    void open();
    void close();
    void buyGas();
    void requestad();
    void showAd();
    void OnRewardedLoaded(eng::Ads& ads, const std::string& placementId);
    void OnRewardedClosed(eng::Ads& ads, const eng::AdReward& reward);
    void OnError(eng::Ads& ads, const eng::AdError& error);

    bool showingAd() const { return adShown_; }

private:
    void traceAd(const char* result);
    eng::AdListener listener_;
    bool adShown_ = false;  // this panel showed the ad now on screen
};

}  // namespace rg
