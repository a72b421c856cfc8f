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

void Level_Holder::setCurrentWeapon(const Gun_Data& data) { currentWeapon = std::make_shared<Gun_Data>(data); }

void Level_Holder::invokeSceneChanged() {
    if (!OnSceneChanged.empty()) OnSceneChanged.raise();
}

bool Level_Holder::checkFirstPlay(const SaveSystem::Dir& dir) {
    if (SaveSystem::isThereAnyData(dir)) return false;
    SaveSystem::saveCar(dir, SaveSystem::firstRunCar());
    SaveSystem::saveCash(dir, SaveSystem::firstRunCash());
    SaveSystem::saveWeapon(dir, SaveSystem::firstRunWeapon());
    SaveSystem::saveAbilitys(dir, SaveSystem::firstRunAbilitys());
    SaveSystem::saveProgress(dir, SaveSystem::firstRunProgress());
    return true;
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
    if (mixer) game().system<eng::Audio>().setFloat(*mixer, "MasterVolume", isMute ? -80.0f : 0.0f);
    return progress;
}

void Level_Holder::holderStarted(eng::GameObject& holder) {
    if (dontDestroyIsOn) return;  // the holder of an earlier load of the first scene lives on
    game().dontDestroyOnLoad(&holder);
    dontDestroyIsOn = true;
    game().system<eng::Ads>().initializeFromSettings();
}

}  // namespace rg
