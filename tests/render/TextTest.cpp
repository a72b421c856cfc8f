#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/ContentError.hpp"
#include "engine/core/Game.hpp"
#include "engine/render/BidiText.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/render/Utf8.hpp"

using eng::Vec2;

namespace {

using eng::BidiText;
using eng::TextRun;
using eng::Utf8;

std::u32string u(const char* s) {
    return Utf8::decode(s);
}

}  // namespace

namespace eng {
void PrintTo(const TextRun& r, std::ostream* os) {
    *os << (r.rightToLeft ? "R\"" : "L\"") << Utf8::encode(r.text) << '"';
}
}  // namespace eng

namespace {

TEST(Utf8, RoundTripsAndReplacesMalformedBytes) {
    std::string text = "Hp : 120 خرید ۱۲ €𝄞";
    EXPECT_EQ(Utf8::encode(Utf8::decode(text)), text);
    EXPECT_EQ(Utf8::decode("a\xC3"), U"a\uFFFD");                    // cut short
    EXPECT_EQ(Utf8::decode("\xC0\xAF!"), U"\uFFFD\uFFFD!");          // overlong
    EXPECT_EQ(Utf8::decode("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // a surrogate
    EXPECT_EQ(Utf8::decode("\xFF"), U"\uFFFD");
}

// The game's own mixed strings, in both directions: the runs as they stand on screen, left to
// right (R: a right-to-left run, its text in logical order).
TEST(BidiText, OrdersTheGamesMixedStringsForTheScreen) {
    struct Run {
        const char* text;
        bool rtl;
    };
    struct Case {
        const char* text;
        bool forceRtl;
        std::vector<Run> runs;
    };
    const std::vector<Case> cases = {
        {"Speed : 120", false, {{"Speed : 120", false}}},
        {"150 %", false, {{"150 %", false}}},
        {"9999999", false, {{"9999999", false}}},
        {"خرید :", false, {{"خرید :", true}}},
        {"آفرین!", false, {{"آفرین!", true}}},
        // A number inside Persian keeps its own order; the line runs right to left.
        {"سکه: 1250", false, {{"1250", false}, {"سکه: ", true}}},
        {"بازی Roadgun جدید", false, {{" جدید", true}, {"Roadgun", false}, {"بازی ", true}}},
        // A sign before a number is a neutral: in Persian it lands on the number's right ("5+")...
        {"+5 سوخت", false, {{" سوخت", true}, {"5", false}, {"+", true}}},
        // ... so the fuel panel isolates it, and "+5" reads as one left-to-right piece.
        {"\u2066+5\u2069 سوخت", false, {{" سوخت", true}, {"+5", false}}},
        {"دوبرابر کن  \u2066×2\u2069", false, {{"×2", false}, {"دوبرابر کن  ", true}}},
        // Persian inside English: the Persian words run right to left, their digits left to right.
        {"Retry  ·  تلاش دوباره", false, {{"Retry  ·  ", false}, {"تلاش دوباره", true}}},
        {"Level 12 — مرحله ۱۲", false, {{"Level 12 — ۱۲", false}, {"مرحله ", true}}},
        // The zero-width non-joiner stays in its word for the shaper; the marks are not drawn.
        {"هر باخت یک واحد سوخت می‌گیرد.",
         false,
         {{"هر باخت یک واحد سوخت می‌گیرد.", true}}},
        {"\u200fOK", false, {{"OK", false}}},
        // A legacy caption runs right to left even when it starts with neutral characters.
        {": 12", true, {{"12", false}, {": ", true}}},
        {": 12", false, {{": 12", false}}},
        {"\uFEA7\uFEAE\uFBFE\uFEAA :", true, {{"\uFEA7\uFEAE\uFBFE\uFEAA :", true}}},
        {"", false, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<TextRun> want;
        for (auto& r : c.runs) want.push_back({u(r.text), r.rtl});
        EXPECT_EQ(BidiText::visualRuns(u(c.text), c.forceRtl), want);
    }
}

// A wrapped line is reordered in its paragraph's direction, not as a paragraph of its own.
TEST(BidiText, AWrappedLineKeepsItsParagraphsDirection) {
    BidiText persian(u("خرید Pro !"));
    EXPECT_TRUE(persian.rightToLeft());
    EXPECT_EQ(persian.line(5, 10), (std::vector<TextRun>{{U" !", true}, {U"Pro", false}}));
    EXPECT_EQ(BidiText::visualRuns(U"Pro !"), (std::vector<TextRun>{{U"Pro !", false}}));
    EXPECT_EQ(persian.line(0, 4), (std::vector<TextRun>{{u("خرید"), true}}));
    EXPECT_TRUE(persian.line(4, 4).empty());
}

struct FontFiles : ::testing::Test {
    eng::AssetCache cache{RG_BINARY_DIR "/content"};
};

TEST_F(FontFiles, LegacyCaptionsMapToPersianLetterForms) {
    auto font = cache.load<eng::Font>("fonts/PersianLegacy.json");
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->rightToLeft);
    // khah initial, reh final, farsi yeh initial, dal final: "خرید :".
    EXPECT_EQ(font->map(u("kÄoi#:")), U"\uFEA7\uFEAE\uFBFE\uFEAA :");
    // alef, reh, teh initial, qaf medial, alef final, hamza: "ارتقاء :".
    EXPECT_EQ(font->map(u("EI£UnH#:")), U"\uFE8D\uFEAD\uFE97\uFED8\uFE8E\uFE80 :");
    // Digits and other characters outside the map pass through.
    EXPECT_EQ(font->map(U"1500"), U"1500");
    // Every face the interface names exists in the build's content.
    for (const char* f : {"fonts/Interface.json", "fonts/InterfaceBold.json"})
        EXPECT_EQ(cache.load<eng::Font>(f)->faces.size(), 3u) << f;
}

// A machine without one of the system's faces (no Persian face) still has a font: the faces there
// are; the missing one is said on stderr.
TEST_F(FontFiles, AMissingFaceLeavesTheOthers) {
    auto font = eng::Font::fromJson(
        cache, R"({"faces": ["fonts/Missing.ttf", "fonts/NotoSans-Regular.ttf"]})", "fonts/Partial.json");
    ASSERT_EQ(font->faces, std::vector<std::string>{"fonts/NotoSans-Regular.ttf"});
    EXPECT_EQ(font->files.size(), 1u);
}

// A face that is there but cannot be opened is broken content, said with the face's name, before
// anything is drawn; a FIFO in its place does not block.
TEST_F(FontFiles, AFaceThatIsNoFontIsAContentError) {
    namespace sfs = std::filesystem;
    const sfs::path dir = sfs::temp_directory_path() / "rg_font_faces";
    sfs::remove_all(dir);
    sfs::create_directories(dir / "fonts" / "Folder.ttf");
    std::ofstream(dir / "fonts" / "Junk.ttf") << "not a font";
    std::ofstream(dir / "fonts" / "Empty.ttf");
    ASSERT_EQ(mkfifo((dir / "fonts" / "Fifo.ttf").c_str(), 0644), 0);
    sfs::copy_file(RG_BINARY_DIR "/content/fonts/NotoSans-Regular.ttf", dir / "fonts" / "Good.ttf");
    eng::AssetCache local(dir);
    struct Case {
        const char* face;
        const char* reason;
    };
    for (const Case& c :
         {Case{"Junk", "cannot be opened as a font"}, Case{"Empty", "cannot be opened as a font"},
          Case{"Folder", "is a directory, not a file"}, Case{"Fifo", "is a FIFO, not a file"}}) {
        const std::string json =
            std::string(R"({"faces": ["fonts/Good.ttf", "fonts/)") + c.face + R"(.ttf"]})";
        try {
            eng::Font::fromJson(local, json, "fonts/Broken.json");
            ADD_FAILURE() << "accepted " << c.face;
        } catch (const eng::ContentError& e) {
            const std::string expected =
                std::string("fonts/Broken.json: faces: \"fonts/") + c.face + ".ttf\" " + c.reason;
            EXPECT_EQ(std::string(e.what()).rfind(expected, 0), 0u) << e.what();
        }
    }
    EXPECT_EQ(eng::Font::fromJson(local, R"({"faces": ["fonts/Good.ttf"]})", "fonts/Fine.json")->faces.size(),
              1u);
    sfs::remove_all(dir);
}

TEST_F(FontFiles, MalformedFontFilesAreContentErrors) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"[", "not valid JSON"},
        {"{}", "\"faces\" must list"},
        {R"({"faces": ["fonts/Missing.ttf", "fonts/Gone.ttf"]})", "none of them exists"},
        {R"({"faces": ["fonts/NotoSans-Regular.ttf"], "glyphMap": {"ab": "x"}})", "must be one character"},
        {R"({"faces": ["fonts/NotoSans-Regular.ttf"], "glyphMap": {"a": 3}})", "must be one character"},
        {R"({"faces": ["fonts/NotoSans-Regular.ttf"], "rightToLeft": 1})", "\"rightToLeft\""},
        {R"({"faces": ["fonts/NotoSans-Regular.ttf"], "size": 3})", "unknown key \"size\""},
    };
    for (auto& c : cases) {
        try {
            eng::Font::fromJson(cache, c.json, "fonts/Bad.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const eng::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("fonts/Bad.json: ", 0), 0u) << e.what();
        }
    }
}

TEST(TextDrawing, PersianIsShapedIntoJoinedForms) {
    eng::GameOptions o;
    o.contentDir = RG_BINARY_DIR "/content";
    eng::Game game(o);
    auto& r = game.system<eng::Renderer>();
    ASSERT_TRUE(r.useOffscreen(400, 200));
    // Joined letters are narrower than the same letters drawn one by one in their isolated forms.
    float word = r.measureText("خرید", nullptr, 40).x;
    float apart = 0;
    for (const char* letter : {"خ", "ر", "ی", "د"}) apart += r.measureText(letter, nullptr, 40).x;
    EXPECT_GT(word, 0);
    EXPECT_LT(word, apart * 0.9f);
    // Two lines are twice as tall as one.
    float one = r.measureText("Hp", nullptr, 40).y;
    EXPECT_NEAR(r.measureText("Hp\nسکه", nullptr, 40).y, 2 * one, 1);
    // Wrapping breaks at spaces to fit, in either script; a word too long for the width stands alone.
    struct Case {
        const char* text;
        int width, lines;
    };
    for (Case c : {Case{"Buy the red car now", 0, 1}, Case{"Buy the red car now", 180, 3},
                   Case{"Buy the red car now", 10, 5}, Case{"خرید ماشین قرمز", 120, 3},
                   Case{"Speed : 120", 1000, 1}}) {
        Vec2 size = r.measureText(c.text, nullptr, 40, c.width);
        EXPECT_NEAR(size.y, c.lines * one, 1) << c.text << " in " << c.width;
        if (c.width > 100) {
            EXPECT_LE(size.x, float(c.width)) << c.text;
        }
    }
}

// The legacy captions, drawn through their glyph map, look like the same words typed in Unicode
// and shaped.
TEST(TextDrawing, LegacyCaptionsDrawLikeShapedPersian) {
    eng::GameOptions o;
    o.contentDir = RG_BINARY_DIR "/content";
    eng::Game game(o);
    auto& r = game.system<eng::Renderer>();
    ASSERT_TRUE(r.useOffscreen(400, 100));
    auto legacy = game.assets().load<eng::Font>("fonts/PersianLegacy.json");
    auto shaped = std::make_shared<eng::Font>(*legacy);
    shaped->path = "fonts/PersianShaped";
    shaped->glyphMap.clear();
    auto ink = [&](const char* text, const eng::Font* font) {
        r.setClip(nullptr);
        r.fillRect({{0, 0}, {400, 100}}, {0, 0, 0, 1});
        r.drawText(text, font, 48, {1, 1, 1, 1}, {{0, 0}, {400, 100}}, eng::TextAnchor::MiddleCenter);
        SDL_Surface* s = r.readPixels();
        std::vector<int> rows;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                rows.push_back(int((static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] >> 8) & 255));
        SDL_FreeSurface(s);
        return rows;
    };
    struct Case {
        const char* stored;
        const char* reads;
    };
    for (Case c : {Case{"kÄoi#:", "خرید :"}, Case{"EI£UnH#:", "ارتقاء :"}}) {
        SCOPED_TRACE(c.reads);
        Vec2 a = r.measureText(c.stored, legacy.get(), 48), b = r.measureText(c.reads, shaped.get(), 48);
        EXPECT_NEAR(a.x, b.x, 2);
        std::vector<int> x = ink(c.stored, legacy.get()), y = ink(c.reads, shaped.get());
        long differ = 0, lit = 0;
        for (size_t i = 0; i < x.size(); ++i) {
            differ += std::abs(x[i] - y[i]) > 64;
            lit += y[i] > 64;
        }
        EXPECT_GT(lit, 500);
        EXPECT_LT(differ, lit / 20) << differ << " of " << lit << " lit pixels differ";
    }
}

// Counters change every frame: their digits come from cached glyphs, placed as the whole text
// would stand, and a new number renders nothing new.
TEST(GlyphText, NumbersAreLaidOutFromCachedGlyphsWhereTheWholeTextWouldStand) {
    eng::GameOptions o;
    o.contentDir = RG_BINARY_DIR "/content";
    eng::Game game(o);
    auto& r = game.system<eng::Renderer>();
    ASSERT_TRUE(r.useOffscreen(400, 100));
    auto* cam = game.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->setPosition({0, 0, -10});
    auto* camera = cam->addComponent<eng::Camera>();
    camera->backgroundColor = {0, 0, 0, 1};
    camera->orthographicSize = 0.5f;  // 100 pixels a unit
    auto* counter = game.createObject("counter")->addComponent<eng::TextMesh>();
    counter->characterSize = 0.4f;  // 40 pixels
    // Columns with lit pixels: [first, last].
    auto ink = [&] {
        SDL_Surface* s = r.readPixels();
        int first = s->w, last = -1;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (((static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] >> 8) & 255) > 128)
                    first = std::min(first, x), last = std::max(last, x);
        SDL_FreeSurface(s);
        return std::pair{first, last};
    };
    for (const char* text : {"1234567890", "+75", "12:05"}) {
        SCOPED_TRACE(text);
        counter->text = text;
        r.drawFrame();
        auto [first, last] = ink();
        float whole = r.measureText(text, nullptr, 40).x;  // the text rendered as one picture
        ASSERT_GT(whole, 20);
        EXPECT_GE(first, int(200 - whole / 2) - 2);
        EXPECT_LE(last, int(200 + whole / 2) + 2);
        EXPECT_GE(last - first, int(whole) - 12);
    }
    counter->text = "9876543210";
    r.drawFrame();
    counter->text = "0123456789";
    size_t textures = r.textureCount();
    r.drawFrame();
    EXPECT_EQ(r.frameStats().texts, 0);
    EXPECT_EQ(r.textureCount(), textures);
}

}  // namespace
