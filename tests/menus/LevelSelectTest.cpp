#include <gtest/gtest.h>

#include <cstdio>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/video/VideoPlayer.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/level/DeviceHint.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/menus/LevelPanel.hpp"
#include "tests/menus/MenuScene.hpp"

namespace {

using menutest::MenuScene;
using menutest::savedPlayer;

std::string buttonPath(int number) {
    char path[64];
    std::snprintf(path, sizeof path, "Canvas/Page%d/Grid/Level%02d", (number - 1) / 30 + 1, number);
    return path;
}

bool unlocked(MenuScene& s, int number) {
    return s.find(buttonPath(number))->getComponent<eng::Button>()->interactable;
}

float masterDb(MenuScene& s) {
    float db = 0;
    EXPECT_TRUE(s.game().system<eng::Audio>().getFloat(*s.manager().audioMixer, "MasterVolume", db));
    return db;
}

float dotSize(MenuScene& s, int page) {
    return s.find("Canvas/Indicators/Dot" + std::to_string(page))->getComponent<eng::RectTransform>()->sizeDelta.x;
}

// The first run, as a new player meets it: the title, the first page with only level 1 open, the
// intro, and level 1 with the starter car and weapon at upgrade level 0, without the garage.
TEST(LevelSelect, FirstRunGoesFromTheTitleThroughTheIntroIntoLevelOne) {
    MenuScene s;
    auto& holder = rg::Level_Holder::of(s.game());
    EXPECT_TRUE(holder.firstPlay);
    EXPECT_TRUE(holder.ispersian);  // the first run's language
    for (auto* file : {"playerCar.gsdata", "playerCash.gsdata", "playerWeapon.gsdata", "playerAbility.gsdata",
                       "playerProgress.gsdata"})
        EXPECT_TRUE(std::filesystem::exists(s.dataDir() / file)) << file;
    EXPECT_EQ(holder.levels.size(), 90u);
    EXPECT_TRUE(s.active("Canvas/PlayButton"));
    EXPECT_FALSE(s.active("Canvas/Page1"));
    EXPECT_FALSE(s.active("Canvas/Indicators"));
    s.capture("menus_title");

    s.tap("Canvas/PlayButton");
    EXPECT_TRUE(holder.openMenu);
    EXPECT_FALSE(s.active("Canvas/PlayButton"));
    EXPECT_TRUE(s.active("Canvas/Page1"));
    EXPECT_FALSE(s.active("Canvas/Prev"));
    EXPECT_TRUE(s.active("Canvas/Next"));
    EXPECT_TRUE(s.active("Canvas/Indicators"));
    s.run(30);  // the page has popped in
    EXPECT_TRUE(unlocked(s, 1));
    EXPECT_FALSE(s.active(buttonPath(1) + "/Lock"));
    for (int n = 2; n <= 30; ++n) EXPECT_FALSE(unlocked(s, n)) << n;
    EXPECT_TRUE(s.active(buttonPath(2) + "/Lock"));

    s.tap(buttonPath(2));  // locked: nothing happens
    EXPECT_FALSE(s.active("IntroCanvas/Intro"));

    s.tap(buttonPath(1));
    auto* video = s.find("IntroCanvas/Intro")->getComponent<eng::VideoPlayer>();
    ASSERT_TRUE(s.active("IntroCanvas/Intro"));
    EXPECT_TRUE(video->isPlaying());
    EXPECT_GE(video->length(), 10.f);
    EXPECT_LE(video->length(), 20.f);
    EXPECT_TRUE(s.find("IntroCanvas/Intro")->getComponent<eng::AudioSource>()->isPlaying());
    EXPECT_FALSE(s.game().findWithTag("BackGroundMusic")->getComponent<eng::AudioSource>()->isPlaying());
    EXPECT_EQ(holder.currentCar->Id, 0);
    EXPECT_EQ(holder.currentWeapon->gun_id, 0);
    EXPECT_EQ(holder.weaponLevel, 0);
    EXPECT_EQ(holder.currentLevel->id, 1);
    // Before its first second is over a tap does not skip, and the level button under the intro
    // cannot be pressed a second time.
    s.run(20);
    s.tap(s.centreOf(buttonPath(1)));
    s.run(60);
    s.capture("menus_intro");
    int shown = 1 + 20 + 3 + 60;  // frames since the intro began
    s.run(int(video->length() * 60) - shown - 10);
    EXPECT_EQ(s.game().activeSceneName(), "FirstScene");
    s.run(20);
    ASSERT_EQ(s.game().activeSceneName(), "GamePlay");
    s.run(2);
    auto* level = s.game().findWithTag("GameController")->getComponent<rg::GameplayManager>();
    ASSERT_TRUE(level);
    EXPECT_EQ(rg::Level_Holder::of(s.game()).currentLevel->id, 1);
    EXPECT_TRUE(s.game().findWithTag("Player"));
    EXPECT_EQ(s.game().findAllWithTag("BackGroundMusic").size(), 1u);  // it survived, and is silent
    EXPECT_FALSE(s.game().findWithTag("BackGroundMusic")->getComponent<eng::AudioSource>()->isPlaying());
}

TEST(LevelSelect, ATapAfterTheIntrosFirstSecondSkipsIt) {
    MenuScene s;
    s.tap("Canvas/PlayButton");
    s.run(30);
    s.tap(buttonPath(1));
    s.run(30);  // about 0.55 s in: too early
    s.tap(eng::Vec2{960, 540});
    EXPECT_EQ(s.game().activeSceneName(), "FirstScene");
    s.run(30);
    s.tap(eng::Vec2{960, 540});
    EXPECT_EQ(s.game().activeSceneName(), "GamePlay");
    EXPECT_EQ(rg::Level_Holder::of(s.game()).currentLevel->id, 1);
}

// Keys and pads skip the intro as a tap does: what presses a focused button (Enter, Space, a
// pad's A) after the intro's first second, never before; over the picture a hint names the key
// or pad button while the last input came from one.
TEST(LevelSelect, AKeyOrPadButtonSkipsTheIntroAfterItsFirstSecond) {
    enum class By { Tap, Key, Pad };
    struct Case {
        By by;
        eng::Key key;
        const char* hint;  // what the hint says once skipping is open; empty: hidden
    } cases[] = {{By::Tap, eng::Key::M, ""},
                 {By::Key, eng::Key::Return, "Enter"},
                 {By::Key, eng::Key::Space, "Enter"},
                 {By::Pad, eng::Key::M, "A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.by) * 100 + int(c.key));
        MenuScene s;
        s.tap("Canvas/PlayButton");
        s.run(30);
        s.tap(buttonPath(1));
        ASSERT_TRUE(s.active("IntroCanvas/Intro"));
        auto& input = s.game().system<eng::Input>();
        auto skip = [&] {
            if (c.by == By::Tap) return s.tap(eng::Vec2{960, 540});
            if (c.by == By::Key) return s.press(c.key);
            input.push({eng::InputEvent::Kind::PadDown, 0, {}, eng::Key::M, eng::PadButton::A});
            s.run(1);
            input.push({eng::InputEvent::Kind::PadUp, 0, {}, eng::Key::M, eng::PadButton::A});
            s.run(2);
        };
        if (c.by == By::Pad) {
            input.push({eng::InputEvent::Kind::PadAdded, 0, {}, eng::Key::M});
            s.run(1);
        }
        s.run(30);  // about 0.6 s in: too early
        skip();
        EXPECT_FALSE(s.active("SkipCanvas/Picture/SkipHint"));
        s.run(2);
        EXPECT_EQ(s.game().activeSceneName(), "FirstScene");
        ASSERT_TRUE(s.active("IntroCanvas/Intro"));
        s.run(30);
        ASSERT_TRUE(s.active("SkipCanvas/Picture/SkipHint"));
        auto* hint = s.find("SkipCanvas/Picture/SkipHint")->getComponent<rg::DeviceHint>();
        EXPECT_EQ(hint->visible(), *c.hint != 0);
        EXPECT_EQ(hint->shown(), c.hint);
        EXPECT_EQ(s.game().activeSceneName(), "FirstScene");
        skip();
        EXPECT_EQ(s.game().activeSceneName(), "GamePlay");
        EXPECT_EQ(rg::Level_Holder::of(s.game()).currentLevel->id, 1);
    }
}

// The skip hint stands by the video's own skip mark, inside the picture, at every ratio.
TEST(LevelSelect, TheIntrosSkipHintLiesOnThePictureFromFourThirdsToTwentyOneNinths) {
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{1920, 1080}, std::pair{2520, 1080}}) {
        SCOPED_TRACE(w);
        MenuScene s({}, w, h);
        s.tap("Canvas/PlayButton");
        s.run(30);
        s.tap(buttonPath(1));
        s.press(eng::Key::Tab);
        s.run(90);
        ASSERT_TRUE(s.active("SkipCanvas/Picture/SkipHint"));
        // The letterboxed picture: 16:9, as large as the screen allows, centred.
        float k = std::min(float(w) / 1920, float(h) / 1080);
        eng::Rect picture{{(float(w) - 1920 * k) / 2, (float(h) - 1080 * k) / 2},
                          {(float(w) + 1920 * k) / 2, (float(h) + 1080 * k) / 2}};
        eng::Rect r = s.game().system<eng::UiSystem>().screenRectOf(*s.find("SkipCanvas/Picture/SkipHint"));
        EXPECT_GE(r.min.x, picture.min.x);
        EXPECT_LE(r.max.x, picture.max.x);
        EXPECT_GE(r.min.y, picture.min.y);
        EXPECT_LE(r.max.y, picture.max.y);
        // Below the skip mark, in the picture's top right eighth.
        EXPECT_GT(r.min.x, picture.min.x + picture.width() * 7 / 8 - 1);
        EXPECT_GT(r.min.y, picture.min.y + picture.height() * 3 / 4);
        s.capture("menus_intro_key_" + std::to_string(w) + "x" + std::to_string(h));
    }
}

// A player coming back: the saved language and mute are applied at once, the pages open where the
// highest level reached lies, and a level goes to the garage (no intro).
TEST(LevelSelect, ASecondStartAppliesTheSavedLanguageAndMuteAndSendsALevelToTheGarage) {
    MenuScene s([](eng::Game& g) { savedPlayer(g, 45, false, false); });
    auto& holder = rg::Level_Holder::of(s.game());
    EXPECT_FALSE(holder.firstPlay);
    EXPECT_FALSE(holder.ispersian);
    EXPECT_TRUE(holder.isMute);
    EXPECT_FLOAT_EQ(masterDb(s), -80);
    // The scene's sounds go through the muted mixer.
    auto* sounds = s.game().findWithTag("AudioManager")->getComponent<rg::AudioManager>();
    for (auto& entry : sounds->sounds) {
        ASSERT_TRUE(entry.source && entry.source->output()) << entry.name;
        EXPECT_EQ(s.game().system<eng::Audio>().groupGain(*entry.source->output()), 0.f) << entry.name;
    }
    EXPECT_TRUE(s.active("Canvas/PlayButton"));  // a new process starts on the title

    s.tap("Canvas/PlayButton");
    EXPECT_TRUE(s.active("Canvas/Page2"));
    EXPECT_EQ(s.manager().panelNumber, 2);
    s.run(30);
    s.capture("menus_page2_english");
    for (int n = 31; n <= 60; ++n) EXPECT_EQ(unlocked(s, n), n <= 45) << n;
    s.tap("Canvas/Prev");
    s.run(2);
    for (int n = 1; n <= 30; ++n) EXPECT_TRUE(unlocked(s, n)) << n;
    s.tap("Canvas/Next");
    s.tap("Canvas/Next");
    s.run(2);
    for (int n = 61; n <= 90; ++n) EXPECT_FALSE(unlocked(s, n)) << n;
    s.tap("Canvas/Prev");

    s.tap(buttonPath(44));
    EXPECT_FALSE(s.active("IntroCanvas/Intro"));
    EXPECT_EQ(s.game().activeSceneName(), "PrepairingPage");
    EXPECT_EQ(holder.currentLevel->id, 44);
    s.run(2);
    EXPECT_TRUE(s.game().findWithTag("BackGroundMusic")->getComponent<eng::AudioSource>()->isPlaying());
    // Back to the level select: straight onto the pages this time.
    s.game().loadScene("FirstScene");
    s.run(3);
    EXPECT_FALSE(s.active("Canvas/PlayButton"));
    EXPECT_TRUE(s.active("Canvas/Page2"));
    EXPECT_EQ(s.game().findAllWithTag("BackGroundMusic").size(), 1u);
}

TEST(LevelSelect, ThePagesOpenOnTheHighestLevelReached) {
    struct Case {
        int level, page;
        bool prev, next;
    };
    // Out of range values fall on the nearest page.
    for (Case c : {Case{1, 1, false, true}, Case{30, 1, false, true}, Case{31, 2, true, true},
                   Case{60, 2, true, true}, Case{61, 3, true, false}, Case{91, 3, true, false},
                   Case{0, 1, false, true}, Case{-7, 1, false, true}, Case{500, 3, true, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        MenuScene s([&](eng::Game& g) {
            savedPlayer(g, c.level, true, true);
            rg::Level_Holder::of(g).openMenu = true;  // back from a level: no title
        });
        EXPECT_FALSE(s.active("Canvas/PlayButton"));
        EXPECT_EQ(s.manager().panelNumber, c.page);
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(s.active("Canvas/Page" + std::to_string(p)), p == c.page) << p;
            EXPECT_EQ(dotSize(s, p), p == c.page ? 50.f : 30.f) << p;
        }
        EXPECT_EQ(s.active("Canvas/Prev"), c.prev);
        EXPECT_EQ(s.active("Canvas/Next"), c.next);
        s.run(2);
        EXPECT_TRUE(unlocked(s, (c.page - 1) * 30 + 1));  // level 1 is always open
        if (c.level == 91) {
            s.manager().prevPanel(), s.manager().prevPanel();
            s.run(2);
            for (int n = 1; n <= 30; ++n) EXPECT_TRUE(unlocked(s, n)) << n;
        }
    }
}

TEST(LevelSelect, ArrowsPageAndStopAtTheEnds) {
    MenuScene s([](eng::Game& g) { savedPlayer(g, 10, true, false); });
    s.tap("Canvas/PlayButton");
    s.manager().prevPanel();  // page 1: nothing
    EXPECT_EQ(s.manager().panelNumber, 1);
    EXPECT_TRUE(s.active("Canvas/Page1"));
    s.tap("Canvas/Next");
    s.tap("Canvas/Next");
    EXPECT_EQ(s.manager().panelNumber, 3);
    EXPECT_FALSE(s.active("Canvas/Next"));
    EXPECT_TRUE(s.active("Canvas/Page3"));
    EXPECT_FALSE(s.active("Canvas/Page2"));
    EXPECT_EQ(dotSize(s, 3), 50.f);
    EXPECT_EQ(dotSize(s, 2), 30.f);
    s.manager().nextPanel();  // page 3: nothing
    EXPECT_EQ(s.manager().panelNumber, 3);
    EXPECT_TRUE(s.active("Canvas/Page3"));
    s.tap("Canvas/Prev");
    EXPECT_EQ(s.manager().panelNumber, 2);
    EXPECT_TRUE(s.active("Canvas/Next"));
    EXPECT_EQ(s.find("Canvas/Indicators/Dot2")->getComponent<eng::Image>()->sprite.path(),
              "sprites/menus/dot_on.svg");
}

// Swipes at every screen shape: 250 canvas units turn the page whatever the window's size.
TEST(LevelSelect, ASwipePastTwoHundredFiftyUnitsTurnsThePageAndThePageSnapsBack) {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        MenuScene s([](eng::Game& g) { savedPlayer(g, 10, true, false); }, w, h);
        float k = float(h) / 1080;
        s.tap("Canvas/PlayButton");
        s.run(30);
        eng::Vec2 start{float(w) * 0.5f, float(h) * 0.9f};  // on the page, above the grid
        s.swipe(start, -249 * k);
        EXPECT_EQ(s.manager().panelNumber, 1);
        EXPECT_EQ(s.find("Canvas/Page1")->localPosition().x, 0.f);
        s.swipe(start, -251 * k);
        EXPECT_EQ(s.manager().panelNumber, 2);
        EXPECT_TRUE(s.active("Canvas/Page2"));
        EXPECT_EQ(s.find("Canvas/Page1")->localPosition().x, 0.f);
        s.swipe(start, 251 * k);
        EXPECT_EQ(s.manager().panelNumber, 1);
        EXPECT_EQ(s.find("Canvas/Page2")->localPosition().x, 0.f);
    }
}

// The page follows the finger, so a short swipe that begins on a level button ends on it: that is
// a swipe, not a tap.
TEST(LevelSelect, AShortSwipeFromALevelButtonDoesNotStartTheLevel) {
    MenuScene s([](eng::Game& g) { savedPlayer(g, 10, true, false); });
    s.tap("Canvas/PlayButton");
    s.run(30);
    s.swipe(s.centreOf(buttonPath(3)), -60);
    EXPECT_EQ(s.game().activeSceneName(), "FirstScene");
    s.tap(buttonPath(3));
    EXPECT_EQ(s.game().activeSceneName(), "PrepairingPage");
}

// A progress record that loads as nothing must not lock the game for good: level 1 opens, the
// language and sound stay as they were, and nothing is written in its place.
TEST(LevelSelect, AnUnreadableProgressRecordOpensLevelOne) {
    for (bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "damaged");
        MenuScene s([&](eng::Game& g) {
            savedPlayer(g, 50, true, false);
            auto file = g.options().dataDir / "playerProgress.gsdata";
            if (missing)
                std::filesystem::remove(file);
            else
                std::filesystem::resize_file(file, 20);
            auto& holder = rg::Level_Holder::of(g);
            holder.ispersian = true;
            holder.isMute = true;
            holder.openMenu = true;
        });
        auto& holder = rg::Level_Holder::of(s.game());
        EXPECT_TRUE(holder.ispersian);
        EXPECT_TRUE(holder.isMute);
        EXPECT_FALSE(holder.firstPlay);
        EXPECT_EQ(s.manager().level, 1);
        EXPECT_EQ(std::filesystem::exists(s.dataDir() / "playerProgress.gsdata"), !missing);
        EXPECT_TRUE(unlocked(s, 1));
        EXPECT_FALSE(unlocked(s, 2));
        s.tap(buttonPath(1));
        EXPECT_EQ(s.game().activeSceneName(), "PrepairingPage");
    }
}

// The settings pop-up over the pages: its own buttons work (a touch on them is inside it and does
// not drag the page below), a touch outside closes it, and the language switch swaps its variants.
TEST(LevelSelect, TheSettingsPanelSwitchesLanguageAndClosesOnATapOutside) {
    MenuScene s([](eng::Game& g) {
        savedPlayer(g, 10, true, true);
        rg::Level_Holder::of(g).openMenu = true;
    });
    auto& holder = rg::Level_Holder::of(s.game());
    s.run(30);
    s.capture("menus_page1_persian");
    s.tap("Canvas/SettingsButton");
    ASSERT_TRUE(s.active("Canvas/SettingsPersian"));
    EXPECT_FALSE(s.active("Canvas/SettingsEnglish"));
    s.capture("menus_settings_persian");
    s.tap("Canvas/SettingsPersian/Panel/EnglishButton");
    EXPECT_FALSE(holder.ispersian);
    EXPECT_FALSE(s.active("Canvas/SettingsPersian"));
    ASSERT_TRUE(s.active("Canvas/SettingsEnglish"));
    s.capture("menus_settings_english");
    // A drag on the pop-up moves nothing behind it.
    s.swipe(s.centreOf("Canvas/SettingsEnglish/Panel"), -300);
    EXPECT_EQ(s.manager().panelNumber, 1);
    EXPECT_TRUE(s.active("Canvas/SettingsEnglish"));
    s.tap("Canvas/SettingsEnglish/Panel/PersianButton");
    EXPECT_TRUE(holder.ispersian);
    ASSERT_TRUE(s.active("Canvas/SettingsPersian"));
    s.tap("Canvas/SettingsPersian/Panel/Close");
    EXPECT_FALSE(s.active("Canvas/SettingsPersian"));
    s.tap("Canvas/SettingsButton");
    ASSERT_TRUE(s.active("Canvas/SettingsPersian"));
    s.tap(eng::Vec2{60, 60});  // the dim backdrop, outside the panel
    EXPECT_FALSE(s.active("Canvas/SettingsPersian"));
    // Not saved: the next start of the screen applies the saved language again.
    holder.ispersian = false;
    s.game().loadScene("FirstScene");
    s.run(3);
    EXPECT_TRUE(holder.ispersian);
}

TEST(LevelSelect, TheGaragePlaysTheChosenLevelOrGoesBack) {
    MenuScene s([](eng::Game& g) {
        savedPlayer(g, 12, true, false);
        rg::Level_Holder::of(g).openMenu = true;
    });
    s.run(2);
    s.tap(buttonPath(12));
    ASSERT_EQ(s.game().activeSceneName(), "PrepairingPage");
    s.run(2);
    s.tap("Canvas/GarageEnglish/Back");
    ASSERT_EQ(s.game().activeSceneName(), "FirstScene");
    s.run(2);
    s.tap(buttonPath(12));
    s.run(2);
    s.tap("Canvas/GarageEnglish/Play");
    ASSERT_EQ(s.game().activeSceneName(), "GamePlay");
    s.run(2);
    EXPECT_EQ(rg::Level_Holder::of(s.game()).currentLevel->id, 12);
    EXPECT_TRUE(s.game().findWithTag("Player"));
}

}  // namespace
