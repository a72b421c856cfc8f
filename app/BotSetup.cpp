// --autoplay's bot, set up from the command line and the bot.* settings.
#include "app/BotSetup.hpp"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Game.hpp"
#include "game/bot/AutoPlayer.hpp"

namespace app {

int setUpBot(eng::Game& game, const AppOptions& o, const std::string& scene,
             const std::filesystem::path& dataDir) {
    auto& bot = game.system<rg::AutoPlayer>();
    if (!o.autoplay) return 0;
    // --scene GamePlay plays one level; anywhere else (or with --levels) the bot plays the game on.
    if (scene == "GamePlay" && !o.levels) {
        bot.enable();
        return 0;
    }
    bot.enableCampaign(o.levels.value_or(0), game.settings().get<bool>("bot.ads", false),
                       game.settings().get<int>("bot.lastLevel", 0));
    bot.giveUpAfter(game.settings().get<int>("bot.giveUpAfter", 0));
    bot.skill(float(game.settings().get<double>("bot.skill", 1.0)));
    bot.buysAbilities(game.settings().get<bool>("bot.buysAbilities", true));
    if (rg::BotHabit habit; rg::habitNamed(game.settings().getString("bot.habit", "thrifty"), habit))
        bot.habit(habit);
    else {
        std::fprintf(stderr, "roadgun: bot.habit is thrifty or stocker, not \"%s\"\n",
                     game.settings().getString("bot.habit").c_str());
        return 2;
    }
    // A checkpoint after a level, for the balance tools: <data-dir>/checkpoint.json, and the
    // campaign stops there; bot.resume carries one on (its saves already in the data dir).
    if (int after = game.settings().get<int>("bot.checkpointAfter", 0); after > 0)
        bot.checkpointAfter(after, (dataDir / "checkpoint.json").string());
    // Checkpoints on the way (bot.checkpointsAt=59,88): <data-dir>/after59/... as it plays on.
    if (std::string at = game.settings().getString("bot.checkpointsAt"); !at.empty()) {
        std::vector<int> levels;
        for (size_t from = 0; from <= at.size();) {
            size_t end = std::min(at.find(',', from), at.size());
            long long level = 0;
            if (!app::number(at.substr(from, end - from), level) || level < 1 || level >= 90) {
                std::fprintf(stderr, "roadgun: bot.checkpointsAt takes levels from 1 to 89: %s\n",
                             at.c_str());
                return 2;
            }
            levels.push_back(int(level));
            from = end + 1;
        }
        bot.checkpointsOnTheWay(levels, dataDir.string());
    }
    if (std::string resume = game.settings().getString("bot.resume"), error;
        !resume.empty() && !bot.resumeFrom(resume, error)) {
        std::fprintf(stderr, "roadgun: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace app
