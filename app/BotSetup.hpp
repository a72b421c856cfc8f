#pragma once
#include <filesystem>
#include <string>

#include "app/AppOptions.hpp"

namespace eng {
class Game;
}

namespace app {

// --autoplay: the bot plays the one level of --scene GamePlay, or the game on from anywhere else
// (or with --levels), set up from the bot.* settings (ads, lastLevel, giveUpAfter, skill, habit,
// buysAbilities, checkpointAfter, checkpointsAt, resume), its checkpoints in `dataDir`. Returns 0,
// or the exit status after saying on standard error what is wrong (2: a setting, 1: a checkpoint
// that cannot be read).
int setUpBot(eng::Game& game, const AppOptions& o, const std::string& scene,
             const std::filesystem::path& dataDir);

}  // namespace app
