/*
 * Records the active scene's name, but only while tracing is enabled.
 */
#include "game/level/SceneTrace.hpp"

#include "engine/core/Game.hpp"

namespace rg {

void traceSceneStart(eng::Game& game) {
    if (game.trace().enabled()) game.traceEvent("scene", {{"name", game.activeSceneName()}});
}

}  // namespace rg
