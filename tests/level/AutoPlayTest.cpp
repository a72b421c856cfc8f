// The built-in player plays real levels headless: each run ends with a consistent result line whose
// coins and fuel are what the saves hold, and the same seed gives the same line.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "LevelScene.hpp"
#include "engine/core/Game.hpp"
#include "game/bot/AutoPlayer.hpp"
#include "game/data/SaveSystem.hpp"
#include "game/level/GameplayManager.hpp"

namespace {

struct Outcome {
    std::string line;
    rg::PlayerCashData cash;
    rg::PlayerAbilityData stock;
    int stockLeft[6];
};

// skill < 0: the bot's own default.
Outcome play(int level, uint64_t seed, const std::string& name, float skill = -1) {
    Outcome run{};
    leveltest::LevelScene scene(
        level, seed,
        [skill](eng::Game& g) {
            auto& bot = g.system<rg::AutoPlayer>();
            bot.enable();
            if (skill >= 0) bot.skill(skill);
        },
        name);
    eng::Game& game = scene.game();
    // Ten minutes of play at most: every level ends long before (won, destroyed or escaped).
    for (int frame = 0; frame < 60 * 600 && !game.quitRequested(); ++frame) game.tick(1.0f / 60);
    auto& bot = game.system<rg::AutoPlayer>();
    EXPECT_TRUE(bot.finished()) << "level " << level << " did not end";
    run.line = bot.resultLine();
    run.cash = rg::SaveSystem::loadCashOrFirstRun(game);
    run.stock = rg::SaveSystem::loadAbilitysOrFirstRun(game);
    rg::GameplayManager& m = scene.controller();
    int left[6] = {m.dynamite, m.flash, m.med, m.nitro, m.shield, m.turret};
    std::copy(std::begin(left), std::end(left), run.stockLeft);
    return run;
}

}  // namespace

TEST(AutoPlay, LevelsEndWithAResultLineThatMatchesTheSaves) {
    const std::regex form(
        R"(level=(\d+) result=(won|lost) enemies=(\d+)/(\d+) coins=(-?\d+) fuel=(-?\d+) hp=(\d+)/(\d+) frames=(\d+))");
    for (int level : {1, 10, 30}) {
        SCOPED_TRACE(level);
        Outcome a = play(level, 11, "a" + std::to_string(level));
        std::smatch m;
        ASSERT_TRUE(std::regex_match(a.line, m, form)) << a.line;
        EXPECT_EQ(std::stoi(m[1]), level);
        int destroyed = std::stoi(m[3]), total = std::stoi(m[4]);
        EXPECT_GT(total, 0);
        if (m[2] == "won")
            EXPECT_EQ(destroyed, total);
        else
            EXPECT_LT(destroyed, total);
        EXPECT_EQ(std::stoi(m[5]), a.cash.Coins);
        EXPECT_EQ(std::stoi(m[6]), a.cash.Fuel);
        EXPECT_LE(std::stoi(m[7]), std::stoi(m[8]));
        // The stock written back at the end is the stock the level ended with.
        EXPECT_EQ(a.stock.Dynamite, a.stockLeft[0]);
        EXPECT_EQ(a.stock.FlashBang, a.stockLeft[1]);
        EXPECT_EQ(a.stock.Med, a.stockLeft[2]);
        EXPECT_EQ(a.stock.Nitro, a.stockLeft[3]);
        EXPECT_EQ(a.stock.Shield, a.stockLeft[4]);
        EXPECT_EQ(a.stock.Turret, a.stockLeft[5]);
        Outcome again = play(level, 11, "b" + std::to_string(level));
        EXPECT_EQ(again.line, a.line);
    }
}

namespace {

struct Played {
    bool won;
    int hp;
    long frames;
};

Played parse(const std::string& line) {
    const std::regex form(R"(level=\d+ result=(won|lost) .* hp=(\d+)/\d+ frames=(\d+))");
    std::smatch m;
    EXPECT_TRUE(std::regex_match(line, m, form)) << line;
    if (m.empty()) return {};
    return {m[1] == "won", std::stoi(m[2]), std::stol(m[3])};
}

}  // namespace

TEST(AutoPlay, ALessPractisedPlayerDoesWorseAndTheDefaultIsTheSharpest) {
    // Full skill set by hand plays exactly as the default: the campaigns tuned before skills existed
    // keep their results.
    // The first levels, which a new player wins with the starter car whatever the tiers above them.
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        Outcome sharp = play(level, 11, "sharp" + std::to_string(level));
        EXPECT_EQ(play(level, 11, "one" + std::to_string(level), 1.0f).line, sharp.line);
        // The least practised player fires half the time and answers late: it loses, or wins later
        // with no more hit points left.
        Played best = parse(sharp.line),
               worst = parse(play(level, 11, "zero" + std::to_string(level), 0.0f).line);
        ASSERT_TRUE(best.won) << sharp.line;
        if (worst.won) {
            EXPECT_GT(worst.frames, best.frames);
            EXPECT_LE(worst.hp, best.hp);
        }
    }
}

TEST(AutoPlay, EachLossAtALevelTakesTheSkillHalfwayToFull) {
    struct Case {
        float skill;
        int lost;
        float after;
    } cases[] = {{0.0f, 0, 0.0f}, {0.0f, 1, 0.5f},  {0.0f, 2, 0.75f}, {0.6f, 1, 0.8f},
                 {1.0f, 3, 1.0f}, {-0.5f, 0, 0.0f}, {1.5f, 0, 1.0f},  {0.4f, -1, 0.4f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(rg::AutoPlayer::skillAfter(c.skill, c.lost), c.after)
            << c.skill << " after " << c.lost;
}
