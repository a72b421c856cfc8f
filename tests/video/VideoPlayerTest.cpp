/*
 * Plays a short promo clip through the video player and checks its clock, end event, decoded
 * pictures, looping, error report and drawing. World puts a player and an end counter on one
 * object of a headless game, and run() moves time on in fixed ticks. Decoding is off there by
 * default, so tests that look at pictures switch it on before play(). Damaged copies of the clip
 * go straight to the probe and the decoder, without a player.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <SDL.h>

#include <array>

#include "engine/core/Game.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/video/VideoClip.hpp"
#include "engine/video/VideoDecoder.hpp"
#include "engine/video/VideoPlayer.hpp"

namespace {

// An eighth of a second is exact in binary, so adding up ticks brings no rounding error into the
// time checks.
constexpr float kFrame = 0.125f;
const std::filesystem::path kContent = std::filesystem::path(RG_SOURCE_DIR) / "content";
const std::string kPromo = "video/RoadgunPromo.webm";

eng::GameOptions options() {
    eng::GameOptions o;
    o.assets = std::make_shared<eng::AssetCache>(kContent);
    return o;  // headless
}

struct Counter : eng::Behaviour {
    int ends = 0;
    void ended() { ++ends; }
};

struct World {
    // Declared before the two pointers because they refer to components of an object living in
    // this game, and are good only as long as it is.
    eng::Game game{options()};
    eng::VideoPlayer* player;
    Counter* counter;
    explicit World(const std::string& clip = kPromo) {
        auto* o = game.createObject("Video");
        player = o->addComponent<eng::VideoPlayer>();
        counter = o->addComponent<Counter>();
        player->loopPointReached.add(counter, &Counter::ended);
        player->setClip(game.assets().load<eng::VideoClip>(clip));
    }
    void run(float seconds) {
        // Rounds to the nearest whole number of ticks: 4.875 s gives 39 and 0.25 s gives 2.
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) game.tick(kFrame);
    }
};

std::filesystem::path scratch(const std::string& name, const std::string& bytes) {
    auto dir = std::filesystem::temp_directory_path() / "roadgun-video-test";
    std::filesystem::create_directories(dir);
    auto p = dir / name;
    // The unnamed stream closes at the end of this statement, so the file is complete before its
    // path is returned. A file left by an earlier run is overwritten.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
}

std::string promoBytes() {
    std::ifstream in(kContent / kPromo, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    // If the clip can't be opened the result is an empty string, which the size check in the
    // damage test catches.
    return s.str();
}

}  // namespace

TEST(VideoPlayer, HeadlessPlaysSilentlyForTheClipsLengthInUnscaledTime) {
    World w;
    EXPECT_NEAR(w.player->length(), 5.0f, 0.05f);
    EXPECT_FALSE(w.player->decodeFrames());
    w.game.time().timeScale = 0;  // a frozen scene still watches its video
    w.player->play();
    EXPECT_TRUE(w.player->isPlaying());
    // 39 ticks stop at 4.875 s, short of the end; the next two reach 5.125 s, past it even with
    // the 0.05 s allowed on the length.
    w.run(4.875f);
    EXPECT_TRUE(w.player->isPlaying());
    w.run(0.25f);
    EXPECT_FALSE(w.player->isPlaying());
    EXPECT_EQ(w.counter->ends, 1);
    EXPECT_EQ(w.player->frame().serial, 0u);  // nothing decoded headless
}

TEST(VideoPlayer, DecodesPicturesInStepWithItsClock) {
    World w;
    w.player->setDecodeFrames(true);
    w.player->play();
    // A reference, so it shows each later picture too; the first one must be there right after
    // play(), before any tick. The serial is copied below for the same reason.
    const eng::VideoFrame& f = w.player->frame();
    ASSERT_EQ(f.width, 960);
    ASSERT_EQ(f.height, 540);
    ASSERT_EQ(f.rgba.size(), size_t(960 * 540 * 4));
    EXPECT_EQ(f.time, 0.0);
    // The sky at the top left is the light blue of the desert world, fully opaque.
    EXPECT_NEAR(f.rgba[0], 0x8f, 12);
    EXPECT_NEAR(f.rgba[1], 0xd3, 12);
    EXPECT_NEAR(f.rgba[2], 0xff, 12);
    EXPECT_EQ(f.rgba[3], 255);

    uint64_t before = f.serial;
    w.run(1);
    EXPECT_GT(f.serial, before);
    EXPECT_LE(f.time, 1.0);
    // The picture may lag the clock by less than a 24th of a second, so after 1 s its time lies
    // between about 0.958 and 1.
    EXPECT_GT(f.time, 1.0 - 1.0 / 24 - 1e-6);
}

TEST(VideoPlayer, LoopsBackToItsStart) {
    World w;
    w.player->setDecodeFrames(true);
    w.player->setLooping(true);
    w.player->play();
    w.run(5.5f);
    EXPECT_TRUE(w.player->isPlaying());
    EXPECT_EQ(w.counter->ends, 1);
    // The time run past the end carries over into the next round: 5.5 s in a 5 s clip leaves 0.5,
    // not 0. The end event fires on a looping clip as well.
    EXPECT_NEAR(w.player->time(), 0.5, 1e-6);
    EXPECT_LE(w.player->frame().time, 0.5);

    w.player->stop();
    EXPECT_FALSE(w.player->isPlaying());
    EXPECT_EQ(w.player->time(), 0.0);
}

TEST(VideoPlayer, AMissingClipIsOneErrorLineAndLengthZero) {
    World w("video/NoSuchVideo.webm");
    // Capturing starts once World is built, so the count covers length(), both play() calls and
    // the ticks, which together may log only one line.
    eng::Log::Capture cap(w.game.log());
    EXPECT_EQ(w.player->length(), 0.f);
    w.player->play();
    w.player->play();
    w.run(1);
    EXPECT_FALSE(w.player->isPlaying());
    ASSERT_EQ(cap.errors().size(), 1u);
    EXPECT_NE(cap.errors()[0].find("video/NoSuchVideo.webm"), std::string::npos);
    EXPECT_EQ(w.counter->ends, 0);
}

TEST(VideoPlayer, DamagedFilesNeverCrash) {
    std::string good = promoBytes();
    ASSERT_GT(good.size(), 4000u);
    std::string flipped = good;
    // Starts at byte 200 to leave the beginning of the file intact, then alters every 97th byte;
    // XOR with a nonzero value changes each byte it touches.
    for (size_t i = 200; i < flipped.size(); i += 97) flipped[i] = char(flipped[i] ^ 0x5a);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {{"empty.webm", ""},
                 {"text.webm", "this is not a video"},
                 {"head.webm", good.substr(0, 300)},
                 {"half.webm", good.substr(0, good.size() / 2)},
                 {"flipped.webm", flipped}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = scratch(c.name, c.bytes);
        auto clip = eng::VideoClip::probe(c.name, file);
        if (!clip->ok()) {
            EXPECT_EQ(clip->length(), 0.f);
            EXPECT_FALSE(clip->error().empty());
            continue;
        }
        // The header survived: decoding what there is must end cleanly.
        eng::VideoDecoder d;
        std::string why;
        // Refusing to open is an accepted outcome for a damaged file, even when the probe took it.
        if (!d.open(file.string(), why)) continue;
        eng::VideoFrame frame;
        // Asks for times up to almost a second past the clip's length, so running out of data is
        // covered too.
        for (double t = 0; t < clip->length() + 1; t += 0.25) d.advanceTo(t, frame);
        // A serial still at 0 means no picture came out, so there is no buffer size to check.
        if (frame.serial > 0) {
            EXPECT_EQ(frame.rgba.size(), size_t(frame.width) * size_t(frame.height) * 4);
        }
    }
}

TEST(VideoPlayer, FullScreenPicturesAreDrawnOverTheScreen) {
    for (bool decoding : {true, false}) {  // false: headless, drawing only a captured frame
        SCOPED_TRACE(decoding);
        World w;
        auto& renderer = w.game.system<eng::Renderer>();
        ASSERT_TRUE(renderer.useOffscreen(480, 270));
        renderer.setDrawing(true);
        w.player->setDecodeFrames(decoding);
        w.player->play();
        w.game.tick(kFrame);
        SDL_Surface* s = renderer.readPixels();
        ASSERT_NE(s, nullptr);
        auto pixel = [s](int x, int y) {
            // The pitch is in bytes and a pixel takes four, so a quarter of it is the row's length
            // in pixels, including any padding.
            uint32_t v =
                static_cast<const uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)];
            // Takes red, green and blue from the high bits down: 0x8fd3ff gives 143, 211 and 255.
            return std::array<int, 3>{int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)};
        };
        auto near = [](std::array<int, 3> got, std::array<int, 3> want) {
            // Each channel may be off by up to 14, so a wanted 143 accepts 129 to 157.
            for (int i = 0; i < 3; ++i)
                if (std::abs(got[i] - want[i]) > 14) return false;
            return true;
        };
        EXPECT_TRUE(near(pixel(4, 4), {0x8f, 0xd3, 0xff}));    // sky, top left
        EXPECT_TRUE(near(pixel(4, 262), {0xe9, 0xc2, 0x7a}));  // sand, bottom left
        // The pixel lambda reads through this surface, so it must not be called after this point.
        SDL_FreeSurface(s);
    }
}
