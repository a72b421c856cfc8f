#include "game/data/Level_Holder.hpp"

#include "engine/ads/Ads.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Game.hpp"

namespace rg {

eng::Asset<Level_Data> Level_Holder::getLevel(int i) const {
    if (i < 0 || size_t(i) >= levels.size()) {
        game().log().error("Level_Holder: no level at index " + std::to_string(i) + " (" +
                           std::to_string(levels.size()) + " levels)");
        return {};
    }
    return levels[size_t(i)];
}

void Level_Holder::setCurrentLevel(int i) {
    if (auto level = getLevel(i)) currentLevel = std::move(level);
}

void Level_Holder::setCurrentWeapon(const Gun_Data& data) {
    currentWeapon = std::make_shared<Gun_Data>(data);
}

void Level_Holder::invokeSceneChanged() {
    if (!OnSceneChanged.empty()) OnSceneChanged.raise();
}

namespace {
// Writes first-run values for the records that are not there; with `unreadableToo`, also for those
// that cannot be read (only where saves are held in memory: a file is never saved over here).
void createMissing(const SaveSystem::Dir& dir, bool unreadableToo) {
    using S = SaveSystem::LoadStatus;
    auto absent = [&](const char* file) {
        const S status = SaveSystem::readBytes(dir, file).status;
        return status == S::Missing || (unreadableToo && status == S::Unreadable);
    };
    if (absent(SaveSystem::kCarFile)) SaveSystem::saveCar(dir, SaveSystem::firstRunCar());
    if (absent(SaveSystem::kCashFile)) SaveSystem::saveCash(dir, SaveSystem::firstRunCash());
    if (absent(SaveSystem::kWeaponFile)) SaveSystem::saveWeapon(dir, SaveSystem::firstRunWeapon());
    if (absent(SaveSystem::kAbilityFile)) SaveSystem::saveAbilitys(dir, SaveSystem::firstRunAbilitys());
    if (absent(SaveSystem::kProgressFile)) SaveSystem::saveProgress(dir, SaveSystem::firstRunProgress());
}
}  // namespace

SaveSystem::DataState Level_Holder::firstPlayCheck(const SaveSystem::Dir& dir) {
    const SaveSystem::DataState state = SaveSystem::savedData(dir);
    // Unknown: the car file may be there but unreadable, and first-run files written now would
    // replace the player's other four records.
    if (state != SaveSystem::DataState::Missing) return state;
    // Only the records that are not there: a lost car file must not cost the coins, the weapons,
    // the stock and the levels reached that are still on disk.
    createMissing(dir, false);
    return state;
}

bool Level_Holder::checkFirstPlay(const SaveSystem::Dir& dir) {
    // A directory the game cannot write would make every start a first run, intro and level 1
    // again and again: there the game plays on from what it can read, its saves held in memory.
    const bool inMemory = SaveSystem::holdInMemoryIfUnwritable(dir);
    const bool first = firstPlayCheck(dir) == SaveSystem::DataState::Missing;
    if (!inMemory) return first;
    createMissing(dir, true);
    return false;
}

void Level_Holder::checkFirstPlay() {
    firstPlay = checkFirstPlay(SaveSystem::in(game()));
    if (firstPlay) ispersian = true;  // with the progress file's isPersian
}

std::optional<PlayerProgressData> Level_Holder::applySavedProgress(const eng::AudioMixer* mixer) {
    std::optional<PlayerProgressData> progress = SaveSystem::loadProgress(game());
    if (!progress) return progress;
    ispersian = progress->isPersian;
    isMute = !progress->sound;
    // Without a mixer the flags are still updated and only the volume is left alone. A sound flag
    // of true gives isMute false and 0 dB.
    if (mixer) game().system<eng::Audio>().setFloat(*mixer, "MasterVolume", isMute ? -80.0f : 0.0f);
    return progress;
}

void Level_Holder::holderStarted(eng::GameObject& holder) {
    if (dontDestroyIsOn) return;  // the holder of an earlier load of the first scene lives on
    game().dontDestroyOnLoad(&holder);
    // Not cleared in this class, so a later holder object neither gets kept nor initializes the
    // ads again.
    dontDestroyIsOn = true;
    game().system<eng::Ads>().initializeFromSettings();
}

}  // namespace rg
