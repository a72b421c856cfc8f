// The real "GamePlay" scene drawn every frame, as a window draws it: the level's pictures are all
// made as its first frame is drawn, and each frame is a few batches.
#include <gtest/gtest.h>

#include "LevelScene.hpp"
#include "engine/render/Renderer.hpp"
#include "game/bot/AutoPlayer.hpp"

using leveltest::LevelScene;

TEST(LevelDrawing, AFightMakesNoPicturesAfterTheFirstFrameAndDrawsInAFewBatches) {
    // A city level (the largest scenery), the bot fighting through its first enemies: shots,
    // explosions, wrecks, pop-ups, the HUD's counters.
    LevelScene scene(63, 1, [](eng::Game& g) { g.system<rg::AutoPlayer>().enable(); });
    auto& r = scene.game().system<eng::Renderer>();
    ASSERT_TRUE(r.useOffscreen(640, 360));
    eng::Trace::Capture events(scene.game().trace());
    scene.run(1);
    int made = 0, mostCalls = 0, fewestQuads = 1 << 30;
    for (int frame = 1; frame < 1400; ++frame) {
        scene.run(1);
        const auto& f = r.frameStats();
        made += f.rasterised;
        mostCalls = std::max(mostCalls, f.drawCalls);
        fewestQuads = std::min(fewestQuads, f.quads);
    }
    EXPECT_EQ(made, 0);
    EXPECT_LE(mostCalls, 12);
    EXPECT_GT(fewestQuads, 30);                // the world and the HUD were drawn
    EXPECT_GT(events.count("enemyShot"), 0u);  // a fight, not a cruise
    EXPECT_GT(events.count("shot"), 0u);
}
