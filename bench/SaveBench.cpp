// Saving and loading the car record: the whole path a garage purchase takes (encode, temporary
// file, write, fsync, rename, directory fsync, then read and decode), and the codec alone.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "engine/core/Log.hpp"
#include "game/data/SaveCodec.hpp"
#include "game/data/SaveSystem.hpp"

namespace {

rg::PlayerCarData car() {
    return {3,
            {5, 0, 2, 1, 0, 4, 3},
            {false, true, false, false, true, false, true},
            {true, true, false, true, false, false, true}};
}

void BM_SaveLoadCar(benchmark::State& state) {
    // Beside the build, so the fsyncs reach the same disk the game's saves would.
    const auto dir = std::filesystem::path(RG_BINARY_DIR) / ("bench-saves-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    eng::Log log;
    const rg::SaveSystem::Dir d{dir, nullptr, &log};
    const auto record = car();
    for (auto _ : state) {
        if (!rg::SaveSystem::saveCar(d, record)) state.SkipWithError("save failed");
        auto back = rg::SaveSystem::loadCar(d);
        if (!back) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(back);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveLoadCar)->Unit(benchmark::kMicrosecond);

void BM_EncodeDecodeCar(benchmark::State& state) {
    const auto record = car();
    std::string error;
    for (auto _ : state) {
        auto bytes = rg::SaveCodec::encode(record);
        auto back = rg::SaveCodec::decode<rg::PlayerCarData>(bytes, error);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_EncodeDecodeCar);

}  // namespace
