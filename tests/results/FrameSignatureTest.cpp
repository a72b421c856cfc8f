// A window presents a frame only when its signature differs from the last one presented, so two
// frames with one signature must look the same: through the real scenes, every frame is drawn
// offscreen and compared with the one before. And on a screen where nothing moves the signature
// holds, so those frames are really skipped.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/anim/ParticleSystem.hpp"
#include "engine/anim/SpriteRenderer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/FrameSignature.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/video/Video.hpp"
#include "engine/video/VideoPlayer.hpp"
#include "game/data/LevelWidgets.hpp"
#include "game/data/MenuWidgets.hpp"
#include "tests/menus/MenuScene.hpp"
#include "tests/results/ResultsScene.hpp"

namespace W = rg::widgets;

namespace {

// Runs after the renderer in the render step: the frame just drawn, its signature and its pixels.
class FrameWatch : public eng::System {
  public:
    explicit FrameWatch(eng::Game& game) : System(game) {}

    void render() override {
        const std::optional<uint64_t> signature = eng::FrameSignature::of(game());
        SDL_Surface* s = game().system<eng::Renderer>().readPixels();
        ASSERT_TRUE(s);
        std::vector<uint32_t> pixels(size_t(s->w) * size_t(s->h));
        for (int y = 0; y < s->h; ++y)
            std::memcpy(&pixels[size_t(y) * size_t(s->w)], static_cast<const char*>(s->pixels) + y * s->pitch,
                        size_t(s->w) * 4);
        SDL_FreeSurface(s);
        const bool same = signature && last_ && *signature == *last_;
        pixelsChanged = pixels != pixels_;
        if (same) {
            ++unchanged;
            if (pixels != pixels_)
                ADD_FAILURE() << "frame " << game().time().frameCount << " (" << step
                              << ") changed under an unchanged signature";
        }
        last_ = signature;
        pixels_ = std::move(pixels);
    }

    // Draws every frame from now on, on a small target so that every frame stays cheap.
    static FrameWatch& on(eng::Game& game) {
        auto& renderer = game.system<eng::Renderer>();
        EXPECT_TRUE(renderer.useOffscreen(480, 270));
        renderer.setDrawing(true);
        return game.system<FrameWatch>();
    }

    int unchanged = 0;           // frames whose signature was the previous frame's
    bool pixelsChanged = false;  // the last frame's pixels against the one before
    const char* step = "";

  private:
    std::optional<uint64_t> last_;
    std::vector<uint32_t> pixels_;
};

// How many of the next frames are skipped (their signature the one before's).
template <class World>
int skipped(World& world, FrameWatch& watch, int frames) {
    const int before = watch.unchanged;
    world.run(frames);
    return watch.unchanged - before;
}

TEST(FrameSignature, TheMenusLookTheSameWhenTheirSignatureIs) {
    menutest::MenuScene s([](eng::Game& g) { menutest::savedPlayer(g, 12, true, false); });
    FrameWatch& watch = FrameWatch::on(s.game());
    s.run(30);
    watch.step = "title";
    EXPECT_GE(skipped(s, watch, 60), 59);

    watch.step = "focus ring";
    s.press(eng::Key::Tab);
    s.press(eng::Key::RightArrow);
    s.press(eng::Key::DownArrow);
    EXPECT_GE(skipped(s, watch, 30), 29);

    watch.step = "language";
    s.tap(W::title::settingsButton);
    s.run(30);
    s.tap(W::settings[0].panelPersianButton);
    s.run(30);
    s.tap(W::settings[1].panelClose);
    s.run(30);
    s.tap(W::title::settingsButton);
    s.run(30);
    s.tap(W::settings[1].panelEnglishButton);
    s.run(30);
    s.tap(W::settings[0].panelClose);
    s.run(30);

    watch.step = "level pages";
    s.tap(W::title::playButton);
    s.run(30);
    s.tap(W::title::next);
    s.run(40);
    s.tap(W::title::prev);
    s.run(40);
    EXPECT_GE(skipped(s, watch, 30), 29);
}

// A first run: level 1 starts with the intro.
TEST(FrameSignature, TheIntroVideoLooksTheSameWhenItsSignatureIs) {
    menutest::MenuScene s;
    FrameWatch& watch = FrameWatch::on(s.game());
    s.tap(W::title::playButton);
    s.run(30);
    watch.step = "intro video";
    s.tap(W::title::levels[0]);
    ASSERT_TRUE(s.active(W::title::intro));
    // Headless a picture is decoded only as it is drawn; decoded on the clock, as in a window,
    // the video has a signature of its own.
    s.find(W::title::intro)->getComponent<eng::VideoPlayer>()->setDecodeFrames(true);
    EXPECT_LT(skipped(s, watch, 120), 100) << "the video's pictures change the signature";
}

// Each thing a widget shows, changed alone on a still title, changes the signature with the pixels.
TEST(FrameSignature, EachThingAWidgetShowsChangesItAlone) {
    menutest::MenuScene s([](eng::Game& g) { menutest::savedPlayer(g, 12, true, false); });
    FrameWatch& watch = FrameWatch::on(s.game());
    s.run(30);
    auto text = [&] { return s.find(W::title::playButtonLogo)->getComponent<eng::Text>(); };
    auto image = [&](const char* path) { return s.find(path)->getComponent<eng::Image>(); };
    struct Case {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"text", [&] { text()->text = "ROADGUM"; }},
        {"text colour",
         [&] {
             text()->color = {1, 0, 0, 1};
         }},
        {"font size", [&] { text()->fontSize *= 0.8f; }},
        {"image colour",
         [&] {
             image(W::title::playButton)->color = {0.5f, 0.5f, 1, 1};
         }},
        {"image sprite", [&] { image(W::title::car)->sprite = image(W::title::playButton)->sprite; }},
        {"hidden", [&] { s.find(W::title::carWheelFront)->setActive(false); }},
        {"moved",
         [&] {
             s.find(W::title::car)->setLocalPosition({40, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        watch.step = c.name;
        c.change();
        s.run(1);
        EXPECT_TRUE(watch.pixelsChanged) << "the change shows";
        EXPECT_GE(skipped(s, watch, 5), 5) << "and then holds still";
    }
}

TEST(FrameSignature, TheGarageLooksTheSameWhenItsSignatureIs) {
    menutest::MenuScene s(
        [](eng::Game& g) {
            menutest::savedPlayer(g, 12, true, false);
            rg::SaveSystem::saveCash(rg::SaveSystem::in(g), {50000, 5});
        },
        1920, 1080, "PrepairingPage");
    FrameWatch& watch = FrameWatch::on(s.game());
    s.run(60);
    watch.step = "garage";
    EXPECT_GE(skipped(s, watch, 60), 59);
    watch.step = "tab switch";
    s.tap(W::garage[0].tabAbility);
    s.run(30);
    watch.step = "purchase";
    s.tap(W::garage[0].abilitiesNitroBuy);
    s.run(60);
    s.tap(W::garage[0].tabCar);
    s.run(30);
    s.tap(W::garage[0].nextHolderArrow);
    s.run(60);
    EXPECT_GE(skipped(s, watch, 30), 29);
}

TEST(FrameSignature, ALevelItsPauseAndItsEndLookTheSameWhenTheirSignatureIs) {
    restest::EndingLevel t(restest::Start{.coin = 100, .enemies = 1, .adLoad = 0.2f, .adCountdown = 2});
    FrameWatch& watch = FrameWatch::on(t.game());
    watch.step = "level";
    const int before = watch.unchanged;
    t.run(180);  // the car's intro and the first enemy: something moves every frame
    EXPECT_LT(watch.unchanged - before, 10);

    watch.step = "pause";
    t.tapAt(W::level::pauseButton);
    ASSERT_TRUE(t.shown(W::pause[0].root));
    t.run(60);
    EXPECT_GE(skipped(t, watch, 60), 59);
    {
        // The world behind the pause panel, each thing it shows changed alone.
        eng::Vec3 eye = eng::Camera::main(t.game())->gameObject().position();
        eng::GameObject* o = t.game().createObject("Probe");
        o->setLocalPosition({eye.x - 2, eye.y, 0});
        auto* sprite = o->addComponent<eng::SpriteRenderer>();
        sprite->size = {1, 0.5f};
        sprite->sortingOrder = 1000;
        auto* word = t.game().createObject("Word")->addComponent<eng::TextMesh>();
        word->gameObject().setLocalPosition({eye.x + 2, eye.y, 0});
        word->sortingOrder = 1000;
        word->characterSize = 1;
        auto* dust = t.game().createObject("Dust")->addComponent<eng::ParticleSystem>();
        dust->gameObject().setLocalPosition({eye.x, eye.y - 2, 0});
        dust->sortingOrder = 1000;
        t.run(2);
        struct Case {
            const char* name;
            std::function<void()> change;
        } cases[] = {
            {"sprite colour",
             [&] {
                 sprite->color = {1, 0, 0, 1};
             }},
            {"sprite rotated", [&] { o->setLocalRotation(30); }},
            {"sprite moved",
             [&] {
                 o->setLocalPosition({eye.x - 2.5f, eye.y, 0});
             }},
            {"world text", [&] { word->text = "120"; }},
            {"world text colour",
             [&] {
                 word->color = {0, 1, 0, 1};
             }},
            {"particles", [&] { dust->emit(5); }},
            {"particles moved",  // as many as before, elsewhere
             [&] {
                 dust->gameObject().setLocalPosition({eye.x + 1, eye.y - 2, 0});
                 dust->clear();
                 dust->emit(5);
             }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            watch.step = c.name;
            c.change();
            t.run(1);
            EXPECT_TRUE(watch.pixelsChanged) << "the change shows";
        }
    }
    t.tapAt(W::pause[0].panelContinue);
    t.run(30);

    watch.step = "victory";
    t.destroyEnemy();
    ASSERT_TRUE(t.runUntilShown(W::victory[0].root, 10));
    t.run(240);  // the coins count up

    watch.step = "rewarded ad";
    t.tapAt(W::victory[0].panelDoubleCoins);
    for (int i = 0; i < 5 * 60 && !t.ads().showing(); ++i) t.run(1);
    ASSERT_TRUE(t.ads().showing());
    for (eng::VideoPlayer* p : t.game().system<eng::Video>().players()) p->setDecodeFrames(true);
    t.run(150);  // through the countdown
    t.closeAd();
    t.run(120);
    EXPECT_EQ(t.textOf(W::victory[0].panelCoinsValue), "+ 200");
}

}  // namespace
