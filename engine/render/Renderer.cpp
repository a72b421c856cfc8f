#include "engine/render/Renderer.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/ParticleSystem.hpp"
#include "engine/anim/Sprite.hpp"
#include "engine/anim/SpriteRenderer.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/ContentLimits.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/BidiText.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/RenderPass.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/render/Utf8.hpp"

namespace eng {

namespace {

constexpr uint64_t kEvictAfterFrames = 300;
constexpr uint64_t kEvictTextAfterFrames = 60;  // counters and timers make a new text every frame
constexpr int kSvgStep = 16;  // SVGs are rasterised at sizes rounded up to this, so tweens don't thrash

Uint8 channel(float v) {
    return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
};

struct SpriteKey {
    const Sprite* sprite;
    int width, height;
    bool operator==(const SpriteKey&) const = default;
};
struct SpriteKeyHash {
    size_t operator()(const SpriteKey& k) const {
        return std::hash<const void*>()(k.sprite) ^ (size_t(k.width) * 73856093u) ^
               (size_t(k.height) * 19349663u);
    }
};

// TTF and IMG start once per process, when the first target appears: headless worlds (many, on
// several threads in the simulator) never touch them.
void startLibraries() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (TTF_WasInit() == 0) TTF_Init();
        IMG_Init(IMG_INIT_PNG);
    });
}

}  // namespace

struct Renderer::Impl {
    Game& game;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* offscreen = nullptr;  // owned with its software renderer
    bool drawing = true;
    uint64_t frame = 0;
    int draws = 0;
    std::vector<RenderPass*> passes;
    std::unordered_map<SpriteKey, Texture, SpriteKeyHash> sprites;
    std::unordered_map<std::string, Texture> texts;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::unordered_set<std::string> reported;  // files whose failure is logged already
    Texture white, dot;
    std::shared_ptr<const Font> defaultFont;
    bool defaultFontFailed = false;

    explicit Impl(Game& g) : game(g) {}

    void dropTextures() {
        for (auto& [k, t] : sprites)
            if (t.texture) SDL_DestroyTexture(t.texture);
        for (auto& [k, t] : texts)
            if (t.texture) SDL_DestroyTexture(t.texture);
        sprites.clear();
        texts.clear();
        if (white.texture) SDL_DestroyTexture(white.texture);
        if (dot.texture) SDL_DestroyTexture(dot.texture);
        white = dot = {};
    }
    void release() {
        dropTextures();
        if (offscreen) {
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(offscreen);
            offscreen = nullptr;
        }
        renderer = nullptr;
        textureSide = 0;
    }
    ~Impl() {
        release();
        for (auto& [k, f] : fonts) TTF_CloseFont(f);
    }

    void reportOnce(const std::string& key, const std::string& line) {
        if (reported.insert(key).second) game.log().error(line);
    }

    Texture fromSurface(SDL_Surface* s) {
        Texture t;
        if (!s) return t;
        t.texture = SDL_CreateTextureFromSurface(renderer, s);
        t.width = s->w;
        t.height = s->h;
        if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(s);
        return t;
    }

    Texture& whiteTexture() {
        if (!white.texture) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(s, nullptr, 0xFFFFFFFF);
            white = fromSurface(s);
        }
        return white;
    }

    // A soft round dot for particles without a sprite.
    Texture& dotTexture() {
        if (!dot.texture) {
            const int n = 64;
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
            auto* px = static_cast<Uint32*>(s->pixels);
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
                    float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
                    px[y * (s->pitch / 4) + x] = (Uint32(channel(a * a * (3 - 2 * a))) << 24) | 0xFFFFFF;
                }
            dot = fromSurface(s);
        }
        return dot;
    }

    // The largest texture side this renderer takes (the GPU's; a software target has none of its own
    // beyond the loader's limit): a picture past it is never decoded, so its memory is never spent.
    int textureSide = 0;
    int maxTextureSide() {
        if (textureSide > 0) return textureSide;
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) != 0) return textureSide = 4096;
        const int w = info.max_texture_width, h = info.max_texture_height;
        if (w > 0 && h > 0) return textureSide = std::min(w, h);
        if (w > 0 || h > 0) return textureSide = std::max(w, h);
        return textureSide = limits::kPictureSide;
    }

    Texture* spriteTexture(const Sprite& sprite, Vec2 drawnPixels) {
        bool svg = sprite.path.size() > 4 && sprite.path.compare(sprite.path.size() - 4, 4, ".svg") == 0;
        int w = 0, h = 0;
        const int maxSide = maxTextureSide();
        if (svg) {
            auto step = [&](float v) {
                return std::clamp((int(std::ceil(std::fabs(v))) + kSvgStep - 1) / kSvgStep * kSvgStep,
                                  kSvgStep, std::min(4096, maxSide / kSvgStep * kSvgStep));
            };
            w = step(drawnPixels.x);
            h = step(drawnPixels.y);
            // A first draw must not stall: an SVG of many large shapes costs their count times its
            // pixels, so past the budget it is rasterised smaller and stretched to its quad.
            if (const double work = double(std::max(sprite.elements, 1)) * w * h;
                work > limits::kSvgRasterWork) {
                const double f = std::sqrt(limits::kSvgRasterWork / work);
                const int fullW = w, fullH = h;
                w = std::max(kSvgStep, int(w * f) / kSvgStep * kSvgStep);
                h = std::max(kSvgStep, int(h * f) / kSvgStep * kSvgStep);
                if (reported.insert(sprite.path + "#raster").second)
                    game.log().debug(sprite.path + ": " + std::to_string(sprite.elements) + " elements at " +
                                     std::to_string(fullW) + " x " + std::to_string(fullH) +
                                     " pixels, rasterised at " + std::to_string(w) + " x " +
                                     std::to_string(h));
            }
        }
        SpriteKey key{&sprite, w, h};
        auto it = sprites.find(key);
        if (it == sprites.end()) {
            SDL_Surface* s = nullptr;
            std::string file;
            try {
                file = game.assets().resolve(sprite.path).string();
            } catch (const ContentError& e) {
                reportOnce(sprite.path, e.what());
            }
            if (!svg && (sprite.width > maxSide || sprite.height > maxSide)) {
                reportOnce(sprite.path, sprite.path + ": cannot be drawn: " + std::to_string(sprite.width) +
                                            " x " + std::to_string(sprite.height) +
                                            " pixels, more than the " + std::to_string(maxSide) +
                                            " a side a texture can be here");
                file.clear();
            }
            if (!file.empty()) {
                if (SDL_RWops* rw = fs::openRW(file)) {
                    // By its type, never by what the bytes look like: the loader checked a PNG's header.
                    s = svg ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadPNG_RW(rw);
                    SDL_RWclose(rw);
                }
                if (!s) reportOnce(sprite.path, sprite.path + ": cannot be drawn: " + IMG_GetError());
            }
            it = sprites.emplace(key, fromSurface(s)).first;
        }
        it->second.lastUsed = frame;
        return it->second.texture ? &it->second : nullptr;
    }

    TTF_Font* face(const std::string& file, int px) {
        auto key = std::make_pair(file, px);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        std::string error;
        TTF_Font* f = Font::openFace(file, px, error);
        if (!f) reportOnce(file, file + ": " + error);
        fonts[key] = f;
        return f;
    }

    const Font* fontOrDefault(const Font* font) {
        if (font) return font;
        if (!defaultFont && !defaultFontFailed) {
            try {
                defaultFont = game.assets().load<Font>(Font::kDefaultPath).shared();
            } catch (const ContentError& e) {
                defaultFontFailed = true;
                game.log().error(e.what());
            }
        }
        return defaultFont.get();
    }

    struct Part {
        TTF_Font* face;
        std::u32string text;
        bool rightToLeft;
    };

    // One line of a paragraph as drawn: its runs in screen order, each split by the first face
    // that has each character.
    std::vector<Part> parts(const BidiText& paragraph, size_t begin, size_t end,
                            const std::vector<TTF_Font*>& faces) {
        std::vector<Part> out;
        for (auto& run : paragraph.line(begin, end)) {
            std::vector<Part> pieces;
            for (char32_t c : run.text) {
                TTF_Font* chosen = nullptr;
                // Spaces and joiners stay inside their neighbour's piece, or a word would break apart.
                bool space = c == U' ' || c == 0xA0 || c == 0x200C || c == 0x200D;
                if (space && !pieces.empty()) chosen = pieces.back().face;
                for (size_t i = 0; !chosen && i < faces.size(); ++i)
                    if (TTF_GlyphIsProvided32(faces[i], Uint32(c))) chosen = faces[i];
                if (!chosen) chosen = faces[0];
                if (pieces.empty() || pieces.back().face != chosen)
                    pieces.push_back({chosen, {}, run.rightToLeft});
                pieces.back().text.push_back(c);
            }
            // A right-to-left run lays its pieces out from the right.
            if (run.rightToLeft) std::reverse(pieces.begin(), pieces.end());
            out.insert(out.end(), pieces.begin(), pieces.end());
        }
        return out;
    }

    void prepare(const Part& p) {
        bool shaped =
            TTF_SetFontDirection(p.face, p.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR) == 0;
        shaped = TTF_SetFontScriptName(p.face, p.rightToLeft ? "Arab" : "Latn") == 0 && shaped;
        if (!shaped && p.rightToLeft)
            reportOnce("harfbuzz", "SDL_ttf was built without HarfBuzz: Persian text will not join");
    }

    int measure(const BidiText& paragraph, size_t begin, size_t end, const std::vector<TTF_Font*>& faces) {
        int width = 0;
        for (auto& p : parts(paragraph, begin, end, faces)) {
            prepare(p);
            int w = 0, h = 0;
            TTF_SizeUTF8(p.face, Utf8::encode(p.text).c_str(), &w, &h);
            width += w;
        }
        return width;
    }

    // Breaks a paragraph at spaces into lines [begin, end) that each fit maxWidth (a word longer
    // than that stands alone); the spaces where a line breaks belong to no line.
    std::vector<std::pair<size_t, size_t>> wrap(const BidiText& paragraph,
                                                const std::vector<TTF_Font*>& faces, int maxWidth) {
        const std::u32string& text = paragraph.text();
        auto trimmed = [&](size_t begin, size_t end) {
            while (end > begin && text[end - 1] == U' ') --end;
            return end;
        };
        if (maxWidth <= 0 || measure(paragraph, 0, text.size(), faces) <= maxWidth) return {{0, text.size()}};
        std::vector<std::pair<size_t, size_t>> out;
        size_t lineBegin = 0, lineEnd = 0;  // the line so far, its words with their spaces
        for (size_t i = 0; i < text.size();) {
            size_t j = text.find(U' ', i);
            j = j == std::u32string::npos ? text.size() : j + 1;
            if (trimmed(lineBegin, lineEnd) > lineBegin &&
                measure(paragraph, lineBegin, trimmed(lineBegin, j), faces) > maxWidth) {
                out.emplace_back(lineBegin, trimmed(lineBegin, lineEnd));
                lineBegin = i;
            }
            lineEnd = j;
            i = j;
        }
        if (trimmed(lineBegin, lineEnd) > lineBegin || out.empty())
            out.emplace_back(lineBegin, trimmed(lineBegin, lineEnd));
        return out;
    }

    // Renders white text to a surface: lines stacked, each aligned by alignX (0 left .. 1 right),
    // wrapped to maxWidth pixels when that is above 0.
    SDL_Surface* renderText(std::string_view text, const Font& font, int px, float alignX, int maxWidth) {
        std::vector<TTF_Font*> faces;
        for (auto& file : font.files)
            if (TTF_Font* f = face(file, px)) faces.push_back(f);
        if (faces.empty()) return nullptr;
        std::u32string all = font.map(Utf8::decode(text));

        struct Piece {
            SDL_Surface* surface;
            int width;
            TTF_Font* face;
        };
        struct Line {
            std::vector<Piece> pieces;
            int width = 0;
        };
        std::vector<Line> lines;
        for (size_t start = 0; start <= all.size();) {
            size_t end = all.find(U'\n', start);
            if (end == std::u32string::npos) end = all.size();
            // Each paragraph is reordered once; its lines are cut from it.
            BidiText paragraph(std::u32string_view(all).substr(start, end - start), font.rightToLeft);
            for (auto [lineBegin, lineEnd] : wrap(paragraph, faces, maxWidth)) {
                Line line;
                for (auto& p : parts(paragraph, lineBegin, lineEnd, faces)) {
                    prepare(p);
                    std::string utf8 = Utf8::encode(p.text);
                    SDL_Surface* s =
                        TTF_RenderUTF8_Blended(p.face, utf8.c_str(), SDL_Color{255, 255, 255, 255});
                    int w = 0, h = 0;
                    if (s)
                        w = s->w;
                    else
                        TTF_SizeUTF8(p.face, utf8.c_str(), &w, &h);
                    line.pieces.push_back({s, w, p.face});
                    line.width += w;
                }
                lines.push_back(std::move(line));
            }
            start = end + 1;
        }
        // Every face's metrics count, so lines of any script share one baseline and height.
        int ascent = 0, lineHeight = 0;
        for (TTF_Font* f : faces) ascent = std::max(ascent, TTF_FontAscent(f));
        for (TTF_Font* f : faces) lineHeight = std::max(lineHeight, ascent - TTF_FontDescent(f));
        int width = 1;
        for (auto& l : lines) width = std::max(width, l.width);
        int height = std::max(1, lineHeight * int(lines.size()));
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(out, nullptr, 0x00FFFFFF);
        int y = 0;
        for (auto& l : lines) {
            int x = int(std::lround(float(width - l.width) * alignX));
            for (auto& p : l.pieces) {
                if (p.surface) {
                    SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
                    SDL_Rect dst{x, y + ascent - TTF_FontAscent(p.face), p.surface->w, p.surface->h};
                    SDL_BlitSurface(p.surface, nullptr, out, &dst);
                    SDL_FreeSurface(p.surface);
                }
                x += p.width;
            }
            y += lineHeight;
        }
        return out;
    }

    Texture* textTexture(std::string_view text, const Font* font, float pixelSize, float alignX,
                         int maxWidth = 0) {
        font = fontOrDefault(font);
        if (!font || text.empty()) return nullptr;
        int px = std::clamp(int(std::lround(pixelSize)), 1, 1024);
        std::string key = font->path;
        key += '\x1f';
        key += std::to_string(px);
        key += '\x1f';
        key += char('0' + int(alignX * 2));
        key += '\x1f';
        key += std::to_string(maxWidth);
        key += '\x1f';
        key += text;
        auto it = texts.find(key);
        if (it == texts.end() && fonts.size() >= 48) {
            // Tweened text sizes open a face per size; start over rather than keep them all.
            for (auto& [k, open] : fonts)
                if (open) TTF_CloseFont(open);
            fonts.clear();
        }
        if (it == texts.end())
            it = texts.emplace(std::move(key), fromSurface(renderText(text, *font, px, alignX, maxWidth)))
                     .first;
        it->second.lastUsed = frame;
        return it->second.texture ? &it->second : nullptr;
    }

    void copy(SDL_Texture* t, const Quad& q, Color c) {
        SDL_SetTextureColorMod(t, channel(c.r), channel(c.g), channel(c.b));
        SDL_SetTextureAlphaMod(t, channel(c.a));
        float h = outputHeight();
        SDL_FRect dst{q.center.x - q.size.x / 2, h - q.center.y - q.size.y / 2, q.size.x, q.size.y};
        int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
        if (q.rotation == 0 && flip == 0)
            SDL_RenderCopyF(renderer, t, nullptr, &dst);
        else
            SDL_RenderCopyExF(renderer, t, nullptr, &dst, -q.rotation, nullptr, SDL_RendererFlip(flip));
        ++draws;
    }

    float outputHeight() const {
        int w = 0, h = 0;
        if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
        return float(h);
    }

    void evict() {
        if (frame % 30 != 0) return;
        auto stale = [&](const Texture& t) { return t.lastUsed + kEvictAfterFrames < frame; };
        auto staleText = [&](const Texture& t) { return t.lastUsed + kEvictTextAfterFrames < frame; };
        for (auto it = sprites.begin(); it != sprites.end();)
            if (stale(it->second)) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = sprites.erase(it);
            } else
                ++it;
        for (auto it = texts.begin(); it != texts.end();)
            if (staleText(it->second)) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = texts.erase(it);
            } else
                ++it;
    }
};

Renderer::Renderer(Game& game) : System(game), impl_(std::make_unique<Impl>(game)) {}
Renderer::~Renderer() = default;

bool Renderer::useOffscreen(int width, int height, std::string* error) {
    startLibraries();
    impl_->release();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    if (!r) {
        if (error) *error = std::string("cannot make an offscreen target: ") + SDL_GetError();
        if (s) SDL_FreeSurface(s);
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    impl_->offscreen = s;
    impl_->renderer = r;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    game().system<Display>().setSize(s->w, s->h);
    return true;
}

void Renderer::useRenderer(SDL_Renderer* renderer) {
    startLibraries();
    impl_->release();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    impl_->renderer = renderer;
    if (renderer) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        Vec2 s = outputSize();
        game().system<Display>().setSize(int(s.x), int(s.y));
    }
}

void Renderer::releaseTarget() {
    impl_->release();
}
bool Renderer::hasTarget() const {
    return impl_->renderer != nullptr;
}
SDL_Renderer* Renderer::sdlRenderer() const {
    return impl_->renderer;
}

Vec2 Renderer::outputSize() const {
    int w = 0, h = 0;
    if (impl_->renderer) SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return {float(w), float(h)};
}

void Renderer::setDrawing(bool on) {
    impl_->drawing = on;
}
bool Renderer::drawing() const {
    return impl_->drawing;
}

void Renderer::render() {
    if (impl_->renderer && impl_->drawing) drawFrame();
}

void Renderer::addPass(RenderPass* pass, RenderPass* before) {
    auto& passes = impl_->passes;
    passes.insert(std::find(passes.begin(), passes.end(), before), pass);
}
void Renderer::removePass(RenderPass* pass) {
    std::erase(impl_->passes, pass);
}
const std::vector<RenderPass*>& Renderer::passes() const { return impl_->passes; }

namespace {

struct Drawable {
    int order;
    float z;
    size_t index;
    Behaviour* component;
    int kind;  // 0 sprite, 1 particles, 2 world text
};

void collect(GameObject* o, std::vector<Drawable>& out) {
    if (!o->activeInHierarchy()) return;
    for (auto& c : o->components()) {
        if (!c->alive() || !c->enabled()) continue;
        Behaviour* b = c.get();
        if (auto* sr = dynamic_cast<SpriteRenderer*>(b))
            out.push_back({sr->sortingOrder, 0, 0, b, 0});
        else if (auto* ps = dynamic_cast<ParticleSystem*>(b))
            out.push_back({ps->sortingOrder, 0, 0, b, 1});
        else if (auto* tm = dynamic_cast<TextMesh*>(b))
            out.push_back({tm->sortingOrder, 0, 0, b, 2});
        else
            continue;
        out.back().z = o->position().z;
        out.back().index = out.size();
    }
    for (GameObject* child : o->children()) collect(child, out);
}

}  // namespace

void Renderer::drawFrame() {
    Impl& m = *impl_;
    if (!m.renderer) return;
    ++m.frame;
    m.draws = 0;
    Vec2 screen = outputSize();
    game().system<Display>().setSize(int(screen.x), int(screen.y));
    SDL_RenderSetClipRect(m.renderer, nullptr);

    Camera* camera = Camera::main(game());
    Color bg = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    SDL_SetRenderDrawColor(m.renderer, channel(bg.r), channel(bg.g), channel(bg.b), 255);
    SDL_RenderClear(m.renderer);

    if (camera && camera->isActiveAndEnabled()) {
        std::vector<Drawable> items;
        items.reserve(512);
        for (GameObject* root : game().rootObjects()) collect(root, items);
        // Lower orders first; within one order farther (larger z) first, then scene order.
        std::sort(items.begin(), items.end(), [](const Drawable& a, const Drawable& b) {
            if (a.order != b.order) return a.order < b.order;
            if (a.z != b.z) return a.z > b.z;
            return a.index < b.index;
        });
        Vec2 eye = camera->gameObject().position().xy();
        float ortho = camera->orthographicSize;
        float ppu = screen.y / (2 * ortho);
        auto toScreen = [&](Vec2 w) { return Camera::worldToScreen({w.x, w.y, 0}, eye, ortho, screen).xy(); };
        for (auto& it : items) {
            GameObject& o = it.component->gameObject();
            if (it.kind == 0) {
                auto* sr = static_cast<SpriteRenderer*>(it.component);
                Rect local = sr->localRect();
                if (local.width() == 0 || local.height() == 0) continue;
                Affine2 world = o.localToWorld();
                Vec2 scale = world.scale();
                Quad q;
                q.center = toScreen(world.apply(local.center()));
                q.size = {std::fabs(local.width() * scale.x) * ppu,
                          std::fabs(local.height() * scale.y) * ppu};
                q.rotation = world.rotationDegrees();
                q.flipX = sr->flipX;
                q.flipY = sr->flipY != (scale.y < 0);
                drawSprite(sr->sprite.get(), q, sr->color);
            } else if (it.kind == 1) {
                auto* ps = static_cast<ParticleSystem*>(it.component);
                const Sprite* sprite = ps->sprite.get();
                float aspect = sprite && sprite->width > 0 ? float(sprite->height) / float(sprite->width) : 1;
                for (const Particle& p : ps->particles()) {
                    Quad q{toScreen(p.position), Vec2{p.size, p.size * aspect} * ppu, p.rotation};
                    if (sprite)
                        drawSprite(sprite, q, p.color);
                    else
                        m.copy(m.dotTexture().texture, q, p.color);
                }
            } else {
                auto* tm = static_cast<TextMesh*>(it.component);
                Affine2 world = o.localToWorld();
                float px = tm->characterSize * std::fabs(world.scale().y) * ppu;
                Vec2 at = toScreen(world.apply({0, 0}));
                drawText(tm->text, tm->font.get(), px, tm->color, Rect{at, at}, tm->anchor);
            }
        }
    }
    for (RenderPass* pass : std::vector<RenderPass*>(m.passes)) pass->draw(*this);
    SDL_RenderSetClipRect(m.renderer, nullptr);
    m.evict();
}

void Renderer::drawSprite(const Sprite* sprite, const Quad& quad, Color color) {
    Impl& m = *impl_;
    if (!m.renderer || color.a <= 0 || quad.size.x == 0 || quad.size.y == 0) return;
    Texture* t = sprite ? m.spriteTexture(*sprite, quad.size) : &m.whiteTexture();
    if (t && t->texture) m.copy(t->texture, quad, color);
}

void Renderer::fillRect(const Rect& r, Color color) {
    drawSprite(nullptr, Quad{r.center(), r.size()}, color);
}

void Renderer::drawText(std::string_view text, const Font* font, float pixelSize, Color color,
                        const Rect& box, TextAnchor anchor, bool wrap) {
    Impl& m = *impl_;
    if (!m.renderer || color.a <= 0 || pixelSize < 1) return;
    Vec2 frac = anchorFraction(anchor);
    Texture* t = m.textTexture(text, font, pixelSize, frac.x, wrap ? std::max(1, int(box.width())) : 0);
    if (!t) return;
    Vec2 size{float(t->width), float(t->height)};
    Vec2 at = box.min + Vec2{box.width() * frac.x, box.height() * frac.y};
    Vec2 min = at - Vec2{size.x * frac.x, size.y * frac.y};
    m.copy(t->texture, Quad{min + size * 0.5f, size}, color);
}

Vec2 Renderer::measureText(std::string_view text, const Font* font, float pixelSize, int wrapWidth) {
    Texture* t = impl_->renderer ? impl_->textTexture(text, font, pixelSize, 0, wrapWidth) : nullptr;
    return t ? Vec2{float(t->width), float(t->height)} : Vec2{};
}

void Renderer::setClip(const Rect* r) {
    Impl& m = *impl_;
    if (!m.renderer) return;
    if (!r) {
        SDL_RenderSetClipRect(m.renderer, nullptr);
        return;
    }
    float h = m.outputHeight();
    SDL_Rect clip{int(std::floor(r->min.x)), int(std::floor(h - r->max.y)), int(std::ceil(r->width())),
                  int(std::ceil(r->height()))};
    SDL_RenderSetClipRect(m.renderer, &clip);
}

SDL_Surface* Renderer::readPixels() const {
    Impl& m = *impl_;
    if (!m.renderer) return nullptr;
    Vec2 s = outputSize();
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, int(s.x), int(s.y), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    if (SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

bool Renderer::saveScreenshot(const std::string& file, std::string& error) {
    SDL_Surface* s = readPixels();
    if (!s) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        return false;
    }
    // Screenshots are opaque, whatever the alpha the drawing left behind.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    // Encoded first, then written and closed, each step checked: SDL_image leaves a failed close
    // (a full disk, a failing device) unsaid.
    std::string png;
    SDL_RWops* rw = opaque ? fs::memoryWriter(png) : nullptr;
    bool ok = rw && IMG_SavePNG_RW(opaque, rw, 1) == 0;
    if (!ok) error = file + ": cannot be encoded: " + IMG_GetError();
    if (opaque) SDL_FreeSurface(opaque);
    if (ok && !fs::writeFile(file, png, error)) {
        error = file + ": cannot be written: " + error;
        ok = false;
    }
    return ok;
}

size_t Renderer::textureCount() const {
    return impl_->sprites.size() + impl_->texts.size();
}
int Renderer::drawCount() const {
    return impl_->draws;
}

}  // namespace eng
