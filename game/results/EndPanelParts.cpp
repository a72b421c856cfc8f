/*
 * Pays the doubled reward, unlocks the next level and leaves the level on behalf of both end
 * panels. A request sets the caller's adRequested, showAd trades it for adShown_ once an ad is
 * loaded, and rewardClosed acts only while adShown_ is set, so one showing pays at most once. The
 * three exits go through leave, which sets leaving_; after that, further exits and ad requests
 * return at once.
 */
#include "game/results/EndPanelParts.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/ads/Ads.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/data/Level_Data.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/SaveSystem.hpp"
#include "game/level/GameplayManager.hpp"

namespace rg {

void playButtonSound(eng::Game& game) {
    if (auto* o = game.findWithTag("AudioManager"))
        if (auto* sounds = o->getComponent<AudioManager>()) sounds->playClip("Button");
}

void EndPanelParts::showCoins(eng::Text* text, int coins) {
    if (text) text->text = "+ " + std::to_string(coins);
}

GameplayManager* EndPanelParts::findManager(eng::Game& game) {
    eng::GameObject* o = game.findWithTag("GameController");
    return o ? o->getComponent<GameplayManager>() : nullptr;
}

namespace {

// As the garage's fuel ad does: the placement is named by the screen that asked.
void traceAd(eng::Game& game, const char* panel, const char* result, int coins = -1) {
    if (!game.trace().enabled()) return;
    // The default of -1 means there is no amount to report; a count of 0 is still written.
    if (coins < 0)
        game.traceEvent("ad", {{"placement", panel}, {"result", result}});
    else
        game.traceEvent("ad", {{"placement", panel}, {"result", result}, {"coins", coins}});
}

}  // namespace

void EndPanelParts::askForAd(eng::Game& game, bool& adRequested, const char* panel) {
    if (leaving_) return;
    adRequested = true;
    traceAd(game, panel, "requested");
    showAd(game, adRequested, panel);
}

void EndPanelParts::showAd(eng::Game& game, bool& adRequested, const char* panel) {
    eng::Ads& ads = game.system<eng::Ads>();
    const std::string placement = ads.rewardedPlacement();
    // An ad that is not loaded leaves adRequested set, so the panel's loaded handler can try again
    // later.
    if (!adRequested || leaving_ || !ads.isLoaded(placement)) return;
    ads.show(placement);
    adRequested = false;
    adShown_ = true;
    traceAd(game, panel, "shown");
}

void EndPanelParts::rewardClosed(eng::Game& game, const eng::AdReward& reward, bool& adRequested,
                                 GameplayManager* manager, eng::Text* cointext, eng::Button* doubleCoinButton,
                                 const char* panel) {
    // An ad this panel did not show is someone else's reward.
    if (!adShown_) return;
    // Cleared before the reward is looked at, so an ad closed early also ends this showing and a
    // second close event pays nothing.
    adShown_ = false;
    int coins = manager ? manager->levelRewardCoin : 0;
    if (!reward.rewarded) return traceAd(game, panel, "notRewarded");  // the button stays usable
    traceAd(game, panel, "rewarded", coins);
    // Doubled in 64 bits, because 1,500,000,000 coins give 3,000,000,000, which an int32 cannot
    // hold; the text then stops at 2,147,483,647.
    int64_t twice = int64_t(coins) * 2;
    showCoins(cointext, int(std::clamp<int64_t>(twice, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max())));
    PlayerCashData cash = SaveSystem::loadCashOrFirstRun(game);
    // Only the extra share is added here: for 120 coins the text shows 240 while the record grows
    // by 120. The sum is capped at the int32 maximum instead of wrapping.
    cash.Coins = int32_t(std::min<int64_t>(int64_t(cash.Coins) + coins, std::numeric_limits<int32_t>::max()));
    SaveSystem::Together together(game);  // counted once storage has it (a browser)
    SaveSystem::saveCash(game, cash);
    if (doubleCoinButton) doubleCoinButton->interactable = false;
    // A press while the ad was up may have set the request again; left set, it would let the next
    // loaded ad show by itself.
    adRequested = false;
}

bool EndPanelParts::unlockNext(eng::Game& game) {
    const auto& level = Level_Holder::of(game).currentLevel;
    if (!level) return false;
    PlayerProgressData progress = SaveSystem::loadProgressOrFirstRun(game);
    // With progress at 5, winning level 5 saves 6; a second call for level 5 finds 6 and changes
    // nothing. That lets both the panel's set-up and continueLevel call this for the same win.
    if (progress.level != level->id) return false;  // an older level: nothing changes
    progress.level += 1;
    SaveSystem::saveProgress(game, progress);
    game.traceEvent("unlock", {{"level", progress.level}});
    return true;
}

void EndPanelParts::leave(eng::Game& game, GameplayManager* manager, const char* scene, bool showLoading) {
    leaving_ = true;
    if (showLoading && manager && manager->loadingScreen) manager->loadingScreen->setActive(true);
    game.loadScene(scene);
}

void EndPanelParts::restart(eng::Game& game) {
    if (leaving_) return;
    playButtonSound(game);
    // The level controller sets the time scale back to 1 when the level starts again.
    leave(game, nullptr, "GamePlay", false);
}

void EndPanelParts::goToLevelSelect(eng::Game& game, GameplayManager* manager) {
    if (leaving_) return;
    playButtonSound(game);
    game.time().timeScale = 1;
    leave(game, manager, "FirstScene", true);
}

void EndPanelParts::continueLevel(eng::Game& game, GameplayManager* manager) {
    if (leaving_) return;
    game.time().timeScale = 1;
    playButtonSound(game);
    Level_Holder& holder = Level_Holder::of(game);
    // Has to run before setCurrentLevel below, since it compares the saved progress with the level
    // just won.
    unlockNext(game);  // normally the panel's set-up has done it already
    // No current level gives 0, which the check below sends to the level pages. An id that passes
    // the check is below levels.size(), so it is also a valid index.
    int id = holder.currentLevel ? holder.currentLevel->id : 0;
    // There is no level after the last: back to the level pages.
    if (id >= int(holder.levels.size()) || id >= 90 || id < 1) {
        leave(game, manager, "FirstScene", true);
        return;
    }
    holder.setCurrentLevel(id);  // index id is the level after level id
    leave(game, manager, "PrepairingPage", true);
}

}  // namespace rg
