// roadgun: the game, its headless runner and its maintenance subcommands.
#include <SDL2/SDL.h>
#include <SDL_main.h>  // on Android, renames main to the SDL_main that SDL's activity calls
#include <SDL_messagebox.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.hpp"
#include "app/BotSetup.hpp"
#include "app/Commands.hpp"
#include "app/FrameLoop.hpp"
#include "app/Paths.hpp"
#include "app/Presentation.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Game.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/WindowState.hpp"
#include "game/bot/AutoPlayer.hpp"
#include "game/data/Catalogue.hpp"
#include "game/data/DataDirLock.hpp"
#include "game/data/GameScenes.hpp"
#include "game/data/SaveNotice.hpp"
#include "game/data/SaveSystem.hpp"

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

// When main began, for --frame-stats' since_start_ms (the loader's work before it is not counted).
Uint64 processStart = 0;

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
    // One game per data directory, from before anything there is read to the end of the run.
    auto lock = std::make_shared<rg::DataDirLock>(rg::DataDirLock::take(go.dataDir));
    if (lock->state() == rg::DataDirLock::State::InUse) {
        const std::string line = "another Roadgun is using the data directory " + go.dataDir.string() +
                                 "; close it first (nothing was changed)";
        std::fprintf(stderr, "roadgun: %s\n", line.c_str());
        if (!o.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Roadgun", line.c_str(), nullptr);
        return 1;
    }
    // The world and its presentation outlive this function in a browser, whose page runs the frames.
    auto gameOwner = std::make_shared<eng::Game>(go);
    eng::Game& game = *gameOwner;
    game.log().setDebugEnabled(o.verbose);
    if (lock->state() == rg::DataDirLock::State::Held)
        rg::SaveSystem::removeLeftovers(rg::SaveSystem::in(game), {eng::WindowState::kFileName});
    else {
        game.log().debug("the data directory " + go.dataDir.string() + " cannot be locked (" +
                         lock->reason() + ")");
        rg::SaveSystem::readEveryTime(game);  // another game may be writing it
    }
    if (!o.traceFile.empty() && !game.trace().open(o.traceFile, error)) {
        std::fprintf(stderr, "roadgun: %s\n", error.c_str());
        return 1;
    }
    // The files written later, tried now: a path that cannot be written is said before the run,
    // not after it.
    if (!o.recordFile.empty() && !eng::fs::checkWritable(o.recordFile, error)) {
        std::fprintf(stderr, "roadgun: cannot write the recording %s: %s\n", o.recordFile.c_str(),
                     error.c_str());
        return 1;
    }
    for (auto& [frame, file] : o.screenshots)
        if (!eng::fs::checkWritable(file, error)) {
            std::fprintf(stderr, "roadgun: cannot write the screenshot %s: %s\n", file.c_str(),
                         error.c_str());
            return 1;
        }

    try {
        game.settings().loadFile(go.contentDir / "settings.json");
        applyLaunchSettings(game.settings(), o);
        // Only what this start shows is loaded now; a later scene loads (and is checked) as it is
        // entered, and a content error there ends the run below, naming the file.
        rg::GameScenes::check(*game.assets().load<eng::BuildList>("build.json"), "build.json");
        // The save notice is reached through code, not through a scene, and may be needed before
        // any scene loads it: check it before playing. (The catalogue, and with it every level's
        // enemies, loads where a level or the bot first asks for it.)
        game.assets().load<eng::Template>(rg::SaveNotice::kTemplate);
        std::string scene = startScene(game, o);
        if (game.buildIndexOf(scene) < 0) {
            std::fprintf(stderr, "roadgun: there is no scene named \"%s\" in build.json\n", scene.c_str());
            return 2;
        }
        // A level played straight away reads its level from the catalogue, and its enemies and
        // cars (which a campaign loads as each level begins): part of this start, not of its
        // first frame.
        if (scene == rg::GameScenes::kLevel) {
            auto catalogue = game.assets().load<rg::Catalogue>(rg::Catalogue::kPath);
            for (const auto& car : catalogue->cars) car->GamePrefab.get();
            const int count = int(catalogue->levels.size());
            if (int level = game.settings().get<int>("launch.level", 1); count > 0)
                for (const auto& enemy :
                     catalogue->levels[size_t(level >= 1 && level <= count ? level - 1 : 0)]->Enemies)
                    enemy.prefab.get();
        }
        auto presentationOwner = std::make_shared<app::Presentation>(game, o, go.seed);
        app::Presentation& presentation = *presentationOwner;
        if (!presentation.open(error)) {
            std::fprintf(stderr, "roadgun: %s\n", error.c_str());
            return 1;
        }
        // A player hears the game; headless runs and tests keep the silent clock.
        if (!o.headless) game.system<eng::Audio>().useDevice(true);
        if (int status = app::setUpBot(game, o, scene, go.dataDir); status != 0) return status;
        auto& bot = game.system<rg::AutoPlayer>();
        std::optional<long> frames = o.frames ? o.frames : presentation.replayFrames();
        for (auto& [shot, file] : o.screenshots)
            if (frames && shot > *frames) {
                std::fprintf(stderr, "roadgun: --screenshot %ld:%s is past the replay's last frame, %ld\n",
                             shot, file.c_str(), *frames);
                return 2;
            }
        game.loadSceneNow(scene);
        presentation.capture();

        // --frame-stats: what each drawn frame cost the main thread before its present.
        std::shared_ptr<std::FILE> stats;
        if (!o.frameStatsFile.empty()) {
            stats.reset(std::fopen(o.frameStatsFile.c_str(), "w"), [](std::FILE*) {});
            if (!stats.get()) {
                std::fprintf(stderr, "roadgun: %s: cannot be written: %s\n", o.frameStatsFile.c_str(),
                             std::strerror(errno));
                return 1;
            }
            std::fprintf(
                stats.get(),
                "frame,scene,game_ms,quads,culled,draw_calls,texture_switches,rasterised,scaled,texts,"
                "textures,texture_bytes,since_start_ms\n");
        }
        std::string statsFile = o.frameStatsFile;

        rg::AutoPlayer* player = &bot;
        // A failed trace is said once; a window plays on, a headless run (made for its files) ends.
        auto traceSaid = std::make_shared<bool>(false);
        // One frame; false once the run is over.
        auto frame = [gameOwner, presentationOwner, lock, player, frames, traceSaid, stats,
                      headless = o.headless, verbose = o.verbose, done = 0L, printed = size_t(0)]() mutable {
            eng::Game& game = *gameOwner;
            app::Presentation& presentation = *presentationOwner;
            auto& bot = *player;
            Uint64 start = SDL_GetPerformanceCounter();
            if (game.quitRequested() || (frames && done >= *frames) || !presentation.beginFrame())
                return false;
            auto& renderer = game.system<eng::Renderer>();
            // Headless, the tick draws (--draw); in a window the frame's end draws what changed.
            bool drawn = renderer.hasTarget() && renderer.drawing();
            game.tick(presentation.frameTime());
            ++done;
            Uint64 ready = SDL_GetPerformanceCounter();
            presentation.endFrame();
            if (!headless && presentation.presentedLastFrame()) {
                drawn = true;
                ready = presentation.lastPresentStart();  // SDL's present left out
            }
            if (stats && drawn) {
                const double tick = double(SDL_GetPerformanceFrequency()) / 1000.0;
                const auto& f = renderer.frameStats();
                std::fprintf(stats.get(), "%llu,%s,%.3f,%d,%d,%d,%d,%d,%d,%d,%zu,%zu,%.3f\n",
                             (unsigned long long)game.time().frameCount, game.activeSceneName().c_str(),
                             double(ready - start) / tick, f.quads, f.culled, f.drawCalls, f.textureSwitches,
                             f.rasterised, f.scaled, f.texts, f.textures, f.textureBytes,
                             double(ready - processStart) / tick);
            }
            if (game.trace().failed() && !*traceSaid) {
                std::fprintf(stderr, "roadgun: %s\n", game.trace().error().c_str());
                *traceSaid = true;
            }
            if (headless && (*traceSaid || !presentation.ok())) return false;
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
        auto finish = [gameOwner, presentationOwner, lock, player, traceSaid, stats, statsFile,
                       headless = o.headless]() {
            eng::Game& game = *gameOwner;
            auto& bot = *player;
            bool presentedOk = presentationOwner->finish(!*traceSaid);
            if (stats && std::fclose(stats.get()) != 0) {
                std::fprintf(stderr, "roadgun: %s: cannot be written: %s\n", statsFile.c_str(),
                             std::strerror(errno));
                presentedOk = false;
            }
            game.quit();
            if (!game.trace().close()) {
                if (!*traceSaid) std::fprintf(stderr, "roadgun: %s\n", game.trace().error().c_str());
                presentedOk = false;
            }
            if (headless)
                std::printf("frames=%llu scene=%s objects=%zu\n", (unsigned long long)game.time().frameCount,
                            game.activeSceneName().c_str(), game.objectCount());
            if (bot.campaign()) {
                if (!bot.stopReason().empty())
                    std::fprintf(stderr, "roadgun: the bot stopped: %s\n", bot.stopReason().c_str());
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

// What went to standard output (result lines, a report, a dump) must have got there: a full disk
// or a closed pipe is an exit code, not a silent short file.
int checkedStdout(int status) {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    if (status == 0)
        std::fprintf(stderr, "roadgun: cannot write to standard output: %s\n",
                     errno ? std::strerror(errno) : "a write failed");
    return status == 0 ? 1 : status;
}

}  // namespace

int main(int argc, char** argv) {
    processStart = SDL_GetPerformanceCounter();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && !args[0].empty() && args[0][0] != '-') {
        const app::CommandInfo* command = app::findCommand(args[0]);
        if (!command) {
            std::fprintf(stderr, "roadgun: unknown command \"%s\"\n\n%s", args[0].c_str(),
                         app::usage().c_str());
            return 2;
        }
        return checkedStdout(command->run(std::vector<std::string>(args.begin() + 1, args.end())));
    }
    app::AppOptions options;
    std::string error;
    if (!app::parseOptions(args, options, error)) {
        std::fprintf(stderr, "roadgun: %s\n\n%s", error.c_str(), app::usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::usage().c_str(), stdout);
        return checkedStdout(0);
    }
    return checkedStdout(runGame(options));
}
