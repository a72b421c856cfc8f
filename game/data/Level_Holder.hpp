#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/System.hpp"
#include "game/data/Car_Data.hpp"
#include "game/data/Gun_Data.hpp"
#include "game/data/Level_Data.hpp"
#include "game/data/SaveSystem.hpp"

namespace eng {
class AudioMixer;
class GameObject;
}  // namespace eng

namespace rg {

// The game state that outlives scene loads: one per world (not per process), created zeroed on
// first use and kept for the world's life, so worlds side by side never share it. Screens read
// and write the fields directly:
//   auto& holder = rg::Level_Holder::of(game());  // == game().system<rg::Level_Holder>()
//   holder.currentCar = ...;
// The behaviour on the first scene's holder object is Level_HolderObject.
class Level_Holder : public eng::System {
  public:
    explicit Level_Holder(eng::Game& game) : eng::System(game) {}
    static Level_Holder& of(eng::Game& game) { return game.system<Level_Holder>(); }

    std::vector<eng::Asset<Level_Data>> levels;  // the 90 levels in id order
    eng::Asset<Level_Data> currentLevel;
    eng::Asset<Car_Data> currentCar;
    std::shared_ptr<Gun_Data> currentWeapon;  // a private copy, never the catalogue's record
    bool openMenu = false;
    bool ispersian = false;
    bool firstPlay = false;
    bool isMute = false;
    bool dontDestroyIsOn = false;
    int32_t weaponLevel = 0;
    eng::EventList<> OnSceneChanged;

    // levels[i]; an empty asset (with an error line) outside the list.
    eng::Asset<Level_Data> getLevel(int i) const;
    void setLevels(std::vector<eng::Asset<Level_Data>> list) { levels = std::move(list); }
    // i is the level id minus one; outside the list the current level stays (with an error line).
    void setCurrentLevel(int i);
    void setCurrentCar(eng::Asset<Car_Data> car) { currentCar = std::move(car); }
    // A new shallow copy of the record: the level may turn its base values into the upgraded ones
    // without touching the catalogue.
    void setCurrentWeapon(const Gun_Data& data);
    // Raises OnSceneChanged if anyone listens.
    void invokeSceneChanged();
    // The first-run check at every start of the level select: on a first run (no car file) it
    // writes the first-run values of the records that are missing; existing files are never
    // overwritten. When the car file cannot be read, nothing is written and it is not a first run:
    // the game goes on with first-run values but saves over none of the files it could not read.
    // In a directory it cannot write it is never a first run: the records it cannot read are held
    // in memory with their first-run values for the rest of the run (SaveSystem::Memory).
    void checkFirstPlay();
    // The same check against a save directory, for tools; returns whether it was a first run.
    static bool checkFirstPlay(const SaveSystem::Dir& dir);
    // The same, saying what it found: Missing (a first run: the missing files were written), There
    // or Unknown (nothing written). Tries no memory: tools report a directory they cannot write.
    static SaveSystem::DataState firstPlayCheck(const SaveSystem::Dir& dir);
    // Applies the saved language and sound setting: ispersian from the record, isMute and the
    // mixer's "MasterVolume" (-80 dB when sound is off) from its sound flag. When the record does
    // not load, nothing changes and nothing is returned.
    std::optional<PlayerProgressData> applySavedProgress(const eng::AudioMixer* mixer);

    // The holder object's start hook: once per world it makes the object survive scene loads and
    // configures the ad service with the application identifier from the settings.
    void holderStarted(eng::GameObject& holder);
};

}  // namespace rg
