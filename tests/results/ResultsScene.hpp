#pragma once
// Levels of the real "GamePlay" scene set up for their end: a player who has been here before, with
// chosen cash and progress, and a level made from a catalogue level with its coins and enemy count
// chosen (none: won as soon as it starts). Ads load and count down quickly.
#include <memory>
#include <string>

#include "engine/ads/Ads.hpp"
#include "engine/ads/LocalAdService.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/Catalogue.hpp"
#include "tests/level/LevelScene.hpp"

namespace restest {

struct Start {
    int level = 5;    // the catalogue level it is made from (its id)
    int coin = 100;   // what it pays
    int enemies = 0;  // how many of its first enemy it sends
    int saved = 5;    // the progress record's level
    int coins = 0;    // cash at the start
    int fuel = 5;
    bool persian = false;
    float adLoad = 0.2f;  // seconds for an ad to load
    float adCountdown = 0.5f;
};

inline eng::Asset<rg::Level_Data> levelLike(eng::Game& g, const Start& s) {
    auto catalogue = g.assets().load<rg::Catalogue>(rg::Catalogue::kPath);
    auto made = std::make_shared<rg::Level_Data>(*catalogue->levels[size_t(s.level - 1)]);
    made->coin = s.coin;
    auto first = made->Enemies.front();
    made->Enemies.assign(size_t(s.enemies), first);
    return eng::Asset<rg::Level_Data>(made, "test-level");
}

inline void prepare(eng::Game& g, const Start& s) {
    auto dir = rg::SaveSystem::in(g);
    rg::Level_Holder::checkFirstPlay(dir);
    rg::SaveSystem::saveCash(dir, {s.coins, s.fuel});
    rg::PlayerProgressData progress;
    progress.level = s.saved;
    progress.sound = true;
    progress.isPersian = s.persian;
    rg::SaveSystem::saveProgress(dir, progress);
    g.settings().loadFile(std::filesystem::path(RG_BINARY_DIR) / "content" / "settings.json");
    g.settings().setJson("adLoadDelay", s.adLoad);
    g.settings().setJson("adCountdown", s.adCountdown);
    auto& holder = rg::Level_Holder::of(g);
    holder.setLevels(g.assets().load<rg::Catalogue>(rg::Catalogue::kPath)->levels);
    holder.currentLevel = levelLike(g, s);
}

// A traced level ready to end.
struct EndingLevel : leveltest::TracedLevel {
    explicit EndingLevel(const Start& s, uint64_t seed = 1)
        : leveltest::TracedLevel(s.level, seed, [s](eng::Game& g) { prepare(g, s); }) {}

    eng::GameObject* object(const std::string& path) { return scene.find(path); }
    bool shown(const std::string& path) { return scene.shown(path); }
    void tapAt(const std::string& path) {
        auto* o = object(path);
        ASSERT_TRUE(o) << path;
        tap(eng::Ref<eng::GameObject>(o));
    }
    bool pressable(const std::string& path) {
        auto* o = object(path);
        return o && o->getComponent<eng::Button>()->interactable;
    }
    std::string textOf(const std::string& path) { return object(path)->getComponent<eng::Text>()->text; }
    // Runs until a panel shows or the time runs out (seconds of frames).
    bool runUntilShown(const std::string& path, float seconds = 10) {
        for (int i = 0; i < int(seconds * 60) && !shown(path); ++i) run(1);
        return shown(path);
    }
    rg::PlayerCashData cash() { return rg::SaveSystem::loadCashOrFirstRun(game()); }
    int progress() { return rg::SaveSystem::loadProgressOrFirstRun(game()).level; }
    eng::LocalAdService& ads() { return *game().system<eng::Ads>().local(); }
    // Taps the ad's own close button (it is drawn above everything while the ad shows).
    void closeAd() {
        ASSERT_TRUE(ads().view());
        eng::GameObject* close = ads().view()->findChild("TopBar/Close");
        ASSERT_TRUE(close);
        tap(eng::Ref<eng::GameObject>(close));
        run(2);  // the close event reaches the panel a frame later
    }
    // Deals the current enemy a blow that destroys it, as a bullet does, and waits for the next.
    void destroyEnemy() {
        level().DoOnEnDamage(1e6f);
        run(2);
    }
};

}  // namespace restest
