#include "engine/render/Renderer.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "engine/anim/Sprite.hpp"
#include "engine/anim/SpriteRenderer.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/ContentLimits.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/BidiText.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/RenderPass.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/render/Utf8.hpp"

namespace eng {

namespace {

// Atlas pages: pictures are packed where they sit lowest, each with a one-pixel border copied from
// its edge so linear filtering never reads a neighbour. A scene's pages are this large where the
// GPU allows (its pictures then fit on one), cut to the rows they use.
constexpr int kPageSide = 4096;
constexpr int kPageReserve = 128;  // rows left free on a scene's last page for text and smaller copies
constexpr int kLaterPageWidth = 1024, kLaterPageHeight = 512;
constexpr int kMaxTextPages = 2;  // more than this and text starts over at the next frame
constexpr int kMaxRaster = 4096;
constexpr int kMinMip = 8;  // smaller copies stop at this many pixels a side
constexpr int kLevels = 8;
constexpr float kGrowBeyond = 1.25f;  // drawn this much larger than its picture: rasterised larger
constexpr float kMaxHeadroom = 2.5f;  // animated scales above this are drawn from a softer picture
constexpr uint64_t kEvictTextAfterFrames = 120;

Uint8 channel(float v) {
    // Clamping first keeps an overbright colour from wrapping around in eight bits: 1.2 gives 255,
    // and 0.5 gives 128.
    return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

bool isSvg(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
}

// TTF and IMG start once per process, when the first target appears: headless worlds (many, on
// several threads in the simulator) never touch them.
void startLibraries() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (TTF_WasInit() == 0) TTF_Init();
        IMG_Init(IMG_INIT_PNG);
    });
}

// Pixels in ARGB8888, tightly packed.
struct Pixels {
    int w = 0, h = 0;
    std::vector<Uint32> px;
    bool opaque() const {
        for (Uint32 v : px)
            if ((v >> 24) != 255) return false;
        return true;
    }
};

Pixels fromSurface(SDL_Surface* s) {
    Pixels p;
    if (!s) return p;
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
        p.w = argb->w;
        p.h = argb->h;
        p.px.resize(size_t(p.w) * size_t(p.h));
        SDL_LockSurface(argb);
        for (int y = 0; y < p.h; ++y)
            std::memcpy(&p.px[size_t(y) * size_t(p.w)],
                        static_cast<const char*>(argb->pixels) + y * argb->pitch, size_t(p.w) * 4);
        SDL_UnlockSurface(argb);
        if (argb != s) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(s);
    return p;
}

// Half the size, each pixel the average of the four it covers (weighted by alpha, so a picture's
// transparent surround does not darken its edge).
Pixels halve(const Pixels& in) {
    Pixels out;
    out.w = std::max(1, in.w / 2);
    out.h = std::max(1, in.h / 2);
    out.px.resize(size_t(out.w) * size_t(out.h));
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            Uint32 a = 0, r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    int sx = std::min(in.w - 1, x * 2 + dx), sy = std::min(in.h - 1, y * 2 + dy);
                    Uint32 v = in.px[size_t(sy) * size_t(in.w) + size_t(sx)];
                    Uint32 va = v >> 24;
                    a += va;
                    r += ((v >> 16) & 255) * va;
                    g += ((v >> 8) & 255) * va;
                    b += (v & 255) * va;
                }
            Uint32 o = 0;
            if (a > 0)
                o = ((a + 2) / 4) << 24 | ((r + a / 2) / a) << 16 | ((g + a / 2) / a) << 8 |
                    ((b + a / 2) / a);
            out.px[size_t(y) * size_t(out.w) + size_t(x)] = o;
        }
    return out;
}

// A picture whose every row is one colour (a sky's gradient) is kept a few pixels wide and only as
// many rows as its gradient needs, and stretched when drawn: the same look in a fraction of the
// memory. False (pixels unchanged) for anything else.
bool compactRows(Pixels& p) {
    if (p.w <= 4 || p.h < 1) return false;
    // The outer columns may be partly covered (the picture's edge between two pixels).
    for (int y = 0; y < p.h; ++y) {
        const Uint32* row = &p.px[size_t(y) * size_t(p.w)];
        for (int x = 2; x < p.w - 1; ++x)
            if (row[x] != row[1]) return false;
    }
    auto channelAt = [](Uint32 v, int c) { return int((v >> (c * 8)) & 255); };
    std::vector<Uint32> column(size_t(p.h));
    for (int y = 0; y < p.h; ++y) column[size_t(y)] = p.px[size_t(y) * size_t(p.w) + 1];
    // The fewest rows that linear filtering stretches back to every row within two levels.
    std::vector<Uint32> best = column;
    for (int n = 2; n < p.h; n *= 2) {
        std::vector<Uint32> small(static_cast<size_t>(n));
        for (int j = 0; j < n; ++j) {
            float src = (float(j) + 0.5f) * float(p.h) / float(n) - 0.5f;
            small[size_t(j)] = column[size_t(std::clamp(int(std::lround(src)), 0, p.h - 1))];
        }
        bool ok = true;
        for (int y = 0; y < p.h && ok; ++y) {
            float v = std::clamp((float(y) + 0.5f) * float(n) / float(p.h) - 0.5f, 0.f, float(n - 1));
            int j = std::min(int(v), n - 2);
            float t = v - float(j);
            for (int c = 0; c < 4 && ok; ++c) {
                float got = float(channelAt(small[size_t(j)], c)) * (1 - t) +
                            float(channelAt(small[size_t(j + 1)], c)) * t;
                ok = std::fabs(got - float(channelAt(column[size_t(y)], c))) <= 2;
            }
        }
        if (ok) {
            best = std::move(small);
            break;
        }
    }
    p.w = 4;
    p.h = int(best.size());
    p.px.resize(size_t(p.w) * size_t(p.h));
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < 4; ++x) p.px[size_t(y) * 4 + size_t(x)] = best[size_t(y)];
    return true;
}

// The top edge of what is packed on a page, left to right: a picture goes where it sits lowest.
struct Segment {
    int x, y, w;
};

struct Page {
    SDL_Texture* texture = nullptr;
    int width = kPageSide, height = 0;  // the texture's
    int capacity = kPageSide;           // rows pictures may use (the height once the texture exists)
    int top = 0;                        // rows used
    std::vector<Segment> skyline;
    bool text = false;  // holds only text, and starts over when text fills too many pages

    void clear() {
        skyline.clear();
        top = 0;
    }

    // A place for w x h (border included), or false.
    bool place(int w, int h, int& outX, int& outY) {
        if (w > width || h > capacity) return false;
        if (skyline.empty()) skyline.push_back({0, 0, width});
        int bestY = INT32_MAX, bestX = 0, bestWaste = INT32_MAX;
        size_t best = 0;
        for (size_t i = 0; i < skyline.size(); ++i) {
            int x = skyline[i].x;
            if (x + w > width) break;
            int y = 0;
            for (size_t j = i; j < skyline.size() && skyline[j].x < x + w; ++j) y = std::max(y, skyline[j].y);
            if (y + h > capacity) continue;
            int waste = 0;
            for (size_t j = i; j < skyline.size() && skyline[j].x < x + w; ++j)
                waste += (y - skyline[j].y) * (std::min(x + w, skyline[j].x + skyline[j].w) - skyline[j].x);
            if (y < bestY || (y == bestY && waste < bestWaste)) {
                bestY = y, bestX = x, bestWaste = waste, best = i;
            }
        }
        if (bestY == INT32_MAX) return false;
        // The new segment replaces what it covers; a segment it half covers is cut.
        std::vector<Segment> out(skyline.begin(), skyline.begin() + long(best));
        out.push_back({bestX, bestY + h, w});
        for (size_t j = best; j < skyline.size(); ++j) {
            Segment s = skyline[j];
            int end = s.x + s.w;
            if (end <= bestX + w) continue;
            if (s.x < bestX + w) s = {bestX + w, s.y, end - (bestX + w)};
            out.push_back(s);
        }
        skyline.clear();
        for (const Segment& s : out)
            if (!skyline.empty() && skyline.back().y == s.y)
                skyline.back().w += s.w;
            else
                skyline.push_back(s);
        outX = bestX;
        outY = bestY;
        top = std::max(top, bestY + h);
        return true;
    }
};

// Every row one colour between the outer columns (which may be partly covered).
bool rowsUniform(const Pixels& p) {
    if (p.w <= 4 || p.h < 1) return false;
    for (int y = 0; y < p.h; ++y) {
        const Uint32* row = &p.px[size_t(y) * size_t(p.w)];
        for (int x = 2; x < p.w - 1; ++x)
            if (row[x] != row[1]) return false;
    }
    return true;
}

// A whole number of pixels written as digits (an optional "px" after them).
std::optional<int> plainPixels(std::string_view v) {
    if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
    if (v.empty() || v.size() > 5) return std::nullopt;
    int n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n > 0 ? std::optional<int>(n) : std::nullopt;
}

// The span of attribute name's value in a start tag.
std::optional<std::pair<size_t, size_t>> attributeSpan(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        size_t p = at + name.size();
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1])) || p + 1 >= tag.size() ||
            tag[p] != '=' || (tag[p + 1] != '"' && tag[p + 1] != '\''))
            continue;
        size_t end = tag.find(tag[p + 1], p + 2);
        if (end == std::string_view::npos) return std::nullopt;
        return std::make_pair(p + 2, end);
    }
    return std::nullopt;
}

// A picture whose rows are each one colour (a sky's gradient) is kept as one column; rasterising
// it whole only to throw all but that column away is most of a first frame. When a small copy of
// the whole shows one colour a row, only a narrow strip of its left edge is rasterised, at exactly
// the scale the whole would be, which gives the same column. Only for pictures whose drawing does
// not depend on the width of their view (no viewBox but their own size, no lengths in percent but a
// gradient's own, no gradients in user space). Empty pixels: rasterise it whole.
Pixels leftStrip(const std::string& svg, int w, int h) {
    const size_t open = svg.find("<svg");
    const size_t close = open == std::string::npos ? open : svg.find('>', open);
    if (close == std::string::npos || svg.find("userSpaceOnUse") != std::string::npos) return {};
    for (size_t at = svg.find('%'); at != std::string::npos; at = svg.find('%', at + 1)) {
        size_t tag = svg.rfind('<', at);
        if (tag == std::string::npos) return {};
        std::string_view name(svg.data() + tag + 1, std::min<size_t>(14, svg.size() - tag - 1));
        if (!name.starts_with("linearGradient") && !name.starts_with("radialGradient") &&
            !name.starts_with("stop"))
            return {};
    }
    std::string_view root(svg.data() + open, close - open);
    auto widthAt = attributeSpan(root, "width"), heightAt = attributeSpan(root, "height");
    if (!widthAt || !heightAt) return {};
    auto width = plainPixels(root.substr(widthAt->first, widthAt->second - widthAt->first));
    auto height = plainPixels(root.substr(heightAt->first, heightAt->second - heightAt->first));
    if (!width || !height) return {};
    auto viewBoxAt = attributeSpan(root, "viewBox");
    if (viewBoxAt) {
        std::string want = "0 0 " + std::to_string(*width) + " " + std::to_string(*height);
        if (root.substr(viewBoxAt->first, viewBoxAt->second - viewBoxAt->first) != want) return {};
    }
    auto load = [](const std::string& bytes, int sw, int sh) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, sw, sh) : nullptr;
        if (rw) SDL_RWclose(rw);
        return fromSurface(s);
    };
    if (!rowsUniform(load(svg, std::min(256, *width), 0))) return {};
    // The scale the whole would be drawn at, as the loader works it out.
    const float W = float(*width), H = float(*height);
    const float sx = float(w) / W, sy = float(h) / H, scale = sx < sy ? sx : sy;
    // A strip 8 pixels wide at that scale: a width whose 8 / width is the scale to the bit.
    float strip = float(8.0 / double(scale));
    for (int i = 0; i < 8 && 8.f / strip != scale; ++i)
        strip = std::nextafter(strip, 8.f / strip < scale ? 0.f : 1e9f);
    if (8.f / strip != scale) return {};
    char number[32];
    std::snprintf(number, sizeof number, "%.9g", double(strip));
    std::string narrow(svg, 0, open);
    std::string tag(root);
    if (viewBoxAt)
        tag.erase(viewBoxAt->first - std::strlen("viewBox=\"") - 1,
                  viewBoxAt->second + 1 - (viewBoxAt->first - std::strlen("viewBox=\"") - 1));
    auto at = attributeSpan(tag, "width");
    tag.replace(at->first, at->second - at->first, number);
    narrow += tag;
    narrow.append(svg, close, std::string::npos);
    Pixels p = load(narrow, 8, 0);
    if (p.h != int(std::ceil(H * scale)) || !rowsUniform(p)) return {};
    return p;
}

// A picture in the atlas: its pixels at x, y of a page (inside the border).
struct Image {
    int page = -1;
    int x = 0, y = 0, w = 0, h = 0;
    bool opaque = false;
    bool live = false;
    Pixels pending;  // waiting to be packed and uploaded
};

struct SpriteImages {
    int level[kLevels];    // 0 as rasterised, then each half the one before; -1 not made yet
    Pixels pixels;         // level 0, for the smaller copies
    Vec2 asked;            // the size it was rasterised for (an SVG keeps its aspect within it)
    bool compact = false;  // rows of one colour, kept small and stretched
    bool failed = false;
    SpriteImages() { std::fill(std::begin(level), std::end(level), -1); }
};

struct TextImage {
    int image = -1;
    int w = 0, h = 0;
    uint64_t lastUsed = 0;
};

struct Glyph {
    int image = -1;  // -1: nothing to draw (a space)
    int w = 0, h = 0, advance = 0, top = 0;
};

// One component to draw, good for a single frame. The kind found by collect() lets the draw loop
// cast statically.
struct Drawable {
    int order;
    float z;
    size_t index;
    Behaviour* component;
    int kind;  // 0 sprite, 1 particles, 2 world text
};

// One quad waiting for its batch: corners on screen (y down), clockwise from the top left.
struct Cmd {
    int image;
    SDL_FPoint p[4];
    SDL_Color color;
    bool flipX, flipY;
};

}  // namespace

struct Renderer::Impl {
    Game& game;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* offscreen = nullptr;  // owned with its software renderer
    bool drawing = true;
    uint64_t frame = 0;
    Vec2 screen;  // this frame's output size
    int maxTexture = kMaxRaster;
    std::vector<RenderPass*> passes;
    std::vector<Page> pages;
    std::vector<Image> images;
    std::vector<int> freeImages, deferredFree;
    std::vector<int> pendingImages;
    std::unordered_map<const Sprite*, SpriteImages> sprites;
    std::unordered_map<const Sprite*, float> headroom;  // prepared sprites' largest animated scale
    std::unordered_map<const Sprite*, Vec2> drawnSize;  // largest drawn, in pixels (particles, passes)
    std::unordered_map<std::string, TextImage> texts;
    std::unordered_map<uint64_t, Glyph> glyphs;  // by face and character
    std::string textKey;                         // reused for look-ups
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::unordered_set<std::string> reported;  // files whose failure is logged already
    int white = -1, dot = -1;
    std::shared_ptr<const Font> defaultFont;
    bool defaultFontFailed = false;
    std::string preparedScene;
    Vec2 preparedScreen;
    std::vector<Cmd> cmds;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const SDL_Rect* clip = nullptr;
    SDL_Rect clipRect{};
    std::vector<Drawable> items;
    FrameStats stats, last;

    explicit Impl(Game& g) : game(g) {}

    // The atlas pages and every image on them; the sprites' pixels stay for a repack.
    void dropPages() {
        for (Page& p : pages)
            if (p.texture) SDL_DestroyTexture(p.texture);
        pages.clear();
        images.clear();
        freeImages.clear();
        deferredFree.clear();
        pendingImages.clear();
        texts.clear();
        glyphs.clear();
        cmds.clear();
        white = dot = -1;
    }
    void dropTextures() {
        dropPages();
        sprites.clear();
        preparedScene.clear();
    }
    void release() {
        dropTextures();
        if (offscreen) {
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(offscreen);
            offscreen = nullptr;
        }
        renderer = nullptr;
    }
    ~Impl() {
        release();
        for (auto& [k, f] : fonts) TTF_CloseFont(f);
    }

    void reportOnce(const std::string& key, const std::string& line) {
        if (reported.insert(key).second) game.log().error(line);
    }

    // --- The atlas ---

    int pageSide() const { return std::min(kPageSide, maxTexture); }

    // A free image slot, emptied and live.
    int takeImageSlot() {
        int id;
        if (!freeImages.empty()) {
            id = freeImages.back();
            freeImages.pop_back();
        } else {
            id = int(images.size());
            images.emplace_back();
        }
        images[size_t(id)] = Image{};
        images[size_t(id)].live = true;
        return id;
    }

    int newImage(Pixels pixels) {
        int id = takeImageSlot();
        Image& im = images[size_t(id)];
        im.w = pixels.w;
        im.h = pixels.h;
        im.opaque = pixels.opaque();
        im.pending = std::move(pixels);
        pendingImages.push_back(id);
        return id;
    }
    // Freed at the frame's end: a quad queued this frame may still name it.
    void freeImage(int id) {
        if (id < 0) return;
        deferredFree.push_back(id);
        if (images[size_t(id)].page < 0) {  // not packed yet: it never will be
            images[size_t(id)].pending = {};
            std::erase(pendingImages, id);
        }
    }
    void reuseFreed() {
        for (int id : deferredFree) {
            std::erase(pendingImages, id);
            images[size_t(id)] = Image{};
            freeImages.push_back(id);
        }
        deferredFree.clear();
    }

    // Packs and uploads what is waiting. Existing pages' free room first; the rest on new pages
    // sized to what they hold.
    void resolve() {
        if (pendingImages.empty()) return;
        std::vector<int> todo;
        todo.swap(pendingImages);
        std::sort(todo.begin(), todo.end(),
                  [&](int a, int b) { return images[size_t(a)].h > images[size_t(b)].h; });
        size_t firstNew = pages.size();
        for (int id : todo) {
            Image& im = images[size_t(id)];
            int w = im.w + 2, h = im.h + 2, x = 0, y = 0;
            bool placed = false;
            for (size_t p = 0; p < pages.size() && !placed; ++p)
                if (!pages[p].text && pages[p].place(w, h, x, y)) {
                    im.page = int(p);
                    placed = true;
                }
            if (!placed) {
                // A scene's pictures share large pages; what comes later (a picture drawn larger
                // than prepared, smaller copies) gets a small one.
                Page page;
                page.width = std::max(preparing ? pageSide() : kLaterPageWidth, w);
                page.capacity = std::max(preparing ? pageSide() : kLaterPageHeight, h);
                page.place(w, h, x, y);
                im.page = int(pages.size());
                pages.push_back(std::move(page));
            }
            im.x = x + 1;
            im.y = y + 1;
        }
        // New pages are cut to what they hold; the last keeps rows free for text and smaller copies.
        for (size_t p = firstNew; p < pages.size(); ++p)
            makeTexture(pages[p], !preparing ? pages[p].capacity : p + 1 == pages.size() ? kPageReserve : 0);
        for (int id : todo) upload(images[size_t(id)]);
    }

    void makeTexture(Page& page, int reserve) {
        page.height = std::min(page.capacity, (page.top + reserve + 15) / 16 * 16);
        if (page.width > pageSide()) page.height = page.top;  // one wide picture alone
        page.capacity = page.height;
        page.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                         page.width, page.height);
        if (page.texture) SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
    }

    void upload(Image& im) {
        Page& page = pages[size_t(im.page)];
        Pixels& p = im.pending;
        if (!page.texture || p.px.empty()) {
            p = {};
            return;
        }
        int w = p.w + 2, h = p.h + 2;
        std::vector<Uint32> padded(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y) {
            const Uint32* src = &p.px[size_t(std::clamp(y - 1, 0, p.h - 1)) * size_t(p.w)];
            Uint32* row = &padded[size_t(y) * size_t(w)];
            row[0] = src[0];
            std::memcpy(row + 1, src, size_t(p.w) * 4);
            row[w - 1] = src[p.w - 1];
        }
        SDL_Rect r{im.x - 1, im.y - 1, w, h};
        SDL_UpdateTexture(page.texture, &r, padded.data(), w * 4);
        p = {};
    }

    // Text goes on text pages, which start over when they fill up (at a frame's start: what this
    // frame queued stays valid).
    int textImage(Pixels pixels) {
        int w = pixels.w + 2, h = pixels.h + 2, x = 0, y = 0;
        if (w > kLaterPageWidth || h > kLaterPageHeight) {
            int id = newImage(std::move(pixels));  // a large text: packed with the pictures
            resolve();
            return id;
        }
        // The pictures' pages' free rows first, so a label batches with the widget under it.
        int page = -1;
        for (size_t p = 0; p < pages.size() && page < 0; ++p)
            if (!pages[p].text && pages[p].texture && pages[p].place(w, h, x, y)) page = int(p);
        for (size_t p = 0; p < pages.size() && page < 0; ++p)
            if (pages[p].text && pages[p].place(w, h, x, y)) page = int(p);
        if (page < 0) {
            Page np;
            np.text = true;
            np.width = kLaterPageWidth;
            np.capacity = kLaterPageHeight;
            np.height = kLaterPageHeight;
            np.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           np.width, np.height);
            if (np.texture) SDL_SetTextureBlendMode(np.texture, SDL_BLENDMODE_BLEND);
            np.place(w, h, x, y);
            page = int(pages.size());
            pages.push_back(std::move(np));
        }
        int id = takeImageSlot();
        Image& im = images[size_t(id)];
        im.page = page;
        im.x = x + 1;
        im.y = y + 1;
        im.w = pixels.w;
        im.h = pixels.h;
        im.pending = std::move(pixels);
        upload(im);
        return id;
    }

    // At a frame's start: text pages beyond the limit are emptied, with every text and glyph on them.
    void trimText() {
        int count = 0;
        for (Page& p : pages) count += p.text;
        if (count <= kMaxTextPages) return;
        for (auto it = texts.begin(); it != texts.end();) {
            int page = it->second.image >= 0 ? images[size_t(it->second.image)].page : -1;
            if (page >= 0 && pages[size_t(page)].text) {
                freeImage(it->second.image);
                it = texts.erase(it);
            } else
                ++it;
        }
        for (auto it = glyphs.begin(); it != glyphs.end();) {
            int page = it->second.image >= 0 ? images[size_t(it->second.image)].page : -1;
            if (page >= 0 && pages[size_t(page)].text) {
                freeImage(it->second.image);
                it = glyphs.erase(it);
            } else
                ++it;
        }
        // Emptied pages are kept (the first ones) or dropped, and renumbered.
        int kept = 0;
        std::vector<int> renumber(pages.size(), -1);
        std::vector<Page> out;
        for (size_t p = 0; p < pages.size(); ++p) {
            if (pages[p].text) {
                if (kept++ >= 1) {
                    SDL_DestroyTexture(pages[p].texture);
                    continue;
                }
                pages[p].clear();
            }
            renumber[p] = int(out.size());
            out.push_back(std::move(pages[p]));
        }
        pages = std::move(out);
        for (Image& im : images)
            if (im.live && im.page >= 0) im.page = renumber[size_t(im.page)];
    }

    int whiteImage() {
        if (white < 0) {
            Pixels p;
            p.w = p.h = 4;
            p.px.assign(16, 0xFFFFFFFF);
            white = newImage(std::move(p));
        }
        return white;
    }

    // A soft round dot for particles without a sprite.
    int dotImage() {
        if (dot < 0) {
            const int n = 64;
            Pixels p;
            p.w = p.h = n;
            p.px.resize(n * n);
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
                    float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
                    p.px[size_t(y * n + x)] = (Uint32(channel(a * a * (3 - 2 * a))) << 24) | 0xFFFFFF;
                }
            dot = newImage(std::move(p));
        }
        return dot;
    }

    // --- Pictures ---

    // The size a picture is drawn at on this screen at its natural size: UI canvases and the world
    // both show 1080 rows at 1.
    float screenScale() const { return screen.y / float(Display::kReferenceHeight); }

    // A picture to read from its file: found and checked on the main thread, read on any.
    struct Raster {
        const Sprite* sprite = nullptr;
        std::string file;  // empty: nothing to read (the failure is reported already)
        bool svg = false;
        int w = 0, h = 0;
        double cost = 0;  // what reading it takes, roughly
        Pixels pixels;
        bool compact = false;
        bool unread = false;  // the file would not open or decode: error says why
        std::string error;
    };

    Raster toRead(const Sprite& sprite, int w, int h) {
        Raster r;
        r.sprite = &sprite;
        r.svg = isSvg(sprite.path);
        r.w = w;
        r.h = h;
        r.cost = r.svg ? double(std::max(sprite.elements, 1)) * w * h : double(sprite.width) * sprite.height;
        try {
            r.file = game.assets().resolve(sprite.path).string();
        } catch (const ContentError& e) {
            reportOnce(sprite.path, e.what());
            r.file.clear();
            return r;
        }
        if (!r.svg && (sprite.width > maxTexture || sprite.height > maxTexture)) {
            reportOnce(sprite.path, sprite.path + ": cannot be drawn: " + std::to_string(sprite.width) +
                                        " x " + std::to_string(sprite.height) + " pixels, more than the " +
                                        std::to_string(maxTexture) + " a side a texture can be here");
            r.file.clear();
        }
        return r;
    }

    // Safe on any thread: it touches only the file and r.
    static void read(Raster& r) {
        if (r.file.empty()) return;
        if (r.svg && r.sprite->elements <= 16 && double(r.w) * r.h >= 16384)
            if (auto bytes = fs::readAll(r.file);
                bytes && !(r.pixels = leftStrip(*bytes, r.w, r.h)).px.empty()) {
                r.compact = compactRows(r.pixels);
                return;
            }
        SDL_Surface* s = nullptr;
        if (SDL_RWops* rw = fs::openRW(r.file)) {
            // By its type, never by what the bytes look like: the loader checked a PNG's header.
            s = r.svg ? IMG_LoadSizedSVG_RW(rw, r.w, r.h) : IMG_LoadPNG_RW(rw);
            SDL_RWclose(rw);
        }
        if (!s) {
            r.unread = true;
            r.error = IMG_GetError();
        }
        r.pixels = fromSurface(s);
        r.compact = !r.pixels.px.empty() && compactRows(r.pixels);
    }

    // Reads several pictures at once, the costliest first, on as many threads as help.
    static void readAll(std::vector<Raster>& todo) {
        std::vector<size_t> order(todo.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return todo[a].cost > todo[b].cost; });
        std::atomic<size_t> next{0};
        auto work = [&] {
            for (size_t i; (i = next.fetch_add(1)) < order.size();) read(todo[order[i]]);
        };
#ifndef __EMSCRIPTEN__
        size_t threads = std::min<size_t>(todo.size(), std::max(1u, std::thread::hardware_concurrency()));
        std::vector<std::thread> helpers;
        for (size_t t = 1; t < threads; ++t) try {
                // SDL keeps a thread's error text until the thread says it is done with it.
                helpers.emplace_back([&work] {
                    work();
                    SDL_TLSCleanup();
                });
            } catch (const std::system_error&) {
                break;  // no more threads: the rest is read here
            }
        work();
        for (std::thread& t : helpers) t.join();
#else
        work();
#endif
    }

    // Where a picture read from its file ends up: its failure reported, its pixels kept.
    void keep(Raster& r, SpriteImages& e) {
        if (!r.file.empty()) {
            if (r.unread) reportOnce(r.sprite->path, r.sprite->path + ": cannot be drawn: " + r.error);
            ++stats.rasterised;
        }
        e.pixels = std::move(r.pixels);
        e.failed = e.pixels.px.empty();
        e.compact = !e.failed && r.compact;
        if (!e.failed) e.level[0] = newImage(e.pixels);
    }

    // Starts making a sprite at least at size (pixels); PNGs are decoded at their own size.
    Raster begin(const Sprite& sprite, Vec2 size, SpriteImages& e) {
        int w = 0, h = 0;
        if (isSvg(sprite.path)) {
            int cap = std::min(kMaxRaster, maxTexture - 2);
            float fit = std::min(1.f, float(cap) / std::max(size.x, size.y));
            w = std::clamp(int(std::ceil(size.x * fit)), 1, cap);
            h = std::clamp(int(std::ceil(size.y * fit)), 1, cap);
            // A first draw must not stall: an SVG of many large shapes costs their count times its
            // pixels, so past the budget it is rasterised smaller and stretched to its quad.
            if (const double work = double(std::max(sprite.elements, 1)) * w * h;
                work > limits::kSvgRasterWork) {
                const double f = std::sqrt(limits::kSvgRasterWork / work);
                const int fullW = w, fullH = h;
                w = std::max(16, int(w * f) / 16 * 16);  // in whole steps of 16 pixels
                h = std::max(16, int(h * f) / 16 * 16);
                if (reported.insert(sprite.path + "#raster").second)
                    game.log().debug(sprite.path + ": " + std::to_string(sprite.elements) + " elements at " +
                                     std::to_string(fullW) + " x " + std::to_string(fullH) +
                                     " pixels, rasterised at " + std::to_string(w) + " x " +
                                     std::to_string(h));
            }
        }
        for (int& l : e.level) {
            freeImage(l);
            l = -1;
        }
        e.asked = {float(w), float(h)};
        return toRead(sprite, w, h);
    }

    SpriteImages& make(const Sprite& sprite, Vec2 size, SpriteImages& e) {
        Raster r = begin(sprite, size, e);
        read(r);
        keep(r, e);
        return e;
    }

    Vec2 naturalSize(const Sprite& sprite) const {
        auto h = headroom.find(&sprite);
        float scale = screenScale() * (h == headroom.end() ? 1.f : h->second);
        Vec2 n = Vec2{float(sprite.width), float(sprite.height)} * scale;
        if (auto d = drawnSize.find(&sprite); d != drawnSize.end())
            n = {std::max(n.x, d->second.x), std::max(n.y, d->second.y)};
        return n;
    }

    // The image to draw a sprite with at this size: made on first use at the larger of the drawn
    // and the natural size; a much smaller drawing uses a halved copy.
    int spriteImage(const Sprite& sprite, Vec2 drawn) {
        auto [it, fresh] = sprites.try_emplace(&sprite);
        SpriteImages& e = it->second;
        drawn = {std::fabs(drawn.x), std::fabs(drawn.y)};
        if (fresh) {
            Vec2 n = naturalSize(sprite);
            make(sprite, {std::max(n.x, drawn.x), std::max(n.y, drawn.y)}, e);
        }
        if (e.failed) return -1;
        if (isSvg(sprite.path) && (drawn.x > e.asked.x * kGrowBeyond || drawn.y > e.asked.y * kGrowBeyond) &&
            std::max(e.asked.x, e.asked.y) < float(std::min(kMaxRaster, maxTexture - 2)))
            make(sprite, {std::max(drawn.x, e.asked.x), std::max(drawn.y, e.asked.y)}, e);
        if (e.failed) return -1;
        int level = 0;
        int w = e.pixels.w, h = e.pixels.h;
        while (!e.compact && level + 1 < kLevels && w / 2 >= kMinMip && h / 2 >= kMinMip &&
               drawn.x * 2 <= float(w) && drawn.y * 2 <= float(h)) {
            w /= 2;
            h /= 2;
            ++level;
        }
        if (e.level[level] < 0) {
            Pixels p = e.pixels;
            for (int l = 0; l < level; ++l) p = halve(p);
            e.level[level] = newImage(std::move(p));
            ++stats.scaled;
        }
        return e.level[level];
    }

    // A frame's pictures drawn for the first time (the scenery a scene's code or its canvases
    // show) are read from their files together at the next flush, each at the size its first
    // drawing asks for. From the first such picture on, the frame's look-ups wait with it, so
    // images are made in the order they would be one by one.
    struct LateDraw {
        const Sprite* sprite;
        Vec2 drawn;
        int image = -1;
    };
    bool drawingFrame = false;
    std::vector<LateDraw> late;
    std::vector<Raster> lateReads;

    // An image, or -2 - n for the frame's n-th look-up waiting for its file.
    int spriteImageOrLater(const Sprite& sprite, Vec2 drawn) {
        bool fresh = !sprites.contains(&sprite);
        if (!drawingFrame || (late.empty() && !fresh)) return spriteImage(sprite, drawn);
        if (fresh) {
            Vec2 n = naturalSize(sprite), d{std::fabs(drawn.x), std::fabs(drawn.y)};
            lateReads.push_back(begin(sprite, {std::max(n.x, d.x), std::max(n.y, d.y)}, sprites[&sprite]));
        }
        late.push_back({&sprite, drawn});
        return -2 - int(late.size() - 1);
    }

    void drawLate() {
        if (late.empty()) return;
        readAll(lateReads);
        size_t nextRead = 0;
        for (LateDraw& d : late) {
            if (nextRead < lateReads.size() && lateReads[nextRead].sprite == d.sprite) {
                keep(lateReads[nextRead], sprites[d.sprite]);
                ++nextRead;
            }
            d.image = spriteImage(*d.sprite, d.drawn);
        }
        size_t kept = 0;
        for (Cmd& c : cmds) {
            if (c.image <= -2) c.image = late[size_t(-2 - c.image)].image;
            if (c.image < 0) {
                --stats.quads;  // its picture could not be read: nothing is drawn
                continue;
            }
            cmds[kept++] = c;
        }
        cmds.resize(kept);
        late.clear();
        lateReads.clear();
    }

    // Everything a newly loaded scene can draw that is not scenery (as wide or high as half the
    // screen, drawn from its first frame) is rasterised as the scene is first drawn, at the
    // largest size its animations scale it to; so is what the scene's code said it will spawn.
    void prepare(Renderer& self) {
        std::string scene = game.activeSceneName();
        bool fresh = scene != preparedScene || screen != preparedScreen;
        if (fresh) {
            dropTextures();
            preparedScene = scene;
            preparedScreen = screen;
            headroom.clear();
            drawnSize.clear();
            particles.clear();
            whiteImage();
            dotImage();
        }
        // A scene loaded during a frame is drawn once before its objects start (and place the
        // world they chose): it is looked at again on its second drawn frame.
        bool look = fresh || lookAgain;
        lookAgain = fresh;
        if (look) {
            // What the scene holds now (the scenery its code placed) at the size it is drawn.
            Camera* camera = Camera::main(game);
            float ppu = camera ? camera->pixelsPerUnit() : screenScale() * 100;
            for (GameObject* root : game.rootObjects()) prepareLive(root, ppu);
            if (!scene.empty()) prepareFrom("scenes/" + scene + ".json");
        }
        bool hinted = !hints.empty();
        for (auto& [where, path] : hints)
            if (where == scene) prepareFrom(path);
        hints.clear();
        if (look)
            for (RenderPass* pass : std::vector<RenderPass*>(passes)) pass->prepare(self);
        if (look || hinted) makeWanted();
        // Pictures added to a scene already drawn (its second look, what its code spawns) would
        // land on a page of their own and split its batches: the scene is packed anew instead,
        // from the pixels in hand.
        if (!fresh && !pendingImages.empty()) repack();
        preparing = true;
        resolve();
        preparing = false;
    }

    void repack() {
        dropPages();
        for (auto& [sprite, e] : sprites) {
            if (e.failed) continue;
            // Its smaller copies come along, halved again from the picture.
            Pixels p = e.pixels;
            for (int l = 0; l < kLevels; ++l) {
                if (l > 0) p = halve(p);
                if (e.level[l] >= 0) e.level[l] = newImage(p);
                if (l > 0 && e.level[l] < 0 && (l + 1 == kLevels || e.level[l + 1] < 0)) break;
            }
        }
        whiteImage();
        dotImage();
    }

    void prepareLive(const GameObject* o, float ppu) {
        for (auto& c : o->components()) {
            if (&c->type() != &behaviourType<SpriteRenderer>()) continue;
            auto* sr = static_cast<const SpriteRenderer*>(c.get());
            if (!sr->sprite) continue;
            Rect local = sr->localRect();
            Vec2 scale = o->localToWorld().scale();
            wantAt(sr->sprite.get(),
                   {std::fabs(local.width() * scale.x) * ppu, std::fabs(local.height() * scale.y) * ppu});
            live.insert(sr->sprite.get());
        }
        for (const GameObject* child : o->children()) prepareLive(child, ppu);
    }
    std::unordered_set<const Sprite*> live;       // in the scene as it is first drawn: scenery included
    std::unordered_set<const Sprite*> particles;  // drawn as particles

    void wantAt(const Sprite* sprite, Vec2 pixels) {
        headroom.try_emplace(sprite, 1.f);
        Vec2& at = drawnSize[sprite];
        at = {std::max(at.x, pixels.x), std::max(at.y, pixels.y)};
    }

    // Makes what preparing asked for that is not made yet, or was made smaller: the files are
    // read together, then kept in the order they were asked for (which is how the pages are packed).
    void makeWanted() {
        std::vector<Raster> todo;
        std::vector<std::pair<const Sprite*, float>> made;
        for (auto& [sprite, h] : headroom) {
            Vec2 n = naturalSize(*sprite);
            if (!live.contains(sprite) && (n.x >= screen.x * 0.5f || n.y >= screen.y * 0.5f))
                continue;  // scenery
            auto it = sprites.find(sprite);
            if (it != sprites.end() && (it->second.failed || !isSvg(sprite->path) ||
                                        (n.x <= it->second.asked.x + 1 && n.y <= it->second.asked.y + 1)))
                continue;
            Vec2 at = it == sprites.end()
                          ? n
                          : Vec2{std::max(n.x, it->second.asked.x), std::max(n.y, it->second.asked.y)};
            todo.push_back(begin(*sprite, at, sprites[sprite]));
            made.emplace_back(sprite, h);
        }
        readAll(todo);
        for (size_t i = 0; i < todo.size(); ++i) {
            auto [sprite, h] = made[i];
            SpriteImages& e = sprites[sprite];
            keep(todo[i], e);
            // What animates its scale or flies as particles is drawn at many sizes: its smaller
            // copies are made now too, not during play.
            if ((h > 1 || particles.contains(sprite)) && !e.failed && !e.compact) {
                Pixels p = e.pixels;
                for (int l = 1; l <= 3 && p.w / 2 >= kMinMip && p.h / 2 >= kMinMip; ++l) {
                    p = halve(p);
                    e.level[l] = newImage(p);
                    ++stats.scaled;
                }
            }
        }
        live.clear();
    }

    std::vector<std::pair<std::string, std::string>> hints;  // scene, template to prepare
    bool preparing = false;
    bool lookAgain = false;

    void prepareFrom(const std::string& templatePath) {
        struct Node {
            const void* asset;
            std::type_index type;
        };
        std::vector<std::pair<const void*, Node>> edges;  // asker, asked
        game.assets().forEachReachable(
            typeid(Template), templatePath,
            [&](std::type_index type, const std::string&, const void* asset, const void* parent) {
                edges.push_back({parent, {asset, type}});
                return true;
            });
        // A template with scenery the scene does not show is another backdrop (a level's other
        // worlds): what only it leads to is left out.
        auto isScenery = [&](const Sprite& sprite) {
            Vec2 n = Vec2{float(sprite.width), float(sprite.height)} * screenScale();
            return n.x >= screen.x * 0.5f || n.y >= screen.y * 0.5f;
        };
        std::function<bool(const GameObject*)> otherBackdrop = [&](const GameObject* o) {
            for (auto* sr : o->getComponents<SpriteRenderer>())
                if (sr->sprite && isScenery(*sr->sprite) && !live.contains(sr->sprite.get())) return true;
            for (const GameObject* child : o->children())
                if (otherBackdrop(child)) return true;
            return false;
        };
        std::unordered_map<const void*, std::vector<size_t>> asked;
        for (size_t i = 0; i < edges.size(); ++i) asked[edges[i].first].push_back(i);
        std::vector<bool> kept(edges.size(), false);
        std::unordered_set<const void*> seen;
        std::vector<const void*> todo{nullptr};
        while (!todo.empty()) {
            const void* at = todo.back();
            todo.pop_back();
            for (size_t i : asked[at]) {
                const Node& node = edges[i].second;
                if (node.type == typeid(Template) && edges[i].first) {
                    const GameObject* root = static_cast<const Template*>(node.asset)->root();
                    if (root && otherBackdrop(root)) continue;
                }
                kept[i] = true;
                if (seen.insert(node.asset).second) todo.push_back(node.asset);
            }
        }
        auto want = [&](const Sprite* sprite, float h) {
            auto [it, fresh] = headroom.try_emplace(sprite, h);
            if (!fresh) it->second = std::max(it->second, h);
        };
        float ppu = screenScale() * 100;
        // Each object's pictures are drawn up to its animators' largest scale for it.
        struct Animated {
            const AnimatorController* controller;
            std::string path;  // of the object below the animator's
        };
        std::function<void(const GameObject*, std::vector<Animated>&)> walk =
            [&](const GameObject* o, std::vector<Animated>& above) {
                if (auto* a = o->getComponent<Animator>(); a && a->controller)
                    above.push_back({a->controller.get(), ""});
                float h = 1;
                for (auto& a : above) h *= a.controller->largestScale(a.path);
                // An animated scale replaces the one the object is made with, so the larger of them counts.
                Vec2 scale = o->localToWorld().scale();
                float objectScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
                for (auto* sr : o->getComponents<SpriteRenderer>())
                    if (sr->sprite) want(sr->sprite.get(), std::min(kMaxHeadroom, std::max(h, objectScale)));
                // A particle's picture is drawn at the particle's size, which grows over its life.
                for (auto* ps : o->getComponents<ParticleSystem>())
                    if (const Sprite* sprite = ps->sprite.get(); sprite && sprite->width > 0) {
                        float w = ps->startSize.y * std::max(ps->sizeOverLifetime.x, ps->sizeOverLifetime.y) *
                                  std::max(h, objectScale) * ppu;
                        wantAt(sprite, {w, w * float(sprite->height) / float(sprite->width)});
                        particles.insert(sprite);
                    }
                for (const GameObject* child : o->children()) {
                    std::vector<Animated> below = above;
                    for (auto& a : below) a.path += (a.path.empty() ? "" : "/") + child->name();
                    walk(child, below);
                }
            };
        std::unordered_set<const void*> walked;
        for (size_t i = 0; i < edges.size(); ++i) {
            const Node& node = edges[i].second;
            if (!kept[i] || !walked.insert(node.asset).second) continue;
            if (node.type == typeid(Template)) {
                if (const GameObject* root = static_cast<const Template*>(node.asset)->root()) {
                    std::vector<Animated> none;
                    walk(root, none);
                }
            } else if (node.type == typeid(AnimatorController)) {
                auto* c = static_cast<const AnimatorController*>(node.asset);
                for (auto& state : c->states)
                    if (state.clip)
                        for (auto& curve : state.clip->curves)
                            for (auto& k : curve.spriteKeys)
                                if (k.sprite)
                                    want(k.sprite.get(), std::min(kMaxHeadroom, c->largestScale(curve.path)));
            }
        }
        for (size_t i = 0; i < edges.size(); ++i)
            if (kept[i] && edges[i].second.type == typeid(Sprite))
                want(static_cast<const Sprite*>(edges[i].second.asset), 1);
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

    // A stretch of one line with a single face and direction, the unit in which text is measured
    // and rendered.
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

    // Direction and script are settings of the shared face and last until changed, so this has to
    // run before each part is measured or rendered; otherwise the part would be shaped with the
    // settings of the one before.
    void prepare(const Part& p) {
        bool shaped =
            TTF_SetFontDirection(p.face, p.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR) == 0;
        // The call stands left of the && so that the script is set even when setting the direction
        // failed.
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

    // --- Text ---

    const Font* fontOrDefault(const Font* font) {
        if (font) return font;
        if (!defaultFont && !defaultFontFailed) {
            try {
                defaultFont = game.assets().load<Font>(Font::kDefaultPath).shared();
            } catch (const ContentError& e) {
                // Remembered so that a broken default font is loaded and logged once, not for
                // every text drawn without a font.
                defaultFontFailed = true;
                game.log().error(e.what());
            }
        }
        return defaultFont.get();
    }

    void closeFacesIfMany() {
        if (fonts.size() < 48) return;
        // Tweened text sizes open a face per size; start over rather than keep them all.
        for (auto& [k, open] : fonts)
            if (open) TTF_CloseFont(open);
        fonts.clear();
        for (auto& [k, g] : glyphs) freeImage(g.image);
        glyphs.clear();
    }

    const TextImage* textEntry(std::string_view text, const Font* font, float pixelSize, float alignX,
                               int maxWidth = 0) {
        font = fontOrDefault(font);
        if (!font || text.empty()) return nullptr;
        int px = std::clamp(int(std::lround(pixelSize)), 1, 1024);
        std::string& key = textKey;
        key = font->path;
        key += '\x1f';
        key += std::to_string(px);
        key += '\x1f';
        key += char('0' + int(alignX * 2));
        key += '\x1f';
        key += std::to_string(maxWidth);
        key += '\x1f';
        key += text;
        auto it = texts.find(key);
        if (it == texts.end()) {
            closeFacesIfMany();
            Pixels p = fromSurface(renderText(text, *font, px, alignX, maxWidth));
            ++stats.texts;
            TextImage t;
            t.w = p.w;
            t.h = p.h;
            if (!p.px.empty()) t.image = textImage(std::move(p));
            it = texts.emplace(key, t).first;
        }
        it->second.lastUsed = frame;
        return &it->second;
    }

    // Text of digits and the signs counters use needs no shaping: it is laid out from a glyph cache,
    // so a changing number makes no new pictures.
    static bool plain(const std::u32string& text, bool rightToLeft) {
        for (char32_t c : text) {
            bool digit = (c >= U'0' && c <= U'9') || (c >= 0x6F0 && c <= 0x6F9) || (c >= 0x660 && c <= 0x669);
            bool sign = c == U'+' || c == U'-' || c == U'.' || c == U',' || c == U':' || c == U'/' ||
                        c == U'%' || c == U'x' || c == U'\u00D7' || c == U' ';
            if (!digit && (rightToLeft || !sign)) return false;
        }
        return !text.empty();
    }

    const Glyph* glyph(TTF_Font* face, char32_t c) {
        uint64_t key = uint64_t(reinterpret_cast<uintptr_t>(face)) * 0x110000u + uint64_t(c);
        auto it = glyphs.find(key);
        if (it != glyphs.end()) return &it->second;
        Glyph g;
        Part part{face, std::u32string(1, c), false};
        prepare(part);
        std::string utf8 = Utf8::encode(part.text);
        int w = 0, h = 0;
        TTF_SizeUTF8(face, utf8.c_str(), &w, &h);
        g.advance = w;
        if (c != U' ') {
            Pixels p = fromSurface(TTF_RenderUTF8_Blended(face, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
            ++stats.texts;
            g.w = p.w;
            g.h = p.h;
            if (!p.px.empty()) g.image = textImage(std::move(p));
        }
        return &glyphs.emplace(key, g).first->second;
    }

    // Queues plain text from glyphs; false when the font cannot (no face).
    bool glyphText(const std::u32string& text, const Font& font, int px, Color color, const Rect& box,
                   Vec2 frac) {
        TTF_Font* chosen[64];
        if (text.size() > 64) return false;
        std::vector<TTF_Font*>& faces = faceScratch;
        faces.clear();
        for (auto& file : font.files)
            if (TTF_Font* f = face(file, px)) faces.push_back(f);
        if (faces.empty()) return false;
        int ascent = 0, lineHeight = 0, width = 0;
        for (TTF_Font* f : faces) ascent = std::max(ascent, TTF_FontAscent(f));
        for (TTF_Font* f : faces) lineHeight = std::max(lineHeight, ascent - TTF_FontDescent(f));
        for (size_t i = 0; i < text.size(); ++i) {
            chosen[i] = faces[0];
            for (TTF_Font* f : faces)
                if (TTF_GlyphIsProvided32(f, Uint32(text[i]))) {
                    chosen[i] = f;
                    break;
                }
            width += glyph(chosen[i], text[i])->advance;
        }
        Vec2 size{float(std::max(1, width)), float(std::max(1, lineHeight))};
        Vec2 at = box.min + Vec2{box.width() * frac.x, box.height() * frac.y};
        Vec2 min = at - Vec2{size.x * frac.x, size.y * frac.y};
        min = {std::round(min.x), std::round(min.y)};  // as a text picture lands on whole pixels
        float x = min.x, topY = min.y + size.y;        // y up
        for (size_t i = 0; i < text.size(); ++i) {
            const Glyph* g = glyph(chosen[i], text[i]);
            if (g->image >= 0) {
                float gy = topY - float(ascent - TTF_FontAscent(chosen[i]));
                Quad q{{x + float(g->w) / 2, gy - float(g->h) / 2}, {float(g->w), float(g->h)}};
                queue(g->image, q, color);
            }
            x += float(g->advance);
        }
        return true;
    }
    std::vector<TTF_Font*> faceScratch;
    std::u32string mappedScratch;

    // --- Batches ---

    float outputHeight() const {
        return screen.y;
    }

    void queue(int image, const Quad& q, Color c) {
        float h = screen.y;
        float hw = q.size.x / 2, hh = q.size.y / 2;
        // Corners in y-up space around the centre, from the top left clockwise, rotated
        // counter-clockwise, then y flipped.
        float dx[4] = {-hw, hw, hw, -hw}, dy[4] = {hh, hh, -hh, -hh};
        Cmd cmd;
        cmd.image = image;
        float rad = q.rotation * 3.14159265358979f / 180.f, cs = std::cos(rad), sn = std::sin(rad);
        if (q.rotation == 0) cs = 1, sn = 0;
        float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
        for (int i = 0; i < 4; ++i) {
            float x = q.center.x + dx[i] * cs - dy[i] * sn, y = h - (q.center.y + dx[i] * sn + dy[i] * cs);
            cmd.p[i] = {x, y};
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
            maxY = std::max(maxY, y);
        }
        SDL_Rect view = clip ? *clip : SDL_Rect{0, 0, int(screen.x), int(screen.y)};
        if (maxX <= float(view.x) || minX >= float(view.x + view.w) || maxY <= float(view.y) ||
            minY >= float(view.y + view.h)) {
            ++stats.culled;
            return;
        }
        ++stats.quads;
        cmd.color = {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
        cmd.flipX = q.flipX;
        cmd.flipY = q.flipY;
        cmds.push_back(cmd);
    }

    // Submits what is queued: consecutive quads on one page with one blend mode in one call, in
    // order.
    SDL_Texture* lastTexture = nullptr;
    void flush() {
        drawLate();
        resolve();
        size_t i = 0;
        while (i < cmds.size()) {
            const Image& first = images[size_t(cmds[i].image)];
            int page = first.page;
            bool blend = !(first.opaque && cmds[i].color.a == 255);
            vertices.clear();
            indices.clear();
            size_t j = i;
            for (; j < cmds.size(); ++j) {
                const Image& im = images[size_t(cmds[j].image)];
                if (im.page != page || !(im.opaque && cmds[j].color.a == 255) != blend) break;
                if (page < 0) continue;  // freed before it was packed
                const Page& pg = pages[size_t(page)];
                float u0 = float(im.x) / float(pg.width), u1 = float(im.x + im.w) / float(pg.width);
                float v0 = float(im.y) / float(pg.height), v1 = float(im.y + im.h) / float(pg.height);
                if (cmds[j].flipX) std::swap(u0, u1);
                if (cmds[j].flipY) std::swap(v0, v1);
                SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
                int base = int(vertices.size());
                for (int k = 0; k < 4; ++k) vertices.push_back({cmds[j].p[k], cmds[j].color, uv[k]});
                for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
            }
            SDL_Texture* t = page >= 0 ? pages[size_t(page)].texture : nullptr;
            if (t) {
                SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_RenderGeometry(renderer, t, vertices.data(), int(vertices.size()), indices.data(),
                                   int(indices.size()));
                ++stats.drawCalls;
                if (t != lastTexture) ++stats.textureSwitches;
                lastTexture = t;
            }
            i = j;
        }
        cmds.clear();
    }

    void evictText() {
        if (frame % 30 != 0) return;
        for (auto it = texts.begin(); it != texts.end();)
            if (it->second.lastUsed + kEvictTextAfterFrames < frame) {
                freeImage(it->second.image);
                it = texts.erase(it);
            } else
                ++it;
    }

    void countTextures() {
        stats.textures = 0;
        stats.textureBytes = 0;
        for (const Page& p : pages)
            if (p.texture) {
                ++stats.textures;
                stats.textureBytes += size_t(p.width) * size_t(p.height) * 4;
            }
    }
};

Renderer::Renderer(Game& game) : System(game), impl_(std::make_unique<Impl>(game)) {}
Renderer::~Renderer() = default;

namespace {
// The largest texture side this renderer takes (the GPU's; a software target has none of its own
// beyond the loader's limit): a picture past it is never decoded, so its memory is never spent.
int maxTextureSide(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0) return 4096;
    const int w = info.max_texture_width, h = info.max_texture_height;
    if (w > 0 && h > 0) return std::min(w, h);
    if (w > 0 || h > 0) return std::max(w, h);
    return limits::kPictureSide;
}
}  // namespace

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
    impl_->maxTexture = maxTextureSide(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    impl_->screen = outputSize();
    game().system<Display>().setSize(s->w, s->h);
    return true;
}

void Renderer::useRenderer(SDL_Renderer* renderer) {
    startLibraries();
    impl_->release();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    impl_->renderer = renderer;
    if (renderer) {
        impl_->maxTexture = maxTextureSide(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        Vec2 s = outputSize();
        impl_->screen = s;
        game().system<Display>().setSize(int(s.x), int(s.y));
    }
}

// With a borrowed renderer, call this before its owner destroys it: the cached textures go with
// the renderer, and freeing them afterwards would be too late.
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

// Gates render() alone; measureText() still makes textures while drawing is off.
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
const std::vector<RenderPass*>& Renderer::passes() const {
    return impl_->passes;
}

namespace {

// Drawables are told apart by their registered type, not by casting every component.
void collect(GameObject* o, std::vector<Drawable>& out, const BehaviourType* const kinds[3]) {
    if (!o->activeInHierarchy()) return;
    for (auto& c : o->components()) {
        const BehaviourType* type = &c->type();
        int kind = type == kinds[0] ? 0 : type == kinds[1] ? 1 : type == kinds[2] ? 2 : -1;
        if (kind < 0 || !c->alive() || !c->enabled()) continue;
        Behaviour* b = c.get();
        int order = kind == 0   ? static_cast<SpriteRenderer*>(b)->sortingOrder
                    : kind == 1 ? static_cast<ParticleSystem*>(b)->sortingOrder
                                : static_cast<TextMesh*>(b)->sortingOrder;
        out.push_back({order, o->position().z, out.size() + 1, b, kind});
    }
    for (GameObject* child : o->children()) collect(child, out, kinds);
}

}  // namespace

void Renderer::drawFrame() {
    Impl& m = *impl_;
    if (!m.renderer) return;
    ++m.frame;
    m.stats = {};
    m.lastTexture = nullptr;
    Vec2 screen = outputSize();
    m.screen = screen;
    game().system<Display>().setSize(int(screen.x), int(screen.y));
    m.cmds.clear();
    m.trimText();
    m.prepare(*this);
    m.drawingFrame = true;
    m.clip = nullptr;
    SDL_RenderSetClipRect(m.renderer, nullptr);

    Camera* camera = Camera::main(game());
    Color bg = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    SDL_SetRenderDrawColor(m.renderer, channel(bg.r), channel(bg.g), channel(bg.b), 255);
    SDL_RenderClear(m.renderer);

    if (camera && camera->isActiveAndEnabled()) {
        static const BehaviourType* const kinds[3] = {
            &behaviourType<SpriteRenderer>(), &behaviourType<ParticleSystem>(), &behaviourType<TextMesh>()};
        std::vector<Drawable>& items = m.items;
        items.clear();
        for (GameObject* root : game().rootObjects()) collect(root, items, kinds);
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
                    else if (p.color.a > 0 && q.size.x != 0 && q.size.y != 0)
                        m.queue(m.dotImage(), q, p.color);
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
    m.flush();
    m.drawingFrame = false;
    m.clip = nullptr;
    SDL_RenderSetClipRect(m.renderer, nullptr);
    m.evictText();
    m.reuseFreed();
    m.countTextures();
    m.last = m.stats;
}

void Renderer::prepareSprite(const Sprite* sprite, Vec2 drawnPixels) {
    if (sprite) impl_->wantAt(sprite, {std::fabs(drawnPixels.x), std::fabs(drawnPixels.y)});
}

void Renderer::prepare(const Template& t) {
    if (impl_->renderer) impl_->hints.emplace_back(game().activeSceneName(), t.path());
}

void Renderer::drawSprite(const Sprite* sprite, const Quad& quad, Color color) {
    Impl& m = *impl_;
    if (!m.renderer || color.a <= 0 || quad.size.x == 0 || quad.size.y == 0) return;
    int image = sprite ? m.spriteImageOrLater(*sprite, quad.size) : m.whiteImage();
    if (image != -1) m.queue(image, quad, color);
}

void Renderer::fillRect(const Rect& r, Color color) {
    drawSprite(nullptr, Quad{r.center(), r.size()}, color);
}

void Renderer::drawText(std::string_view text, const Font* font, float pixelSize, Color color,
                        const Rect& box, TextAnchor anchor, bool wrap) {
    Impl& m = *impl_;
    if (!m.renderer || color.a <= 0 || pixelSize < 1 || text.empty()) return;
    Vec2 frac = anchorFraction(anchor);
    const Font* f = m.fontOrDefault(font);
    if (!f) return;
    if (text.size() <= 64) {
        m.mappedScratch = f->map(Utf8::decode(text));
        if (Impl::plain(m.mappedScratch, f->rightToLeft) &&
            m.glyphText(m.mappedScratch, *f, std::clamp(int(std::lround(pixelSize)), 1, 1024), color, box,
                        frac))
            return;
    }
    const TextImage* t = m.textEntry(text, f, pixelSize, frac.x, wrap ? std::max(1, int(box.width())) : 0);
    if (!t || t->image < 0) return;
    Vec2 size{float(t->w), float(t->h)};
    Vec2 at = box.min + Vec2{box.width() * frac.x, box.height() * frac.y};
    Vec2 min = at - Vec2{size.x * frac.x, size.y * frac.y};
    m.queue(t->image, Quad{min + size * 0.5f, size}, color);
}

Vec2 Renderer::measureText(std::string_view text, const Font* font, float pixelSize, int wrapWidth) {
    const TextImage* t = impl_->renderer ? impl_->textEntry(text, font, pixelSize, 0, wrapWidth) : nullptr;
    return t ? Vec2{float(t->w), float(t->h)} : Vec2{};
}

void Renderer::setClip(const Rect* r) {
    Impl& m = *impl_;
    if (!m.renderer) return;
    m.flush();
    if (!r) {
        m.clip = nullptr;
        SDL_RenderSetClipRect(m.renderer, nullptr);
        return;
    }
    float h = m.outputHeight();
    m.clipRect = {int(std::floor(r->min.x)), int(std::floor(h - r->max.y)), int(std::ceil(r->width())),
                  int(std::ceil(r->height()))};
    m.clip = &m.clipRect;
    SDL_RenderSetClipRect(m.renderer, &m.clipRect);
}

SDL_Surface* Renderer::readPixels() const {
    Impl& m = *impl_;
    if (!m.renderer) return nullptr;
    m.flush();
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
    size_t n = 0;
    for (auto& p : impl_->pages) n += p.texture != nullptr;
    return n;
}
int Renderer::drawCount() const {
    return impl_->last.quads;
}
const Renderer::FrameStats& Renderer::frameStats() const {
    return impl_->last;
}

}  // namespace eng
