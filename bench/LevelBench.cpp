// Frames of the real level scene, headless: a steady cruise and a busy fight, and the HUD's layout
// queries that input and physics make every frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Allocations.hpp"
#include "engine/core/Game.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/bot/AutoPlayer.hpp"
#include "game/data/Catalogue.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/SaveSystem.hpp"
#include "game/level/GameplayManager.hpp"

namespace {

struct BenchWorld {
    std::filesystem::path data;
    std::unique_ptr<eng::Game> game;
    explicit BenchWorld(const char* name) : data(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        eng::GameOptions o;
        o.contentDir = std::filesystem::path(RG_BINARY_DIR) / "content";
        o.dataDir = data;
        o.seed = 3;
        game = std::make_unique<eng::Game>(o);
    }
    ~BenchWorld() {
        game.reset();
        std::filesystem::remove_all(data);
    }
    rg::GameplayManager& level() {
        return *game->findWithTag("GameController")->getComponent<rg::GameplayManager>();
    }
};

// Level 1 cruising after the car's intro: the scenery, the HUD, the first enemy on its way.
void BM_LevelFrame(benchmark::State& state) {
    BenchWorld w("rg-bench-level");
    w.game->settings().setJson("launch.level", 1);
    w.game->loadSceneNow("GamePlay");
    for (int i = 0; i < 180; ++i) w.game->tick(1.0f / 60);
    LoopAllocations allocations(state);
    for (auto _ : state) {
        allocations.iteration();
        w.game->tick(1.0f / 60);
    }
    allocations.report(state, "allocs/frame");
    state.counters["objects"] = double(w.game->objectCount());
}
BENCHMARK(BM_LevelFrame);

// Level 90 in mid-fight, played by the bot: the enemy held in range and its gunners firing, the
// car's gun firing (harmlessly, so the fight goes on), flashbangs thrown, the car kept alive.
void BM_LevelFrameCombat(benchmark::State& state) {
    BenchWorld w("rg-bench-combat");
    eng::Game& g = *w.game;
    g.settings().setJson("launch.level", 90);
    rg::Level_Holder::checkFirstPlay(rg::SaveSystem::in(g));
    rg::SaveSystem::saveAbilitys(g, {0, 0, 99, 0, 0, 0});
    auto catalogue = g.assets().load<rg::Catalogue>(rg::Catalogue::kPath);
    rg::Gun_Data gun = *catalogue->weapons[4];
    gun.baseDamage = 0;
    rg::Level_Holder::of(g).setCurrentWeapon(gun);
    rg::Level_Holder::of(g).weaponLevel = 0;
    g.system<rg::AutoPlayer>().enable();
    g.loadSceneNow("GamePlay");
    rg::GameplayManager& m = w.level();
    auto hold = [&] {
        if (eng::GameObject* e = g.findWithTag("Enemy"))
            e->setPosition({m.PlayerObj->position().x - 8, e->position().y, 0});
        m.CurrentHP = m.MaxHP;
    };
    for (int i = 0; i < 600; ++i) {
        hold();
        g.tick(1.0f / 60);
    }
    LoopAllocations allocations(state);
    for (auto _ : state) {
        allocations.iteration();
        hold();
        g.tick(1.0f / 60);
    }
    allocations.report(state, "allocs/frame");
    state.counters["objects"] = double(g.objectCount());
}
BENCHMARK(BM_LevelFrameCombat);

// What input and physics ask of the HUD each frame: the screen rect of every control and the world
// pose of the three with colliders.
void BM_CanvasLayout(benchmark::State& state) {
    BenchWorld w("rg-bench-canvas");
    w.game->settings().setJson("launch.level", 1);
    w.game->loadSceneNow("GamePlay");
    w.game->tick(1.0f / 60);
    rg::GameplayManager& m = w.level();
    auto& ui = w.game->system<eng::UiSystem>();
    const eng::Ref<eng::GameObject>* controls[] = {&m.fbutton,  &m.abutton, &m.bbutton,
                                                   &m.tbutton,  &m.sbutton, &m.dbutton,
                                                   &m.flbutton, &m.nbutton, &m.mbutton};
    LoopAllocations allocations(state);
    for (auto _ : state) {
        for (auto* c : controls) benchmark::DoNotOptimize(ui.screenRectOf(**c));
        for (auto* c : {&m.fbutton, &m.abutton, &m.bbutton}) benchmark::DoNotOptimize(ui.worldMatrixOf(**c));
    }
    allocations.report(state, "allocs/frame");
}
BENCHMARK(BM_CanvasLayout);

}  // namespace
