// The settings panel of the level select: the sound switch is applied, saved, and shown as saved
// whichever panel opens; the language buttons switch the screen.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/Audio.hpp"
#include "engine/core/Trace.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/data/LevelWidgets.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/MenuWidgets.hpp"
#include "tests/menus/MenuScene.hpp"

namespace W = rg::widgets;

namespace {

using menutest::MenuScene;

// The switch's state; its words beside the box say the same, in the panel's language.
bool switchOn(MenuScene& s, const std::string& panel) {
    bool on = s.find(panel + "/Panel/Sound")->getComponent<eng::Toggle>()->isOn;
    bool persian = panel.find("Persian") != std::string::npos;
    std::string shown = panel + "/Panel/Sound/" + (on ? "On" : "Off");
    EXPECT_TRUE(s.active(shown));
    EXPECT_FALSE(s.active(panel + "/Panel/Sound/" + (on ? "Off" : "On")));
    EXPECT_EQ(s.find(shown)->getComponent<eng::Text>()->text,
              on ? (persian ? "روشن" : "On") : (persian ? "خاموش" : "Off"));
    return on;
}

float masterDb(MenuScene& s) {
    float db = 1;
    EXPECT_TRUE(s.game().system<eng::Audio>().getFloat(*s.manager().audioMixer, "MasterVolume", db));
    return db;
}

// Off in one language's panel, then the other's opens showing off; the scene started again keeps
// the game muted and the switch off; on again restores the volume.
// The level pages of a returning player, traced from before the first frame.
struct TracedMenu {
    std::unique_ptr<eng::Trace::Capture> trace;
    MenuScene scene;
    TracedMenu()
        : scene([this](eng::Game& g) {
              menutest::savedPlayer(g, 3, true, false);
              rg::Level_Holder::of(g).openMenu = true;
              trace = std::make_unique<eng::Trace::Capture>(g.trace());
          }) {}
    ~TracedMenu() { trace.reset(); }  // before the world it listens to goes
};

TEST(Settings, TheSoundSwitchIsAppliedSavedAndShownAsSaved) {
    TracedMenu menu;
    MenuScene& s = menu.scene;
    auto& trace = menu.trace;
    auto& holder = rg::Level_Holder::of(s.game());
    s.tap(W::title::settingsButton);
    ASSERT_TRUE(s.active(W::settings[0].root));
    EXPECT_TRUE(switchOn(s, W::settings[0].root));
    s.tap(W::settings[0].panelPersianButton);
    ASSERT_TRUE(s.active(W::settings[1].root));
    EXPECT_TRUE(holder.ispersian);
    s.tap(W::settings[1].panelSoundBox);
    EXPECT_FALSE(switchOn(s, W::settings[1].root));
    EXPECT_FLOAT_EQ(masterDb(s), -80);
    EXPECT_TRUE(holder.isMute);
    auto progress = rg::SaveSystem::loadProgressOrFirstRun(s.game());
    EXPECT_FALSE(progress.sound);
    EXPECT_EQ(progress.level, 3);  // the rest of the record as it was
    EXPECT_FALSE(progress.isPersian);
    // The English panel was set up while sound was on: opened again it shows what is saved.
    s.tap(W::settings[1].panelEnglishButton);
    ASSERT_TRUE(s.active(W::settings[0].root));
    EXPECT_FALSE(switchOn(s, W::settings[0].root));
    s.tap(W::settings[0].panelClose);
    EXPECT_FALSE(s.active(W::settings[0].root));
    ASSERT_EQ(trace->count("setting"), 3u);  // Persian, sound off, English

    s.game().loadScene("FirstScene");
    s.run(3);
    EXPECT_FLOAT_EQ(masterDb(s), -80);
    EXPECT_TRUE(holder.isMute);
    s.tap(W::title::settingsButton);
    EXPECT_FALSE(switchOn(s, W::settings[0].root));
    s.tap(W::settings[0].panelSoundLabel);  // the word is part of the switch
    EXPECT_TRUE(switchOn(s, W::settings[0].root));
    EXPECT_FLOAT_EQ(masterDb(s), 0);
    EXPECT_FALSE(holder.isMute);
    EXPECT_TRUE(rg::SaveSystem::loadProgressOrFirstRun(s.game()).sound);
}

// A progress record that cannot be read: the switch shows and writes through the first run's
// record instead of failing, and the next start reads what it wrote.
TEST(Settings, AnUnreadableProgressRecordIsReplacedByTheSwitch) {
    MenuScene s([](eng::Game& g) {
        menutest::savedPlayer(g, 7, true, false);
        std::ofstream(rg::SaveSystem::in(g).path / rg::SaveSystem::kProgressFile, std::ios::trunc)
            << "garbage";
        rg::SaveSystem::filesChanged(g);
        rg::Level_Holder::of(g).openMenu = true;
    });
    s.tap(W::title::settingsButton);
    std::string panel = rg::Level_Holder::of(s.game()).ispersian ? W::settings[1].root : W::settings[0].root;
    ASSERT_TRUE(s.active(panel));
    EXPECT_TRUE(switchOn(s, panel));  // the first run's: sound on
    s.tap(panel + "/Panel/Sound/Box");
    auto progress = rg::SaveSystem::loadProgress(s.game());
    ASSERT_TRUE(progress);
    EXPECT_FALSE(progress->sound);
    EXPECT_EQ(progress->level, 1);
}

}  // namespace
