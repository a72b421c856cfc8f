#pragma once
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class Toggle;
}

namespace rg {

class LevelManager;
class PrepairingUiManager;

// A settings panel of a menu screen (one instance per language variant): the sound switch, applied
// through the mixer's "MasterVolume" and saved in the progress record, and the two language buttons,
// which hand the switch to the screen's controller (the language is not saved). When the panel opens
// its switch shows the saved sound setting.
class SettingPanel : public eng::Behaviour {
  public:
    eng::Ref<eng::Toggle> toggle;
    eng::Ref<eng::GameObject> SettingsPanel;
    eng::Asset<eng::AudioMixer> audioMixer;
    eng::Ref<PrepairingUiManager> manager;  // set in the garage
    eng::Ref<LevelManager> managerLevel;    // set on the level select

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void awake() override;
    void onEnable() override;

    void settingsOpen();
    void settingsClose();
    void toggleSound(bool state);
    void changeToPersian();
    void changeToEnglish();
    void changeToPersianLvl();
    void changeToEnglishLvl();

  private:
    void showSaved();
    void opened();
    void traceLanguage(bool persian);
};

}  // namespace rg
