/*
 * Checks how mixer files are parsed, how decibel parameters become linear gains, and how a group
 * is loaded as an asset. A parsed mixer holds the group tree with its starting volumes, while the
 * levels set at run time live in the Audio system of a world, so two worlds can share one mixer.
 * Groups are reached here by their position in the JSON, where a parent must come before its
 * children.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/Game.hpp"

namespace {

// Effects gives no volume and is expected at gain 1, so a missing volume means 0 dB. It is not
// exposed either, which leaves Master as the way to change it.
const char* kMixer = R"({
  "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master", "volume": -6},
             {"name": "Effects", "parent": "Master"}],
  "exposed": {"MasterVolume": "Master", "MusicVolume": "Music"}
})";

}  // namespace

TEST(AudioMixer, ParametersAreDecibelsAppliedDownTheGroupTree) {
    eng::Game game;
    auto mixer = eng::AudioMixer::parse("sounds/Test.mixer.json", kMixer);
    auto& audio = game.system<eng::Audio>();
    const auto& music = mixer->groups()[1];
    const auto& effects = mixer->groups()[2];

    // A gain is 10^(dB/20), multiplied by the gains of the parents: 10^(-6/20) = 0.501, times 1
    // for Master.
    EXPECT_NEAR(audio.groupGain(music), 0.501f, 0.001f);  // its own -6 dB
    EXPECT_FLOAT_EQ(audio.groupGain(effects), 1.f);

    // The formula would give 0.0001 for -80 dB, yet the gains must be exactly 0: this level counts
    // as silence, and it reaches both children.
    EXPECT_TRUE(audio.setFloat(*mixer, "MasterVolume", -80));
    EXPECT_EQ(audio.groupGain(music), 0.f);
    EXPECT_EQ(audio.groupGain(effects), 0.f);
    float db = 1;
    EXPECT_TRUE(audio.getFloat(*mixer, "MasterVolume", db));
    EXPECT_EQ(db, -80.f);

    EXPECT_TRUE(audio.setFloat(*mixer, "MasterVolume", 0));
    EXPECT_FLOAT_EQ(audio.groupGain(effects), 1.f);
    // The parameter replaces the -6 dB from the file instead of adding to it: -20 dB gives 0.1,
    // where -26 dB would give 0.05.
    EXPECT_TRUE(audio.setFloat(*mixer, "MusicVolume", -20));
    EXPECT_NEAR(audio.groupGain(music), 0.1f, 0.0001f);

    EXPECT_FALSE(audio.setFloat(*mixer, "Volume", -80));  // not exposed: nothing changes
    EXPECT_FLOAT_EQ(audio.groupGain(effects), 1.f);

    // Values belong to the world: another world's mixer is untouched.
    eng::Game other;
    EXPECT_NEAR(other.system<eng::Audio>().groupGain(music), 0.501f, 0.001f);
}

TEST(AudioMixer, MalformedMixersAreRejectedWithTheReason) {
    // The second member is a fragment of the expected message. For the JSON that breaks off it is
    // the file name, so a syntax error must also tell which mixer it came from.
    struct Case {
        const char* json;
        const char* says;
    } cases[] = {
        {"[]", "expected an object"},
        {R"({"groups": []})", "non-empty"},
        {R"({"groups": [{"volume": 0}]})", "name"},
        {R"({"groups": [{"name": "A"}, {"name": "A"}]})", "second group"},
        {R"({"groups": [{"name": "A", "parent": "B"}, {"name": "B"}]})", "no earlier group"},
        {R"({"groups": [{"name": "A", "volume": "loud"}]})", "decibels"},
        {R"({"groups": [{"name": "A"}], "exposed": {"MasterVolume": "Master"}})", "no group called"},
        {R"({"groups": [{"name": "A"}], "exposd": {}})", "unknown key"},
        {R"({"groups": [{"name": "A"})", "Test.mixer.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            eng::AudioMixer::parse("sounds/Test.mixer.json", c.json);
            // Reached when parse returns normally; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted";
        } catch (const eng::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(AudioMixer, GroupsAreNamedThroughTheirMixerFile) {
    eng::AssetCache cache(std::string(RG_SOURCE_DIR) + "/content");
    auto group = cache.load<eng::AudioMixerGroup>("sounds/GameMixer.mixer.json#Effects");
    EXPECT_EQ(group->name(), "Effects");
    EXPECT_NE(group->mixer().findExposed("MasterVolume"), nullptr);
    // An unknown group and a path without a group both throw; neither falls back to a default
    // group.
    EXPECT_THROW(cache.load<eng::AudioMixerGroup>("sounds/GameMixer.mixer.json#Nope"), eng::ContentError);
    EXPECT_THROW(cache.load<eng::AudioMixerGroup>("sounds/GameMixer.mixer.json"), eng::ContentError);
}
