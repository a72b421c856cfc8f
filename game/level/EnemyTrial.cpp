/*
 * Copies the current level, fills the copy with the enemies a setting names, and gives it to the
 * holder only after the whole list has loaded.
 */
#include "game/level/EnemyTrial.hpp"

#include <exception>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Game.hpp"
#include "engine/core/Template.hpp"
#include "game/data/Level_Data.hpp"
#include "game/data/Level_Holder.hpp"

namespace rg {

void applyEnemyTrial(eng::Game& game) {
    std::string list = game.settings().getString("launch.enemies");
    Level_Holder& holder = Level_Holder::of(game);
    if (list.empty() || !holder.currentLevel) return;
    auto trial = std::make_shared<Level_Data>(*holder.currentLevel);
    trial->Enemies.clear();
    std::istringstream in(list);
    // An empty entry takes no place: "a,,b" puts b second, not third.
    for (std::string path; std::getline(in, path, ',');) {
        if (path.empty()) continue;
        EnemyInLevel enemy;
        try {
            enemy.prefab = game.assets().load<eng::Template>(path);
        } catch (const std::exception& e) {
            game.log().error("launch.enemies: " + path + " does not load (" + e.what() +
                             "); the level keeps its own enemies");
            return;
        }
        // Each place drops what the level's enemy there would have (nothing past its list).
        const auto& own = holder.currentLevel->Enemies;
        // Read before the push, this is the place the new enemy will take. With two enemies of its
        // own and three paths, the level has no drop for i = 2, so the third gets Rewards::None.
        size_t i = trial->Enemies.size();
        enemy.reward = i < own.size() ? own[i].reward : std::vector<Rewards>{Rewards::None};
        trial->Enemies.push_back(std::move(enemy));
    }
    // A list of nothing but commas ends here.
    if (trial->Enemies.empty()) return;
    holder.currentLevel = eng::Asset<Level_Data>(std::move(trial), holder.currentLevel.path());
}

}  // namespace rg
