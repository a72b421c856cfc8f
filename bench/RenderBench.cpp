// One frame of 300 sprites and 50 texts at 1920 x 1080 offscreen, through the renderer and through
// a bare SDL loop drawing the same pictures at the same places (the floor for our drawing); and a
// busy level frame, drawn as a window would draw it.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/anim/SpriteRenderer.hpp"
#include "engine/core/Game.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "game/bot/AutoPlayer.hpp"

namespace {

// Times three ways of filling the same offscreen size. The first two share a fixed layout of cars
// and labels, one drawing it through the game's renderer and the other through direct SDL calls,
// so the gap between their times is what the renderer adds. The third plays a level up to a chosen
// moment and then draws that frozen moment repeatedly. Each does its loading and a first draw or
// texture creation before the timed loop, so the loop measures repeated drawing alone.
constexpr int kSprites = 300, kTexts = 50, kWidth = 1920, kHeight = 1080;
constexpr const char* kSprite = "gallery/car.svg";

// The fixed seed gives both benchmarks the same coordinates. Sprites are drawn from the generator
// before texts, so changing kSprites also moves every text. At 100 pixels a unit the screen spans
// 9.6 units either side of the centre and 5.4 above and below, so every centre lands on screen,
// though a car near the edge is partly cut off.
struct Placement {
    std::vector<eng::Vec2> sprites, texts;  // world units, camera at the origin
    Placement() {
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> x(-9, 9), y(-5, 5);
        for (int i = 0; i < kSprites; ++i) sprites.push_back({x(rng), y(rng)});
        for (int i = 0; i < kTexts; ++i) texts.push_back({x(rng), y(rng)});
    }
};
// Yields "Hit 100" to "Hit 149": equal in length but all different, so no two texts can share one
// picture.
std::string label(int i) {
    return "Hit " + std::to_string(100 + i);
}

void BM_RenderFrame300Sprites(benchmark::State& state) {
    Placement at;
    eng::GameOptions o;
    o.contentDir = RG_BINARY_DIR "/content";
    eng::Game game(o);
    auto& r = game.system<eng::Renderer>();
    if (!r.useOffscreen(kWidth, kHeight)) {
        state.SkipWithError("no offscreen target");
        return;
    }
    auto* cam = game.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->setPosition({0, 0, -10});
    cam->addComponent<eng::Camera>();
    auto sprite = game.assets().load<eng::Sprite>(kSprite);
    for (int i = 0; i < kSprites; ++i) {
        auto* s = game.createObject("car")->addComponent<eng::SpriteRenderer>();
        s->gameObject().setPosition({at.sprites[i].x, at.sprites[i].y, 0});
        s->sprite = sprite;
        // Orders run 0 to 6 and repeat, so cars 0, 7 and 14 share order 0 and creation order is
        // not sorted order.
        s->sortingOrder = i % 7;
    }
    for (int i = 0; i < kTexts; ++i) {
        auto* t = game.createObject("text")->addComponent<eng::TextMesh>();
        t->gameObject().setPosition({at.texts[i].x, at.texts[i].y, 0});
        t->text = label(i);
        t->characterSize = 0.4f;
    }
    r.drawFrame();  // textures made once, as in a running game
    // No tick runs here, so every iteration draws an unchanged scene.
    for (auto _ : state) {
        r.drawFrame();
        benchmark::DoNotOptimize(r.drawCount());
    }
    state.counters["draws"] = r.drawCount();
}
BENCHMARK(BM_RenderFrame300Sprites)->Unit(benchmark::kMicrosecond);

void BM_RenderBareSdl300Sprites(benchmark::State& state) {
    Placement at;
    if (TTF_WasInit() == 0) TTF_Init();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    // SDL reads this hint when a texture is created, so it has to be set before the first one is
    // made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    std::string file = std::string(RG_BINARY_DIR "/content/") + kSprite;
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* picture = rw ? IMG_LoadSizedSVG_RW(rw, 320, 144) : nullptr;  // the size the renderer uses
    if (rw) SDL_RWclose(rw);
    TTF_Font* font = TTF_OpenFont(RG_BINARY_DIR "/content/fonts/NotoSans-Regular.ttf", 40);
    if (!target || !sdl || !picture || !font) {
        state.SkipWithError("cannot set up SDL");
        return;
    }
    SDL_Texture* car = SDL_CreateTextureFromSurface(sdl, picture);
    SDL_SetTextureBlendMode(car, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Texture*> texts;
    std::vector<SDL_FRect> textRects;
    for (int i = 0; i < kTexts; ++i) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, label(i).c_str(), SDL_Color{255, 255, 255, 255});
        texts.push_back(SDL_CreateTextureFromSurface(sdl, s));
        SDL_SetTextureBlendMode(texts.back(), SDL_BLENDMODE_BLEND);
        // World to pixels: 100 pixels a unit, origin at the screen's centre, y flipped because SDL
        // counts downwards. A text at (2, 1) is centred on (1160, 440).
        float x = at.texts[i].x * 100 + kWidth / 2.f, y = kHeight / 2.f - at.texts[i].y * 100;
        textRects.push_back({x - float(s->w) / 2, y - float(s->h) / 2, float(s->w), float(s->h)});
        SDL_FreeSurface(s);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 28, 28, 36, 255);
        SDL_RenderClear(sdl);
        for (int i = 0; i < kSprites; ++i) {
            float x = at.sprites[i].x * 100 + kWidth / 2.f, y = kHeight / 2.f - at.sprites[i].y * 100;
            // Centres the car on its point: one at the world origin covers x 800 to 1120 and y 475
            // to 605. The picture is 144 high and drawn 130 high, so each copy is also scaled.
            SDL_FRect dst{x - 160, y - 65, 320, 130};
            SDL_SetTextureColorMod(car, 255, 255, 255);
            SDL_SetTextureAlphaMod(car, 255);
            SDL_RenderCopyF(sdl, car, nullptr, &dst);
        }
        for (int i = 0; i < kTexts; ++i)
            SDL_RenderCopyF(sdl, texts[size_t(i)], nullptr, &textRects[size_t(i)]);
        benchmark::DoNotOptimize(target->pixels);
    }
    // Textures go before the renderer, which frees any it still holds, and the target surface goes
    // last because the renderer draws into it.
    for (auto* t : texts) SDL_DestroyTexture(t);
    SDL_DestroyTexture(car);
    TTF_CloseFont(font);
    SDL_FreeSurface(picture);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_RenderBareSdl300Sprites)->Unit(benchmark::kMicrosecond);

// Level 30 at 1920 x 1080 in mid-fight, the bot playing: the world, the enemy and its gunners, shots,
// the HUD and its counters. The game's preparation of the frame (collecting, sorting, batching) and
// its submission to SDL's software renderer, which also fills the pixels.
void BM_DrawLevelFrame(benchmark::State& state) {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "rg-bench-draw-level";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    eng::GameOptions o;
    o.contentDir = RG_BINARY_DIR "/content";
    o.dataDir = data;
    o.seed = 1;
    {
        // The inner scope destroys the game before its data directory is removed below.
        eng::Game game(o);
        game.log().setDebugEnabled(false);
        auto& r = game.system<eng::Renderer>();
        if (!r.useOffscreen(kWidth, kHeight)) {
            state.SkipWithError("no offscreen target");
            return;
        }
        game.settings().setJson("launch.level", 30);
        game.system<rg::AutoPlayer>().enable();
        game.loadSceneNow("GamePlay");
        r.setDrawing(false);
        // About 11.7 seconds of play at 60 ticks a second; the timed loop then never ticks, so it
        // redraws this one moment.
        for (int i = 0; i < 700; ++i) game.tick(1.0f / 60);
        r.drawFrame();  // the scene's pictures made, as its first drawn frame makes them
        for (auto _ : state) r.drawFrame();
        const auto& f = r.frameStats();
        state.counters["drawCalls"] = f.drawCalls;
        state.counters["quads"] = f.quads;
        state.counters["switches"] = f.textureSwitches;
        state.counters["textureMiB"] = double(f.textureBytes) / (1 << 20);
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_DrawLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
