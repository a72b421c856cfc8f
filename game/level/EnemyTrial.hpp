#pragma once
namespace eng {
class Game;
}

namespace rg {

// A designer's trial: the setting "launch.enemies" (template paths, comma-separated, such as
// templates/bosses/WarRig.json) replaces the current level's enemy list for this run, keeping its
// number, coins and each place's drops. A path that does not load is reported and the level keeps
// its own enemies. Without the setting nothing changes.
void applyEnemyTrial(eng::Game& game);

}  // namespace rg
