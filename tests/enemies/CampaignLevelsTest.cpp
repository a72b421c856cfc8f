// The campaign's shape through the real catalogue and its templates: enemies grow sturdier in
// bounded steps from level to level, each world ends on a boss in its hardest level, and each
// kind is met first (or alone) in the level where it first appears.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/core/AssetCache.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "game/data/Catalogue.hpp"
#include "game/enemies/EnCar.hpp"
#include "game/enemies/EnPickup.hpp"
#include "game/enemies/EnPickupLvl3.hpp"
#include "game/enemies/En_Jeep.hpp"
#include "game/enemies/En_Suv.hpp"
#include "game/enemies/En_Van.hpp"
#include "game/enemies/MotorCycle.hpp"

namespace {

struct Foe {
    std::string name;  // the template's root name: the kind, or the boss
    std::string cls;   // the behaviour it drives by
    float maxhealth = 0;
    bool boss = false;  // its health bar carries the boss mark
};

template <class V>
bool probe(const eng::GameObject& o, const char* cls, Foe& out) {
    const V* v = o.getComponent<V>();
    if (!v) return false;
    out.cls = cls;
    out.maxhealth = v->chassis.maxhealth;
    return true;
}

Foe foeOf(const eng::Template& t) {
    const eng::GameObject& root = *t.root();
    Foe f;
    f.name = root.name();
    bool found = probe<rg::EnCar>(root, "EnCar", f) || probe<rg::MotorCycle>(root, "MotorCycle", f) ||
                 probe<rg::EnPickup>(root, "EnPickup", f) ||
                 probe<rg::EnPickupLvl3>(root, "EnPickupLvl3", f) || probe<rg::En_Jeep>(root, "En_Jeep", f) ||
                 probe<rg::En_Suv>(root, "En_Suv", f) || probe<rg::En_Van>(root, "En_Van", f);
    EXPECT_TRUE(found) << f.name << " drives by no enemy behaviour";
    const eng::GameObject* bar = root.findChild("HealthBar");
    if (!bar) bar = root.findChild("progressBar");
    f.boss = bar && bar->findChild("Badge");
    return f;
}

TEST(CampaignLevels, ClimbInBoundedStepsEndEachWorldOnItsBossAndIntroduceEachKindFirst) {
    eng::AssetCache cache(std::filesystem::path(RG_SOURCE_DIR) / "content");
    auto catalogue = cache.load<rg::Catalogue>(rg::Catalogue::kPath);
    ASSERT_TRUE(catalogue);
    ASSERT_EQ(catalogue->levels.size(), 90u);

    // A level's scale: its plainest enemy's hit points over its kind's own (elites, sturdier
    // launchers and bosses stand above it). Neighbours differ by at most three tiers of 3.7 %,
    // with room for the rounding of the smallest kind's 40 hit points.
    const double kMostStep = std::pow(1.037, 3) * (1 + 1.0 / 40);
    std::map<std::string, float> ownHealth;
    auto baseOf = [&](const std::string& cls) {
        auto it = ownHealth.find(cls);
        if (it == ownHealth.end())
            it = ownHealth
                     .emplace(
                         cls,
                         foeOf(*cache.load<eng::Template>("templates/enemies/" + cls + ".json")).maxhealth)
                     .first;
        return it->second;
    };

    struct World {
        int last;
        const char* boss;
    };
    const World worlds[] = {{30, "WarRig"}, {60, "HalfTrack"}, {90, "Limousine"}};

    std::optional<double> lastScale;
    std::set<std::string> met;
    std::map<int, double> totalHealth;
    for (const auto& level : catalogue->levels) {
        SCOPED_TRACE("level " + std::to_string(level->id));
        ASSERT_FALSE(level->Enemies.empty());
        std::vector<Foe> foes;
        for (const auto& e : level->Enemies) foes.push_back(foeOf(*e.prefab));

        std::optional<double> scale;
        for (const Foe& f : foes) {
            totalHealth[level->id] += f.maxhealth;
            if (!f.boss) scale = std::min(scale.value_or(1e9), double(f.maxhealth / baseOf(f.cls)));
        }
        ASSERT_TRUE(scale) << "a level of bosses alone";
        if (lastScale) {
            double step = std::max(*scale / *lastScale, *lastScale / *scale);
            EXPECT_LE(step, kMostStep) << "from " << *lastScale << " to " << *scale;
        }
        lastScale = scale;

        // A kind new to the campaign leads its level or has it to itself.
        std::set<std::string> fresh;
        for (const Foe& f : foes)
            if (!f.boss && !met.count(f.name)) fresh.insert(f.name);
        for (const std::string& kind : fresh) {
            bool alone = std::all_of(foes.begin(), foes.end(), [&](const Foe& f) { return f.name == kind; });
            EXPECT_TRUE(foes.front().name == kind || alone)
                << kind << " first appears behind " << foes.front().name;
        }
        EXPECT_LE(fresh.size(), 1u) << "two new kinds at once";
        met.insert(fresh.begin(), fresh.end());

        // Bosses close the worlds and only them.
        const World* end = nullptr;
        for (const World& w : worlds)
            if (w.last == level->id) end = &w;
        int bosses = int(std::count_if(foes.begin(), foes.end(), [](const Foe& f) { return f.boss; }));
        if (end) {
            EXPECT_EQ(bosses, 1);
            EXPECT_TRUE(foes.back().boss) << "the boss comes last";
            EXPECT_EQ(foes.back().name, end->boss);
        } else {
            EXPECT_EQ(bosses, 0);
        }
    }
    EXPECT_EQ(met.size(), 7u) << "every kind plays somewhere";
    // The campaign climbs: the end's enemies are many times the start's.
    EXPECT_GT(*lastScale, 8.0);

    // The boss's level is its world's hardest by the hit points it sends.
    for (const World& w : worlds)
        for (int n = w.last - 29; n < w.last; ++n)
            EXPECT_LT(totalHealth[n], totalHealth[w.last]) << "level " << n << " against " << w.last;
}

}  // namespace
