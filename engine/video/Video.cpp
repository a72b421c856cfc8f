#include "engine/video/Video.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Game.hpp"
#include "engine/render/FrameSignature.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/video/VideoPlayer.hpp"

namespace eng {

Video::Video(Game& game) : System(game) {
    // After the UI's pass, so video pictures come above the canvases, but for those marked to
    // draw over them.
    game.system<Renderer>().addPass(this, game.system<UiSystem>().overVideoPass());
}

Video::~Video() {
    dropTextures();
}

void Video::add(VideoPlayer* p) {
    // A second add of the same player changes nothing, so it is drawn once; later players come on
    // top.
    if (std::find(players_.begin(), players_.end(), p) == players_.end()) players_.push_back(p);
}

void Video::remove(VideoPlayer* p) {
    std::erase(players_, p);
    // Textures are keyed by address, so an entry left here could pass to a new player allocated at
    // the same place.
    if (auto it = textures_.find(p); it != textures_.end()) {
        if (it->second.texture && target_) SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
}

void Video::dropTextures() {
    if (target_)
        for (auto& [p, t] : textures_)
            if (t.texture) SDL_DestroyTexture(t.texture);
    textures_.clear();
}

bool Video::sign(FrameSignature& s) const {
    for (const VideoPlayer* p : players_) {
        if (!p->isActiveAndEnabled()) continue;
        // Headless the picture is decoded as it is drawn, so its frame is not known before: draw.
        if (!p->decodeFrames()) return false;
        const VideoFrame& f = p->frame();
        s << static_cast<const void*>(p) << f.serial << f.width << f.height << p->fullScreen();
        if (!p->fullScreen()) {
            const auto& ui = game().system<UiSystem>();
            s << bool(ui.canvasOf(p->gameObject()));
            if (ui.canvasOf(p->gameObject())) s << ui.screenRectOf(p->gameObject());
        }
    }
    return true;
}

void Video::draw(Renderer& renderer) {
    SDL_Renderer* sdl = renderer.sdlRenderer();
    if (sdl != target_) {
        // A new target: the old one's textures went with it.
        textures_.clear();
        target_ = sdl;
    }
    if (!sdl) return;
    const Vec2 out = renderer.outputSize();
    for (VideoPlayer* p : players_) {
        if (!p->isActiveAndEnabled()) continue;
        if (!p->decodeFrames()) p->decodeNow();  // headless, drawing only the captured frames
        const VideoFrame& f = p->frame();
        if (f.serial == 0 || f.width <= 0 || f.height <= 0) continue;

        Rect box{{0, 0}, out};
        if (!p->fullScreen()) {
            if (!game().system<UiSystem>().canvasOf(p->gameObject())) continue;
            box = game().system<UiSystem>().screenRectOf(p->gameObject());
        }
        Texture& t = textures_[p];
        if (!t.texture || t.width != f.width || t.height != f.height) {
            if (t.texture) SDL_DestroyTexture(t.texture);
            t = {};
            t.texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, f.width,
                                          f.height);
            if (!t.texture) continue;
            t.width = f.width;
            t.height = f.height;
        }
        if (t.serial != f.serial) {
            SDL_UpdateTexture(t.texture, nullptr, f.rgba.data(), f.width * 4);
            t.serial = f.serial;
        }
        // Letterboxed: the whole picture, as large as the box allows, centred; black around it
        // when full screen.
        float scale = std::min(box.width() / float(f.width), box.height() / float(f.height));
        Vec2 size{f.width * scale, f.height * scale};
        Vec2 min = box.center() - size * 0.5f;
        if (p->fullScreen()) renderer.fillRect(box, Color{0, 0, 0, 1});
        SDL_Rect dst{int(min.x), int(out.y - (min.y + size.y)), int(size.x), int(size.y)};  // SDL: y down
        renderer.setClip(nullptr);
        SDL_RenderCopy(sdl, t.texture, nullptr, &dst);
    }
}

}  // namespace eng
