#include "game/menus/Gasoline.hpp"

#include "engine/ads/Ads.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "game/data/SaveSystem.hpp"
#include "game/menus/FuelSystem.hpp"
#include "game/menus/GarageWidgets.hpp"
#include "game/menus/PrepairingUiManager.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(Gasoline);

void Gasoline::fields(eng::Fields& f) {
    f.field("buyButton", buyButton)
        .field("rescue", rescue)
        .field("fuelsystem", fuelsystem)
        .field("manager", manager);
    f.op("open", &Gasoline::open)
        .op("close", &Gasoline::close)
        .op("buyGas", &Gasoline::buyGas)
        .op("requestad", &Gasoline::requestad)
        .op("buyRescue", &Gasoline::buyRescue);
}

void Gasoline::validate(eng::Validation& v) const {
    if (!buyButton || !buyButton->getComponent<eng::Button>()) v.fail("buyButton", "the panel's buy button");
    if (!fuelsystem) v.fail("fuelsystem", "the panel's FuelSystem");
    if (!manager) v.fail("manager", "the garage's PrepairingUiManager");
    eng::GameObject* take = rescue ? rescue->findChild("Take") : nullptr;
    if (!take || !take->getComponent<eng::Button>() || !take->findChild("Price"))
        v.fail("rescue", "the last-resort offer, with a button \"Take\" and its \"Price\"");
}

void Gasoline::awake() {
    adRequested = false;
    listener_.onError.add(this, &Gasoline::OnError);
    listener_.onRewardedLoaded.add(this, &Gasoline::OnRewardedLoaded);
    listener_.onRewardedClosed.add(this, &Gasoline::OnRewardedClosed);
}

void Gasoline::traceAd(const char* result) {
    if (game().trace().enabled())
        game().traceEvent("ad", {{"placement", PrepairingUiManager::kAdPlacementName}, {"result", result}});
}

void Gasoline::open() {
    if (manager) manager->playSound("Button");
    gameObject().setActive(true);
    garage::setInteractable(buyButton, manager && manager->coins >= kPrice);
    // One registration per panel, kept until the garage is left (the listener goes with it).
    if (!listener_.registered()) game().system<eng::Ads>().addListener(listener_);
    // Stuck but for an ad: ask for one, and if none is ready in a moment, offer the last resort.
    noAd_ = false;
    showRescue();
    stopAllSequences();
    if (stranded()) {
        auto& ads = game().system<eng::Ads>();
        if (!ads.isLoaded(ads.rewardedPlacement())) ads.load(ads.rewardedPlacement());
        startSequence(waitForAd());
    }
}

bool Gasoline::stranded() const {
    return manager && manager->fuel <= 0 && manager->coins < kPrice;
}

eng::Sequence Gasoline::waitForAd() {
    co_await eng::waitSeconds(kAdWait);
    auto& ads = game().system<eng::Ads>();
    if (!ads.isLoaded(ads.rewardedPlacement()) && !ads.showing()) noAd_ = true;
    showRescue();
}

void Gasoline::showRescue() {
    rescueShown_ = noAd_ && stranded() && gameObject().activeSelf();
    garage::setActive(rescue, rescueShown_);
    if (rescueShown_ && manager)
        garage::setText(rescue->findChild("Take/Price"), std::to_string(manager->coins));
}

// The last resort: one unit for every coin there is (none at all, if that is what is left).
void Gasoline::buyRescue() {
    if (!manager || !fuelsystem) return;
    manager->playSound("Button");
    const int32_t price = manager->coins;
    if (!rescueShown_ || !stranded()) {
        manager->refuse("fuel.rescue", price, "notStranded");
    } else if (std::optional<PlayerCashData> before = SaveSystem::loadCash(game())) {
        eng::Game& g = game();
        FuelSystem& fuel = *fuelsystem;
        PrepairingUiManager& m = *manager;
        manager->purchase(
            "fuel.rescue", price, [&] { return fuel.increaseGasoline(kRescued); },
            [&] {
                SaveSystem::saveCash(g, *before);
                m.fuel = before->Fuel;
                fuel.showFuel();
            });
    } else {
        manager->refuse("fuel.rescue", price, "short");
    }
    showRescue();
    garage::setInteractable(buyButton, manager->coins >= kPrice);
}

void Gasoline::close() {
    if (manager) manager->playSound("Button");
    gameObject().setActive(false);
}

// However the panel goes (its close button, a tap outside, a language switch), an ad asked for
// and not shown yet must not appear later unasked.
void Gasoline::onDisable() {
    if (adRequested) traceAd("dropped");
    adRequested = false;
    stopAllSequences();
}

void Gasoline::buyGas() {
    if (!manager || !fuelsystem) return;
    manager->playSound("Button");
    if (manager->coins < kPrice) {
        manager->refuse("fuel", kPrice, "short");
    } else if (std::optional<PlayerCashData> before = SaveSystem::loadCash(game())) {
        eng::Game& g = game();
        FuelSystem& fuel = *fuelsystem;
        PrepairingUiManager& m = *manager;
        manager->purchase(
            "fuel", kPrice, [&] { return fuel.increaseGasoline(kBought); },
            [&] {
                SaveSystem::saveCash(g, *before);
                m.fuel = before->Fuel;
                fuel.showFuel();
            });
    } else {
        manager->refuse("fuel", kPrice, "short");
    }
    garage::setInteractable(buyButton, manager->coins >= kPrice);
}

void Gasoline::requestad() {
    if (manager) manager->playSound("Button");
    adRequested = true;
    traceAd("requested");
    showAd();
    // None ready yet: make sure one is on its way (the service answers a second load once).
    if (adRequested) {
        auto& ads = game().system<eng::Ads>();
        ads.load(ads.rewardedPlacement());
    }
}

void Gasoline::showAd() {
    auto& ads = game().system<eng::Ads>();
    const std::string placement = ads.rewardedPlacement();
    if (!adRequested || ads.showing() || !ads.isLoaded(placement)) return;
    adRequested = false;
    adShown_ = true;
    traceAd("shown");
    ads.show(placement);
}

void Gasoline::OnRewardedLoaded(eng::Ads&, const std::string&) {
    // An ad to watch after all: the last resort is not needed.
    noAd_ = false;
    showRescue();
    showAd();
}

void Gasoline::OnRewardedClosed(eng::Ads&, const eng::AdReward& reward) {
    // Both language panels listen; only the one that showed the ad is paid.
    if (!adShown_) return;
    adShown_ = false;
    if (!reward.rewarded) return traceAd("notRewarded");
    traceAd("rewarded");
    if (fuelsystem) fuelsystem->increaseGasoline(kRewarded);
}

void Gasoline::OnError(eng::Ads&, const eng::AdError&) {
    // While the panel is open to a stuck player, any failure means no ad to count on.
    if (stranded() && gameObject().activeSelf()) {
        noAd_ = true;
        showRescue();
    }
    if (!adShown_ && !adRequested) return;                                   // not this panel's business
    if (adShown_ && !game().system<eng::Ads>().showing()) adShown_ = false;  // the show itself failed
    traceAd("error");
}

}  // namespace rg
