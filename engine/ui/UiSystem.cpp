#include "engine/ui/UiSystem.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/FrameSignature.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"

namespace eng {

namespace {

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Rect intersect(const Rect& a, const Rect& b) {
    Rect r{{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
           {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
    if (r.max.x < r.min.x) r.max.x = r.min.x;
    if (r.max.y < r.min.y) r.max.y = r.min.y;
    return r;
}

Rect bounds(const Affine2& m, const Rect& r) {
    Rect b = Rect::around(m.apply(r.min));
    b.grow(m.apply({r.max.x, r.min.y}));
    b.grow(m.apply(r.max));
    b.grow(m.apply({r.min.x, r.max.y}));
    return b;
}

// The outermost canvas at or above an object lays it out; nested canvases are plain nodes.
const Canvas* rootCanvasOf(const GameObject* o) {
    const Canvas* found = nullptr;
    for (; o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) found = c;
    return found;
}

}  // namespace

struct UiSystem::Visit {
    const GameObject* object;
    const Node& node;
    Affine2 toScreen;
    Color tint;
    const Rect* clip;  // screen rect or null
};

UiSystem::UiSystem(Game& game) : System(game) {
    // Pointers come from this frame's input, so the input system must run first.
    game.system<Input>();
    overVideo_.ui = this;
    game.system<Renderer>().addPass(this);
    game.system<Renderer>().addPass(&overVideo_);
    game.system<Physics2D>().setPoseResolver([this](const GameObject& o) { return worldMatrixOf(o); });
    // Only objects under a canvas are laid out here (the chain's own rule, kept by tree version).
    game.system<Physics2D>().setInterfaceTest(
        [this](const GameObject& o) { return chainOf(o)->canvas != nullptr; });
    game.system<Physics2D>().setPlacementScope([this](bool begins) {
        placing_ = begins;
        placingCameraKnown_ = false;
    });
    game.system<Physics2D>().setDrawOrderResolver([this](const GameObject& o) { return drawOrderOf(o); });
}

UiSystem::~UiSystem() = default;

Display& UiSystem::display() const {
    // Made where it was first asked for, as before it was kept here: systems run in creation order.
    if (!display_) display_ = &game().system<Display>();
    return *display_;
}

float UiSystem::scale() const {
    return display().size().y / float(Display::kReferenceHeight);
}

const Canvas* UiSystem::canvasOf(const GameObject& object) const {
    return rootCanvasOf(&object);
}

UiSystem::Chain* UiSystem::chainOf(const GameObject& object) const {
    const uint64_t version = game().treeVersion();
    // A slot per object by its address (a later object in the same slot takes it over).
    constexpr size_t kSlots = 512;
    if (chains_.empty()) chains_.resize(kSlots);
    Chain& slot = chains_[(reinterpret_cast<uintptr_t>(&object) / alignof(GameObject)) % kSlots];
    if (slot.object == &object && slot.version == version) return &slot;
    // Remembered only for live objects: a destroyed one changes the version before its memory
    // can come back as another object.
    Chain* c = object.alive() ? &slot : &chainScratch_;  // the scratch one lasts until the next call
    c->object = &object;
    c->version = version;
    c->canvas = nullptr;
    c->below.clear();
    c->nodeKnown = false;
    c->worldKnown = false;
    // First the outermost canvas, so world objects (most of those asked, from physics) list nothing.
    const GameObject* top = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (const Canvas* canvas = o->getComponent<Canvas>()) {
            top = o;
            c->canvas = canvas;
        }
    if (!top) return c;
    // The canvas itself and what is above it lay nothing out.
    for (const GameObject* o = &object; o != top; o = o->parent())
        c->below.push_back({o, o->getComponent<RectTransform>()});
    std::reverse(c->below.begin(), c->below.end());
    return c;
}

std::optional<UiSystem::Node> UiSystem::nodeOf(const GameObject& object) const {
    Chain& chain = *chainOf(object);
    if (!chain.canvas) return std::nullopt;
    return nodeIn(chain, object);
}

const UiSystem::Node& UiSystem::nodeIn(Chain& chain, const GameObject& object) const {
    // The rects and matrices down from the outermost canvas: the same products a parent-first
    // recursion makes.
    Vec2 screen = display().size();
    float s = chain.canvas->scaleFor(screen);
    // Compared by bits: a signed zero or a NaN never passes for another value.
    const uint32_t stamp = object.worldStamp();
    auto sameLayout = [&] {
        const float* at = chain.layout.data();
        for (auto [o, rt] : chain.below)
            if (rt) {
                const Vec2 f[4] = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta};
                if (std::memcmp(f, at, sizeof f) != 0) return false;
                at += 8;
            }
        return true;
    };
    if (chain.nodeKnown && chain.stamp == stamp && std::memcmp(&chain.screen, &screen, sizeof screen) == 0 &&
        std::memcmp(&chain.scale, &s, sizeof s) == 0 && sameLayout())
        return chain.node;
    Node n{Rect{{0, 0}, {screen.x / s, screen.y / s}}, Affine2{}, chain.canvas};
    chain.layout.clear();
    for (auto [o, rt] : chain.below) {
        if (rt)
            for (Vec2 v : {rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta}) {
                chain.layout.push_back(v.x);
                chain.layout.push_back(v.y);
            }
        Vec2 at = o->localPosition().xy();
        if (rt) {
            Rect up = n.rect;
            n.rect = RectTransform::localRect(rt->sizeIn(up), rt->pivot);
            at += rt->anchorPointIn(up);
        }  // a plain grouping object covers its parent
        n.toCanvas = n.toCanvas * Affine2::trs(at, o->localRotation(), o->localScale());
    }
    chain.nodeKnown = true;
    ++chain.nodeCount;
    chain.stamp = stamp;
    chain.screen = screen;
    chain.scale = s;
    chain.node = n;
    return chain.node;
}

Rect UiSystem::localRectOf(const GameObject& object) const {
    auto n = nodeOf(object);
    return n ? n->rect : Rect{};
}

std::optional<Affine2> UiSystem::screenMatrixOf(const GameObject& object) const {
    auto n = nodeOf(object);
    if (!n) return std::nullopt;
    float s = n->canvas->scaleFor(display().size());
    return Affine2{s, 0, 0, s, 0, 0} * n->toCanvas;
}

Rect UiSystem::screenRectOf(const GameObject& object) const {
    auto n = nodeOf(object);
    if (!n) return {};
    float s = n->canvas->scaleFor(display().size());
    return bounds(Affine2{s, 0, 0, s, 0, 0} * n->toCanvas, n->rect);
}

std::optional<std::vector<int>> UiSystem::drawOrderOf(const GameObject& object) const {
    const Canvas* canvas = rootCanvasOf(&object);
    if (!canvas) return std::nullopt;
    // Canvases draw by sorting order, then in tree order; inside one, a parent draws before its
    // children and a child before its later siblings: a path of child indices orders exactly so.
    // (Top-level objects stand in creation order, so a root's id orders it among the roots.)
    std::vector<int> path;
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (!o->parent()) {
            path.push_back(int(std::min<uint64_t>(o->id(), uint64_t(INT32_MAX))));
            break;
        }
        const auto& siblings = o->parent()->children();
        auto at = std::find(siblings.begin(), siblings.end(), o);
        path.push_back(int(at - siblings.begin()));
    }
    path.push_back(canvas->sortingOrder);
    std::reverse(path.begin(), path.end());
    return path;
}

std::optional<Affine2> UiSystem::worldMatrixOf(const GameObject& object) const {
    Chain& chain = *chainOf(object);
    if (!chain.canvas) return std::nullopt;
    const Node* n = &nodeIn(chain, object);
    // The main camera cannot change while physics places its colliders: looked up once a placement.
    Camera* camera = placingCameraKnown_ ? placingCamera_ : Camera::main(game());
    if (placing_ && !placingCameraKnown_) placingCamera_ = camera, placingCameraKnown_ = true;
    if (!camera) return std::nullopt;
    Vec2 screen = display().size();
    const float ortho = camera->orthographicSize;
    Vec2 eye = camera->gameObject().position().xy();
    // The same node seen by the same camera from the same place: the same matrix (by bits).
    if (chain.worldKnown && chain.worldFrom == chain.nodeCount && chain.camera == camera &&
        std::memcmp(&chain.ortho, &ortho, sizeof ortho) == 0 &&
        std::memcmp(&chain.eye, &eye, sizeof eye) == 0 &&
        std::memcmp(&chain.worldScreen, &screen, sizeof screen) == 0)
        return chain.world;
    float s = n->canvas->scaleFor(screen);
    Affine2 screenM = Affine2{s, 0, 0, s, 0, 0} * n->toCanvas;
    float ppu = screen.y / (2 * ortho);
    Affine2 worldFromScreen{1 / ppu, 0, 0, 1 / ppu, eye.x - screen.x / 2 / ppu, eye.y - screen.y / 2 / ppu};
    Affine2 world = worldFromScreen * screenM;
    if (chain.nodeKnown) {
        chain.worldKnown = true;
        chain.worldFrom = chain.nodeCount;
        chain.camera = camera;
        chain.ortho = ortho;
        chain.eye = eye;
        chain.worldScreen = screen;
        chain.world = world;
    }
    return world;
}

void UiSystem::findCanvases(GameObject* o, std::vector<std::pair<const Canvas*, GameObject*>>& out) const {
    if (!o->activeInHierarchy()) return;
    if (auto* c = o->getComponent<Canvas>(); c && c->isActiveAndEnabled()) {
        out.push_back({c, o});
        return;  // canvases inside are laid out as part of this one
    }
    for (GameObject* child : o->children()) findCanvases(child, out);
}

template <class F>
void UiSystem::walk(const GameObject* o, const Node& node, Color tint, const Rect* clip, Vec2 screen,
                    F& visit) const {
    if (auto* sel = o->getComponent<Selectable>(); sel && sel->isActiveAndEnabled())
        tint = times(tint, sel->tint());
    float s = node.canvas->scaleFor(screen);
    Affine2 toScreen = Affine2{s, 0, 0, s, 0, 0} * node.toCanvas;
    visit(Visit{o, node, toScreen, tint, clip});
    Rect masked;
    if (auto* mask = o->getComponent<RectMask>(); mask && mask->isActiveAndEnabled()) {
        masked = bounds(toScreen, node.rect);
        if (clip) masked = intersect(masked, *clip);
        clip = &masked;
    }
    for (const GameObject* child : o->children()) {
        if (!child->activeSelf()) continue;
        Node n;
        n.canvas = node.canvas;
        Vec2 at = child->localPosition().xy();
        if (auto* rt = child->getComponent<RectTransform>()) {
            n.rect = RectTransform::localRect(rt->sizeIn(node.rect), rt->pivot);
            at += rt->anchorPointIn(node.rect);
        } else {
            n.rect = node.rect;
        }
        n.toCanvas = node.toCanvas * Affine2::trs(at, child->localRotation(), child->localScale());
        walk(child, n, tint, clip, screen, visit);
    }
}

template <class F>
void UiSystem::traverse(F&& visit, std::optional<bool> overVideo) const {
    // The list's storage is kept between calls; a traversal inside a visit gets a fresh one.
    std::vector<std::pair<const Canvas*, GameObject*>> canvases;
    canvases.swap(canvasScratch_);
    canvases.clear();
    for (GameObject* root : game().rootObjects()) findCanvases(root, canvases);
    // By sorting order, keeping tree order among equals (an insertion sort: stable, and the list is
    // a handful long, where std::stable_sort would take a buffer from the heap).
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t j = i; j > 0 && canvases[j].first->sortingOrder < canvases[j - 1].first->sortingOrder;
             --j)
            std::swap(canvases[j], canvases[j - 1]);

    Vec2 screen = display().size();
    for (auto& [canvas, object] : canvases) {
        if (overVideo && canvas->overVideo != *overVideo) continue;
        float s = canvas->scaleFor(screen);
        walk(object, Node{Rect{{0, 0}, {screen.x / s, screen.y / s}}, Affine2{}, canvas}, Color{}, nullptr,
             screen, visit);
    }
    if (canvasScratch_.capacity() < canvases.capacity()) canvasScratch_.swap(canvases);
}

void UiSystem::draw(Renderer& r) {
    drawCanvases(r, false);
    if (focusShown()) {
        // The focus ring: the accent yellow around the widget, with the outline's dark edge outside.
        Rect w = screenRectOf(focused()->gameObject());
        float t = std::max(3.f, 6 * scale());
        auto ring = [&](Rect b, float th, Color c) {
            r.fillRect({{b.min.x - th, b.min.y - th}, {b.max.x + th, b.min.y}}, c);
            r.fillRect({{b.min.x - th, b.max.y}, {b.max.x + th, b.max.y + th}}, c);
            r.fillRect({{b.min.x - th, b.min.y}, {b.min.x, b.max.y}}, c);
            r.fillRect({{b.max.x, b.min.y}, {b.max.x + th, b.max.y}}, c);
        };
        Rect outer{{w.min.x - t, w.min.y - t}, {w.max.x + t, w.max.y + t}};
        ring(outer, t / 2, Color{0x1d / 255.f, 0x1b / 255.f, 0x24 / 255.f, 1});
        ring(w, t, Color{0xf2 / 255.f, 0xd0 / 255.f, 0x4b / 255.f, 1});
    }
}

void UiSystem::drawCanvases(Renderer& r, bool overVideo) {
    std::optional<Rect> currentClip;
    auto drawOne = [&](const Visit& v) {
        for (auto& c : v.object->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->alive() || !g->enabled()) continue;
            std::optional<Rect> wanted = v.clip ? std::optional<Rect>(*v.clip) : std::nullopt;
            if (wanted != currentClip) r.setClip(v.clip);
            currentClip = wanted;
            Color color = times(g->color, v.tint);
            Vec2 sc = v.toScreen.scale();
            if (auto* img = dynamic_cast<Image*>(g)) {
                Rect rect = v.node.rect;
                const Sprite* sprite = img->sprite.get();
                if (img->preserveAspect && sprite && sprite->width > 0 && sprite->height > 0) {
                    float aspect = float(sprite->width) / float(sprite->height);
                    Vec2 size = rect.size(), c = rect.center();
                    if (size.x / size.y > aspect)
                        size.x = size.y * aspect;
                    else
                        size.y = size.x / aspect;
                    rect = {c - size * 0.5f, c + size * 0.5f};
                }
                Renderer::Quad q;
                q.center = v.toScreen.apply(rect.center());
                q.size = {std::fabs(rect.width() * sc.x), std::fabs(rect.height() * sc.y)};
                q.rotation = v.toScreen.rotationDegrees();
                q.flipY = sc.y < 0;
                r.drawSprite(sprite, q, color);
            } else if (auto* text = dynamic_cast<Text*>(g)) {
                r.drawText(text->text, text->font.get(), text->fontSize * std::fabs(sc.y), color,
                           bounds(v.toScreen, v.node.rect), text->alignment, text->wrap);
            }
        }
    };
    traverse(drawOne, overVideo);
    r.setClip(nullptr);
}

// Every image of every canvas, shown or hidden (a panel that opens later), at its laid-out size
// and the largest scale its animators give it.
void UiSystem::prepare(Renderer& r) {
    Vec2 screen = game().system<Display>().size();
    auto visit = [&](auto& self, const GameObject* o, Rect rect, float scale) -> void {
        if (auto* a = o->getComponent<Animator>(); a && a->controller) scale *= a->controller->largestScale();
        for (auto* img : o->getComponents<Image>())
            if (img->sprite) r.prepareSprite(img->sprite.get(), rect.size() * scale);
        for (const GameObject* child : o->children()) {
            Rect childRect = rect;
            if (auto* rt = child->getComponent<RectTransform>())
                childRect = RectTransform::localRect(rt->sizeIn(rect), rt->pivot);
            Vec2 s = child->localScale();
            self(self, child, childRect, scale * std::max(std::fabs(s.x), std::fabs(s.y)));
        }
    };
    auto find = [&](auto& self, const GameObject* o) -> void {
        if (auto* c = o->getComponent<Canvas>()) {
            float s = c->scaleFor(screen);
            visit(visit, o, Rect{{0, 0}, {screen.x / s, screen.y / s}}, s);
            return;
        }
        for (const GameObject* child : o->children()) self(self, child);
    };
    for (GameObject* root : game().rootObjects()) find(find, root);
}

bool UiSystem::sign(FrameSignature& s) const {
    signCanvases(s, false);
    s << focusShown();
    if (focusShown()) s << screenRectOf(focused()->gameObject()) << scale();
    return true;
}

void UiSystem::signCanvases(FrameSignature& s, bool overVideo) const {
    traverse(
        [&](const Visit& v) {
            for (auto& c : v.object->components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (!g || !g->alive() || !g->enabled()) continue;
                s << static_cast<const void*>(g) << v.toScreen << v.node.rect << v.tint << g->color
                  << bool(v.clip);
                if (v.clip) s << *v.clip;
                if (auto* img = dynamic_cast<Image*>(g)) {
                    s << 'i' << img->preserveAspect << static_cast<const void*>(img->sprite.get());
                    if (const Sprite* sprite = img->sprite.get()) s << sprite->width << sprite->height;
                } else if (auto* text = dynamic_cast<Text*>(g)) {
                    s << 't' << std::string_view(text->text) << static_cast<const void*>(text->font.get())
                      << text->fontSize << text->alignment << text->wrap;
                }
            }
        },
        overVideo);
}

Graphic* UiSystem::raycast(Vec2 p) const {
    Graphic* hit = nullptr;
    traverse([&](const Visit& v) {
        if (v.clip && !v.clip->contains(p)) return;
        for (auto& c : v.object->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->alive() || !g->enabled() || !g->raycastTarget) continue;
            // Later in drawing order is on top, so the last hit wins.
            if (v.node.rect.contains(v.toScreen.inverse().apply(p))) hit = g;
        }
    });
    return hit;
}

namespace {

template <class T>
T* nearestAbove(GameObject* o) {
    for (; o; o = o->parent()) {
        if (auto* t = o->getComponent<T>(); t && t->isActiveAndEnabled()) return t;
        if (o->getComponent<Canvas>() && !rootCanvasOf(o->parent())) break;
    }
    return nullptr;
}

// The innermost scroll view whose content holds an object, or null.
ScrollView* scrollerOf(GameObject* o) {
    for (GameObject* up = o->parent(); up; up = up->parent()) {
        if (auto* sv = up->getComponent<ScrollView>(); sv && sv->isActiveAndEnabled() && sv->content)
            for (GameObject* in = o; in != up; in = in->parent())
                if (in == &sv->content->gameObject()) return sv;
        if (up->getComponent<Canvas>() && !rootCanvasOf(up->parent())) break;
    }
    return nullptr;
}

// The widget's own objects that catch pointers: it and its children up to another widget, each
// with a graphic that is a raycast target.
std::vector<const GameObject*> pointerTargets(const Selectable& s) {
    std::vector<const GameObject*> out;
    std::function<void(const GameObject*)> walk = [&](const GameObject* o) {
        for (auto& c : o->components())
            if (auto* g = dynamic_cast<Graphic*>(c.get());
                g && g->alive() && g->enabled() && g->raycastTarget) {
                out.push_back(o);
                break;
            }
        for (const GameObject* child : o->children())
            if (child->activeSelf() && !child->getComponent<Selectable>()) walk(child);
    };
    walk(&s.gameObject());
    return out;
}

}  // namespace

bool UiSystem::reachable(const Selectable& s) const {
    if (!s.isInteractable() || !canvasOf(s.gameObject())) return false;
    Rect r = screenRectOf(s.gameObject());
    if (r.width() <= 0 || r.height() <= 0) return false;
    GameObject& object = const_cast<GameObject&>(s.gameObject());
    if (ScrollView* sv = scrollerOf(&object)) {
        // Scrolled out of view: the focus may still go there (the view scrolls to it) while
        // nothing covers the view.
        Rect view = screenRectOf(sv->viewObject());
        if (!view.contains(r.center())) {
            Graphic* hit = raycast(view.center());
            return hit && nearestAbove<ScrollView>(&hit->gameObject()) == sv && !pointerTargets(s).empty();
        }
    }
    auto pressedAt = [&](Vec2 p) {
        Graphic* hit = raycast(p);
        return hit && nearestAbove<Selectable>(&hit->gameObject()) == &s;
    };
    if (pressedAt(r.center())) return true;
    // A widget whose graphics leave its middle bare (a switch: its label, then its box) is
    // pressed on them.
    for (const GameObject* o : pointerTargets(s))
        if (o != &s.gameObject() && pressedAt(screenRectOf(*o).center())) return true;
    return false;
}

std::vector<Selectable*> UiSystem::focusOrder() const {
    std::vector<Selectable*> all;
    traverse([&](const Visit& v) {
        if (auto* sel = v.object->getComponent<Selectable>(); sel && reachable(*sel)) all.push_back(sel);
    });
    bool rtl = rightToLeft_ && rightToLeft_();
    // One row: centres within half the lower widget's height (bottom-left origin: higher is first).
    auto first = [rtl](const Rect& a, const Rect& b) {
        float tolerance = std::min(a.height(), b.height()) / 2;
        float ay = a.center().y, by = b.center().y;
        if (std::fabs(ay - by) > tolerance) return ay > by;
        return rtl ? a.center().x > b.center().x : a.center().x < b.center().x;
    };
    // A scroll view's widgets stand together where the view is, wherever they are scrolled to,
    // so Tab goes through the whole list before it leaves it.
    struct Placed {
        Rect own, group;
        const ScrollView* view;
        Selectable* sel;
    };
    std::vector<Placed> placed;
    for (Selectable* sel : all) {
        Rect own = screenRectOf(sel->gameObject());
        ScrollView* sv = scrollerOf(&sel->gameObject());
        placed.push_back({own, sv ? screenRectOf(sv->viewObject()) : own, sv, sel});
    }
    std::stable_sort(placed.begin(), placed.end(), [&](const Placed& a, const Placed& b) {
        if (a.view == b.view) return first(a.own, b.own);
        return first(a.group, b.group);
    });
    std::vector<Selectable*> out;
    for (const Placed& p : placed) out.push_back(p.sel);
    return out;
}

Selectable* UiSystem::focused() const {
    Selectable* s = focused_.get();
    return s && reachable(*s) ? s : nullptr;
}

void UiSystem::setFocus(Selectable* s) {
    moveFocus(s);
}

void UiSystem::moveFocus(Selectable* s) {
    focused_ = s;
    if (!s) return;
    if (ScrollView* sv = scrollerOf(&s->gameObject())) sv->reveal(s->gameObject());
}

void UiSystem::holdNavigation() {
    held_ = true;
    heldThrough_ = game().time().frameCount + 1;
}

bool UiSystem::navigation() const {
    return !held_ || game().time().frameCount > heldThrough_;
}

bool UiSystem::focusShown() const {
    return navigation() && game().system<Input>().lastDevice() != Input::Device::Touch && focused();
}

void UiSystem::navigate() {
    Input& input = game().system<Input>();
    using P = PadButton;
    // A key or its pad button that went down this frame; the one that did is taken from the game.
    struct Press {
        bool on = false, byPad = false;
        Key key = Key::Tab;
        P pad = P::A;
    };
    auto pressed = [&](Key k, P b) {
        if (input.interfaceKeyDown(k)) return Press{true, false, k, b};
        if (input.interfacePadDown(b)) return Press{true, true, k, b};
        return Press{};
    };
    auto take = [&](const Press& p) { p.byPad ? input.consumePad(p.pad) : input.consumeKey(p.key); };
    Vec2 dir{};
    Press move;
    if ((move = pressed(Key::LeftArrow, P::DpadLeft)).on)
        dir = {-1, 0};
    else if ((move = pressed(Key::RightArrow, P::DpadRight)).on)
        dir = {1, 0};
    else if ((move = pressed(Key::UpArrow, P::DpadUp)).on)
        dir = {0, 1};
    else if ((move = pressed(Key::DownArrow, P::DpadDown)).on)
        dir = {0, -1};
    bool tab = input.interfaceKeyDown(Key::Tab);
    if (tab && !move.on) move = Press{true, false, Key::Tab};
    Press press = pressed(Key::Return, P::A);
    Press back = pressed(Key::Escape, P::B);
    if (back.on) {
        // Back works with or without a focus: it is the screen's, not a widget's.
        for (Selectable* s : focusOrder())
            if (s->isBack) {
                take(back);
                if (s != focused_.get() && !focused()) noteCovered();
                focused_ = s;
                s->onPointerClick();
                return;
            }
    }
    if (!move.on && !press.on) return;
    take(press.on ? press : move);
    Selectable* current = focused();
    if (!current || ringHidden_) {
        // The first key after touches shows where the focus is before it moves or presses anything.
        if (!current) {
            noteCovered();
            auto order = focusOrder();
            auto chosen =
                std::find_if(order.begin(), order.end(), [](Selectable* s) { return s->isDefault; });
            if (chosen != order.end())
                moveFocus(*chosen);
            else if (!order.empty())
                moveFocus(order.front());
        } else {
            moveFocus(current);  // scrolled away by a finger meanwhile: bring it back
        }
        return;
    }
    if (press.on) {
        current->onPointerClick();
        return;
    }
    auto order = focusOrder();
    if (tab) {
        auto it = std::find(order.begin(), order.end(), current);
        moveFocus((it == order.end() || it + 1 == order.end()) ? order.front() : *(it + 1));
        return;
    }
    // The nearest widget that way, what lies across the way counting double. Along a scroll
    // view's axis its own widgets come first: the list goes on past what shows (and past what
    // stands beside the view) before the focus leaves it.
    Vec2 from = screenRectOf(current->gameObject()).center();
    ScrollView* list = scrollerOf(&current->gameObject());
    bool alongList = list && (dir.x != 0 ? list->horizontal : list->vertical);
    Selectable* best = nullptr;
    float bestScore = 0;
    bool bestInList = false;
    for (Selectable* s : order) {
        if (s == current) continue;
        bool inList = alongList && scrollerOf(&s->gameObject()) == list;
        if (bestInList && !inList) continue;
        Vec2 d = screenRectOf(s->gameObject()).center() - from;
        float along = d.x * dir.x + d.y * dir.y;
        float across = std::fabs(d.x * dir.y - d.y * dir.x);
        if (along <= 1) continue;
        float score = along + 2 * across;
        if (!best || (inList && !bestInList) || score < bestScore)
            best = s, bestScore = score, bestInList = inList;
    }
    if (best) moveFocus(best);
}

// A panel opened over the focused widget: its own widgets take the focus until it closes.
void UiSystem::noteCovered() {
    Selectable* covered = focused_.get();
    if (!covered || !covered->isInteractable()) return;
    std::erase_if(openers_, [covered](const Ref<Selectable>& r) { return !r.get() || r.get() == covered; });
    openers_.push_back(covered);
    if (openers_.size() > 8) openers_.erase(openers_.begin());  // panels over panels, not without end
}

void UiSystem::keepFocus() {
    Selectable* s = focused_.get();
    if (s && s->isInteractable()) {
        // Still there; a panel over it keeps the focus for itself until it closes.
        if (reachable(*s)) focusPlace_ = screenRectOf(s->gameObject()).center();
        return;
    }
    // Gone from under the ring (a bought weapon's Buy, a car arrow at the end of the row, a
    // closed panel's button): the widget that opened the panel, or the nearest one left, takes
    // the focus, so the player goes on from where they were.
    while (!openers_.empty()) {
        Selectable* back = openers_.back().get();
        openers_.pop_back();
        if (back && reachable(*back)) return moveFocus(back);
    }
    if (!s) {
        // Destroyed with its screen: the next key starts the new one afresh.
        focusPlace_.reset();
        return;
    }
    Selectable* nearest = nullptr;
    float best = 0;
    if (focusPlace_)
        for (Selectable* o : focusOrder()) {
            float d = Vec2::distance(screenRectOf(o->gameObject()).center(), *focusPlace_);
            if (!nearest || d < best) nearest = o, best = d;
        }
    if (nearest)
        moveFocus(nearest);
    else
        focusPlace_.reset();  // nothing left to go to: the next key starts the screen afresh
}

bool UiSystem::takesTouch(const Selectable& s) const {
    return s.isInteractable() && s.takesPointer && !s.ignoresPresses(game().time().unscaledTime);
}

bool UiSystem::movedSince(const Selectable& s, const Rect& before) const {
    // A list that jumped or a page dragged along moved it: the player did not tap what is there
    // now. A jitter, or a page settling as it pops in, is not a move.
    const Rect now = screenRectOf(s.gameObject());
    const float tolerance = std::max(kDragThreshold * scale(), std::min(before.width(), before.height()) / 4);
    return Vec2::distance(now.center(), before.center()) > tolerance;
}

void UiSystem::touchClick(Selectable& s, const Rect& rectWhenDown) {
    Click done{&s, rectWhenDown, 0};
    Click* outer = std::exchange(click_, &done);
    s.onPointerClick();
    click_ = outer;
    if (done.hold <= 0) return;
    const double until = game().time().unscaledTime + done.hold;
    auto hold = [until](Selectable& w) { w.ignorePressesUntil = std::max(w.ignorePressesUntil, until); };
    if (Selectable* w = done.widget.get()) hold(*w);
    // What the click moved or showed where the finger was: the next tap there would press it unseen.
    const Rect& at = done.rect;
    traverse([&](const Visit& v) {
        auto* w = v.object->getComponent<Selectable>();
        if (!w || !w->isActiveAndEnabled()) return;
        Rect r = bounds(v.toScreen, v.node.rect);
        if (r.min.x < at.max.x && at.min.x < r.max.x && r.min.y < at.max.y && at.min.y < r.max.y) hold(*w);
    });
}

void UiSystem::holdAfterClick(float seconds) {
    if (click_) click_->hold = std::max(click_->hold, seconds);
}

void UiSystem::release(Pointer& p) {
    if (Selectable* s = p.pressed.get()) s->presses_ = std::max(0, s->presses_ - 1);
    p.pressed = nullptr;
}

void UiSystem::beginFrame() {
    Input& input = game().system<Input>();
    if (navigation()) {
        navigate();
        keepFocus();
    }
    ringHidden_ = input.lastDevice() == Input::Device::Touch;
    float s = scale();
    // Pointers whose finger is gone (a lost release, a scene change) let go of their widget.
    std::erase_if(pointers_, [&](Pointer& p) {
        bool present = std::any_of(input.pointerTouches().begin(), input.pointerTouches().end(),
                                   [&](const Touch& t) { return t.fingerId == p.id; });
        if (!present) release(p);
        return !present;
    });
    for (const Touch& t : input.pointerTouches()) {
        auto it = std::find_if(pointers_.begin(), pointers_.end(),
                               [&](const Pointer& p) { return p.id == t.fingerId; });
        if (t.phase == TouchPhase::Began) {
            if (it != pointers_.end()) {
                release(*it);
                pointers_.erase(it);
            }
            Pointer p{t.fingerId, t.position, nullptr, nullptr, false, {}, {}};
            if (Graphic* hit = raycast(t.position)) {
                Selectable* sel = nearestAbove<Selectable>(&hit->gameObject());
                if (sel && takesTouch(*sel)) {
                    p.pressed = sel;
                    p.pressedRect = screenRectOf(sel->gameObject());
                    ++sel->presses_;
                }
                p.scroll = nearestAbove<ScrollView>(&hit->gameObject());
                if (ScrollView* sv = p.scroll.get()) sv->stopMovement();
            }
            pointers_.push_back(p);
            continue;
        }
        if (it == pointers_.end()) continue;
        Pointer& p = *it;
        if (ScrollView* sv = p.scroll.get()) {
            if (!p.dragging && Vec2::distance(t.position, p.start) > kDragThreshold * s) {
                p.dragging = true;
                release(p);  // a drag is not a click
            }
            if (p.dragging && t.deltaPosition != Vec2{}) {
                Vec2 d = t.deltaPosition / s;
                sv->dragBy(d);
                float dt = game().time().unscaledDeltaTime;
                if (dt > 0) p.velocity = d / dt;
            }
        }
        if (t.phase == TouchPhase::Ended) {
            if (p.dragging) {
                if (ScrollView* sv = p.scroll.get()) sv->endDrag(p.velocity);
            } else if (Selectable* sel = p.pressed.get()) {
                Graphic* hit = raycast(t.position);
                Selectable* under = hit ? nearestAbove<Selectable>(&hit->gameObject()) : nullptr;
                release(p);
                if (under == sel && takesTouch(*sel) && !movedSince(*sel, p.pressedRect))
                    touchClick(*sel, p.pressedRect);
            }
            release(p);
            pointers_.erase(std::find_if(pointers_.begin(), pointers_.end(),
                                         [&](const Pointer& q) { return q.id == t.fingerId; }));
        }
    }
}

}  // namespace eng
