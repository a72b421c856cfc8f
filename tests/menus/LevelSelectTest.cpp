#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/video/VideoPlayer.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/data/LevelWidgets.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/MenuWidgets.hpp"
#include "game/data/SaveCodec.hpp"
#include "game/data/SaveNotice.hpp"
#include "game/level/DeviceHint.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/menus/LevelPanel.hpp"
#include "tests/menus/MenuScene.hpp"

namespace W = rg::widgets;

namespace {

using menutest::MenuScene;
using menutest::savedPlayer;

std::string buttonPath(int number) {
    return W::title::levels[number - 1];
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
    return s.find(W::title::dots[page - 1])->getComponent<eng::RectTransform>()->sizeDelta.x;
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
    EXPECT_TRUE(s.active(W::title::playButton));
    EXPECT_FALSE(s.active(W::title::pages[0]));
    EXPECT_FALSE(s.active(W::title::indicators));
    s.capture("menus_title");

    s.tap(W::title::playButton);
    EXPECT_TRUE(holder.openMenu);
    EXPECT_FALSE(s.active(W::title::playButton));
    EXPECT_TRUE(s.active(W::title::pages[0]));
    EXPECT_FALSE(s.active(W::title::prev));
    EXPECT_TRUE(s.active(W::title::next));
    EXPECT_TRUE(s.active(W::title::indicators));
    s.run(30);  // the page has popped in
    EXPECT_TRUE(unlocked(s, 1));
    EXPECT_FALSE(s.active(buttonPath(1) + "/Lock"));
    for (int n = 2; n <= 30; ++n) EXPECT_FALSE(unlocked(s, n)) << n;
    EXPECT_TRUE(s.active(buttonPath(2) + "/Lock"));

    s.tap(buttonPath(2));  // locked: nothing happens
    EXPECT_FALSE(s.active(W::title::intro));

    s.tap(buttonPath(1));
    auto* video = s.find(W::title::intro)->getComponent<eng::VideoPlayer>();
    ASSERT_TRUE(s.active(W::title::intro));
    EXPECT_TRUE(video->isPlaying());
    EXPECT_GE(video->length(), 10.f);
    EXPECT_LE(video->length(), 20.f);
    EXPECT_TRUE(s.find(W::title::intro)->getComponent<eng::AudioSource>()->isPlaying());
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
    s.tap(W::title::playButton);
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
        s.tap(W::title::playButton);
        s.run(30);
        s.tap(buttonPath(1));
        ASSERT_TRUE(s.active(W::title::intro));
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
        EXPECT_FALSE(s.active(W::title::skipHint));
        s.run(2);
        EXPECT_EQ(s.game().activeSceneName(), "FirstScene");
        ASSERT_TRUE(s.active(W::title::intro));
        s.run(30);
        ASSERT_TRUE(s.active(W::title::skipHint));
        auto* hint = s.find(W::title::skipHint)->getComponent<rg::DeviceHint>();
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
        s.tap(W::title::playButton);
        s.run(30);
        s.tap(buttonPath(1));
        s.press(eng::Key::Tab);
        s.run(90);
        ASSERT_TRUE(s.active(W::title::skipHint));
        // The letterboxed picture: 16:9, as large as the screen allows, centred.
        float k = std::min(float(w) / 1920, float(h) / 1080);
        eng::Rect picture{{(float(w) - 1920 * k) / 2, (float(h) - 1080 * k) / 2},
                          {(float(w) + 1920 * k) / 2, (float(h) + 1080 * k) / 2}};
        eng::Rect r = s.game().system<eng::UiSystem>().screenRectOf(*s.find(W::title::skipHint));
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
    EXPECT_TRUE(s.active(W::title::playButton));  // a new process starts on the title

    s.tap(W::title::playButton);
    EXPECT_TRUE(s.active(W::title::pages[1]));
    EXPECT_EQ(s.manager().panelNumber, 2);
    s.run(30);
    s.capture("menus_page2_english");
    for (int n = 31; n <= 60; ++n) EXPECT_EQ(unlocked(s, n), n <= 45) << n;
    s.tap(W::title::prev);
    s.run(2);
    for (int n = 1; n <= 30; ++n) EXPECT_TRUE(unlocked(s, n)) << n;
    s.tap(W::title::next);
    s.tap(W::title::next);
    s.run(2);
    for (int n = 61; n <= 90; ++n) EXPECT_FALSE(unlocked(s, n)) << n;
    s.tap(W::title::prev);

    s.tap(buttonPath(44));
    EXPECT_FALSE(s.active(W::title::intro));
    EXPECT_EQ(s.game().activeSceneName(), "PrepairingPage");
    EXPECT_EQ(holder.currentLevel->id, 44);
    s.run(2);
    EXPECT_TRUE(s.game().findWithTag("BackGroundMusic")->getComponent<eng::AudioSource>()->isPlaying());
    // Back to the level select: straight onto the pages this time.
    s.game().loadScene("FirstScene");
    s.run(3);
    EXPECT_FALSE(s.active(W::title::playButton));
    EXPECT_TRUE(s.active(W::title::pages[1]));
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
        EXPECT_FALSE(s.active(W::title::playButton));
        EXPECT_EQ(s.manager().panelNumber, c.page);
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(s.active(W::title::pages[p - 1]), p == c.page) << p;
            EXPECT_EQ(dotSize(s, p), p == c.page ? 50.f : 30.f) << p;
        }
        EXPECT_EQ(s.active(W::title::prev), c.prev);
        EXPECT_EQ(s.active(W::title::next), c.next);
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
    s.tap(W::title::playButton);
    s.manager().prevPanel();  // page 1: nothing
    EXPECT_EQ(s.manager().panelNumber, 1);
    EXPECT_TRUE(s.active(W::title::pages[0]));
    s.tap(W::title::next);
    s.tap(W::title::next);
    EXPECT_EQ(s.manager().panelNumber, 3);
    EXPECT_FALSE(s.active(W::title::next));
    EXPECT_TRUE(s.active(W::title::pages[2]));
    EXPECT_FALSE(s.active(W::title::pages[1]));
    EXPECT_EQ(dotSize(s, 3), 50.f);
    EXPECT_EQ(dotSize(s, 2), 30.f);
    s.manager().nextPanel();  // page 3: nothing
    EXPECT_EQ(s.manager().panelNumber, 3);
    EXPECT_TRUE(s.active(W::title::pages[2]));
    s.tap(W::title::prev);
    EXPECT_EQ(s.manager().panelNumber, 2);
    EXPECT_TRUE(s.active(W::title::next));
    EXPECT_EQ(s.find(W::title::dots[1])->getComponent<eng::Image>()->sprite.path(),
              "sprites/menus/dot_on.svg");
}

// Swipes at every screen shape: 250 canvas units turn the page whatever the window's size.
TEST(LevelSelect, ASwipePastTwoHundredFiftyUnitsTurnsThePageAndThePageSnapsBack) {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        MenuScene s([](eng::Game& g) { savedPlayer(g, 10, true, false); }, w, h);
        float k = float(h) / 1080;
        s.tap(W::title::playButton);
        s.run(30);
        eng::Vec2 start{float(w) * 0.5f, float(h) * 0.9f};  // on the page, above the grid
        s.swipe(start, -249 * k);
        EXPECT_EQ(s.manager().panelNumber, 1);
        EXPECT_EQ(s.find(W::title::pages[0])->localPosition().x, 0.f);
        s.swipe(start, -251 * k);
        EXPECT_EQ(s.manager().panelNumber, 2);
        EXPECT_TRUE(s.active(W::title::pages[1]));
        EXPECT_EQ(s.find(W::title::pages[0])->localPosition().x, 0.f);
        s.swipe(start, 251 * k);
        EXPECT_EQ(s.manager().panelNumber, 1);
        EXPECT_EQ(s.find(W::title::pages[1])->localPosition().x, 0.f);
    }
}

// The page follows the finger, so a short swipe that begins on a level button ends on it: that is
// a swipe, not a tap.
TEST(LevelSelect, AShortSwipeFromALevelButtonDoesNotStartTheLevel) {
    MenuScene s([](eng::Game& g) { savedPlayer(g, 10, true, false); });
    s.tap(W::title::playButton);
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
            rg::SaveSystem::filesChanged(g);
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

namespace {

const char* const kFiles[] = {"playerCar.gsdata", "playerCash.gsdata", "playerWeapon.gsdata",
                              "playerAbility.gsdata", "playerProgress.gsdata"};

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
std::map<std::string, std::string> filesIn(const std::filesystem::path& dir) {
    std::map<std::string, std::string> all;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return {{"(not a directory)", bytesOf(dir)}};
    for (const auto& e : std::filesystem::directory_iterator(dir))
        all[e.path().filename()] = bytesOf(e.path());
    return all;
}

// A player well on in the game: 9999 coins, level 50 reached, weapons and stock bought.
void wellOn(eng::Game& g) {
    auto dir = rg::SaveSystem::in(g);
    rg::PlayerCarData car = rg::SaveSystem::firstRunCar();
    car.currentId = 2;
    car.purchased[2] = true;
    rg::SaveSystem::saveCar(dir, car);
    rg::SaveSystem::saveCash(dir, {9999, 3});
    rg::SaveSystem::saveWeapon(dir, {1, {true, true, false, false, false, false}, {2, 1, 0, 0, 0, 0}});
    rg::SaveSystem::saveAbilitys(dir, {4, 4, 4, 4, 4, 4});
    rg::SaveSystem::saveProgress(dir, {50, true, false});
}

// Root writes into a directory whatever its mode: for as long as this lives, the thread does
// without the capabilities that let it, as any other user is.
class AsAnyUser {
  public:
    AsAnyUser() {
        if (::geteuid() != 0 || ::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct less[2];
        std::memcpy(less, saved_, sizeof less);
        less[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        dropped_ = ::syscall(SYS_capset, &header_, less) == 0;
    }
    ~AsAnyUser() {
        if (dropped_) ::syscall(SYS_capset, &header_, saved_);
    }
    AsAnyUser(const AsAnyUser&) = delete;
    AsAnyUser& operator=(const AsAnyUser&) = delete;

  private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

bool canCreateIn(const std::filesystem::path& dir) {
    auto probe = dir / "probe";
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace

// A first run for lost data (the car file gone, say, by hand or by a cleaner) creates the records
// that are missing and no other: the coins, the levels reached and the purchases stay.
TEST(LevelSelect, AFirstRunCreatesOnlyTheMissingRecords) {
    using Missing = std::vector<std::string>;
    for (const Missing& missing :
         {Missing{"playerCar.gsdata"}, Missing{"playerCar.gsdata", "playerCash.gsdata"},
          Missing{"playerCar.gsdata", "playerProgress.gsdata", "playerAbility.gsdata"},
          Missing{kFiles, kFiles + 5}}) {
        std::string name;
        for (const auto& f : missing) name += f + " ";
        SCOPED_TRACE("missing: " + name);
        std::map<std::string, std::string> before;
        MenuScene s([&](eng::Game& g) {
            wellOn(g);
            for (const auto& f : missing) std::filesystem::remove(g.options().dataDir / f);
            rg::SaveSystem::filesChanged(g);
            before = filesIn(g.options().dataDir);
        });
        auto& holder = rg::Level_Holder::of(s.game());
        EXPECT_TRUE(holder.firstPlay);
        const auto after = filesIn(s.dataDir());
        auto firstRunBytes = [](const std::string& f) {
            using S = rg::SaveSystem;
            if (f == S::kCarFile) return rg::SaveCodec::encode(S::firstRunCar());
            if (f == S::kCashFile) return rg::SaveCodec::encode(S::firstRunCash());
            if (f == S::kWeaponFile) return rg::SaveCodec::encode(S::firstRunWeapon());
            if (f == S::kAbilityFile) return rg::SaveCodec::encode(S::firstRunAbilitys());
            return rg::SaveCodec::encode(S::firstRunProgress());
        };
        for (const char* f : kFiles) {
            ASSERT_TRUE(after.count(f)) << f;
            if (before.count(f)) {
                EXPECT_EQ(after.at(f), before.at(f)) << f << " was rewritten";
            } else {
                const auto bytes = firstRunBytes(f);
                EXPECT_EQ(after.at(f), std::string(bytes.begin(), bytes.end())) << f;
            }
        }
        const bool progressKept = before.count("playerProgress.gsdata") != 0;
        EXPECT_EQ(s.manager().level, progressKept ? 50 : 1);
        EXPECT_EQ(rg::SaveSystem::loadCashOrFirstRun(s.game()).Coins,
                  before.count("playerCash.gsdata") ? 9999 : 0);
    }
}

// A data directory the game cannot write (read-only, or a file where it should be): no start is a
// first run (no intro and level 1 for ever), the game plays on from what it can read, and what the
// player earns and buys lasts for the run, held in memory. The start says so once, on screen and in
// one line; nothing on disk changes.
TEST(LevelSelect, AnUnwritableDataDirectoryPlaysOnFromMemoryAndSaysSoOnce) {
    struct Case {
        const char* name;
        bool saved;        // a player well on in the game, or none
        bool fileInPlace;  // a file where the directory should be; else the directory is read-only
    };
    for (Case c : {Case{"read-only, empty", false, false}, Case{"read-only, a player well on", true, false},
                   Case{"a file in place of the directory", false, true}}) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::string> before;
        std::optional<AsAnyUser> asAnyUser;
        std::unique_ptr<eng::Log::Capture> cap;
        auto s = std::make_unique<MenuScene>([&](eng::Game& g) {
            cap = std::make_unique<eng::Log::Capture>(g.log());
            const auto dir = g.options().dataDir;
            if (c.saved) wellOn(g);
            if (c.fileInPlace) {
                std::filesystem::remove_all(dir);
                std::ofstream(dir) << "not a directory";
            } else {
                ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
                asAnyUser.emplace();
                ASSERT_FALSE(canCreateIn(dir)) << "cannot make a directory read-only here";
            }
            before = filesIn(dir);
            rg::Level_Holder::of(g).openMenu = true;
        });
        eng::Game& g = s->game();
        s->run(2);
        auto& holder = rg::Level_Holder::of(g);
        EXPECT_FALSE(holder.firstPlay);
        EXPECT_EQ(g.system<rg::SaveNotice>().shown(), 1);
        EXPECT_TRUE(s->active(holder.ispersian ? "SaveNotice/Panel/PersianCannotSave"
                                               : "SaveNotice/Panel/EnglishCannotSave"));
        EXPECT_FALSE(s->active("SaveNotice/Panel/English"));
        EXPECT_EQ(s->manager().level, c.saved ? 50 : 1);
        EXPECT_EQ(rg::SaveSystem::loadCashOrFirstRun(g).Coins, c.saved ? 9999 : 0);

        // The run's progress and purchases hold until the game ends; a level goes through the
        // garage, not the intro.
        EXPECT_TRUE(rg::SaveSystem::saveCash(g, {12345, 2}));
        EXPECT_TRUE(rg::SaveSystem::saveProgress(g, {7, true, false}));
        s->tap(buttonPath(c.saved ? 50 : 1));
        EXPECT_FALSE(s->active(W::title::intro));
        EXPECT_EQ(g.activeSceneName(), "PrepairingPage");
        EXPECT_EQ(rg::SaveSystem::loadCashOrFirstRun(g), (rg::PlayerCashData{12345, 2}));
        g.loadScene("FirstScene");
        s->run(3);
        EXPECT_FALSE(holder.firstPlay);
        EXPECT_EQ(s->manager().level, 7);
        s->run(int(rg::SaveNotice::kSeconds * 60) + 5);
        EXPECT_EQ(g.system<rg::SaveNotice>().shown(), 1);  // once a run, whatever it saves
        int said = 0;
        for (const auto& line : cap->errors())
            said += line.find("progress is kept for this run only") != std::string::npos;
        EXPECT_EQ(said, 1);
        EXPECT_EQ(filesIn(s->dataDir()), before);

        cap.reset();
        asAnyUser.reset();
        std::filesystem::permissions(s->dataDir(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        s.reset();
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
    s.tap(W::title::settingsButton);
    ASSERT_TRUE(s.active(W::settings[1].root));
    EXPECT_FALSE(s.active(W::settings[0].root));
    s.capture("menus_settings_persian");
    s.tap(W::settings[1].panelEnglishButton);
    EXPECT_FALSE(holder.ispersian);
    EXPECT_FALSE(s.active(W::settings[1].root));
    ASSERT_TRUE(s.active(W::settings[0].root));
    s.capture("menus_settings_english");
    // A drag on the pop-up moves nothing behind it.
    s.swipe(s.centreOf(W::settings[0].panel), -300);
    EXPECT_EQ(s.manager().panelNumber, 1);
    EXPECT_TRUE(s.active(W::settings[0].root));
    s.tap(W::settings[0].panelPersianButton);
    EXPECT_TRUE(holder.ispersian);
    ASSERT_TRUE(s.active(W::settings[1].root));
    s.tap(W::settings[1].panelClose);
    EXPECT_FALSE(s.active(W::settings[1].root));
    s.tap(W::title::settingsButton);
    ASSERT_TRUE(s.active(W::settings[1].root));
    s.tap(eng::Vec2{60, 60});  // the dim backdrop, outside the panel
    EXPECT_FALSE(s.active(W::settings[1].root));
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
    s.tap(W::garage[0].back);
    ASSERT_EQ(s.game().activeSceneName(), "FirstScene");
    s.run(2);
    s.tap(buttonPath(12));
    s.run(2);
    s.tap(W::garage[0].play);
    ASSERT_EQ(s.game().activeSceneName(), "GamePlay");
    s.run(2);
    EXPECT_EQ(rg::Level_Holder::of(s.game()).currentLevel->id, 12);
    EXPECT_TRUE(s.game().findWithTag("Player"));
}

}  // namespace
