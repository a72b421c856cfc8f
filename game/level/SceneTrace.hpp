#pragma once

namespace eng {
class Game;
}

namespace rg {

// The trace's `scene` event (name): every scene controller writes it as it starts, right after it
// has told the shared state, so a run's trace shows the screens the player went through.
void traceSceneStart(eng::Game& game);

}  // namespace rg
