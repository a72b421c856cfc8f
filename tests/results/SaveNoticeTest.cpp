// A save that fails (a full disk, here) keeps the old file and tells the player once, on screen, in
// the language shown; the notice goes after a few seconds and comes back only for a new run of
// failures after a save that worked.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "game/data/LevelWidgets.hpp"
#include "game/data/MenuWidgets.hpp"
#include "game/data/SaveNotice.hpp"
#include "game/data/SaveSystem.hpp"
#include "tests/results/ResultsScene.hpp"
#include "tests/support/PassThroughSaves.hpp"

namespace W = rg::widgets;

namespace {

using restest::EndingLevel;
using restest::Start;

// The real file system, except that writes find no room while `full`.
class Disk final : public testsupport::PassThroughSaves {
  public:
    bool full = false;
    int write(int fd, const uint8_t* d, size_t n, size_t& w) override {
        w = 0;
        return full ? ENOSPC : to().write(fd, d, n, w);
    }
};

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SaveNotice, AFullDiskAsALevelEndsKeepsTheOldRecordsAndSaysSoOnce) {
    for (bool persian : {false, true}) {
        SCOPED_TRACE(persian ? "Persian" : "English");
        Disk disk;
        EndingLevel t(Start{.coin = 100, .coins = 30, .persian = persian});  // no enemies: won at once
        eng::Game& g = t.game();
        rg::Level_Holder::of(g).ispersian = persian;
        rg::SaveSystem::useFiles(g, &disk);
        const auto dir = g.options().dataDir;
        const std::string cash = bytesOf(dir / rg::SaveSystem::kCashFile);
        const std::string stock = bytesOf(dir / rg::SaveSystem::kAbilityFile);
        const std::string progress = bytesOf(dir / rg::SaveSystem::kProgressFile);
        disk.full = true;

        // The win pays coins, saves the stock and unlocks the next level: three failed saves, one notice.
        ASSERT_TRUE(t.runUntilShown(persian ? W::victory[1].root : W::victory[0].root, 3));
        t.run(2);
        auto& notice = g.system<rg::SaveNotice>();
        EXPECT_EQ(notice.shown(), 1);
        EXPECT_EQ(t.shown("SaveNotice/Panel/English"), !persian);
        EXPECT_EQ(t.shown("SaveNotice/Panel/Persian"), persian);
        EXPECT_EQ(bytesOf(dir / rg::SaveSystem::kCashFile), cash);
        EXPECT_EQ(bytesOf(dir / rg::SaveSystem::kAbilityFile), stock);
        EXPECT_EQ(bytesOf(dir / rg::SaveSystem::kProgressFile), progress);
        for (const auto& e : std::filesystem::directory_iterator(dir))
            EXPECT_FALSE(
                rg::SaveSystem::isTemporaryOf(e.path().filename().string(), rg::SaveSystem::kCashFile))
                << e.path();

        // More failures while it is up, or after it has gone, say nothing more; it goes after its
        // seconds of real time although the ended level's clock stands still.
        EXPECT_FALSE(rg::SaveSystem::saveCash(g, {1, 1}));
        t.run(int(rg::SaveNotice::kSeconds * 60) + 2);
        EXPECT_FALSE(notice.showing());
        EXPECT_EQ(g.find("SaveNotice"), nullptr);
        EXPECT_FALSE(rg::SaveSystem::saveCash(g, {1, 1}));
        t.run(2);
        EXPECT_EQ(notice.shown(), 1);

        // With room again a save works; the next failure is news again.
        disk.full = false;
        EXPECT_TRUE(rg::SaveSystem::saveCash(g, {7, 3}));
        disk.full = true;
        EXPECT_FALSE(rg::SaveSystem::saveCash(g, {8, 3}));
        t.run(1);
        EXPECT_EQ(notice.shown(), 2);
        EXPECT_EQ(rg::SaveSystem::loadCash(g)->Coins, 7);
    }
}

}  // namespace
