/*
 * Connects the victory panel's buttons and ad events to the shared EndPanelParts, lending it the
 * panel's own fields and the trace name "victory". awake records the win and prepares the display.
 * After that a press goes through doubleCoin, waits in adRequested if no ad is loaded, and ends in
 * OnRewardedClosed.
 */
#include "game/results/VictoryPanel.hpp"

#include "engine/ads/Ads.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/level/GameplayManager.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(VictoryPanel);

void VictoryPanel::fields(eng::Fields& f) {
    f.field("doubleCoinButton", doubleCoinButton).field("cointext", cointext);
    f.op("doubleCoin", &VictoryPanel::doubleCoin)
        .op("requestAd", &VictoryPanel::requestAd)
        .op("restart", &VictoryPanel::restart)
        .op("goToLevelSelect", &VictoryPanel::goToLevelSelect)
        .op("continueLevel", &VictoryPanel::continueLevel);
}

void VictoryPanel::validate(eng::Validation& v) const {
    if (!doubleCoinButton) v.fail("doubleCoinButton", "a reference (it is required)");
    if (!cointext) v.fail("cointext", "a reference (it is required)");
}

// The panel's first activation is the level's win.
void VictoryPanel::awake() {
    // Comes first because setCoins and the button check below both read the level's coins from it.
    manager = EndPanelParts::findManager(game());
    listener.onError.add(this, &VictoryPanel::OnError);
    listener.onRewardedLoaded.add(this, &VictoryPanel::OnRewardedLoaded);
    listener.onRewardedClosed.add(this, &VictoryPanel::OnRewardedClosed);
    // Registered after the handlers are attached, so an event cannot reach a listener that has
    // none yet.
    game().system<eng::Ads>().addListener(listener);
    // Unlocking here keeps the win even if the player leaves by restart or the level select.
    EndPanelParts::unlockNext(game());
    setCoins();
    // Nothing to double on a level that paid nothing.
    if (doubleCoinButton && (!manager || manager->levelRewardCoin <= 0))
        doubleCoinButton->interactable = false;
}

void VictoryPanel::setCoins() {
    EndPanelParts::showCoins(cointext.get(), manager ? manager->levelRewardCoin : 0);
}

void VictoryPanel::doubleCoin() {
    // requestAd also comes through here, so a button switched off by awake or by a paid reward
    // refuses both calls.
    if (doubleCoinButton && !doubleCoinButton->interactable) return;
    parts_.askForAd(game(), adRequested, "victory");
}

void VictoryPanel::showAd() {
    parts_.showAd(game(), adRequested, "victory");
}

void VictoryPanel::OnRewardedLoaded(eng::Ads&, const std::string&) {
    // An ad may load without anyone having asked; only a waiting press shows it.
    if (adRequested) showAd();
}

void VictoryPanel::OnRewardedClosed(eng::Ads&, const eng::AdReward& reward) {
    parts_.rewardClosed(game(), reward, adRequested, manager.get(), cointext.get(), doubleCoinButton.get(),
                        "victory");
}

// An error leaves adRequested as it is, so a press still waiting is served by a later load.
void VictoryPanel::OnError(eng::Ads&, const eng::AdError&) {}

void VictoryPanel::restart() {
    parts_.restart(game());
}

void VictoryPanel::goToLevelSelect() {
    parts_.goToLevelSelect(game(), manager.get());
}

void VictoryPanel::continueLevel() {
    parts_.continueLevel(game(), manager.get());
}

}  // namespace rg
