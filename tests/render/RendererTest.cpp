#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/anim/SpriteRenderer.hpp"
#include "engine/content/ContentLoader.hpp"
#include "engine/core/Game.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TextMesh.hpp"

namespace {

using eng::Color;
using eng::Vec2;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
// Lets a failed comparison print the colours as numbers instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const Rgb& c) {
    return o << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// A pixel of an ARGB surface, y counted from the bottom like screen points.
Rgb pixel(SDL_Surface* s, int x, int yUp) {
    // Pitch is the length of a row in bytes and may include padding, so it is divided by 4 to step
    // in pixels rather than using the width. Rows are stored from the top: on a surface 180 high,
    // yUp 0 reads row 179.
    Uint32 v = static_cast<Uint32*>(s->pixels)[(s->h - 1 - yUp) * (s->pitch / 4) + x];
    return {int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)};
}

// Allows a small difference on each channel, for rounding in blending and picture scaling. Exact
// comparison is kept for opaque colours and the background.
bool near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// A 320 x 180 offscreen world at 100 pixels per unit, camera at the origin.
struct Offscreen : ::testing::Test {
    // ctest runs tests side by side: each keeps its own pictures.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("rg_render_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::unique_ptr<eng::Game> game;
    eng::Renderer* renderer = nullptr;
    eng::Camera* camera = nullptr;

    void SetUp() override {
        std::filesystem::create_directories(dir);
        // Left half red, right half blue, top strip green: shows flips and rotation.
        std::ofstream(dir / "halves.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
            <rect x="0" y="0" width="50" height="100" fill="#ff0000"/>
            <rect x="50" y="0" width="50" height="100" fill="#0000ff"/>
            <rect x="0" y="0" width="100" height="20" fill="#00ff00"/></svg>)";
        eng::GameOptions o;
        // The temporary folder serves as the content folder, so "halves.svg" loads through the
        // ordinary asset path.
        o.contentDir = dir;
        game = std::make_unique<eng::Game>(o);
        renderer = &game->system<eng::Renderer>();
        ASSERT_TRUE(renderer->useOffscreen(320, 180));
        auto* cam = game->createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->setPosition({0, 0, -10});
        camera = cam->addComponent<eng::Camera>();
        // Half the view's height: 180 pixels over 1.8 units gives the 100 pixels per unit that the
        // pixel positions in the tests rely on.
        camera->orthographicSize = 0.9f;
        camera->backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Without a sprite the size is filled with the plain colour. Tests that assign a sprite
    // afterwards pass a size of {0, 0}, which stands for the picture's natural size.
    eng::SpriteRenderer* quad(const char* name, Vec2 at, Vec2 size, Color c, int order) {
        auto* o = game->createObject(name);
        o->setPosition({at.x, at.y, 0});
        auto* sr = o->addComponent<eng::SpriteRenderer>();
        sr->size = size;
        sr->color = c;
        sr->sortingOrder = order;
        return sr;
    }
    // Draws first and reads second, so the pixels show the world's present state. The caller frees
    // the surface.
    SDL_Surface* frame() {
        renderer->drawFrame();
        return renderer->readPixels();
    }
};

TEST_F(Offscreen, SortingOrderDecidesWhatIsOnTopNotCreationOrder) {
    quad("front", {0, 0}, {1, 1}, {1, 0, 0, 1}, 10);
    // Centred at pixel 210, this one spans x 160 to 260 while "front" spans 110 to 210. Pixel 230
    // is therefore covered by this one alone, and 160 by both.
    quad("back", {0.5f, 0}, {1, 1}, {0, 0, 1, 1}, -5);
    quad("faded", {-1.2f, 0}, {0.2f, 0.2f}, {1, 1, 1, 0.5f}, 0);
    SDL_Surface* s = frame();
    ASSERT_TRUE(s);
    EXPECT_EQ(pixel(s, 160, 90), (Rgb{255, 0, 0}));           // both cover the centre: the higher order shows
    EXPECT_EQ(pixel(s, 230, 90), (Rgb{0, 0, 255}));           // only the back one
    EXPECT_EQ(pixel(s, 5, 5), (Rgb{0, 0, 0}));                // background
    EXPECT_TRUE(near(pixel(s, 40, 90), Rgb{128, 128, 128}));  // half-transparent white on black
    SDL_FreeSurface(s);
}

TEST_F(Offscreen, SpritesFlipRotateAndSitOnTheirPivot) {
    auto sprite = game->assets().load<eng::Sprite>("halves.svg");
    ASSERT_TRUE(sprite);
    auto* sr = quad("s", {0, 0}, {0, 0}, {1, 1, 1, 1}, 0);
    sr->sprite = sprite;  // natural size: 1 x 1 unit = 100 x 100 pixels, centred
    SDL_Surface* s = frame();
    // The picture spans x 110 to 210 and y 40 to 140, with the green strip in the top 20 rows.
    // Sampling at y 80 stays clear of the strip, and 135 and 185 lie in the middle of each half.
    EXPECT_TRUE(near(pixel(s, 135, 80), Rgb{255, 0, 0}));
    EXPECT_TRUE(near(pixel(s, 185, 80), Rgb{0, 0, 255}));
    EXPECT_TRUE(near(pixel(s, 160, 130), Rgb{0, 255, 0}));  // top strip
    SDL_FreeSurface(s);

    sr->flipX = true;
    s = frame();
    EXPECT_TRUE(near(pixel(s, 135, 80), Rgb{0, 0, 255}));
    EXPECT_TRUE(near(pixel(s, 185, 80), Rgb{255, 0, 0}));
    SDL_FreeSurface(s);

    sr->flipX = false;
    sr->gameObject().setRotation(180);
    s = frame();
    // The half turn moves the strip to y 40 to 60, so the sides are sampled at y 100, opposite the
    // earlier 80.
    EXPECT_TRUE(near(pixel(s, 135, 100), Rgb{0, 0, 255}));
    EXPECT_TRUE(near(pixel(s, 160, 50), Rgb{0, 255, 0}));  // the top strip is now at the bottom
    SDL_FreeSurface(s);

    // Tinted, scaled, and moved with its parent.
    auto* parent = game->createObject("parent");
    parent->setPosition({-1, 0, 0});
    sr->gameObject().setParent(parent, false);
    sr->gameObject().setLocalPosition({0, 0, 0});
    // The object still has its half turn from the previous step, which would swap the colours
    // expected below.
    sr->gameObject().setLocalRotation(0);
    sr->gameObject().setLocalScale({0.5f, 0.5f});
    sr->color = {0.5f, 0.5f, 0.5f, 1};
    s = frame();
    // The centre is now at x 60 and the picture is 50 pixels wide, from 35 to 85, so 50 and 70
    // fall in the two halves. The tint halves 255 to about 128.
    EXPECT_TRUE(near(pixel(s, 50, 80), Rgb{128, 0, 0}, 4));
    EXPECT_TRUE(near(pixel(s, 70, 80), Rgb{0, 0, 128}, 4));
    // The sprite's old place at the centre has to be empty again, which shows that it moved and
    // that the frame was cleared.
    EXPECT_EQ(pixel(s, 160, 90), (Rgb{0, 0, 0}));
    SDL_FreeSurface(s);
}

TEST_F(Offscreen, ScreenshotIsAPngOfTheFrame) {
    quad("q", {0, 0}, {1, 1}, {0, 1, 0, 1}, 0);
    renderer->drawFrame();
    std::string file = (dir / "shot.png").string(), error;
    ASSERT_TRUE(renderer->saveScreenshot(file, error)) << error;
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_TRUE(png) << IMG_GetError();
    // The loaded PNG may use another pixel layout, and pixel() reads 32-bit ARGB words, so it is
    // converted first.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(argb->w, 320);
    EXPECT_EQ(argb->h, 180);
    EXPECT_EQ(pixel(argb, 160, 90), (Rgb{0, 255, 0}));
    EXPECT_EQ(pixel(argb, 2, 2), (Rgb{0, 0, 0}));
    SDL_FreeSurface(argb);
    SDL_FreeSurface(png);

    // Its folder does not exist, so writing fails. The failure must come back as false with a
    // message, not as an exception.
    EXPECT_FALSE(renderer->saveScreenshot((dir / "no/such/dir/shot.png").string(), error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
}

TEST_F(Offscreen, MissingPicturesAreReportedOnceAndSkipped) {
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->path = "gone.png";
    // No file supplies the dimensions, so they are set by hand; the sprite then has a natural size
    // to be drawn at.
    sprite->width = sprite->height = 100;
    auto* sr = quad("s", {0, 0}, {0, 0}, {1, 1, 1, 1}, 0);
    sr->sprite = eng::Asset<eng::Sprite>(sprite, "gone.png");
    eng::Log::Capture cap(game->log());
    // The pictures themselves are not looked at. Two frames are drawn because a report repeated on
    // each frame would show up as a second error.
    SDL_FreeSurface(frame());
    SDL_FreeSurface(frame());
    ASSERT_EQ(cap.errors().size(), 1u);
    EXPECT_NE(cap.errors()[0].find("gone.png"), std::string::npos);
}

TEST_F(Offscreen, OpaquePicturesDrawnTranslucentStillBlend) {
    auto sprite = game->assets().load<eng::Sprite>("halves.svg");  // every pixel opaque
    quad("under", {0, 0}, {1.6f, 1.6f}, {0, 1, 0, 1}, 0);
    auto* sr = quad("s", {0, 0}, {0, 0}, {1, 1, 1, 0.5f}, 1);
    sr->sprite = sprite;
    SDL_Surface* s = frame();
    EXPECT_TRUE(near(pixel(s, 135, 80), Rgb{128, 128, 0}, 4));  // half red over green
    SDL_FreeSurface(s);
    sr->color = {1, 1, 1, 1};
    s = frame();
    EXPECT_TRUE(near(pixel(s, 135, 80), Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(s, 160, 160), (Rgb{0, 255, 0}));  // the green around it stays
    SDL_FreeSurface(s);
}

// Stripes two pixels wide as rasterised for this screen (a sixth of 1080 rows), drawn a seventh of
// that size: a halved copy shows their average grey, where filtering the full picture would pick
// out single stripes.
TEST_F(Offscreen, AFarSmallerDrawingUsesASmallerCopy) {
    std::ofstream svg(dir / "stripes.svg");
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1536" height="1536">)";
    for (int x = 0; x < 1536; x += 24)
        svg << "<rect x=\"" << x << "\" y=\"0\" width=\"12\" height=\"1536\" fill=\"#ffffff\"/>";
    svg << "</svg>";
    svg.close();
    auto* sr = quad("s", {0, 0}, {0.37f, 0.37f}, {1, 1, 1, 1}, 0);
    sr->sprite = game->assets().load<eng::Sprite>("stripes.svg");
    camera->backgroundColor = {0, 0, 0, 1};
    SDL_Surface* s = frame();
    for (int x = 150; x < 170; ++x) {
        Rgb c = pixel(s, x, 90);
        EXPECT_TRUE(c.r > 90 && c.r < 165) << x << ": " << c;
    }
    SDL_FreeSurface(s);
    EXPECT_GT(renderer->frameStats().scaled, 0);
}

TEST_F(Offscreen, QuadsWhollyOffScreenAreSkipped) {
    quad("on", {0, 0}, {0.5f, 0.5f}, {1, 1, 1, 1}, 0);
    quad("edge", {1.7f, 0}, {0.5f, 0.5f}, {1, 1, 1, 1}, 0);  // partly on screen
    quad("right", {2.5f, 0}, {0.5f, 0.5f}, {1, 1, 1, 1}, 0);
    quad("below", {0, -1.3f}, {0.5f, 0.5f}, {1, 1, 1, 1}, 0);
    auto* turned =
        quad("turned", {1.8f, 0.6f}, {1.2f, 0.1f}, {1, 1, 1, 1}, 0);  // only its rotation reaches in
    turned->gameObject().setRotation(60);
    SDL_Surface* s = frame();
    EXPECT_EQ(renderer->frameStats().quads, 3);
    EXPECT_EQ(renderer->frameStats().culled, 2);
    EXPECT_EQ(renderer->frameStats().drawCalls, 1);  // one page, one blend mode: one batch
    EXPECT_EQ(pixel(s, 318, 90), (Rgb{255, 255, 255}));
    SDL_FreeSurface(s);
}

TEST(GalleryScene, RendersOffscreenWithEveryKindOfDrawing) {
    eng::GameOptions o;
    o.contentDir = RG_BINARY_DIR "/content";
    o.assets = std::make_shared<eng::AssetCache>(o.contentDir);
    // Put into the shared cache before the game is created, so that "build.json" gives a list
    // naming just the gallery scene.
    o.assets->put<eng::BuildList>("build.json",
                                  std::make_shared<eng::BuildList>(eng::BuildList{{"Gallery"}}));
    eng::Game game(o);
    auto& r = game.system<eng::Renderer>();
    ASSERT_TRUE(r.useOffscreen(960, 540));
    eng::Log::Capture cap(game.log());
    game.loadSceneNow("Gallery");
    // Runs 59 ticks without drawing and draws the 60th, so that the picture shows the scene after
    // one second, when things that develop over time have had a chance to appear.
    r.setDrawing(false);
    for (int i = 0; i < 59; ++i) game.tick(1.f / 60);
    r.setDrawing(true);
    game.tick(1.f / 60);
    // The text after << is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(cap.errors().empty()) << cap.errors().front();
    EXPECT_GT(r.drawCount(), 60);  // sprites, particles, texts and widgets
    SDL_Surface* s = r.readPixels();
    ASSERT_TRUE(s);
    std::set<Uint32> colours;
    // Samples every seventh pixel both ways, 78 rows of 138, about 10,800 in all. The raw words go
    // into a set, so its size is the number of different colours seen; a blank or nearly blank
    // frame would give very few.
    for (int y = 0; y < s->h; y += 7)
        for (int x = 0; x < s->w; x += 7)
            colours.insert(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x]);
    EXPECT_GT(colours.size(), 200u);
    SDL_FreeSurface(s);
}

}  // namespace

// An SVG's first draw costs its elements times its pixels: one of many elements drawn huge is
// rasterised within a budget, smaller, and stretched over its quad all the same.
TEST_F(Offscreen, BusySvgsDrawnHugeAreRasterisedWithinABudget) {
    std::string groups;
    for (int i = 0; i < 3998; ++i) groups += "<g/>";
    std::ofstream(dir / "busy.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                                    << groups << R"(<rect width="100" height="100" fill="#ff0000"/></svg>)";
    auto sprite = game->assets().load<eng::Sprite>("busy.svg");
    ASSERT_EQ(sprite->elements, 4000);
    auto* sr = quad("s", {0, 0}, {40.96f, 40.96f}, {1, 1, 1, 1}, 0);  // 4096 x 4096 pixels
    sr->sprite = sprite;
    eng::Log::Capture cap(game->log());
    SDL_Surface* s = frame();
    EXPECT_TRUE(near(pixel(s, 160, 90), Rgb{255, 0, 0}));
    SDL_FreeSurface(s);
    // 4000 x 720 x 720 is within 2^31; 4000 x 4096 x 4096 would take minutes were every element a shape.
    EXPECT_TRUE(cap.contains("busy.svg: 4000 elements at 4096 x 4096 pixels, rasterised at 720 x 720"))
        << cap.lines().size();

    // The game's busiest picture, drawn as wide as a 4K screen, keeps its full resolution.
    std::filesystem::copy_file(RG_SOURCE_DIR "/content/sprites/world/city/far.svg", dir / "far.svg");
    sr->sprite = game->assets().load<eng::Sprite>("far.svg");
    sr->size = {38.4f, 8.4f};
    SDL_FreeSurface(frame());
    EXPECT_FALSE(cap.contains("far.svg"));
}

// A sky (one colour a row) is rasterised as a narrow strip of its left edge: the screen must be
// the same to the bit as from the whole picture, whichever side decides its scale. The same
// picture with its viewBox written with commas is rasterised whole.
TEST_F(Offscreen, AGradientSkyDrawsTheSameFromAStripAsFromTheWhole) {
    auto sky = [](const char* viewBox) {
        return std::string(
                   R"(<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080" viewBox=")") +
               viewBox +
               R"("><defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" )"
               R"(stop-color="#8fd3ff"/><stop offset="0.75" stop-color="#ffe3a3"/><stop offset="1" )"
               R"(stop-color="#fff1c9"/></linearGradient></defs><rect x="0" y="0" width="1920" )"
               R"svg(height="1080" fill="url(#g)"/></svg>)svg";
    };
    // Quads wider than the screen's aspect (the width decides the scale) and taller than it.
    const Vec2 sizes[] = {{3.6f, 1.9f}, {3.3f, 1.9f}, {3.2f, 2.4f}, {3.21f, 1.81f}};
    int n = 0;
    for (Vec2 size : sizes) {
        std::string strip = "strip" + std::to_string(n) + ".svg",
                    whole = "whole" + std::to_string(n) + ".svg";
        ++n;
        std::ofstream(dir / strip) << sky("0 0 1920 1080");
        std::ofstream(dir / whole) << sky("0,0,1920,1080");
        auto* sr = quad(strip.c_str(), {0, 0}, size, {1, 1, 1, 1}, 100 + n);
        sr->sprite = game->assets().load<eng::Sprite>(strip);
        SDL_Surface* a = frame();
        sr->sprite = game->assets().load<eng::Sprite>(whole);
        SDL_Surface* b = frame();
        ASSERT_TRUE(a && b);
        int differ = 0;
        for (int y = 0; y < a->h; ++y)
            differ += std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch,
                                  static_cast<char*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) != 0;
        EXPECT_EQ(differ, 0) << size.x << " x " << size.y;
        EXPECT_NE(pixel(a, 160, 170), pixel(a, 160, 10));  // a gradient, top to bottom
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
        sr->gameObject().setActive(false);
    }
}

// Pictures first drawn in one frame are read from their files together: each quad still shows its
// own picture (one drawn twice), and one that cannot be read is skipped and said once.
TEST_F(Offscreen, PicturesFirstDrawnTogetherEachShowTheirOwnAndABrokenOneIsSkipped) {
    const char* colours[] = {"#ff0000", "#00ff00", "#0000ff"};
    for (int i = 0; i < 3; ++i)
        std::ofstream(dir / ("c" + std::to_string(i) + ".svg"))
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" )"
            << R"(height="100" fill=")" << colours[i] << R"("/></svg>)";
    std::ofstream(dir / "broken.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)";
    auto load = [&](const char* f) { return game->assets().load<eng::Sprite>(f); };
    auto broken = load("broken.svg");
    // Gone after the loader read its size, a folder in its place (SDL_image's own loader leaks on
    // a file that is not an SVG).
    std::filesystem::remove(dir / "broken.svg");
    std::filesystem::create_directory(dir / "broken.svg");
    struct Case {
        const char* file;
        Vec2 at, size;
    } cases[] = {{"c0.svg", {-1.2f, 0}, {0.3f, 0.3f}},
                 {"broken.svg", {-0.6f, 0}, {0.3f, 0.3f}},
                 {"c1.svg", {0, 0}, {0.3f, 0.3f}},
                 {"c2.svg", {0.6f, 0}, {0.3f, 0.3f}},
                 {"c0.svg", {1.2f, 0}, {0.35f, 0.35f}}};
    // Made after the scene's first two frames, which prepare what it holds: these are first drawn.
    SDL_FreeSurface(frame());
    SDL_FreeSurface(frame());
    int order = 0;
    for (const Case& c : cases) {
        auto* sr = quad(c.file, c.at, c.size, {1, 1, 1, 1}, order++);
        sr->sprite = std::string(c.file) == "broken.svg" ? broken : load(c.file);
    }
    eng::Log::Capture cap(game->log());
    SDL_Surface* s = frame();
    ASSERT_TRUE(s);
    EXPECT_EQ(pixel(s, 40, 90), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(s, 100, 90), (Rgb{0, 0, 0}));  // the broken one: nothing
    EXPECT_EQ(pixel(s, 160, 90), (Rgb{0, 255, 0}));
    EXPECT_EQ(pixel(s, 220, 90), (Rgb{0, 0, 255}));
    EXPECT_EQ(pixel(s, 280, 90), (Rgb{255, 0, 0}));
    SDL_FreeSurface(s);
    EXPECT_EQ(renderer->frameStats().quads, 4);
    EXPECT_EQ(renderer->frameStats().rasterised, 4);
    SDL_FreeSurface(frame());
    EXPECT_EQ(renderer->frameStats().rasterised, 0);
    ASSERT_EQ(cap.errors().size(), 1u);
    EXPECT_NE(cap.errors()[0].find("broken.svg: cannot be drawn"), std::string::npos) << cap.errors()[0];
}
