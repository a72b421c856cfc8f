// The start of a headless run on the real content: a world made, its first scene loaded as the
// game starts it, and its first frame ticked (what `roadgun --headless --frames 1` does, less the
// process's own start).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Game.hpp"
#include "engine/render/Renderer.hpp"
#include "game/data/GameScenes.hpp"
#include "game/data/SaveNotice.hpp"

namespace {

// drawn: the first frame is drawn too, on SDL's software renderer at 1080p (the title's pictures
// rasterised, as a window's first frame does before its GPU work).
void startToFirstFrame(benchmark::State& state, bool drawn) {
    const auto data =
        std::filesystem::temp_directory_path() / (drawn ? "rg-bench-start-drawn" : "rg-bench-start");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        state.ResumeTiming();
        eng::GameOptions o;
        o.contentDir = std::filesystem::path(RG_BINARY_DIR) / "content";
        o.dataDir = data;
        o.headless = true;
        eng::Game game(o);
        if (drawn && !game.system<eng::Renderer>().useOffscreen(1920, 1080)) {
            state.SkipWithError("no offscreen renderer");
            break;
        }
        game.settings().loadFile(o.contentDir / "settings.json");
        auto build = game.assets().load<eng::BuildList>("build.json");
        rg::GameScenes::check(*build, "build.json");
        game.assets().load<eng::Template>(rg::SaveNotice::kTemplate);
        game.loadSceneNow(build->scenes.front());
        game.tick(1.0f / 60);
        benchmark::DoNotOptimize(game.objectCount());
    }
    std::filesystem::remove_all(data);
}
void BM_StartToFirstFrame(benchmark::State& state) {
    startToFirstFrame(state, false);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_StartToFirstDrawnFrame(benchmark::State& state) {
    startToFirstFrame(state, true);
}
BENCHMARK(BM_StartToFirstDrawnFrame)->Unit(benchmark::kMillisecond);

}  // namespace
