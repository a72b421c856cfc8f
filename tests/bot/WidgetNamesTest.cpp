// The widgets the bot, the app and the tests find by name: every name is in its scene, and a scene
// that lacks a named widget is a clear error, for the bot a campaign that stops and says why.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/bot/AutoPlayer.hpp"
#include "game/data/LevelWidgets.hpp"
#include "game/data/MenuWidgets.hpp"
#include "game/data/Widgets.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

namespace W = rg::widgets;

// The set of scenes is pinned first, so a misspelt scene name in a table fails there. Each scene
// is then loaded into its own world and the entries of both tables that belong to it are looked
// up.
TEST(WidgetNames, EveryNamedWidgetIsInItsScene) {
    std::set<std::string> scenes;
    for (const W::WidgetPath& w : W::menuWidgets) scenes.insert(w.scene);
    for (const W::WidgetPath& w : W::levelWidgets) scenes.insert(w.scene);
    ASSERT_EQ(scenes, (std::set<std::string>{"FirstScene", "PrepairingPage", "GamePlay"}));
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        rgtest::WorldSetup setup;
        setup.scene = scene;
        rgtest::TestWorld world(setup);
        int named = 0;
        auto check = [&](const auto& table) {
            for (const W::WidgetPath& w : table) {
                if (w.scene != scene) continue;
                ++named;
                // A missing widget throws; the check goes on, so one run reports all the missing
                // paths of a scene.
                EXPECT_NO_THROW(rg::widget(world.game(), w.path)) << w.path;
            }
        };
        check(W::menuWidgets);
        check(W::levelWidgets);
        // Guards against a pass in which the scene filter matched next to nothing and no path was
        // tried.
        EXPECT_GT(named, 10);
    }
}

TEST(WidgetNames, AWidgetTheSceneLacksIsAnErrorNamingPathAndScene) {
    rgtest::WorldSetup setup;
    setup.scene = "FirstScene";
    rgtest::TestWorld world(setup);
    // Compares addresses: the lookup must give the very object found by its literal path.
    EXPECT_EQ(&rg::widget(world.game(), W::title::playButton), world.find("Canvas/PlayButton"));
    // The garage's names are not the title's.
    try {
        rg::widget(world.game(), W::garage[0].play);
        FAIL() << "no error for a widget of another scene";
    } catch (const rg::WidgetMissing& e) {
        EXPECT_STREQ(e.what(), "no widget Canvas/GarageEnglish/Play in scene FirstScene");
    }
}

TEST(WidgetNames, TheBotStopsTheCampaignOnAWidgetTheContentLacks) {
    rgtest::WorldSetup setup;
    setup.scene = "FirstScene";
    rgtest::TestWorld world(setup);
    eng::Game& g = world.game();
    eng::Log::Capture log(g.log());
    // The button goes before the campaign is enabled, so the bot meets the gap when it looks for
    // it. The capture is already open by then and holds the bot's message.
    g.destroy(&rg::widget(g, W::title::playButton));
    auto& bot = g.system<rg::AutoPlayer>();
    bot.enableCampaign(0, false);
    ASSERT_TRUE(world.runUntil([&] { return bot.finished(); }, 5)) << "the bot did not stop";
    EXPECT_EQ(bot.stopReason(), "missingWidget");
    // The bot must end the game itself with a failing exit code, so that an unattended run does
    // not pass.
    EXPECT_TRUE(g.quitRequested());
    EXPECT_EQ(g.exitCode(), 1);
    EXPECT_TRUE(log.contains("bot: no widget Canvas/PlayButton in scene FirstScene"))
        << testing::PrintToString(log.lines());
}

}  // namespace
