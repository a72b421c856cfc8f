/*
 * Drives one audio source through a game whose clock moves only when the test calls tick, and
 * checks what the source then reports. World supplies a game and a source with a clip already set;
 * a test changes the settings, calls play, ticks in steps of kFrame and reads the state back.
 * Play, pause and stop show in the source at once, while its position moves only with ticks. Gain
 * and pan are also read after a tick, and the last test looks at the audio system's own list of
 * sources.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Game.hpp"

namespace {

constexpr float kFrame = 0.125f;  // exact in binary, so clip ends fall on frame boundaries

// The samples are value-initialised to zero, so the clip is silence and only its length matters:
// 0.5 s at 8000 Hz in one channel is 4000 samples.
eng::Asset<eng::AudioClip> clipOf(float seconds) {
    const int rate = 8000;
    auto clip =
        std::make_shared<eng::AudioClip>("test", std::vector<int16_t>(size_t(seconds * rate)), 1, rate);
    return eng::Asset<eng::AudioClip>(clip, "sounds/test.wav");
}

// The game owns the object behind source, so the pointer is good only until that object is
// destroyed.
struct World {
    eng::Game game;
    eng::AudioSource* source;
    explicit World(float clipSeconds = 0.5f) {
        source = game.createObject("Speaker")->addComponent<eng::AudioSource>();
        source->setClip(clipOf(clipSeconds));
    }
    // Returns the number of the tick, counted from 1, after which the source no longer plays. The
    // limit keeps a clip that never ends from hanging the test; -1 then matches no expected count.
    int framesUntilSilent(int limit = 100) {
        for (int i = 1; i <= limit; ++i) {
            game.tick(kFrame);
            if (!source->isPlaying()) return i;
        }
        return -1;
    }
};

}  // namespace

// The expected count is the clip's length over pitch over kFrame: at pitch 2, 0.5 s lasts 0.25 s,
// or 2 frames, and at pitch 0.5 it lasts 1 s, or 8 frames. The time scale has no part in it.
TEST(AudioSource, PlaysForTheClipsLengthOnTheVirtualClock) {
    struct Case {
        const char* what;
        float pitch, timeScale;
        int frames;
    } cases[] = {
        {"normal", 1, 1, 4},       // 0.5 s in 0.125 s frames
        {"paused game", 1, 0, 4},  // unscaled: a paused game's sounds finish too
        {"slow motion", 1, 0.25f, 4}, {"double pitch", 2, 1, 2}, {"half pitch", 0.5f, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        w.game.time().timeScale = c.timeScale;
        w.source->setPitch(c.pitch);
        w.source->play();
        EXPECT_TRUE(w.source->isPlaying());
        EXPECT_EQ(w.framesUntilSilent(), c.frames);
        // A clip that ran out leaves its position at zero, not at the clip's end.
        EXPECT_EQ(w.source->time(), 0.f);
    }
}

TEST(AudioSource, NoTimePassesInTheFrameAClipStarts) {
    World w;
    w.game.tick(kFrame);
    w.source->play();
    w.game.tick(kFrame);  // started before this frame: a full frame played
    EXPECT_FLOAT_EQ(w.source->time(), kFrame);

    struct Starter : eng::Behaviour {
        eng::AudioSource* s = nullptr;
        void update() override { s->play(); }
    };
    World v;
    // The pointer is filled in before the first tick, because update uses it without a null check.
    v.game.createObject("Starter")->addComponent<Starter>()->s = v.source;
    v.game.tick(kFrame);  // play() inside the frame: it starts at the frame's end
    EXPECT_TRUE(v.source->isPlaying());
    EXPECT_EQ(v.source->time(), 0.f);
}

TEST(AudioSource, LoopsUntilStoppedAndRestartsFromTheBeginning) {
    World w;
    w.source->setLoop(true);
    w.source->play();
    for (int i = 0; i < 11; ++i) w.game.tick(kFrame);
    EXPECT_TRUE(w.source->isPlaying());
    EXPECT_FLOAT_EQ(w.source->time(), 0.375f);  // 11 x 0.125 = 1.375 = two turns and 0.375

    w.source->stop();
    EXPECT_FALSE(w.source->isPlaying());
    // A frame passes while stopped, and play must still begin at zero instead of at the 0.375 s
    // the loop had reached.
    w.game.tick(kFrame);
    w.source->play();
    EXPECT_EQ(w.source->time(), 0.f);
    w.game.tick(kFrame);
    EXPECT_FLOAT_EQ(w.source->time(), kFrame);
}

TEST(AudioSource, APauseHoldsThePositionUntilUnPausedAndPlayOrStopEndsIt) {
    World w;
    w.source->play();
    w.game.tick(kFrame);
    w.game.tick(kFrame);
    w.source->pause();
    for (int i = 0; i < 10; ++i) w.game.tick(kFrame);  // longer than the clip: a held clip never ends
    EXPECT_FALSE(w.source->isPlaying());
    EXPECT_TRUE(w.source->isPaused());
    EXPECT_FLOAT_EQ(w.source->time(), 0.25f);
    w.source->unPause();
    EXPECT_TRUE(w.source->isPlaying());
    // Held at 0.25 s of a 0.5 s clip, it has 0.25 s left, which is two frames; a restart would
    // need four.
    EXPECT_EQ(w.framesUntilSilent(), 2);  // the rest of the clip, not all of it

    w.source->pause();  // not playing: nothing to hold
    EXPECT_FALSE(w.source->isPaused());
    for (bool restart : {true, false}) {
        SCOPED_TRACE(restart ? "play" : "stop");
        w.source->play();
        w.game.tick(kFrame);
        w.source->pause();
        if (restart)
            w.source->play();
        else
            w.source->stop();
        EXPECT_FALSE(w.source->isPaused());
        EXPECT_EQ(w.source->time(), 0.f);
        // Neither path leaves a hold to resume, so unPause changes nothing: the source plays after
        // play and stays silent after stop.
        w.source->unPause();
        EXPECT_EQ(w.source->isPlaying(), restart);
        w.source->stop();
    }
}

TEST(AudioSource, NothingPlaysWithoutAClipOrOnAnInactiveObjectAndDisablingStops) {
    eng::Game game;
    auto* bare = game.createObject("Bare")->addComponent<eng::AudioSource>();
    bare->play();
    EXPECT_FALSE(bare->isPlaying());

    World w;
    w.source->gameObject().setActive(false);
    w.source->play();
    EXPECT_FALSE(w.source->isPlaying());
    w.source->gameObject().setActive(true);
    w.source->play();
    EXPECT_TRUE(w.source->isPlaying());
    w.source->setEnabled(false);
    EXPECT_FALSE(w.source->isPlaying());
}

TEST(AudioSource, PlayOnAwakeStartsWhenEnabled) {
    eng::Game game;
    auto* o = game.createObject("Music");
    // The object stays inactive until both the clip and the flag are set, so activation finds them
    // ready. No tick follows, so the start must happen inside setActive.
    o->setActive(false);
    auto* s = o->addComponent<eng::AudioSource>();
    s->setClip(clipOf(1));
    s->setPlayOnAwake(true);
    EXPECT_FALSE(s->isPlaying());
    o->setActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST(AudioSource, ThreeDSourcesFadeWithDistanceFromTheMainCamera) {
    World w;
    auto* camera = w.game.createObject("Camera");
    camera->setTag("MainCamera");
    // The source moves in the plane z = 0, ten units from the camera. At x = 35 the distance is
    // sqrt(35² + 10²) = 36.4005, and at x = 70 it is about 70.7, past the maximum of 60.
    camera->setPosition({0, 0, -10});
    eng::AudioSource& s = *w.source;
    s.setVolume(0.8f);
    s.setMinDistance(10);
    s.setMaxDistance(60);
    s.setSpatialBlend(1);
    s.setRolloff(eng::AudioRolloff::Linear);

    struct Case {
        float x, blend, gain;
    } cases[] = {
        {0, 1, 0.8f},                          // at the minimum distance: full volume
        {35, 1, 0.8f * (60 - 36.4005f) / 50},  // linear between minimum and maximum
        {-35, 1, 0.8f * (60 - 36.4005f) / 50},
        {70, 1, 0},        // beyond the maximum: silent
        {70, 0.5f, 0.4f},  // half 2D
        {70, 0, 0.8f},     // 2D ignores distance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x << " blend=" << c.blend);
        s.gameObject().setPosition({c.x, 0, 0});
        s.setSpatialBlend(c.blend);
        // Nothing is playing here; gain and pan are worked out for a silent source too, once a
        // tick has passed.
        w.game.tick(kFrame);
        EXPECT_NEAR(s.effectiveGain(), c.gain, 1e-4f);
        // A side exists only when the source is off centre and at least partly 3D; pan then has
        // the sign of x, as the camera sits at x = 0.
        if (c.blend > 0 && c.x != 0) {
            EXPECT_EQ(s.pan() > 0, c.x > 0);
        }
    }
}

TEST(AudioSource, ContentValuesAreKeptInRange) {
    World w;
    eng::AudioSource& s = *w.source;
    s.setVolume(7);
    EXPECT_EQ(s.volume(), 1.f);
    s.setVolume(-1);
    EXPECT_EQ(s.volume(), 0.f);
    s.setPitch(-2);
    EXPECT_EQ(s.pitch(), 0.f);
    // NaN compares false with every number, so an ordinary clamp would let it through; it has to
    // end up as 0.
    s.setSpatialBlend(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s.spatialBlend(), 0.f);

    // A standing clip (pitch 0) never ends; it neither advances nor crashes.
    s.play();
    // Five frames are 0.625 s, longer than the 0.5 s clip, so only the zero pitch keeps it from
    // ending.
    for (int i = 0; i < 5; ++i) w.game.tick(kFrame);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.f);
}

TEST(AudioSource, DestroyedSourcesLeaveTheAudioSystem) {
    World w;
    auto& audio = w.game.system<eng::Audio>();
    ASSERT_EQ(audio.sources().size(), 1u);
    w.source->play();
    // The source is destroyed while it plays. From here on the test reads only the audio system's
    // list, since w.source may dangle.
    w.game.destroy(&w.source->gameObject());
    w.game.tick(kFrame);
    EXPECT_TRUE(audio.sources().empty());
}
