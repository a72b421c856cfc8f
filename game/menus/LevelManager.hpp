#pragma once
#include <vector>

#include "engine/anim/Sprite.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "game/data/Car_Data.hpp"
#include "game/data/Gun_Data.hpp"
#include "game/data/Level_Data.hpp"

namespace eng {
class Button;
class Image;
class VideoPlayer;
}  // namespace eng

namespace rg {

// The title and level-select screen's controller ("FirstScene", tag "GameController"). Its first
// frame runs the game's start-up: levels published, the first-run saves, the saved level reached,
// sound and language applied. It pages through the three pages of thirty level buttons, sends a
// chosen level to the garage, and on the very first run plays the intro and then level 1 straight
// away with the starter car and weapon.
class LevelManager : public eng::Behaviour {
  public:
    eng::Ref<eng::VideoPlayer> video;
    eng::Ref<eng::GameObject> loadingScreen;
    // Over the intro once it may be skipped: the key or pad button that skips it (hidden on touch).
    eng::Ref<eng::GameObject> skipHint;
    eng::Asset<Gun_Data> firstGun;
    eng::Asset<Car_Data> firstCar;
    eng::Asset<eng::AudioMixer> audioMixer;
    eng::Asset<eng::Sprite> indicatordeactie, indicatoraactive;
    eng::Ref<eng::GameObject> panel, panel1, panel2;
    eng::Ref<eng::GameObject> prev, next, indicators;
    eng::Ref<eng::GameObject> setpanelen, setpanelper;
    eng::Ref<eng::Image> indic, indic1, indic2;
    eng::Ref<eng::Button> playButton;
    std::vector<eng::Asset<Level_Data>> levels;
    int level = 0;
    int panelNumber = 1;

    // A tap, or a key or pad button that presses a button, skips the rest of the intro once it
    // has played this long (scaled seconds).
    static constexpr float kSkipAfter = 1;
    static constexpr float kShownDot = 50, kHiddenDot = 30;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void start() override;

    void onPlayButtonClick();
    void nextPanel();
    void prevPanel();
    void playVideo();
    void openSettings();
    void closeSettings();
    void changeToEnglish();
    void changeToPersian();

    // The intro is playing, or a scene load has been asked for: level buttons do nothing more.
    bool leaving() const { return introStarted_ || loadRequested_; }
    // The highest open level's button has been set up: it takes the focus when the play button
    // that opened the pages held it.
    void wayOnReady(eng::Button& button);
    // Shows the loading screen and loads `scene` at the end of the frame.
    void loadWithLoadingScreen(const char* scene);

  private:
    eng::Sequence waitVideoToFinish();
    void showPage(int page);
    void setDot(eng::Image* dot, bool shown);
    void playSound(const char* name);
    bool skipPressed() const;
    void showSkipHint(bool on);
    bool introStarted_ = false;
    bool loadRequested_ = false;
    bool focusWayOn_ = false;
};

}  // namespace rg
