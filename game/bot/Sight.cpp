/*
 * Answers from a widget's live state whether it shows, whether its Button takes presses, and where
 * its centre lies on screen.
 */
#include "game/bot/Sight.hpp"

#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiSystem.hpp"

namespace rg {

bool shown(const eng::Ref<eng::GameObject>& o) {
    return o && o->activeInHierarchy();
}

// A widget without a Button is not pressable, even while shown.
bool pressable(const eng::Ref<eng::GameObject>& o) {
    if (!shown(o)) return false;
    auto* b = o->getComponent<eng::Button>();
    return b && b->interactable;
}

eng::Vec2 centreOf(eng::Game& game, const eng::GameObject& widget) {
    return game.system<eng::UiSystem>().screenRectOf(widget).center();
}

}  // namespace rg
