#include "engine/ui/ScrollView.hpp"

#include <cmath>
#include <optional>

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/PortableMath.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace eng {

ENG_REGISTER_BEHAVIOUR(ScrollView);

struct ScrollView::Geometry {
    Rect view;        // the viewport's rect in its own space
    Vec2 size;        // the content's size
    Vec2 anchor;      // the point the content's position counts from
    Vec2 contentMin;  // where the content's rect starts now
    Vec2 slack;       // how far the content can move: its size beyond the view's, >= 0
};

void ScrollView::fields(Fields& f) {
    f.field("content", content)
        .field("viewport", viewport)
        .field("horizontal", horizontal)
        .field("vertical", vertical)
        .field("inertia", inertia)
        .field("decelerationRate", decelerationRate)
        .field("startPosition", startPosition)
        .op("scrollToStart", &ScrollView::scrollToStart)
        .op("scrollToEnd", &ScrollView::scrollToEnd);
}

GameObject& ScrollView::viewObject() const {
    return viewport ? *viewport.get() : const_cast<GameObject&>(gameObject());
}

bool ScrollView::geometry(Geometry& g) const {
    RectTransform* c = content.get();
    if (!c || !inWorld()) return false;
    g.view = game().system<UiSystem>().localRectOf(viewObject());
    g.size = c->sizeIn(g.view);
    g.anchor = c->anchorPointIn(g.view);
    Vec2 at = c->gameObject().localPosition().xy();
    g.contentMin = {g.anchor.x + at.x - c->pivot.x * g.size.x, g.anchor.y + at.y - c->pivot.y * g.size.y};
    g.slack = {std::max(0.f, g.size.x - g.view.width()), std::max(0.f, g.size.y - g.view.height())};
    return true;
}

void ScrollView::place(Vec2 contentMin, const Geometry& g) {
    RectTransform* c = content.get();
    // Keep the content within its ends: the view never shows past them.
    contentMin.x = std::clamp(contentMin.x, g.view.min.x - g.slack.x, g.view.min.x);
    contentMin.y = std::clamp(contentMin.y, g.view.min.y - g.slack.y, g.view.min.y);
    Vec3 p = c->gameObject().localPosition();
    Vec3 next{contentMin.x - g.anchor.x + c->pivot.x * g.size.x,
              contentMin.y - g.anchor.y + c->pivot.y * g.size.y, p.z};
    if (next == p) return;
    c->gameObject().setLocalPosition(next);
    valueChanged.raise(normalizedPosition());
}

Vec2 ScrollView::normalizedPosition() const {
    Geometry g;
    if (!geometry(g)) return {};
    return {g.slack.x > 0 ? (g.view.min.x - g.contentMin.x) / g.slack.x : 0,
            g.slack.y > 0 ? (g.view.min.y - g.contentMin.y) / g.slack.y : 0};
}

void ScrollView::setNormalizedPosition(Vec2 p) {
    Geometry g;
    if (!geometry(g)) return;
    p = {clamp01(p.x), clamp01(p.y)};
    place({g.view.min.x - p.x * g.slack.x, g.view.min.y - p.y * g.slack.y}, g);
}

void ScrollView::start() {
    if (horizontal && startPosition >= 0) setHorizontalNormalizedPosition(startPosition);
}

void ScrollView::dragBy(Vec2 d) {
    Geometry g;
    if (!geometry(g)) return;
    velocity_ = {};
    place(g.contentMin + Vec2{horizontal ? d.x : 0, vertical ? d.y : 0}, g);
}

void ScrollView::reveal(const GameObject& target) {
    Geometry g;
    if (!geometry(g)) return;
    const GameObject* contentObject = &content->gameObject();
    const GameObject* item = nullptr;
    for (const GameObject* o = &target; o && o != contentObject; o = o->parent()) item = o;
    if (!item || item->parent() != contentObject) return;  // not in this view's content
    UiSystem& ui = game().system<UiSystem>();
    auto view = ui.nodeOf(viewObject());
    // Where an object's rect lies in the view's own space, the space the content moves in.
    auto inView = [&](const GameObject& o) -> std::optional<Rect> {
        auto n = ui.nodeOf(o);
        if (!view || !n) return std::nullopt;
        Affine2 m = view->toCanvas.inverse() * n->toCanvas;
        Rect r = Rect::around(m.apply(n->rect.min));
        r.grow(m.apply({n->rect.max.x, n->rect.min.y}));
        r.grow(m.apply(n->rect.max));
        r.grow(m.apply({n->rect.min.x, n->rect.max.y}));
        return r;
    };
    auto whole = inView(*item), alone = inView(target);
    if (!whole || !alone) return;
    // The first and the last item bring the content's own margin along: the end shows as an end.
    Vec2 contentMax = g.contentMin + g.size;
    if (whole->min.x - g.contentMin.x < whole->width() / 2) whole->min.x = g.contentMin.x;
    if (contentMax.x - whole->max.x < whole->width() / 2) whole->max.x = contentMax.x;
    if (whole->min.y - g.contentMin.y < whole->height() / 2) whole->min.y = g.contentMin.y;
    if (contentMax.y - whole->max.y < whole->height() / 2) whole->max.y = contentMax.y;
    // Along one axis: the shift that brings [lo, hi] inside the view, the least there is.
    auto shift = [](float lo, float hi, float viewLo, float viewHi) {
        if (hi - lo > viewHi - viewLo) return viewLo - lo;
        if (lo < viewLo) return viewLo - lo;
        if (hi > viewHi) return viewHi - hi;
        return 0.f;
    };
    Vec2 d{};
    if (horizontal) {
        const Rect& r = whole->width() > g.view.width() ? *alone : *whole;
        d.x = shift(r.min.x, r.max.x, g.view.min.x, g.view.max.x);
    }
    if (vertical) {
        const Rect& r = whole->height() > g.view.height() ? *alone : *whole;
        d.y = shift(r.min.y, r.max.y, g.view.min.y, g.view.max.y);
    }
    stopMovement();
    if (d != Vec2{}) place(g.contentMin + d, g);
}

void ScrollView::endDrag(Vec2 v) {
    velocity_ = inertia ? Vec2{horizontal ? v.x : 0, vertical ? v.y : 0} : Vec2{};
}

void ScrollView::update() {
    if (velocity_ == Vec2{}) return;
    float dt = game().time().unscaledDeltaTime;
    Geometry g;
    if (!geometry(g)) return;
    Vec2 before = g.contentMin;
    place(before + velocity_ * dt, g);
    velocity_ = velocity_ * eng::math::pow(decelerationRate, dt);
    Geometry after;
    geometry(after);
    // Stopped by an end, or slowed to nothing.
    if (after.contentMin == before || velocity_.length() < 1) velocity_ = {};
}

}  // namespace eng
