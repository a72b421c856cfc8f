// roadgun: the game, its headless runner and its maintenance subcommands.
#include <SDL_main.h>  // on Android, renames main to the SDL_main that SDL's activity calls
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.hpp"
#include "app/Commands.hpp"
#include "app/FrameLoop.hpp"
#include "app/Paths.hpp"
#include "app/Presentation.hpp"
#include "engine/content/ContentLoader.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Game.hpp"
#include "game/data/Catalogue.hpp"
#include "game/data/GameScenes.hpp"
#include "game/data/SaveNotice.hpp"
#include "game/level/AutoPlayer.hpp"

namespace {

// Settings the game reads to know how it was launched.
void applyLaunchSettings(eng::Settings& settings, const app::AppOptions& o) {
    for (auto& [key, value] : o.sets) settings.set(key, value);
    if (o.level) settings.setJson("launch.level", *o.level);
    settings.setJson("launch.autoplay", o.autoplay);
    settings.setJson("launch.headless", o.headless);
}

// The process's resident memory in kB (0 where /proc is not there), for the campaign's memory line.
long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::string startScene(eng::Game& game, const app::AppOptions& o) {
    if (!o.scene.empty()) return o.scene;
    std::string fromSettings = game.settings().getString("startScene");
    if (!fromSettings.empty()) return fromSettings;
    auto build = game.assets().load<eng::BuildList>("build.json");
    if (build->scenes.empty()) throw eng::ContentError("build.json: lists no scenes");
    return build->scenes.front();
}

int runGame(const app::AppOptions& o) {
    eng::GameOptions go;
    go.contentDir = app::contentDirectory();
    go.headless = o.headless;
    go.seed = o.seed.value_or(1);
    go.dataDir = app::dataDirectory(o.dataDir);
    std::optional<uint64_t> replaySeed;
    std::string error;
    if (!app::Presentation::replaySeed(o, replaySeed, error)) {
        std::fprintf(stderr, "roadgun: %s\n", error.c_str());
        return 1;
    }
    if (replaySeed) go.seed = *replaySeed;
    // The world and its presentation outlive this function in a browser, whose page runs the frames.
    auto gameOwner = std::make_shared<eng::Game>(go);
    eng::Game& game = *gameOwner;
    game.log().setDebugEnabled(o.verbose);
    if (!o.traceFile.empty() && !game.trace().open(o.traceFile, error)) {
        std::fprintf(stderr, "roadgun: %s\n", error.c_str());
        return 1;
    }

    try {
        game.settings().loadFile(go.contentDir / "settings.json");
        applyLaunchSettings(game.settings(), o);
        eng::ContentLoader::preloadAll(game.assets());
        rg::GameScenes::check(*game.assets().load<eng::BuildList>("build.json"), "build.json");
        // The catalogue and the save notice are reached through code, not through a scene: check them
        // before playing too.
        game.assets().load<rg::Catalogue>(rg::Catalogue::kPath);
        game.assets().load<eng::Template>(rg::SaveNotice::kTemplate);
        std::string scene = startScene(game, o);
        if (game.buildIndexOf(scene) < 0) {
            std::fprintf(stderr, "roadgun: there is no scene named \"%s\" in build.json\n", scene.c_str());
            return 2;
        }
        auto presentationOwner = std::make_shared<app::Presentation>(game, o, go.seed);
        app::Presentation& presentation = *presentationOwner;
        if (!presentation.open(error)) {
            std::fprintf(stderr, "roadgun: %s\n", error.c_str());
            return 1;
        }
        // A player hears the game; headless runs and tests keep the silent clock.
        if (!o.headless) game.system<eng::Audio>().useDevice(true);
        // --scene GamePlay plays one level; anywhere else (or with --levels) the bot plays the game on.
        auto& bot = game.system<rg::AutoPlayer>();
        if (o.autoplay && scene == "GamePlay" && !o.levels) bot.enable();
        else if (o.autoplay) {
            bot.enableCampaign(o.levels.value_or(0), game.settings().get<bool>("bot.ads", false),
                               game.settings().get<int>("bot.lastLevel", 0));
            bot.giveUpAfter(game.settings().get<int>("bot.giveUpAfter", 0));
            bot.skill(float(game.settings().get<double>("bot.skill", 1.0)));
            // A checkpoint after a level, for the balance tools: <data-dir>/checkpoint.json, and the
            // campaign stops there; bot.resume carries one on (its saves already in the data dir).
            if (int after = game.settings().get<int>("bot.checkpointAfter", 0); after > 0)
                bot.checkpointAfter(after, (go.dataDir / "checkpoint.json").string());
            if (std::string resume = game.settings().getString("bot.resume");
                !resume.empty() && !bot.resumeFrom(resume, error)) {
                std::fprintf(stderr, "roadgun: %s\n", error.c_str());
                return 1;
            }
        }
        game.loadSceneNow(scene);
        presentation.capture();

        std::optional<long> frames = o.frames ? o.frames : presentation.replayFrames();
        rg::AutoPlayer* player = &bot;
        // One frame; false once the run is over.
        auto frame = [gameOwner, presentationOwner, player, frames, verbose = o.verbose, done = 0L,
                      printed = size_t(0)]() mutable {
            eng::Game& game = *gameOwner;
            app::Presentation& presentation = *presentationOwner;
            auto& bot = *player;
            if (game.quitRequested() || (frames && done >= *frames) || !presentation.beginFrame()) return false;
            game.tick(presentation.frameTime());
            ++done;
            presentation.endFrame();
            // The campaign's result lines, printed as each level ends.
            for (; bot.campaign() && printed < bot.resultLines().size(); ++printed) {
                std::printf("%s\n", bot.resultLines()[printed].c_str()), std::fflush(stdout);
                // What a long run holds after each attempt: it must stay flat (tools/memory_curve.py).
                if (verbose)
                    game.log().debug("memory attempt=" + std::to_string(printed + 1) +
                                     " rss_kb=" + std::to_string(residentKilobytes()));
            }
            return true;
        };
        // After the last frame: the run's summary and its exit code.
        auto finish = [gameOwner, presentationOwner, player, headless = o.headless]() {
            eng::Game& game = *gameOwner;
            auto& bot = *player;
            bool presentedOk = presentationOwner->finish();
            game.quit();
            if (headless)
                std::printf("frames=%llu scene=%s objects=%zu\n", (unsigned long long)game.time().frameCount,
                            game.activeSceneName().c_str(), game.objectCount());
            if (bot.campaign()) {
                if (!bot.stopReason().empty()) std::fprintf(stderr, "roadgun: the bot stopped: %s\n", bot.stopReason().c_str());
                std::printf("%s\n", bot.campaignLine().c_str());
            } else if (bot.finished()) {
                std::printf("%s\n", bot.resultLine().c_str());
            }
            return game.exitCode() != 0 ? game.exitCode() : (presentedOk ? 0 : 1);
        };
        return app::runFrames(frame, finish, o.headless);
    } catch (const eng::ContentError& e) {
        std::fprintf(stderr, "roadgun: content error: %s\n", e.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && !args[0].empty() && args[0][0] != '-') {
        const app::CommandInfo* command = app::findCommand(args[0]);
        if (!command) {
            std::fprintf(stderr, "roadgun: unknown command \"%s\"\n\n%s", args[0].c_str(), app::usage().c_str());
            return 2;
        }
        return command->run(std::vector<std::string>(args.begin() + 1, args.end()));
    }
    app::AppOptions options;
    std::string error;
    if (!app::parseOptions(args, options, error)) {
        std::fprintf(stderr, "roadgun: %s\n\n%s", error.c_str(), app::usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    return runGame(options);
}
