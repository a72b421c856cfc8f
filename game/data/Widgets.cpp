/*
 * Looks up a widget by path and turns a failed lookup into an exception, so callers get a
 * reference and need no null check.
 */
#include "game/data/Widgets.hpp"

#include <string>

#include "engine/core/Game.hpp"

namespace rg {

eng::GameObject& widget(eng::Game& game, const char* path) {
    if (eng::GameObject* found = game.find(path)) return *found;
    const std::string scene = game.activeSceneName();
    throw WidgetMissing("no widget " + std::string(path) + " in scene " + (scene.empty() ? "(none)" : scene));
}

}  // namespace rg
