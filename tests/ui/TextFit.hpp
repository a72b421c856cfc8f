#pragma once
// Where a text's letters stand on screen and whether they fit their rect and their card: the
// content checks of the menus and the HUD measure every label with the renderer that draws it.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"

namespace uitest {

// Where a text's letters stand on screen, as the renderer lays them out at the text's own size in
// its rect: as wide as the renderer draws them, their lines a font size apart (the faces keep room
// above and below the letters that a rect need not). Needs a render target.
inline eng::Rect inkOf(eng::Game& game, const eng::GameObject& o) {
    auto& ui = game.system<eng::UiSystem>();
    auto& r = game.system<eng::Renderer>();
    const auto* t = o.getComponent<eng::Text>();
    eng::Rect box = ui.screenRectOf(o), local = ui.localRectOf(o);
    if (!t || t->text.empty() || local.height() <= 0) return {box.center(), box.center()};
    float px = t->fontSize * box.height() / local.height();
    eng::Vec2 size = r.measureText(t->text, t->font.get(), px, t->wrap ? std::max(1, int(box.width())) : 0);
    float line = r.measureText("Hp", t->font.get(), px).y;
    size.y = px * std::max(1.f, std::round(size.y / std::max(1.f, line)));
    eng::Vec2 frac = eng::anchorFraction(t->alignment);
    eng::Vec2 min = box.min + eng::Vec2{(box.width() - size.x) * frac.x, (box.height() - size.y) * frac.y};
    return {min, min + size};
}

// Empty when the text's letters fit its rect and the card it is drawn on (the nearest picture among
// its parents, when the text's rect is centred on it: a caption beside a button is not on it);
// otherwise says where they stick out.
inline std::string overflowOf(eng::Game& game, const eng::GameObject& o) {
    auto& ui = game.system<eng::UiSystem>();
    const auto* t = o.getComponent<eng::Text>();
    if (!t || t->text.empty()) return {};
    eng::Rect box = ui.screenRectOf(o), ink = inkOf(game, o);
    auto within = [](eng::Rect inner, eng::Rect outer) {
        return inner.min.x >= outer.min.x - 1 && inner.max.x <= outer.max.x + 1 &&
               inner.min.y >= outer.min.y - 1 && inner.max.y <= outer.max.y + 1;
    };
    auto where = [](eng::Rect r) {
        std::ostringstream out;
        out << "(" << int(r.min.x) << "," << int(r.min.y) << ")-(" << int(r.max.x) << "," << int(r.max.y)
            << ")";
        return out.str();
    };
    std::string what = o.path() + " \"" + t->text + "\" " + where(ink);
    if (!within(ink, box)) return what + " sticks out of its rect " + where(box);
    for (const eng::GameObject* p = o.parent(); p; p = p->parent())
        if (p->getComponent<eng::Image>() && ui.localRectOf(*p).width() > 0) {
            eng::Rect card = ui.screenRectOf(*p);
            eng::Vec2 c = box.center();
            bool on = c.x >= card.min.x && c.x <= card.max.x && c.y >= card.min.y && c.y <= card.max.y;
            if (on && !within(ink, card))
                return what + " runs past its card " + p->path() + " " + where(card);
            break;
        }
    return {};
}

}  // namespace uitest
