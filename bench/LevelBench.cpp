// One headless frame of the real level scene: the car, the HUD, three scrolling layers with their
// spawners, and the first enemy.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Game.hpp"

namespace {

void BM_LevelFrame(benchmark::State& state) {
    auto data = std::filesystem::temp_directory_path() / "rg-bench-level";
    std::filesystem::create_directories(data);
    eng::GameOptions o;
    o.contentDir = std::filesystem::path(RG_BINARY_DIR) / "content";
    o.dataDir = data;
    eng::Game game(o);
    game.settings().setJson("launch.level", 1);
    game.loadSceneNow("GamePlay");
    for (int i = 0; i < 180; ++i) game.tick(1.0f / 60);  // past the intro
    for (auto _ : state) game.tick(1.0f / 60);
    state.counters["objects"] = double(game.objectCount());
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LevelFrame);

}  // namespace
