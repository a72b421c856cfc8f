#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/AssetCache.hpp"
#include "engine/core/ContentError.hpp"

// libsndfile 1.2.0 leaks the Vorbis info block when it rejects a damaged Ogg stream; that is its
// leak, not ours, and the damaged-file cases below would otherwise fail the leak check.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:vorbis_info_init\n";
}

namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::filesystem::path kContent = std::filesystem::path(RG_SOURCE_DIR) / "content";

}  // namespace

TEST(AudioClip, TheGamesSoundsDecodeOnceAndAreShared) {
    eng::AssetCache cache(kContent);
    auto a = cache.load<eng::AudioClip>("sounds/Button.ogg");
    auto b = cache.load<eng::AudioClip>("sounds/Button.ogg");
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->channels(), 1);
    EXPECT_EQ(a->sampleRate(), 44100);
    EXPECT_NEAR(a->length(), 0.06f, 0.002f);

    auto idle = cache.load<eng::AudioClip>("sounds/Idle.wav");
    EXPECT_EQ(idle->frames(), 44100u);  // exactly one second: the loop's ends meet
}

TEST(AudioClip, DamagedFilesAreContentErrorsNamingTheFile) {
    std::string ogg = readFile(kContent / "sounds" / "Shoot.ogg");
    ASSERT_GT(ogg.size(), 500u);
    std::string flipped = ogg;
    for (size_t i = 0; i < 64; ++i) flipped[i] = char(~flipped[i]);
    const std::string bad[] = {
        "",
        "RIFF",
        std::string(300, '\0'),
        ogg.substr(0, 120),
        flipped,
        "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x07\0\x44\xac\0\0"};  // 7 channels, no data
    for (const auto& bytes : bad) {
        try {
            eng::AudioClip::decode("sounds/Broken.ogg", bytes);
            ADD_FAILURE() << "decoded " << bytes.size() << " bad bytes";
        } catch (const eng::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("sounds/Broken.ogg"), std::string::npos) << e.what();
        }
    }
}

TEST(AudioClip, DamagedDataPassesTheHeaderButFailsTheFullCheck) {
    // A good header over damaged pages: the game loads it by its header (and would play what
    // decodes), the suite's content check refuses it.
    const std::string ogg = readFile(kContent / "sounds" / "Brake.ogg");
    ASSERT_GT(ogg.size(), 1000u);
    std::string damaged = ogg;
    for (size_t i = ogg.size() / 2; i < ogg.size() / 2 + 64; ++i) damaged[i] = char(~damaged[i]);
    auto clip = eng::AudioClip::decode("sounds/Damaged.ogg", damaged);
    EXPECT_EQ(clip->frames(), eng::AudioClip::decode("sounds/Brake.ogg", ogg)->frames());
    EXPECT_NO_THROW(eng::AudioClip::checkData("sounds/Brake.ogg", ogg));
    try {
        eng::AudioClip::checkData("sounds/Damaged.ogg", damaged);
        ADD_FAILURE() << "damaged data passed the full check";
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("sounds/Damaged.ogg"), std::string::npos) << e.what();
    }
}

TEST(AudioClip, AMissingFileIsAContentError) {
    eng::AssetCache cache(kContent);
    EXPECT_THROW(cache.load<eng::AudioClip>("sounds/NoSuchSound.ogg"), eng::ContentError);
}
