#include "app/Presentation.hpp"

#include <SDL2/SDL.h>
#include <signal.h>

#include <cstdio>
#include <set>
#include <tuple>
#include <vector>

#include "engine/core/ContentError.hpp"
#include "engine/core/Game.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/input/SdlInput.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/FrameSignature.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/WindowState.hpp"
#include "game/data/SaveSystem.hpp"

namespace app {

namespace {
constexpr float kFixedFrameTime = 1.0f / 60.0f;
volatile sig_atomic_t hungUp = 0;
void onHangUp(int) {
    hungUp = 1;
}
}  // namespace

struct Presentation::Impl {
    eng::Game& game;
    AppOptions options;
    uint64_t seed;
    bool videoInit = false;
    bool padsInit = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* windowRenderer = nullptr;
    eng::SdlInput sdlInput;
    std::shared_ptr<const eng::InputScript> replay;
    std::vector<float> frameTimes;                  // recorded
    std::vector<eng::InputScript::Screen> screens;  // recorded
    Uint64 lastCounter = 0;
    Uint64 lastPresent = 0;
    bool vsync = false;
    bool ok = true;
    std::set<long> shotFrames;  // the screenshots' frames that were taken (or tried)
    bool hangUpHandler = false;
    struct sigaction previousHangUp = {};
    // The window as the player leaves it; written beside the saves when it changes and at the end.
    eng::WindowState windowState;
    // The window asked for at the start, and the displays then: the first frame, when the frame
    // around the window is known, makes the window fit with it (placeWindow).
    eng::WindowState asked;
    std::vector<eng::Rect> displays;
    bool placed = false;
    // A window presents a frame only when it would differ from the last one presented (its
    // signature), or when the window asks for it (shown again, resized, focus, the device reset).
    std::optional<uint64_t> presented;
    bool mustPresent = true;
    uint64_t presents = 0;
    bool presentedLast = false;  // by the last endFrame
    Uint64 presentStart = 0;     // when that present began

    void toggleFullscreen() {
        windowState.fullscreen = !windowState.fullscreen;
        SDL_SetWindowFullscreen(window, windowState.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        saveWindow();
    }
    // The title bar and borders around the client area, or none where the platform does not say.
    eng::WindowState::Frame frame() const {
        eng::WindowState::Frame f;
        if (SDL_GetWindowBordersSize(window, &f.top, &f.left, &f.bottom, &f.right) != 0) return {};
        return f;
    }
    bool windowed() const {
        return window && !(SDL_GetWindowFlags(window) &
                           (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED));
    }
    // The windowed size and place: a full-screen or maximised window says nothing about them.
    void noteWindowed() {
        if (!windowed()) return;
        int x = 0, y = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &windowState.width, &windowState.height);
        std::tie(x, y) = eng::WindowState::frameCorner(x, y, frame());
        windowState.x = x;
        windowState.y = y;
    }
    // Once the window manager has framed the window: the whole window on its display, and its
    // frame where it was asked for (a platform that places a new window by its client area puts it
    // off by the frame).
    void placeWindow() {
        placed = true;
        const eng::WindowState::Frame f = frame();
        if (!windowed() || f == eng::WindowState::Frame{}) return;
        noteWindowed();
        const eng::WindowState want = asked.fitted(displays, f);
        if (want.width != windowState.width || want.height != windowState.height)
            SDL_SetWindowSize(window, want.width, want.height);
        if (want.x && want.y && (want.x != windowState.x || want.y != windowState.y)) {
            auto [cx, cy] = eng::WindowState::clientCorner(*want.x, *want.y, f);
            SDL_SetWindowPosition(window, cx, cy);
        }
        windowState.width = want.width, windowState.height = want.height;
        if (want.x && want.y) windowState.x = want.x, windowState.y = want.y;
    }
    // A run with --size or a replay is a one-off: it leaves the player's window as it was.
    bool remember() const { return !options.size && options.replayFile.empty(); }
    // window.json goes through the saves' own file layer: never a blocking open, a size cap, a
    // temporary file of its own, and no save over a file that could not be read. It tells the
    // save notice nothing: the window's place is not the player's progress.
    rg::SaveSystem::Dir windowDir() const {
        rg::SaveSystem::Dir dir = rg::SaveSystem::in(game);
        dir.notice = nullptr;
        return dir;
    }
    eng::WindowState loadWindow() const {
        using S = rg::SaveSystem::LoadStatus;
        const auto file = rg::SaveSystem::readBytes(windowDir(), eng::WindowState::kFileName);
        const std::string name = eng::WindowState::kFileName;
        switch (file.status) {
            case S::Missing:
                return {};
            case S::Damaged:
                game.log().error(name + ": damaged (" + file.reason + "); the default window");
                return {};
            case S::Unreadable:
                game.log().error(name + ": cannot read (" + file.reason +
                                 "); the default window, and the file is kept as it is");
                return {};
            case S::Loaded:
                break;
        }
        auto state = eng::WindowState::parse(std::string(file.record->begin(), file.record->end()));
        if (!state) game.log().error(name + ": not a window state; the default window");
        return state.value_or(eng::WindowState{});
    }
    void saveWindow() {
        if (!remember()) return;
        const std::string text = windowState.text();
        rg::SaveSystem::saveBytes(windowDir(), eng::WindowState::kFileName, {text.begin(), text.end()});
    }

    Impl(eng::Game& g, const AppOptions& o, uint64_t s) : game(g), options(o), seed(s) {}

    uint64_t nextFrame() const { return game.time().frameCount + 1; }
    bool screenshotAt(uint64_t frame) const {
        for (auto& [f, file] : options.screenshots)
            if (uint64_t(f) == frame) return true;
        return false;
    }
    void writeScreenshots(uint64_t frame) {
        auto& renderer = game.system<eng::Renderer>();
        for (auto& [f, file] : options.screenshots) {
            if (uint64_t(f) != frame) continue;
            shotFrames.insert(f);
            std::string error;
            if (!renderer.saveScreenshot(file, error)) {
                std::fprintf(stderr, "roadgun: screenshot of frame %ld: %s\n", f, error.c_str());
                ok = false;
            }
        }
    }
};

Presentation::Presentation(eng::Game& game, const AppOptions& options, uint64_t seed)
    : impl_(std::make_unique<Impl>(game, options, seed)) {}

Presentation::~Presentation() {
    // Textures belong to the window's renderer: drop them before it goes.
    if (auto* r = impl_->game.findSystem<eng::Renderer>()) r->releaseTarget();
    if (impl_->windowRenderer) SDL_DestroyRenderer(impl_->windowRenderer);
    if (impl_->window) {
        impl_->noteWindowed();
        const auto f = impl_->frame();
        const auto& ws = impl_->windowState;
        if (ws.x && ws.y)
            impl_->game.log().debug("window at the end: frame at " + std::to_string(*ws.x) + "," +
                                    std::to_string(*ws.y) + ", client " + std::to_string(ws.width) + "x" +
                                    std::to_string(ws.height) + ", frame " + std::to_string(f.top) + "/" +
                                    std::to_string(f.left) + "/" + std::to_string(f.bottom) + "/" +
                                    std::to_string(f.right) + " (top/left/bottom/right)");
        impl_->saveWindow();
        impl_->game.log().debug("frames presented: " + std::to_string(impl_->presents) + " of " +
                                std::to_string(impl_->game.time().frameCount));
        SDL_DestroyWindow(impl_->window);
    }
    if (impl_->padsInit) {
        impl_->sdlInput.closePads();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    if (impl_->videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (impl_->hangUpHandler) sigaction(SIGHUP, &impl_->previousHangUp, nullptr);
}

bool Presentation::replaySeed(const AppOptions& options, std::optional<uint64_t>& seed, std::string& error) {
    if (options.replayFile.empty()) return true;
    try {
        seed = eng::InputScript::load(options.replayFile).seed;
        if (!seed) error = options.replayFile + ": not a recording (it has no \"seed\")";
        return seed.has_value();
    } catch (const eng::ContentError& e) {
        error = e.what();
        return false;
    }
}

bool Presentation::open(std::string& error) {
    Impl& m = *impl_;
    auto& input = m.game.system<eng::Input>();
    try {
        if (!m.options.inputFile.empty())
            input.setScript(std::make_shared<eng::InputScript>(eng::InputScript::load(m.options.inputFile)));
        if (!m.options.replayFile.empty()) {
            m.replay = std::make_shared<eng::InputScript>(eng::InputScript::load(m.options.replayFile));
            input.setScript(m.replay);
        }
    } catch (const eng::ContentError& e) {
        error = e.what();
        return false;
    }
    input.setRecording(!m.options.recordFile.empty());

    auto& renderer = m.game.system<eng::Renderer>();
    if (m.options.headless) {
        // Headless runs draw only the frames they capture, offscreen at the reference size unless
        // another screen is asked for; touches and layout follow that screen even when nothing is drawn.
        auto [width, height] =
            m.options.size.value_or(std::pair{eng::Display::kReferenceWidth, eng::Display::kReferenceHeight});
        if (!m.options.screenshots.empty() || m.options.draw) {
            if (!renderer.useOffscreen(width, height, &error)) return false;
        }
        m.game.system<eng::Display>().setSize(width, height);
        renderer.setDrawing(false);
        return true;
    }
    // On a phone: landscape only, and the back button comes to the game as a key (pause, or back
    // in the menus) instead of closing the activity. Desktops ignore both.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window (") + SDL_GetError() + "); run with --headless";
        return false;
    }
    m.videoInit = true;
    // As SDL does for SIGTERM, only where nothing else (nohup) has said what SIGHUP does.
    struct sigaction hangUp = {};
    hangUp.sa_handler = onHangUp;
    sigemptyset(&hangUp.sa_mask);
    if (sigaction(SIGHUP, nullptr, &m.previousHangUp) == 0 && m.previousHangUp.sa_handler == SIG_DFL) {
        hungUp = 0;
        m.hangUpHandler = sigaction(SIGHUP, &hangUp, nullptr) == 0;
    }
    // Without a pad layer the game still plays by keys and touches.
    m.padsInit = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The window the player left, fitted to the displays there are now; --size asks for a window
    // of that size, so it wins over the remembered size and full screen (and is fitted too).
    m.windowState = m.loadWindow();
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0)
            m.displays.push_back({{float(r.x), float(r.y)}, {float(r.x + r.w), float(r.y + r.h)}});
    }
    if (m.options.size) {
        std::tie(m.windowState.width, m.windowState.height) = *m.options.size;
        m.windowState.fullscreen = false;
    }
    m.asked = m.windowState;
    // The frame is not known before there is a window: fitted without it now, with it once framed.
    m.windowState = m.windowState.fitted(m.displays);
#ifdef __ANDROID__
    m.windowState.fullscreen = true;  // SDL's activity makes a full-screen window immersive
#endif
    const eng::WindowState& ws = m.windowState;
    // A new window is placed by its frame's corner (the window manager's rule), which is what is saved.
    int x = ws.x ? *ws.x : int(SDL_WINDOWPOS_CENTERED), y = ws.y ? *ws.y : int(SDL_WINDOWPOS_CENTERED);
    m.window = SDL_CreateWindow("Roadgun", x, y, ws.width, ws.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                    (ws.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!m.window) {
        error = std::string("cannot open a window (") + SDL_GetError() + "); run with --headless";
        return false;
    }
    SDL_SetWindowMinimumSize(m.window, 320, 180);
    m.windowRenderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m.windowRenderer) m.windowRenderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
    if (!m.windowRenderer) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    m.vsync = SDL_GetRendererInfo(m.windowRenderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    renderer.useRenderer(m.windowRenderer);
    // The frame's end draws, when there is something new to show (endFrame).
    renderer.setDrawing(false);
    m.lastCounter = SDL_GetPerformanceCounter();
    return true;
}

std::optional<long> Presentation::replayFrames() const {
    if (!impl_->replay) return std::nullopt;
    return long(impl_->replay->lastFrame());
}

bool Presentation::beginFrame() {
    Impl& m = *impl_;
    auto& renderer = m.game.system<eng::Renderer>();
    auto& display = m.game.system<eng::Display>();
    if (m.replay) {
        // Touches are in pixels, so a replay runs on a screen of the recorded size.
        if (const auto* sc = m.replay->screenAt(m.nextFrame());
            sc && (sc->width != display.width() || sc->height != display.height())) {
            if (m.window)
                SDL_SetWindowSize(m.window, sc->width, sc->height);
            else if (renderer.hasTarget())
                renderer.useOffscreen(sc->width, sc->height);
            display.setSize(sc->width, sc->height);
        }
    }
    if (!m.options.recordFile.empty() && (m.screens.empty() || m.screens.back().width != display.width() ||
                                          m.screens.back().height != display.height()))
        m.screens.push_back({m.nextFrame(), display.width(), display.height()});
    if (m.options.headless) {
        renderer.setDrawing(renderer.hasTarget() && (m.options.draw || m.screenshotAt(m.nextFrame())));
        return true;
    }
    auto& input = m.game.system<eng::Input>();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m.window, &ww, &wh);
    eng::Vec2 output = renderer.outputSize();
    SDL_Event e;
    bool open = !hungUp;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            m.noteWindowed();
        // Anything the window itself went through may have lost what it showed: draw it again.
        if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET ||
            e.type == SDL_RENDER_DEVICE_RESET || e.type == SDL_DISPLAYEVENT)
            m.mustPresent = true;
        // F11 and Alt+Enter are the window's: the game never sees them (Enter would press a button).
        if (e.type == SDL_KEYDOWN && !e.key.repeat &&
            (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
             (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
            m.toggleFullscreen();
            continue;
        }
        if (e.type == SDL_KEYUP && e.key.keysym.scancode == SDL_SCANCODE_RETURN &&
            (e.key.keysym.mod & KMOD_ALT))
            continue;
        // A replay plays only what was recorded.
        if (m.replay) continue;
        if (auto ev = m.sdlInput.translate(e, {float(ww), float(wh)}, output)) input.push(*ev);
    }
    if (!m.placed) m.placeWindow();
    return open;
}

float Presentation::frameTime() {
    Impl& m = *impl_;
    float dt = kFixedFrameTime;
    if (m.replay) {
        uint64_t i = m.nextFrame() - 1;
        if (i < m.replay->frameTimes.size()) dt = m.replay->frameTimes[i];
    } else if (!m.options.headless) {
        Uint64 now = SDL_GetPerformanceCounter();
        dt = float(double(now - m.lastCounter) / double(SDL_GetPerformanceFrequency()));
        m.lastCounter = now;
    }
    if (!m.options.recordFile.empty()) m.frameTimes.push_back(dt);
    return dt;
}

void Presentation::endFrame() {
    Impl& m = *impl_;
    uint64_t frame = m.game.time().frameCount;
    if (!m.windowRenderer) {
        m.writeScreenshots(frame);
        return;
    }
    // The tick ran (time, music and timers keep theirs); the frame is drawn and presented only
    // when it would show something else than the last one presented.
    const std::optional<uint64_t> signature = eng::FrameSignature::of(m.game);
    const bool draw =
        m.mustPresent || !signature || !m.presented || *signature != *m.presented || m.screenshotAt(frame);
    if (draw) m.game.system<eng::Renderer>().drawFrame();
    m.writeScreenshots(frame);
    m.presentedLast = draw;
    if (draw) {
        m.presentStart = SDL_GetPerformanceCounter();
        SDL_RenderPresent(m.windowRenderer);
        ++m.presents;
        m.presented = signature;
        m.mustPresent = false;
    }
    // Without vsync (a software renderer, a minimised window) or without a present keep to about
    // 60 frames a second instead of spinning; a frame not presented waits on the window's events
    // until the next is due.
    bool minimised = SDL_GetWindowFlags(m.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
    if (!draw || !m.vsync || minimised) {
        double elapsed =
            double(SDL_GetPerformanceCounter() - m.lastPresent) / double(SDL_GetPerformanceFrequency());
        if (elapsed < kFixedFrameTime) {
            const int ms = int((kFixedFrameTime - elapsed) * 1000);
            if (draw) SDL_Delay(Uint32(ms));
#ifndef __EMSCRIPTEN__  // the page's loop paces the frames there
            else if (ms > 0)
                SDL_WaitEventTimeout(nullptr, ms);
#endif
        }
    }
    m.lastPresent = SDL_GetPerformanceCounter();
}

bool Presentation::presentedLastFrame() const {
    return impl_->presentedLast;
}

uint64_t Presentation::lastPresentStart() const {
    return impl_->presentStart;
}

void Presentation::capture() {
    Impl& m = *impl_;
    auto& renderer = m.game.system<eng::Renderer>();
    if (!renderer.hasTarget() || !m.screenshotAt(0)) return;
    renderer.drawFrame();
    m.writeScreenshots(0);
}

bool Presentation::ok() const {
    return impl_->ok;
}

bool Presentation::finish(bool sayMissedScreenshots) {
    Impl& m = *impl_;
    // A run that ended first (the window closed, the bot's campaign over) took no screenshot
    // there; after a failure said already the run stopped, and that is the story.
    if (m.ok && sayMissedScreenshots)
        for (auto& [f, file] : m.options.screenshots)
            if (!m.shotFrames.contains(f)) {
                std::fprintf(stderr,
                             "roadgun: screenshot of frame %ld: the run ended at frame %llu, before it\n", f,
                             (unsigned long long)m.game.time().frameCount);
                m.ok = false;
            }
    if (!m.options.recordFile.empty()) {
        eng::InputScript rec = m.game.system<eng::Input>().recorded();
        rec.seed = m.seed;
        rec.frameTimes = m.frameTimes;
        rec.screens = m.screens;
        // A replay holds a day of play: a longer recording keeps its first day, and says so.
        constexpr uint64_t kMax = eng::InputScript::kMaxFrame;
        if (rec.lastFrame() > kMax) {
            std::fprintf(stderr,
                         "roadgun: %s: the run was longer than a recording holds: only its first %llu frames "
                         "are kept\n",
                         m.options.recordFile.c_str(), (unsigned long long)kMax);
            if (rec.frameTimes.size() > kMax) rec.frameTimes.resize(kMax);
            std::erase_if(rec.events, [](const eng::InputScript::Entry& e) { return e.frame > kMax; });
            std::erase_if(rec.screens, [](const eng::InputScript::Screen& sc) { return sc.frame > kMax; });
            m.ok = false;
        }
        try {
            rec.save(m.options.recordFile);
        } catch (const eng::ContentError& e) {
            std::fprintf(stderr, "roadgun: %s\n", e.what());
            m.ok = false;
        }
    }
    return m.ok;
}

}  // namespace app
