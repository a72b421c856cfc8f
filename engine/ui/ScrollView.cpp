#include "engine/ui/ScrollView.hpp"

#include <cmath>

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

bool ScrollView::geometry(Geometry& g) const {
    RectTransform* c = content.get();
    if (!c || !inWorld()) return false;
    GameObject* view = viewport ? viewport.get() : &gameObject();
    g.view = game().system<UiSystem>().localRectOf(*view);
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
