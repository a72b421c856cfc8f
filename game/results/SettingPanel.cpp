/*
 * Opens and closes the settings panel, saves the sound switch and passes language changes to the
 * screen's controller. Two paths lead to opened, which sets the switch from the saved record:
 * onEnable when this component sits inside SettingsPanel, and settingsOpen when it sits elsewhere.
 * isUnder chooses between them, so that one opening is not handled twice. toggleSound writes to
 * the same record that showSaved reads.
 */
#include "game/results/SettingPanel.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/SaveSystem.hpp"
#include "game/menus/LevelManager.hpp"
#include "game/menus/PrepairingUiManager.hpp"
#include "game/results/EndPanelParts.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(SettingPanel);

namespace {

bool isUnder(const eng::GameObject& o, const eng::GameObject* ancestor) {
    // The walk starts at the object itself, so a component placed directly on the panel counts as
    // under it. A null ancestor gives false.
    for (const eng::GameObject* p = &o; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

}  // namespace

void SettingPanel::fields(eng::Fields& f) {
    f.field("toggle", toggle)
        .field("SettingsPanel", SettingsPanel)
        .field("audioMixer", audioMixer)
        .field("manager", manager)
        .field("managerLevel", managerLevel);
    f.op("settingsOpen", &SettingPanel::settingsOpen)
        .op("settingsClose", &SettingPanel::settingsClose)
        .op("toggleSound", &SettingPanel::toggleSound)
        .op("changeToPersian", &SettingPanel::changeToPersian)
        .op("changeToEnglish", &SettingPanel::changeToEnglish)
        .op("changeToPersianLvl", &SettingPanel::changeToPersianLvl)
        .op("changeToEnglishLvl", &SettingPanel::changeToEnglishLvl);
}

void SettingPanel::validate(eng::Validation& v) const {
    if (!toggle) v.fail("toggle", "a reference (it is required)");
    if (!SettingsPanel) v.fail("SettingsPanel", "a reference (it is required)");
    if (!audioMixer) v.fail("audioMixer", "a reference (it is required)");
    // One controller is enough, so this fails only when both are missing.
    if (!manager && !managerLevel) v.fail("managerLevel", "the screen's controller: managerLevel or manager");
}

void SettingPanel::awake() {
    showSaved();
}

void SettingPanel::onEnable() {
    // Usually the panel's own object: its showing is the panel opening, whoever opened it.
    if (SettingsPanel && isUnder(gameObject(), SettingsPanel.get())) opened();
}

void SettingPanel::opened() {
    showSaved();
    game().log().debug("setting open");
}

// The switch shows what is saved, never what it last showed (the other language's panel, or a
// record changed since, may have switched it).
void SettingPanel::showSaved() {
    if (!toggle) return;
    // Set without notifying, because showing the saved value is not a press: toggleSound would
    // play the click and save the record again.
    toggle->setIsOnWithoutNotify(SaveSystem::loadProgressOrFirstRun(game()).sound);
}

void SettingPanel::settingsOpen() {
    playButtonSound(game());
    if (!SettingsPanel) return;
    // Read before setActive, which would hide whether the panel was already open. Pressing the
    // button again on an open panel then does not count as a new opening.
    bool wasShown = SettingsPanel->activeInHierarchy();
    SettingsPanel->setActive(true);
    if (!wasShown && !isUnder(gameObject(), SettingsPanel.get())) opened();
}

void SettingPanel::settingsClose() {
    playButtonSound(game());
    if (SettingsPanel) SettingsPanel->setActive(false);
}

void SettingPanel::toggleSound(bool state) {
    playButtonSound(game());
    if (audioMixer) game().system<eng::Audio>().setFloat(*audioMixer, "MasterVolume", state ? 0.0f : -80.0f);
    // A record that does not load is replaced by the first run's, as every reader does.
    PlayerProgressData progress = SaveSystem::loadProgressOrFirstRun(game());
    // The record also holds the level progress, so it is loaded whole and saved back with only the
    // sound changed.
    progress.sound = state;
    // isMute is the inverse of the saved value: switching on stores sound = true and isMute =
    // false. Mixer, holder and record have to change together, or they would disagree about the
    // sound.
    Level_Holder::of(game()).isMute = !state;
    SaveSystem::saveProgress(game(), progress);
    game().traceEvent("setting", {{"name", "sound"}, {"value", state}});
}

// The two Lvl methods go to managerLevel and the two below to manager. validate asks for only one
// of the controllers, so each method checks its own before the call.
void SettingPanel::changeToPersianLvl() {
    playButtonSound(game());
    if (managerLevel) managerLevel->changeToPersian();
    traceLanguage(true);
}

void SettingPanel::changeToEnglishLvl() {
    playButtonSound(game());
    if (managerLevel) managerLevel->changeToEnglish();
    traceLanguage(false);
}

void SettingPanel::changeToPersian() {
    playButtonSound(game());
    if (manager) manager->changeToPersian();
    traceLanguage(true);
}

void SettingPanel::changeToEnglish() {
    playButtonSound(game());
    if (manager) manager->changeToEnglish();
    traceLanguage(false);
}

void SettingPanel::traceLanguage(bool persian) {
    game().traceEvent("setting", {{"name", "language"}, {"value", persian ? "persian" : "english"}});
}

}  // namespace rg
