#include "game/results/DefeatPanel.hpp"

#include "engine/ads/Ads.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/level/GameplayManager.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(DefeatPanel);

void DefeatPanel::fields(eng::Fields& f) {
    f.field("doubleCoinButton", doubleCoinButton)
        .field("cointext", cointext)
        .field("restartButton", restartButton)
        .field("destroyedReason", destroyedReason)
        .field("escapedReason", escapedReason);
    f.op("doubleCoin", &DefeatPanel::doubleCoin)
        .op("requestAd", &DefeatPanel::requestAd)
        .op("requestad", &DefeatPanel::requestad)
        .op("restart", &DefeatPanel::restart)
        .op("goToLevelSelect", &DefeatPanel::goToLevelSelect);
}

void DefeatPanel::validate(eng::Validation& v) const {
    if (!doubleCoinButton) v.fail("doubleCoinButton", "a reference (it is required)");
    if (!cointext) v.fail("cointext", "a reference (it is required)");
    if (!restartButton) v.fail("restartButton", "a reference (it is required)");
    if (!destroyedReason) v.fail("destroyedReason", "the line saying the car was destroyed");
    if (!escapedReason) v.fail("escapedReason", "the line saying the enemy got away");
}

// The panel's first activation is the level's defeat.
void DefeatPanel::awake() {
    manager = EndPanelParts::findManager(game());
    // The last unit of fuel went on this defeat: the level cannot be retried from here.
    if (restartButton && manager && manager->fuelEnded) restartButton->interactable = false;
    using Cause = GameplayManager::LossCause;
    const Cause cause = manager ? manager->lossCause() : Cause::None;
    if (destroyedReason) destroyedReason->setActive(cause == Cause::CarDestroyed);
    if (escapedReason) escapedReason->setActive(cause == Cause::EnemyEscaped);
    setCoins();
    listener.onError.add(this, &DefeatPanel::OnError);
    listener.onRewardedLoaded.add(this, &DefeatPanel::OnRewardedLoaded);
    listener.onRewardedClosed.add(this, &DefeatPanel::OnRewardedClosed);
    game().system<eng::Ads>().addListener(listener);
    if (doubleCoinButton && (!manager || manager->levelRewardCoin <= 0))
        doubleCoinButton->interactable = false;
}

void DefeatPanel::setCoins() {
    EndPanelParts::showCoins(cointext.get(), manager ? manager->levelRewardCoin : 0);
}

void DefeatPanel::doubleCoin() {
    // The other ad operations come through here as well, so a switched-off button blocks them all,
    // also after the reward has been paid.
    if (doubleCoinButton && !doubleCoinButton->interactable) return;
    parts_.askForAd(game(), adRequested, "defeat");
}

void DefeatPanel::showAd() {
    parts_.showAd(game(), adRequested, "defeat");
}

void DefeatPanel::OnRewardedLoaded(eng::Ads&, const std::string&) {
    // A load that nobody asked for is ignored, so an ad never opens by itself.
    if (adRequested) showAd();
}

void DefeatPanel::OnRewardedClosed(eng::Ads&, const eng::AdReward& reward) {
    parts_.rewardClosed(game(), reward, adRequested, manager.get(), cointext.get(), doubleCoinButton.get(),
                        "defeat");
}

// An error leaves adRequested as it is, so an ad that loads later still answers the same request.
void DefeatPanel::OnError(eng::Ads&, const eng::AdError&) {}

void DefeatPanel::restart() {
    // The button is off without fuel; a key or a second binding must not get round it.
    if (manager && manager->fuelEnded) return;
    parts_.restart(game());
}

void DefeatPanel::goToLevelSelect() {
    parts_.goToLevelSelect(game(), manager.get());
}

}  // namespace rg
