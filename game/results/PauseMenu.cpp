#include "game/results/PauseMenu.hpp"

#include <string_view>

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/results/EndPanelParts.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(PauseMenu);

void PauseMenu::fields(eng::Fields& f) {
    f.field("perpauseMenu", perpauseMenu).field("enpauseMenu", enpauseMenu);
    f.op("openPauseMenu", &PauseMenu::openPauseMenu)
        .op("continueBtn", &PauseMenu::continueBtn)
        .op("restart", &PauseMenu::restart)
        .op("exitGame", &PauseMenu::exitGame);
}

void PauseMenu::validate(eng::Validation& v) const {
    if (!perpauseMenu) v.fail("perpauseMenu", "a reference (it is required)");
    if (!enpauseMenu) v.fail("enpauseMenu", "a reference (it is required)");
}

GameplayManager* PauseMenu::manager() {
    return EndPanelParts::findManager(game());
}

void PauseMenu::update() {
    GameplayManager* level = manager();
    if (!level) return;
    // The player looked away (another window, the phone's home button): stop the level for them.
    eng::Input& input = game().system<eng::Input>();
    if (input.focusLost()) open("focus");
    // A pad pulled out mid-level leaves the player without controls, as on a console.
    if (input.padRemoved()) open("pad");
    using eng::Key;
    using P = eng::PadButton;
    bool toggle = input.getKeyDown(Key::Escape) || input.getKeyDown(Key::P) || input.getPadDown(P::Start);
    if (toggle && !isPaused()) {
        open("key");
    } else if (isPaused() && !leaving_ && (toggle || input.getPadDown(P::B))) {
        // Back on the pause menu is continue. The press is the menu's: B also drops a turret, and
        // the level runs again in this very frame.
        for (Key k : {Key::Escape, Key::P}) input.consumeKey(k);
        for (P b : {P::Start, P::B}) input.consumePad(b);
        playButtonSound(game());
        resume("key");
    }
    // An end decided in the frame the pause came (the enemy already out of reach) plays out: the
    // menu would otherwise hold a level that can only end.
    if (isPaused() && level->endStarted()) resume("end");
}

void PauseMenu::openPauseMenu() {
    open("button");
}

void PauseMenu::open(const char* cause) {
    GameplayManager* level = manager();
    // Continue would set the time running under the end panel, and restart would replay a level
    // whose defeat may have spent the last fuel.
    if (!level || level->endStarted() || isPaused() || leaving_) return;
    if (std::string_view(cause) == "button") playButtonSound(game());
    game().time().timeScale = 0;
    AudioManager::hush(game());
    level->paused = true;
    shown_ = Level_Holder::of(game()).ispersian ? perpauseMenu : enpauseMenu;
    if (shown_) shown_->setActive(true);
    game().traceEvent("pause", {{"action", "open"}, {"cause", cause}});
}

void PauseMenu::continueBtn() {
    if (!isPaused() || leaving_) return;
    playButtonSound(game());
    resume("button");
}

void PauseMenu::resume(const char* cause) {
    game().time().timeScale = 1;
    AudioManager::unhush(game());
    if (shown_) shown_->setActive(false);
    shown_ = nullptr;
    if (GameplayManager* level = manager()) level->paused = false;
    game().traceEvent("pause", {{"action", "continue"}, {"cause", cause}});
}

void PauseMenu::restart() {
    GameplayManager* level = manager();
    if (!isPaused() || leaving_ || (level && level->endStarted())) return;
    playButtonSound(game());
    leaving_ = true;
    game().traceEvent("pause", {{"action", "restart"}, {"cause", "button"}});
    // Not a defeat: nothing is saved, and the level starts again with the time running.
    game().loadScene("GamePlay");
}

void PauseMenu::exitGame() {
    GameplayManager* level = manager();
    if (!isPaused() || leaving_ || (level && level->endStarted())) return;
    playButtonSound(game());
    leaving_ = true;
    game().time().timeScale = 1;
    game().traceEvent("pause", {{"action", "exit"}, {"cause", "button"}});
    game().loadScene("FirstScene");
}

}  // namespace rg
