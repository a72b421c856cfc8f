/*
 * Checks that background music lives on across scene loads, stays single, falls silent in the
 * level and starts again afterwards. sceneCache() puts three small scenes and a build list into an
 * asset cache over the real content folder, and the controller in each scene raises the
 * scene-changed event that the music subscribes to. World::load() switches scene and runs it far
 * enough for that event to fire. The tests then compare the tagged object, its play position and
 * the number of subscribers.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/content/ContentLoader.hpp"
#include "engine/core/Game.hpp"
#include "game/audio/BackGroundMusic.hpp"
#include "game/data/Level_Holder.hpp"

namespace {

constexpr float kFrame = 0.125f;

// Every scene controller raises the shared scene-changed event first thing on its first frame.
struct TestSceneController : eng::Behaviour {
    void start() override { rg::Level_Holder::of(game()).invokeSceneChanged(); }
};
// Makes the type known by name, which kController needs to create it from JSON.
ENG_REGISTER_BEHAVIOUR(TestSceneController);

const char* kController =
    R"({"name": "Controller", "tag": "GameController", "components": [{"type": "TestSceneController"}]})";
const char* kMusic = R"({"name": "Music", "tag": "BackGroundMusic", "components": [
    {"type": "AudioSource", "clip": "music/Drive.ogg", "loop": true, "volume": 0.6,
     "output": "sounds/GameMixer.mixer.json#Music"},
    {"type": "BackGroundMusic"}]})";

std::shared_ptr<eng::AssetCache> sceneCache() {
    auto cache = std::make_shared<eng::AssetCache>(std::string(RG_SOURCE_DIR) + "/content");
    auto scene = [&](const std::string& name, bool withMusic) {
        auto objects = nlohmann::json::array({nlohmann::json::parse(kController)});
        // Only FirstScene brings music, so music found in either of the other scenes must have
        // survived a load.
        if (withMusic) objects.push_back(nlohmann::json::parse(kMusic));
        // The key has to follow this pattern for loadScene() to find the scene by its bare name.
        cache->put<eng::Template>("scenes/" + name + ".json",
                                  eng::ContentLoader::templateFromJson(*cache, {{"objects", objects}},
                                                                       "scenes/" + name + ".json", true));
    };
    scene("FirstScene", true);
    scene("PrepairingPage", false);
    scene("GamePlay", false);
    auto build = std::make_shared<eng::BuildList>();
    // These must match the names registered above.
    build->scenes = {"FirstScene", "PrepairingPage", "GamePlay"};
    cache->put<eng::BuildList>("build.json", build);
    return cache;
}

struct World {
    eng::Game game;
    World() : game(options()) {}
    static eng::GameOptions options() {
        eng::GameOptions o;
        o.assets = sceneCache();
        return o;
    }
    // Costs two frames: loadScene() only asks for the change, the first tick performs it at its
    // end, and the second runs start() in the new scene, which raises the event. Play positions in
    // the tests count on this.
    void load(const std::string& scene) {
        game.loadScene(scene);
        game.tick(kFrame);  // the load at this frame's end
        game.tick(kFrame);  // the new scene's first frame
    }
    // Looks up by tag, so a leftover second copy would be counted.
    std::vector<eng::GameObject*> music() const { return game.findAllWithTag("BackGroundMusic"); }
    eng::AudioSource& source() const { return *music().front()->getComponent<eng::AudioSource>(); }
};

}  // namespace

TEST(BackGroundMusic, PlaysThroughTheMenusWithoutABreak) {
    World w;
    w.game.loadSceneNow("FirstScene");
    w.game.tick(kFrame);
    ASSERT_EQ(w.music().size(), 1u);
    eng::GameObject* first = w.music().front();
    EXPECT_TRUE(w.source().isPlaying());

    w.load("PrepairingPage");
    ASSERT_EQ(w.music().size(), 1u);
    EXPECT_EQ(w.music().front(), first);  // survived the load
    EXPECT_TRUE(w.source().isPlaying());
    // The first tick starts the clip at 0 and the two ticks in load() add 0.25 s.
    EXPECT_FLOAT_EQ(w.source().time(), 2 * kFrame);  // never restarted
}

TEST(BackGroundMusic, ASecondCopyFromReloadingItsSceneRemovesItselfAndNothingDoubles) {
    World w;
    w.game.loadSceneNow("FirstScene");
    w.game.tick(kFrame);
    eng::GameObject* first = w.music().front();
    // Each pass creates another music object, which has to be gone again within the two frames of
    // load().
    for (int i = 0; i < 3; ++i) w.load("FirstScene");
    ASSERT_EQ(w.music().size(), 1u);
    EXPECT_EQ(w.music().front(), first);
    EXPECT_EQ(w.game.system<eng::Audio>().sources().size(), 1u);
    // Three loads of two frames each, all counted on the first copy's source.
    EXPECT_FLOAT_EQ(w.source().time(), 6 * kFrame);
    EXPECT_EQ(rg::Level_Holder::of(w.game).OnSceneChanged.count(), 1u);  // one subscription
}

TEST(BackGroundMusic, StopsInTheLevelAndStartsAgainFromTheBeginningAfter) {
    World w;
    w.game.loadSceneNow("FirstScene");
    // Lets the music get past its beginning, so that a position of 0 later can only mean a
    // restart.
    for (int i = 0; i < 4; ++i) w.game.tick(kFrame);
    {
        // Opened before the load, so that it catches what is logged during it.
        eng::Log::Capture cap(w.game.log());
        w.load("GamePlay");
        EXPECT_TRUE(cap.contains("gameplay scene"));
    }
    ASSERT_EQ(w.music().size(), 1u);
    EXPECT_FALSE(w.source().isPlaying());

    w.load("PrepairingPage");
    EXPECT_TRUE(w.source().isPlaying());
    EXPECT_EQ(w.source().time(), 0.f);  // from the start, on the garage's first frame
}

TEST(BackGroundMusic, DestroyedMusicLeavesTheSceneEvent) {
    World w;
    w.game.loadSceneNow("FirstScene");
    w.game.tick(kFrame);
    w.game.destroy(w.music().front());
    // The removal is complete after this tick, so the subscribers are checked only then.
    w.game.tick(kFrame);
    EXPECT_TRUE(rg::Level_Holder::of(w.game).OnSceneChanged.empty());
    w.load("PrepairingPage");  // raising the event now reaches nobody
}
