// A long run keeps nothing across scene loads: the bot's campaign through the title, levels, end
// panels and garage, where each load leaves alive only the objects made to survive loads, and each
// visit of a screen starts with the same objects, sequences and scene-changed handlers as the first.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/bot/AutoPlayer.hpp"
#include "tests/results/Session.hpp"

namespace {

struct Visit {
    size_t objects, sequences, handlers;
    bool operator==(const Visit&) const = default;
};

TEST(SceneReload, ACampaignLeavesNothingBehindAcrossLoads) {
    restest::Session s("scene-reload");
    s.start();
    eng::Game& g = s.game();
    g.system<rg::AutoPlayer>().enableCampaign(6, false);
    std::map<std::string, std::vector<Visit>> visits;
    std::set<std::string> survivors;  // names of the objects that outlived a load
    int loads = 0;
    std::string scene = g.activeSceneName();
    for (int frame = 0; frame < 60 * 60 * 20 && !g.quitRequested(); ++frame) {
        std::vector<eng::Ref<eng::GameObject>> before(g.rootObjects().begin(), g.rootObjects().end());
        s.run(1);
        if (g.activeSceneName() == scene) continue;
        scene = g.activeSceneName();
        ++loads;
        for (auto& o : before)
            if (o.get()) survivors.insert(o.get()->name());
        visits[scene].push_back(
            {g.objectCount(), g.sequences().count(), rg::Level_Holder::of(g).OnSceneChanged.count()});
    }
    ASSERT_TRUE(g.quitRequested()) << "the campaign did not end";
    EXPECT_GE(loads, 10);
    // Only the shared state's holder and the music live on (and a save notice, which none here is).
    EXPECT_EQ(survivors, (std::set<std::string>{"Level_Holder", "BackGroundMusic"}));
    for (auto& [name, v] : visits) {
        SCOPED_TRACE(name);
        ASSERT_GE(v.size(), 2u);
        for (size_t i = 1; i < v.size(); ++i) {
            EXPECT_EQ(v[i].sequences, v[0].sequences) << "visit " << i;
            EXPECT_EQ(v[i].handlers, v[0].handlers) << "visit " << i;
            // A level's objects depend on its car and enemies; the menus' never do.
            if (name != "GamePlay") {
                EXPECT_EQ(v[i].objects, v[0].objects) << "visit " << i;
            }
        }
    }
}

}  // namespace
