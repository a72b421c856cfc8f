/*
 * Tests the state one world shares between its scenes, and the decision at start-up whether this
 * is a first run. Each world made here saves into the fixture's directory, so making another one
 * stands for starting the game again on the same files. The start-up tests arrange those files,
 * call checkFirstPlay() and compare flags, log lines and bytes on disk. The later tests cover the
 * state in memory: levels, the weapon copy, the scene event and the start hook.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ads/Ads.hpp"
#include "engine/core/Game.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/Level_HolderObject.hpp"
#include "game/data/SaveCodec.hpp"
#include "tests/data/SaveDirFixture.hpp"

using namespace rg;

namespace {

// A world saving into the fixture's directory, with a one-scene content folder of its own.
class LevelHolderTest : public SaveDirFixture {
  protected:
    // The least content these worlds are given: a scene list and one scene without objects. It
    // lies inside the save directory, in a folder of its own, apart from the record files.
    LevelHolderTest() {
        content = path / "content";
        std::filesystem::create_directories(content / "scenes");
        std::ofstream(content / "build.json") << R"({"scenes": ["Empty"]})";
        std::ofstream(content / "scenes/Empty.json") << R"({"objects": []})";
    }
    // Each call builds a separate world over the same save directory. State in memory starts anew,
    // and only the files carry over.
    std::unique_ptr<eng::Game> world() {
        eng::GameOptions o;
        o.contentDir = content;
        o.dataDir = path;
        auto g = std::make_unique<eng::Game>(o);
        g->settings().set("adAppId", "75c379b7-8cc5-4629-b2a6-e76c8a994fe6");
        return g;
    }
    std::filesystem::path content;
};

// Counts its calls, so a test can tell an event delivered once from one delivered twice or not at
// all.
struct Listener : eng::Behaviour {
    int calls = 0;
    void changed() { ++calls; }
};

}  // namespace

// With no car file in the directory, the start logs one line at error level, sets both flags and
// writes the five records, which are then read back.
TEST_F(LevelHolderTest, FirstStartWritesTheFirstRunFiles) {
    auto game = world();
    eng::Log::Capture cap(game->log());
    auto& holder = Level_Holder::of(*game);
    holder.checkFirstPlay();
    EXPECT_EQ(cap.errors(), std::vector<std::string>{"It is first Encounter !"});
    EXPECT_TRUE(holder.firstPlay);
    EXPECT_TRUE(holder.ispersian);

    auto d = SaveSystem::in(*game);
    EXPECT_EQ(SaveSystem::loadCar(d), (PlayerCarData{0,
                                                     {0, 0, 0, 0, 0, 0, 0},
                                                     std::vector<bool>(7, false),
                                                     {true, false, false, false, false, false, true}}));
    EXPECT_EQ(SaveSystem::loadCash(d), (PlayerCashData{0, 5}));
    EXPECT_EQ(SaveSystem::loadWeapon(d),
              (PlayerWeaponData{0, {true, false, false, false, false, false}, {0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(SaveSystem::loadAbilitys(d), (PlayerAbilityData{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(SaveSystem::loadProgress(d), (PlayerProgressData{1, true, true}));
    // Still only the first-run line: reading the five new records back has logged no error.
    EXPECT_EQ(cap.errors().size(), 1u);
}

TEST_F(LevelHolderTest, SecondStartRewritesNothing) {
    // This world exists for one statement, so the first run is over and its world is gone before
    // the records are changed.
    world()->system<Level_Holder>().checkFirstPlay();
    // These values differ from the first-run ones, so a start that wrote the defaults again would
    // change the bytes compared below.
    ASSERT_TRUE(SaveSystem::saveCash(dir(), {1234, 2}));
    ASSERT_TRUE(SaveSystem::saveProgress(dir(), {17, false, false}));
    std::vector<std::vector<uint8_t>> before;
    for (auto* f : {SaveSystem::kCarFile, SaveSystem::kCashFile, SaveSystem::kWeaponFile,
                    SaveSystem::kAbilityFile, SaveSystem::kProgressFile})
        before.push_back(bytesOf(f));

    auto game = world();  // a new process: the shared state starts zeroed
    eng::Log::Capture cap(game->log());
    auto& holder = Level_Holder::of(*game);
    holder.checkFirstPlay();
    EXPECT_FALSE(holder.firstPlay);
    // The progress record saved above has both flags false, where a first run leaves this one
    // true.
    EXPECT_FALSE(holder.ispersian);
    EXPECT_TRUE(cap.lines().empty());
    // Walks the saved bytes in step with the file list, so the list must keep the same order as in
    // the loop that filled them.
    size_t i = 0;
    for (auto* f : {SaveSystem::kCarFile, SaveSystem::kCashFile, SaveSystem::kWeaponFile,
                    SaveSystem::kAbilityFile, SaveSystem::kProgressFile})
        EXPECT_EQ(bytesOf(f), before[i++]) << f;
}

// Takes away or damages one file at a time after a proper first run. As long as something lies
// under the car file's name, the start neither sets firstPlay nor fills in other missing records.
TEST_F(LevelHolderTest, OnlyTheCarFileDecidesAFirstRun) {
    world()->system<Level_Holder>().checkFirstPlay();
    std::filesystem::remove(path / SaveSystem::kCashFile);
    {
        auto game = world();
        Level_Holder::of(*game).checkFirstPlay();
        EXPECT_FALSE(Level_Holder::of(*game).firstPlay);
        // The start does not repair the missing record. Whoever loads it later chooses between an
        // empty result and first-run values.
        EXPECT_FALSE(exists(SaveSystem::kCashFile));
        // Capturing begins after the start, so the one line expected below comes from the load.
        eng::Log::Capture cap(game->log());
        EXPECT_FALSE(SaveSystem::loadCash(*game));
        EXPECT_EQ(cap.errors(), std::vector<std::string>{"No File To Load !"});
        EXPECT_EQ(SaveSystem::loadCashOrFirstRun(*game), (PlayerCashData{0, 5}));
    }
    // A damaged car file is still saved data: nothing is replaced by first-run values.
    writeFile(SaveSystem::kCarFile, {1, 2, 3});
    std::filesystem::remove(path / SaveSystem::kWeaponFile);
    auto game = world();
    Level_Holder::of(*game).checkFirstPlay();
    EXPECT_FALSE(Level_Holder::of(*game).firstPlay);
    EXPECT_EQ(bytesOf(SaveSystem::kCarFile), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(exists(SaveSystem::kWeaponFile));
}

// A car file that cannot be read (here a symlink loop in a writable directory): the start writes
// no first-run files, the game goes on with first-run values, and the world remembers for the rest
// of the run that its saves must not replace the record it could not read.
TEST_F(LevelHolderTest, AnUnreadableCarFileIsNeitherAFirstRunNorSavedOver) {
    world()->system<Level_Holder>().checkFirstPlay();
    ASSERT_TRUE(SaveSystem::saveCash(dir(), {900, 4}));
    // Moved aside, not deleted, because the last part of the test puts the same record back.
    std::filesystem::rename(path / SaveSystem::kCarFile, path / "car.kept");
    // The link points to its own name, so opening it fails with the loop error expected below,
    // while the name still exists in the directory. That separates unreadable from missing, which
    // would count as a first run.
    std::filesystem::create_symlink(SaveSystem::kCarFile, path / SaveSystem::kCarFile);
    const auto cash = bytesOf(SaveSystem::kCashFile);

    auto game = world();
    auto& holder = Level_Holder::of(*game);
    eng::Log::Capture cap(game->log());
    holder.checkFirstPlay();
    EXPECT_FALSE(holder.firstPlay);
    EXPECT_FALSE(holder.ispersian);
    ASSERT_EQ(cap.errors().size(), 1u);
    EXPECT_NE(cap.errors()[0].find("playerCar.gsdata: cannot read (Too many levels of symbolic links)"),
              std::string::npos)
        << cap.errors()[0];
    // The cash saved above would have been replaced if the start had taken this for a first run.
    EXPECT_EQ(bytesOf(SaveSystem::kCashFile), cash);

    EXPECT_EQ(SaveSystem::loadCarOrFirstRun(*game), SaveSystem::firstRunCar());
    PlayerCarData bought = SaveSystem::firstRunCar();
    bought.purchased[3] = true;
    EXPECT_FALSE(SaveSystem::saveCar(*game, bought));
    EXPECT_TRUE(cap.contains("playerCar.gsdata: not saved: its last read failed"));
    // A save that went through would have left an ordinary file in place of the link.
    EXPECT_TRUE(std::filesystem::is_symlink(path / SaveSystem::kCarFile));

    // Once the file is back and reads, the same world saves it again.
    std::filesystem::remove(path / SaveSystem::kCarFile);
    std::filesystem::rename(path / "car.kept", path / SaveSystem::kCarFile);
    // The successful read is what lifts the refusal, so it has to come before the save. It returns
    // first-run values because the first start wrote exactly those.
    EXPECT_EQ(SaveSystem::loadCarOrFirstRun(*game), SaveSystem::firstRunCar());
    EXPECT_TRUE(SaveSystem::saveCar(*game, bought));
    // Read through the fixture's own directory handle, which shows that the purchase reached the
    // disk and not just this world's memory.
    EXPECT_EQ(SaveSystem::loadCar(dir()), bought);
}

TEST_F(LevelHolderTest, StartsZeroedAndKeepsLevelsCarAndAWeaponCopy) {
    auto game = world();
    auto& h = Level_Holder::of(*game);
    EXPECT_TRUE(h.levels.empty());
    EXPECT_FALSE(h.currentLevel || h.currentCar || h.currentWeapon);
    EXPECT_FALSE(h.openMenu || h.ispersian || h.firstPlay || h.isMute || h.dontDestroyIsOn);
    EXPECT_EQ(h.weaponLevel, 0);
    EXPECT_EQ(&h, &game->system<Level_Holder>());
    // The temporary world lives until the end of the statement, so both holders exist at once and
    // different addresses do mean different objects.
    EXPECT_NE(&h, &Level_Holder::of(*world()));  // one per world

    std::vector<eng::Asset<Level_Data>> levels;
    // Ids start at 1 but the holder counts positions from 0, so setting level 2 selects id 3.
    for (int id = 1; id <= 3; ++id) {
        auto l = std::make_shared<Level_Data>();
        l->id = id;
        levels.emplace_back(l, "level" + std::to_string(id));
    }
    h.setLevels(levels);
    h.setCurrentLevel(2);
    EXPECT_EQ(h.currentLevel->id, 3);
    EXPECT_EQ(h.getLevel(0)->id, 1);
    {
        eng::Log::Capture cap(game->log());
        // Position 3 is one past the end and -1 lies before the start. Each call logs one error,
        // and the current level stays as it was.
        h.setCurrentLevel(3);
        EXPECT_FALSE(h.getLevel(-1));
        EXPECT_EQ(cap.errors().size(), 2u);
    }
    EXPECT_EQ(h.currentLevel->id, 3);

    auto gun = std::make_shared<Gun_Data>();
    gun->gun_id = 4;
    gun->baseDamage = 20;
    gun->level2.dmg = 7;
    gun->bullet = eng::Asset<eng::Template>(std::make_shared<eng::Template>("b"), "b");
    gun->shootSound.name = "Shoot";
    h.setCurrentWeapon(*gun);
    ASSERT_TRUE(h.currentWeapon);
    // Raises the damage in the copy from 20 to 27. The source must stay at 20: it stands for the
    // gun's own record, and a change there would be added again each time the weapon is chosen.
    h.currentWeapon->baseDamage += h.currentWeapon->level2.dmg;
    EXPECT_EQ(gun->baseDamage, 20);
    EXPECT_EQ(h.currentWeapon->baseDamage, 27);
    EXPECT_EQ(h.currentWeapon->gun_id, 4);
    EXPECT_EQ(h.currentWeapon->bullet.get(), gun->bullet.get());  // shallow: the same template
    EXPECT_EQ(h.currentWeapon->shootSound.name, "Shoot");
    auto first = h.currentWeapon;
    h.setCurrentWeapon(*gun);
    EXPECT_NE(h.currentWeapon, first);  // a new copy each time
}

TEST_F(LevelHolderTest, SceneChangedEvent) {
    auto game = world();
    auto& h = Level_Holder::of(*game);
    h.invokeSceneChanged();  // nobody listens: nothing happens
    // The event calls a method on a component, so the listener has to sit on an object of the
    // world.
    auto* l = game->createObject("Music")->addComponent<Listener>();
    h.OnSceneChanged.add(l, &Listener::changed);
    h.invokeSceneChanged();
    EXPECT_EQ(l->calls, 1);
    // A listener is removed by the same pair of object and method it was added with.
    h.OnSceneChanged.remove(l, &Listener::changed);
    h.OnSceneChanged.remove(l, &Listener::changed);  // absent: ignored
    h.invokeSceneChanged();
    // The count stays at 1 because the last event came after the removal.
    EXPECT_EQ(l->calls, 1);
}

TEST_F(LevelHolderTest, StartHookRunsOncePerWorld) {
    auto game = world();
    // The scene is loaded before the object is created, so the later loads are what could destroy
    // it.
    game->loadSceneNow("Empty");
    auto* first = game->createObject("Holder");
    first->addComponent<Level_HolderObject>();
    // The object's start takes effect during the tick; the two checks below depend on it having
    // run.
    game->tick(1 / 60.f);
    auto& h = Level_Holder::of(*game);
    EXPECT_TRUE(h.dontDestroyIsOn);
    EXPECT_TRUE(game->system<eng::Ads>().initialized());

    // The first scene loaded again brings a second holder, whose start does nothing.
    eng::Ref<eng::GameObject> kept = first;
    game->loadSceneNow("Empty");
    EXPECT_TRUE(kept);
    auto* second = game->createObject("Holder");
    second->addComponent<Level_HolderObject>();
    // The second holder gets its start too, but the flag is already set, so it does not make
    // itself lasting and goes with the next scene load.
    game->tick(1 / 60.f);
    eng::Ref<eng::GameObject> duplicate = second;
    game->loadSceneNow("Empty");
    EXPECT_TRUE(kept);
    EXPECT_FALSE(duplicate);
}
