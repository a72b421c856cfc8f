/*
 * Builds a small eng::Game for each test and checks how rg::AudioManager turns its list of named
 * sounds into audio sources, and how play, stop and pitch requests reach them by name. World holds
 * the game, make() adds a manager with two generated clips, and the tests then look straight at
 * the source stored in an entry. Playback moves on when run() ticks the game, so expected
 * positions are multiples of kFrame. The last two tests build their manager from JSON templates
 * instead, and so depend on the real content folder.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/content/ContentLoader.hpp"
#include "engine/core/Game.hpp"
#include "game/audio/AudioManager.hpp"

namespace {

// An eighth of a second is exact in binary, so summed frame times carry no rounding error: four
// frames are exactly 0.5 s, the length of the "Button" clip.
constexpr float kFrame = 0.125f;
const std::string kContent = std::string(RG_SOURCE_DIR) + "/content";
const std::string kMixer = "sounds/GameMixer.mixer.json";

// Makes a silent clip in memory, since the samples are zero-initialised. The length follows from
// the sample count: 0.5 s gives 4000 samples at 8000 per second.
eng::Asset<eng::AudioClip> clipOf(float seconds) {
    const int rate = 8000;
    return {std::make_shared<eng::AudioClip>("t", std::vector<int16_t>(size_t(seconds * rate)), 1, rate),
            "t.wav"};
}

// Stands in for the level controller: the sound manager reads its output group by field name.
struct FakeLevelController : eng::Behaviour {
    eng::Asset<eng::AudioMixerGroup> audioOutput;
    void fields(eng::Fields& f) override { f.field("audioOutput", audioOutput); }
};

struct World {
    eng::Game game;
    // Not owned: the object belongs to the game. It stays null until make() runs, so source() must
    // not be called before that, nor in the tests that instantiate a template.
    rg::AudioManager* manager = nullptr;

    World() : game(makeOptions()) {}
    static eng::GameOptions makeOptions() {
        eng::GameOptions o;
        o.assets = std::make_shared<eng::AssetCache>(kContent);
        return o;
    }
    // A manager with a 0.5 s "Button" and a looping 1 s "Idle".
    rg::AudioManager* make(eng::Asset<eng::AudioMixerGroup> group = {}) {
        // The manager resolves its output group while it wakes, so anything it should find in the
        // world, such as a tagged level controller, has to be created before make() is called.
        auto* o = game.createObject("AudioManager");
        o->setActive(false);  // fields first, then awake, as content loading does
        manager = o->addComponent<rg::AudioManager>();
        manager->sounds = {{"Button", clipOf(0.5f), 0.7f, false, {}}, {"Idle", clipOf(1), 0.4f, true, {}}};
        manager->audiomanager = std::move(group);
        // Activation wakes the manager, which gives the entries their sources. They are there as
        // soon as this returns, with no tick needed.
        o->setActive(true);
        return manager;
    }
    eng::AudioSource& source(int i) { return *manager->sounds[size_t(i)].source; }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) game.tick(kFrame);
    }
};

}  // namespace

TEST(AudioManager, EachEntryGetsItsOwnThreeDSourceOnTheManager) {
    World w;
    // The part after # picks one group out of the mixer file.
    w.make(w.game.assets().load<eng::AudioMixerGroup>(kMixer + "#Effects"));
    // An assertion rather than an expectation, because the loop below dereferences a source for
    // both entries.
    ASSERT_EQ(w.manager->gameObject().getComponents<eng::AudioSource>().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        eng::AudioSource& s = w.source(i);
        EXPECT_EQ(&s.gameObject(), &w.manager->gameObject());
        // Compares addresses: the source has to share the entry's clip, not hold an equal copy.
        EXPECT_EQ(s.clip().get(), w.manager->sounds[size_t(i)].clip.get());
        EXPECT_EQ(s.volume(), w.manager->sounds[size_t(i)].vol);
        EXPECT_EQ(s.loop(), w.manager->sounds[size_t(i)].loop);
        EXPECT_FALSE(s.playOnAwake());
        EXPECT_FALSE(s.isPlaying());
        EXPECT_EQ(s.minDistance(), 10.f);
        EXPECT_EQ(s.maxDistance(), 60.f);
        EXPECT_EQ(s.spatialBlend(), 1.f);
        EXPECT_EQ(s.rolloff(), eng::AudioRolloff::Linear);
        EXPECT_EQ(s.output()->name(), "Effects");
    }
}

TEST(AudioManager, WithoutItsOwnGroupItUsesTheLevelControllersOutput) {
    World w;
    auto* controller = w.game.createObject("Level");
    controller->setTag("GameController");
    controller->addComponent<FakeLevelController>()->audioOutput =
        w.game.assets().load<eng::AudioMixerGroup>(kMixer + "#Music");
    w.make();
    ASSERT_TRUE(w.source(0).output());
    EXPECT_EQ(w.source(0).output()->name(), "Music");

    // A second, separate game, so the controller tagged above cannot be found from it.
    World menu;  // no level controller: no group
    menu.make();
    EXPECT_FALSE(menu.source(0).output());
}

TEST(AudioManager, PlayDoesNotRestartOrOverlapWhilePlaying) {
    World w;
    w.make();
    w.manager->playClip("Button");
    w.run(2);
    w.manager->playClip("Button");  // ignored: still playing
    // Two frames of 0.125 s. Had the second request restarted the clip, this would read 0.
    EXPECT_FLOAT_EQ(w.source(0).time(), 0.25f);
    // Four frames in all make 0.5 s, the whole clip. A restart at the second request would leave
    // it halfway and still playing.
    w.run(2);
    EXPECT_FALSE(w.source(0).isPlaying());  // ended on the first request's clock
    w.manager->playClip("Button");
    EXPECT_TRUE(w.source(0).isPlaying());
    EXPECT_EQ(w.source(0).time(), 0.f);
    EXPECT_FALSE(w.source(1).isPlaying());  // the other entry is untouched
}

TEST(AudioManager, StopThenPlayStartsFromTheBeginning) {
    World w;
    w.make();
    w.manager->stopClip("Idle");  // not playing: nothing happens
    EXPECT_FALSE(w.source(1).isPlaying());
    w.manager->playClip("Idle");
    w.run(3);
    EXPECT_FLOAT_EQ(w.source(1).time(), 0.375f);
    w.manager->stopClip("Idle");
    EXPECT_FALSE(w.source(1).isPlaying());
    w.manager->playClip("Idle");
    // Tells a stop from a pause: a paused source would go on from 0.375 s.
    EXPECT_EQ(w.source(1).time(), 0.f);
    // 12 frames are 1.5 s, well past the end of the 1 s clip.
    w.run(12);  // looping: goes on until stopped
    EXPECT_TRUE(w.source(1).isPlaying());
}

TEST(AudioManager, PitchIsSetByNameAndUnknownNamesDoNothing) {
    World w;
    w.make();
    w.manager->setPitch("Button", 2);
    EXPECT_EQ(w.source(0).pitch(), 2.f);
    w.manager->playClip("Button");
    // 2 frames x 0.125 s x pitch 2 = 0.5 s of clip, so it has just run out.
    w.run(2);
    EXPECT_FALSE(w.source(0).isPlaying());  // 0.5 s at double speed

    // "Button" has ended by now, so a wrong match by any of these calls would show up as a source
    // that plays or a changed pitch.
    w.manager->playClip("button");  // names are case-sensitive
    w.manager->playClip("Nope");
    w.manager->stopClip("Nope");
    w.manager->setPitch("Nope", 3);
    EXPECT_FALSE(w.source(0).isPlaying());
    EXPECT_FALSE(w.source(1).isPlaying());
    EXPECT_EQ(w.source(1).pitch(), 1.f);
}

TEST(AudioManager, TheFirstEntryOfANameWins) {
    World w;
    w.make();
    // Both entries now carry the name while keeping their own sources, so a search that went on
    // past the first match would start the second one too.
    w.manager->sounds[1].name = "Button";
    w.manager->playClip("Button");
    EXPECT_TRUE(w.source(0).isPlaying());
    EXPECT_FALSE(w.source(1).isPlaying());
}

TEST(AudioManager, WithTheSoundSwitchOffEntriesStillStartAndStopButAreSilent) {
    World w;
    // The mixer and its group are loaded by separate calls but must share state: the volume set on
    // this mixer has to silence a source that plays through that group.
    auto mixer = w.game.assets().load<eng::AudioMixer>(kMixer);
    w.make(w.game.assets().load<eng::AudioMixerGroup>(kMixer + "#Effects"));
    auto& audio = w.game.system<eng::Audio>();
    // Asserted, since the silence checked below would prove nothing if the parameter had not been
    // set.
    ASSERT_TRUE(audio.setFloat(*mixer, "MasterVolume", -80));
    w.manager->playClip("Idle");
    w.run(1);
    EXPECT_TRUE(w.source(1).isPlaying());
    EXPECT_EQ(w.source(1).effectiveGain(), 0.f);
    w.manager->stopClip("Idle");
    EXPECT_FALSE(w.source(1).isPlaying());

    ASSERT_TRUE(audio.setFloat(*mixer, "MasterVolume", 0));
    w.manager->playClip("Idle");
    w.run(1);
    // With the master back at 0 the entry's own volume of 0.4 comes through unchanged.
    EXPECT_NEAR(w.source(1).effectiveGain(), 0.4f, 1e-5f);  // 2D here: no listener in this world
}

TEST(AudioManager, LoadsItsListFromContent) {
    World w;
    auto t = eng::ContentLoader::templateFromJson(w.game.assets(), nlohmann::json::parse(R"({
        "name": "AudioManager", "tag": "AudioManager",
        "components": [{"type": "AudioManager", "audiomanager": "sounds/GameMixer.mixer.json#Effects",
          "sounds": [{"name": "Brake", "clip": "sounds/Brake.ogg", "vol": 0.8, "loop": false},
                     {"name": "Idle", "clip": "sounds/Idle.wav", "vol": 0.5, "loop": true}]}]})"),
                                                  "templates/audio/Test.json", false);
    // Instantiating must also fill the fields before waking the manager, because the sources are
    // checked right away without a tick.
    auto* o = w.game.instantiate(*t, {0, 0, 0});
    auto* m = o->getComponent<rg::AudioManager>();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->sounds.size(), 2u);
    ASSERT_TRUE(m->sounds[1].source);
    EXPECT_TRUE(m->sounds[1].source->loop());
    EXPECT_NEAR(m->sounds[1].source->clip()->length(), 1.f, 1e-4f);
    m->playClip("Brake");
    EXPECT_TRUE(m->sounds[0].source->isPlaying());
}

TEST(AudioManager, TheSharedTemplatesCarryEveryNameTheGamePlays) {
    World w;
    auto t = w.game.assets().load<eng::Template>("templates/audio/AudioManager.json");
    auto* m = w.game.instantiate(*t, {0, 0, 0})->getComponent<rg::AudioManager>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject().tag(), "AudioManager");
    // Compared index by index, so the template must keep this order as well as these names. A
    // sound added to the template has to be added here too.
    const char* names[] = {"Button",   "Idle",     "Brake",    "Nitro", "Death",
                           "Hit",      "Shoot",    "Launcher", "Throw", "ThrowingDynamite",
                           "Dynamite", "FlashBang"};
    ASSERT_EQ(m->sounds.size(), std::size(names));
    for (size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(m->sounds[i].name, names[i]);
        ASSERT_TRUE(m->sounds[i].clip);
        // Catches a clip that loads but holds next to nothing.
        EXPECT_GT(m->sounds[i].clip->length(), 0.05f);
        EXPECT_EQ(m->sounds[i].loop, m->sounds[i].name == "Idle");
    }

    // Read from the template itself, without creating an object in the game.
    auto music = w.game.assets().load<eng::Template>("templates/audio/BackGroundMusic.json");
    EXPECT_EQ(music->root()->tag(), "BackGroundMusic");
    auto* source = music->root()->getComponent<eng::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop());
    EXPECT_GT(source->clip()->length(), 10.f);
}
