// The game killed (SIGKILL) 1000 times at random moments while it saves: a child process saves the
// five records over and over, alternating two versions of each, and is killed after a random wait.
// Afterwards every file holds one version or the other, never a damaged or missing record, and the
// game starts on them.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>

#include "game/data/SaveSystem.hpp"
#include "tests/data/SaveDirFixture.hpp"

using namespace rg;

namespace {

struct Version {
    PlayerCarData car;
    PlayerCashData cash;
    PlayerWeaponData weapon;
    PlayerAbilityData ability;
    PlayerProgressData progress;
};

const std::array<Version, 2> kVersions = {
    Version{SaveSystem::firstRunCar(), SaveSystem::firstRunCash(), SaveSystem::firstRunWeapon(),
            SaveSystem::firstRunAbilitys(), SaveSystem::firstRunProgress()},
    Version{{3,
             {5, 0, 2, 1, 0, 4, 3},
             {false, true, false, false, true, false, true},
             {true, true, false, true, false, false, true}},
            {123456, 2},
            {4, {true, false, true, false, true, false}, {1, 0, 5, 0, 2, 0}},
            {7, 6, 5, 4, 3, 2},
            {42, false, false}},
};

bool saveAll(const SaveSystem::Dir& dir, const Version& v) {
    return SaveSystem::saveCar(dir, v.car) && SaveSystem::saveCash(dir, v.cash) &&
           SaveSystem::saveWeapon(dir, v.weapon) && SaveSystem::saveAbilitys(dir, v.ability) &&
           SaveSystem::saveProgress(dir, v.progress);
}

// Which version a file holds: 0 or 1, or -1 when it is neither (missing, damaged, another record).
template <class R>
int versionOf(const SaveSystem::Dir& dir, R Version::*member) {
    auto loaded = SaveSystem::read<R>(dir);
    if (!loaded.record) return -1;
    for (int i = 0; i < 2; ++i)
        if (*loaded.record == kVersions[i].*member) return i;
    return -1;
}

}  // namespace

// A thousand kills in five shards of two hundred, each in a directory of its own, so ctest runs
// them side by side (a fork of a sanitizer build is slow).
constexpr int kShards = 5, kKillsPerShard = 200;

class KillMidSave : public SaveDirFixture, public ::testing::WithParamInterface<int> {};

TEST_P(KillMidSave, EveryFileIsTheOldRecordOrTheNewOne) {
    const SaveSystem::Dir quiet{path, nullptr, &log, nullptr};
    ASSERT_TRUE(saveAll(quiet, kVersions[0]));
    std::mt19937 random(20261224u + unsigned(GetParam()));
    // Up to three saves' time: a save here takes a few hundred microseconds, most of it in fsync.
    std::uniform_int_distribution<int> waitMicros(0, 1500);
    int midSave = 0;  // kills that left a save half done (its temporary file)
    std::array<int, 2> seen{};
    for (int round = 0; round < kKillsPerShard; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 1;; ++i)
                if (!saveAll(quiet, kVersions[i % 2])) _exit(3);
        }
        usleep(useconds_t(waitMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;
        if (!temporaries().empty()) ++midSave;
        // Only a writer's own temporary file is ever removed by a save: what a kill left is removed
        // at the next start, under the directory's lock (the game's own start, after the last kill).
        if (round + 1 < kKillsPerShard) SaveSystem::removeLeftovers(quiet);
        const std::array<int, 5> versions = {
            versionOf(quiet, &Version::car), versionOf(quiet, &Version::cash),
            versionOf(quiet, &Version::weapon), versionOf(quiet, &Version::ability),
            versionOf(quiet, &Version::progress)};
        for (size_t f = 0; f < versions.size(); ++f) {
            ASSERT_NE(versions[f], -1) << "file " << f << " is damaged or missing after kill " << round;
            ++seen[size_t(versions[f])];
        }
    }
    EXPECT_GT(midSave, 0) << "no kill landed inside a save";
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0) << "the child never finished a save";
    std::printf("kills=%d mid-save=%d files old=%d new=%d\n", kKillsPerShard, midSave, seen[0], seen[1]);

    // The game starts on what the last kill left: the title screen, no first run, no error line,
    // and the records as they were.
    const auto carBefore = bytesOf(SaveSystem::kCarFile), cashBefore = bytesOf(SaveSystem::kCashFile);
    writeFile(std::string(SaveSystem::kCashFile) + ".1-1.tmp",
              {1, 2, 3});  // a kill's, whatever the last left
    const std::string out = (path / "game.out").string(), err = (path / "game.err").string();
    const std::string cmd = std::string(RG_GAME) + " --headless --frames 30 --data-dir '" + path.string() +
                            "' >'" + out + "' 2>'" + err + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream o(out), e(err);
    const std::string stdoutText{std::istreambuf_iterator<char>(o), {}},
        stderrText{std::istreambuf_iterator<char>(e), {}};
    EXPECT_NE(stdoutText.find("scene=FirstScene"), std::string::npos) << stdoutText;
    EXPECT_EQ(stderrText.find("[error]"), std::string::npos) << stderrText;
    EXPECT_EQ(bytesOf(SaveSystem::kCarFile), carBefore);
    EXPECT_EQ(bytesOf(SaveSystem::kCashFile), cashBefore);
    EXPECT_TRUE(temporaries().empty()) << temporaries().front();
}

INSTANTIATE_TEST_SUITE_P(Shards, KillMidSave, ::testing::Range(0, kShards));
