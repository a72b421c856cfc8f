#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Game.hpp"

// The OpenAL output, run on OpenAL Soft's null backend so it needs no sound card: voices start,
// follow the sources, stop and go with their sources, while play positions still come from the
// same clock as the silent output.
TEST(AudioDevice, VoicesFollowTheirSourcesOnARealDevice) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    eng::GameOptions o;
    o.assets = std::make_shared<eng::AssetCache>(std::string(RG_SOURCE_DIR) + "/content");
    eng::Game game(o);
    auto& audio = game.system<eng::Audio>();
    if (!audio.useDevice(true)) GTEST_SKIP() << "OpenAL Soft's null backend is not available";

    auto clip = game.assets().load<eng::AudioClip>("sounds/Shoot.ogg");  // 0.45 s
    std::vector<eng::AudioSource*> sources;
    for (int i = 0; i < 8; ++i) {
        auto* s = game.createObject("Speaker")->addComponent<eng::AudioSource>();
        s->setClip(clip);
        s->setLoop(i % 2 == 0);
        s->setPitch(i == 3 ? 0.f : 1.f + 0.1f * float(i));
        s->play();
        sources.push_back(s);
    }
    for (int f = 0; f < 4; ++f) game.tick(0.125f);
    EXPECT_TRUE(sources[0]->isPlaying());   // looping
    EXPECT_FALSE(sources[1]->isPlaying());  // 0.45 s at pitch 1.1 ended on the clock
    EXPECT_TRUE(sources[3]->isPlaying());   // pitch 0 stands still

    sources[0]->play();  // a restart makes a new voice
    sources[2]->stop();
    game.destroy(&sources[4]->gameObject());
    game.tick(0.125f);
    EXPECT_EQ(audio.sources().size(), 7u);

    audio.useDevice(false);  // back to silent while voices play
    game.tick(0.125f);
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_TRUE(audio.useDevice(true));
    game.tick(0.125f);
}
